#pragma once
// The search over the 802D block-search view in AUTO: a text from the view's cursor, or the
// view's cursor to a line number. The AUTO menu opens it, cancels and confirms it.
#include <QFont>
#include <QWidget>

#include <string>

class C802DPrgBlkSearchDlg;
class CColorStaticST;
class CSIEMENS802SComboBox;
class CSIEMENS802SEdit_802DM;

class C802DPrgSearchDlg : public QWidget {
public:
    enum Kind : int { kByText = 0, kByLine = 1 };

    C802DPrgSearchDlg(C802DPrgBlkSearchDlg* view, QWidget* parent = nullptr);

    void Layout();
    void LoadTexts();
    int Focus() const { return m_focus; }

    void FocusText();
    void FocusChoice();
    void CaretLeft();
    void CaretRight();
    void NextChoice();
    void Backspace();
    void DeleteChar();
    void InsertChar(int ch);
    // The text emptied, the search by text again; the focus stays.
    void Cancel();
    // The search of the chosen kind over the view; false, with nothing done, for a line number
    // that reads 0 (or no number).
    bool Execute();

    CSIEMENS802SEdit_802DM* TextField() const { return m_textField; }
    CSIEMENS802SComboBox* Choice() const { return m_choice; }
    std::string TitleText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void FillChoice();
    void ShowFieldColours();

    C802DPrgBlkSearchDlg* m_view;
    QFont m_font;
    CColorStaticST* m_title = nullptr;
    CColorStaticST* m_textLabel = nullptr;
    CColorStaticST* m_kindLabel = nullptr;
    CSIEMENS802SEdit_802DM* m_textField = nullptr;
    CSIEMENS802SComboBox* m_choice = nullptr;
    int m_focus = 0;
};

// The decimal number at the start of a search field's text (blanks before it skipped); 0 when
// there is none.
int SearchLineNumber(const std::string& text);
