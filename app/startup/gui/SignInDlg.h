#pragma once
// The first window of the program: the language and the working mode (stand-alone or classroom,
// with the classroom pane). OK saves the choices; Cancel ends the start. The window is dragged by
// its whole client area.
#include "common/HTTPCommunicating.h"

#include <QDialog>
#include <QPixmap>

#include <string>

class QComboBox;
class QPushButton;
class CCustomTextButton;
class CKTCNCState;
class CSignInDlgNet;

class CSignInDlg : public QDialog {
    Q_OBJECT
public:
    enum ControlId { IDC_LANGUAGE = 890, IDC_CNC_PC = 3029, IDC_CNC_NETWORK = 3030, IDC_OK = 1, IDC_CANCEL = 2 };
    static constexpr int kWidth = 480, kHeight = 330;

    // state: where the classroom login's values go (may be null).
    explicit CSignInDlg(CKTCNCState* state = nullptr, QWidget* parent = nullptr);
    ~CSignInDlg() override;

    void SetLaunchParameters(const LaunchValues& values) { m_launch = values; }

    // The image folder: "common" in the grandparent of the program folder when it exists, else in
    // the parent; empty when neither exists.
    static std::string FindImageFolder();

    void OnStandAloneMode();
    void OnNetworkMode();
    void OnLanguageChange(int pos);
    void ShowModePane();
    void ApplyLanguageTexts();
    // Also run alone by the start-up for the exams (the dialog then never shows).
    void SaveSignIn();
    void OnOK();

    int GetModeChoice() const { return m_modeChoice; }
    CSignInDlgNet* GetPane() const { return m_pane; }
    QComboBox* GetLanguageList() const { return m_languages; }
    QWidget* Control(int id) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void done(int result) override;

private:
    void FillLanguageList();

    CKTCNCState* m_state;
    LaunchValues m_launch;
    QComboBox* m_languages;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    CCustomTextButton* m_standAlone;
    CCustomTextButton* m_network;
    CSignInDlgNet* m_pane = nullptr;
    std::string m_bitmapPath;
    QPixmap m_bitmap;
    int m_modeChoice = 0;
    QPoint m_dragOffset;
};
