#pragma once
// The search of the 802D PROGRAM area (its level 9): a text from the editor's cursor or from the
// start of the program, or the editor's cursor to a line number. Confirm or cancel ends the level.
#include <QFont>
#include <QWidget>

class C802DProgram;
class CColorStaticST;
class CSIEMENS802DCRTDlg;
class CSIEMENS802SComboBox;
class CSIEMENS802SEdit_802DM;

class C802DPrgSchInPrgDlg : public QWidget {
public:
    enum Mode : int { kTextMode = 0, kLineMode = 1 };

    C802DPrgSchInPrgDlg(C802DProgram* owner, QWidget* parent = nullptr);

    void Layout();
    void LoadTexts();
    void SetMode(int mode);
    int GetMode() const { return m_mode; }
    int Focus() const { return m_focus; }

    void FocusText();
    void FocusChoice();
    void CaretLeft();
    void CaretRight();
    void NextChoice();
    void Backspace();
    void DeleteChar();
    void InsertChar(int ch);
    void SelectTextMode();
    void SelectLineMode();
    void Cancel();
    void Execute();

    CSIEMENS802SEdit_802DM* TextField() const { return m_textField; }
    CSIEMENS802SEdit_802DM* LineField() const { return m_lineField; }
    CSIEMENS802SComboBox* StartChoice() const { return m_choice; }
    std::string TitleText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The field the keys go to: the line field in line mode, the text field in text mode while it
    // has the focus, none while the choice has it.
    CSIEMENS802SEdit_802DM* KeyField() const;
    void FillChoice();
    void ShowFieldColours();

    C802DProgram* m_owner;
    QFont m_font;
    CSIEMENS802SEdit_802DM* m_textField = nullptr;
    CColorStaticST* m_title = nullptr;
    CColorStaticST* m_textLabel = nullptr;
    CColorStaticST* m_fromLabel = nullptr;
    CSIEMENS802SComboBox* m_choice = nullptr;
    CColorStaticST* m_lineLabel = nullptr;
    CSIEMENS802SEdit_802DM* m_lineField = nullptr;
    int m_focus = 0;
    int m_mode = kTextMode;
};
