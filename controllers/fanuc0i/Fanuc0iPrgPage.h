#pragma once
// The program view of the FANUC 0i T PROG page: the program text with the G-code tip line under
// it. Its own rules: placement and looks by screen variant, UP and DOWN searching while a key-in
// is typed, the sequence-number search, rewind, and which G code the tip explains (one being
// typed wins over the cursor word's). The tip line may instead tell what a copy or move will do,
// until the next key.
#include <QFont>
#include <QWidget>

#include <functional>
#include <string>

class CFanuc0iPrgCtrl;
class CFanucTipCtrl;
class CLumoCFLBuffer;
class IFanuc0iPrgEditorHost;

class CFanuc0iPrgPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 8112;

    CFanuc0iPrgPage(CLumoCFLBuffer& buffer, IFanuc0iPrgEditorHost& host, QWidget* parent);

    CFanuc0iPrgCtrl& Text() { return *m_text; }
    CFanucTipCtrl& Tip() { return *m_tip; }

    // The program text at (5, 5), 290 x 140, the tip line at (5, 150), 290 x 30; on a short page
    // the tip rises to its foot and the text keeps its rows above it.
    void PlaceCells();
    // Screen variants 5-8 framed, the others plain.
    void ApplyLayout(int variant, const QFont& font);
    void StyleCellsPlain(int variant, const QFont& font);
    void StyleCellsFramed(const QFont& font);

    // With a key-in the search backward / forward, else the cursor moves.
    int CursorUpOrSearch();
    int CursorDownOrSearch();
    // N SRH: a key-in of N and digits is searched forward, then backward; any other does nothing.
    // True when it was such a key-in.
    bool SearchSequenceNumber();
    // The program from its first line, the cursor on its first word.
    void Rewind();
    // A key-in starting with G shows that code's titles when it is known, else the tip stays;
    // otherwise the code in its form.
    void ShowTip(int code, bool syntaxForm);
    // A copy or move confirmation, kept until ShowTip is next asked for.
    void ShowConfirmText(const std::string& text);
    // The next paint shows the cursor word's tip again.
    void ForgetConfirmText() { m_confirmShown = false; }

private:
    std::string KeyIn() const;

    IFanuc0iPrgEditorHost& m_host;
    CFanuc0iPrgCtrl* m_text;
    CFanucTipCtrl* m_tip;
    bool m_confirmShown = false;
};
