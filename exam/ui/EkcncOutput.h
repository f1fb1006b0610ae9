#pragma once
// The output and score window: a tab window at the top screen edge listing the simulator's output
// messages in their colours. Message mode shows one calendar day, score mode one score period with
// each warning and error charged its deduction and a score line; Previous and Next step by day or
// period. It exports the shown lines or the whole list (CP936, CR LF), deletes the shown day or
// period behind the deletion password, and builds the machining report's message section. Score
// periods are cut from the list where a record's running number is 0.
#include "state/EkcncError.h"
#include "state/OutputPanel.h"
#include "ui/TabDialog.h"

#include <array>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CColorListBox;
class CTrueColorToolBar;
class QLabel;
class QRadioButton;

// What the window reads of the output settings.
struct OutputScoring {
    // Message, warning, error, teacher notice (0x00BBGGRR).
    std::array<unsigned, 4> colours{0x808000, 0x008080, 0x0000C0, 0};
    // Warnings and errors of levels 0, 1, 2.
    std::array<int, 6> deductions{2, 2, 2, 3, 3, 3};
    int fullMark = 100;
    int bufferSize = 2000;
    // The program's settings (the defaults above without them).
    static OutputScoring FromSettings();
    unsigned ColourOf(int kind) const;
    int DeductionOf(int kind) const;
};

class CEkcncOutput : public CTabDialog, public IOutputPanel {
    Q_OBJECT
public:
    static constexpr int kTemplate = 382;
    enum : int {
        IDC_LIST = 2066, IDC_SUMMARY = 2067, IDC_TOOLPLACE = 2068, IDC_MSGMODE = 2191, IDC_SCOREMODE = 2192,
        ID_SAVE_SHOWN = 2183, ID_PREVIOUS = 2184, ID_NEXT = 2185, ID_SAVE_ALL = 2187, ID_DELETE = 2188,
        ID_PARAMETERS = 2190, IDS_PREVIOUS_SCORE = 2193, IDS_NEXT_SCORE = 2194, kToolBar = 334,
        kNormalPictures = 30012, kGreyPictures = 30013,
    };
    enum Mode : int { MESSAGE_MODE = 0, SCORE_MODE = 1 };

    explicit CEkcncOutput(QWidget* parent = nullptr);
    ~CEkcncOutput() override;

    // Lays the window out; the entry message, the period counters and today's lines.
    bool OnInitDialog();
    // The shown date: today plus the offset in days, "YYYY-MM-DD".
    void SetShownDate(int offset);
    // total < 0: the two dates; otherwise obtained / full mark of the selected period.
    void ShowSummaryLine(int total);
    // The radio group changed to this mode (nothing when it is the one shown).
    void OnModeChanged(int mode);
    void OnPrevious();
    void OnNext();
    // A record was appended: the list trimmed to the buffer, the newest shown when in view.
    void Refresh() override;
    // After the classroom changed the period counters.
    void StepPeriodView() override;
    // The shown lines and the summary, or every record; false (and told) when it cannot be written.
    bool OnSaveShown();
    bool OnSaveAll();
    void OnDelete();
    void BuildHtmlFragment(std::string& out) override;
    void ReloadLanguage() override;
    QWidget* Widget() override { return this; }
    std::string ShownDate() const override { return m_szShownDate; }
    // The classroom's begin-test (shownToo) and end-test notices.
    void AdvanceTestRun(bool shownToo) override;

    // The shown lines (CP936), their colours and the summary line.
    std::vector<std::string> Lines() const;
    std::vector<unsigned> LineColours() const;
    std::string SummaryText() const;
    std::string ToolTipOf(int command) const;

    // Seams the program sets once and tests replace. Without a scoring set, the program's
    // output settings at each use; without a rule, no classroom; without a prompt, no password.
    void SetScoring(const OutputScoring& scoring) { m_scoring = scoring; }
    // The file an export goes to ("" cancels); a save dialog unless set.
    void SetSaveChooser(std::function<std::string()> chooser) { m_chooser = std::move(chooser); }
    // The password prompt: 1 after OK with the text in the buffer (257 bytes), 0 on Cancel.
    void SetPasswordPrompt(std::function<int(char*)> prompt) { m_prompt = std::move(prompt); }
    // Whether the program runs in a classroom and the deletion password its server sent.
    struct DeletionRule {
        bool classroom = false;
        std::string password;
    };
    void SetDeletionRule(std::function<DeletionRule()> rule) { m_rule = std::move(rule); }
    // "Now" for the dates.
    void SetClock(std::function<std::time_t()> clock) { m_clock = std::move(clock); }

    int m_nMode = MESSAGE_MODE;
    std::string m_szShownDate;
    std::string m_szToday;
    int m_nDayOffset = 0;
    int m_nSelectedPeriod = 0;
    int m_nPeriodCount = 0;
    int m_nDeductionTotal = 0;
    std::string m_szDeletePassword;

protected:
    // Answers the tip requests of the tool bar's buttons, which the bar hands to its owner.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddMessageLine(const CEkcncError& record);
    void AddScoreLine(const CEkcncError& record);
    std::string ScoreLineOf(const CEkcncError& record) const;
    void FillMessageView();
    void FillScoreView();
    // The shown day or the selected period again.
    void Reshow();
    void SetRadio(int mode);
    void SetTexts();
    // Every button's tip from the TIP texts; the two stepping buttons' for the mode.
    void SetToolTips();
    void SetSteppingTips(bool scoreMode);
    bool WriteExport(const std::string& text);
    std::string ScoreText(bool current, int total) const;

    OutputScoring Scoring() const;
    std::optional<OutputScoring> m_scoring;
    std::function<std::string()> m_chooser;
    std::function<int(char*)> m_prompt;
    std::function<DeletionRule()> m_rule;
    std::function<std::time_t()> m_clock;
    CColorListBox* m_list = nullptr;
    QLabel* m_summary = nullptr;
    QRadioButton *m_messageMode = nullptr, *m_scoreMode = nullptr;
    CTrueColorToolBar* m_toolBar = nullptr;
};
