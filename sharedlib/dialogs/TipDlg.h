#pragma once
// The tip of the day: one tip at a time from the language's tip file ("help/tips.tip" or
// "help/Tips_enu.tip", one tip a line; lines starting with a tab, a space or ";" and empty lines
// are skipped), looked for beside the program first and then in the data folder. Where the next
// tip starts and whether tips show at start-up are kept in "general.ini", section "KTCncTip";
// a changed tip file starts again at its first tip. Constructing the dialog reads a tip, and
// destroying it stores the position after that tip, shown or not.
#include "sharedlib/dialogs/LumoDialog.h"
#include "sharedlib/dialogs/TipFile.h"

#include <QString>

#include <string>

class QCheckBox;
class QPushButton;

class LUMO_API CTipDlg : public CLumoDialog {
public:
    static constexpr int IDD = 1660;
    static constexpr int IDB_LIGHTBULB = 1661;

    explicit CTipDlg(QWidget* parent = nullptr);
    // A sibling library's dialog: its own profile (made when missing), whose "StartUp" 0 means
    // tips show at start-up, its own tip file and its own captions.
    // Where given, its own tip text for a tip file that cannot be opened, its own message for one
    // that cannot be read, and its own ids of the Next button and the start-up check box.
    struct Source {
        std::string settingsPath;
        std::string tipPath;
        QString caption, startupCheck, nextButton, closeButton;
        std::string missingFileTip;  // CP936
        std::string troubleReading;  // CP936
        int nextId = 1662, startupId = 1664;
    };
    explicit CTipDlg(const Source& source, QWidget* parent = nullptr);
    ~CTipDlg() override;

    // Shows the window modally; without a tip file only beeps. Returns the dialog's result (0
    // when nothing was shown).
    int DoModal();
    // Reads the next tip (from the start again after the last); a file without any tip gives the
    // "NOTIPS" text.
    void GetNextTipString(std::string& tip);
    // The Next button.
    void OnNextTip();
    bool HasTipFile() const { return m_file.IsOpen(); }
    const std::string& TipFilePath() const { return m_tipPath; }
    long Position() const;
    QPushButton* NextButton() const { return m_next; }
    QCheckBox* StartupCheck() const { return m_check; }
    // The areas the painting uses: the frame, the bulb and the tip.
    QRect FrameArea() const;
    QRect BulbArea() const;
    QRect TipArea() const;

    std::string m_strTip;  // CP936, with its line break
    int m_bStartup = 1;

    static std::string SettingsPath();
    // The close button: keeps the start-up choice.
    void accept() override;

protected:
    bool OnInitDialog() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Load(const std::string& tipPath);
    // A tip file that cannot be positioned or read again.
    void TroubleReading();
    // Writes one value into the settings file when that can be read (or is the sibling's own).
    void StoreSetting(const char* key, const std::string& value) const;
    std::string m_settingsPath;
    bool m_ownProfile = false;
    Source m_source;
    CTipFile m_file;
    std::string m_tipPath;
    QCheckBox* m_check;
    QPushButton* m_next;
};
