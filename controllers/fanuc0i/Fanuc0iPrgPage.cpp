/*
 * Places a program text display and a tip line, and passes cursor, search and rewind requests to
 * the text's editor. The text reports the G code under its cursor through a sink set in the
 * constructor, which goes on to the tip line unless a confirmation holds it. m_confirmShown
 * decides that: ShowConfirmText sets it, while ShowTip and ForgetConfirmText clear it.
 */
#include "controllers/fanuc0i/Fanuc0iPrgPage.h"

#include "controllers/fanuc0i/Fanuc0iPrgCtrl.h"
#include "controllers/fanuc0i/FanucTipCtrl.h"

#include <algorithm>

CFanuc0iPrgPage::CFanuc0iPrgPage(CLumoCFLBuffer& buffer, IFanuc0iPrgEditorHost& host, QWidget* parent)
    : QWidget(parent), m_host(host), m_text(new CFanuc0iPrgCtrl(buffer, host, this)), m_tip(new CFanucTipCtrl(this)) {
    m_text->SetColors(kt::RGB(192, 195, 203), 0);
    m_tip->SetColors(kt::RGB(192, 195, 203), kt::RGB(0, 255, 0));
    // The cursor word's tip, unless the tip line tells what a copy or move will do.
    m_text->SetTipSink([this](int code) {
        if (!m_confirmShown) ShowTip(code, true);
    });
}

std::string CFanuc0iPrgPage::KeyIn() const { return m_host.KeyInText(); }

void CFanuc0iPrgPage::PlaceCells() {
    // What is typed below the page stays in view: the tip line keeps above the page's foot.
    const int tipY = std::max(0, std::min(150, height() - 30));
    // At height 180 the tip starts at 150 and the text is 140 high; at height 120 they become 90
    // and 84. The outer max keeps the height from going negative on a very short page.
    m_text->SetWindowPos(5, 5, 290, std::max(0, std::min(140, tipY - 6)));
    m_text->show();
    m_tip->setGeometry(5, tipY, 290, 30);
    m_tip->show();
    m_tip->ShowTip(-1, false);
}

void CFanuc0iPrgPage::ApplyLayout(int variant, const QFont& font) {
    if (variant >= 5 && variant <= 8) StyleCellsFramed(font);
    else StyleCellsPlain(variant, font);
}

void CFanuc0iPrgPage::StyleCellsPlain(int variant, const QFont& font) {
    m_text->SetColors(kt::RGB(192, 195, 203), 0);
    m_tip->SetColors(kt::RGB(192, 195, 203), variant == 3 || variant == 4 ? 0 : kt::RGB(0, 255, 0));
    m_tip->setFont(font);
}

void CFanuc0iPrgPage::StyleCellsFramed(const QFont& font) {
    m_text->SetColors(kt::RGB(81, 179, 201), 0);
    m_tip->SetColors(kt::RGB(192, 195, 203), 0);
    m_tip->setFont(font);
}

int CFanuc0iPrgPage::CursorUpOrSearch() { return m_text->Editor().CursorUpOrSearch(); }

int CFanuc0iPrgPage::CursorDownOrSearch() { return m_text->Editor().CursorDownOrSearch(); }

bool CFanuc0iPrgPage::SearchSequenceNumber() {
    const std::string k = KeyIn();
    // "N10" passes, while "N" alone, "N1A" and "10" are refused before the editor is touched.
    if (k.size() < 2 || k[0] != 'N' || k.find_first_not_of("0123456789", 1) != std::string::npos) return false;
    // The backward search runs only when the forward one fails; the result is true even if neither
    // finds the number.
    if (!m_text->Editor().SearchForward()) m_text->Editor().SearchBackward();
    m_text->update();
    return true;
}

void CFanuc0iPrgPage::Rewind() { m_text->ShowBlock(-100); }

void CFanuc0iPrgPage::ShowTip(int code, bool syntaxForm) {
    m_confirmShown = false;
    m_tip->UpdateTip(KeyIn(), code, syntaxForm);
}

void CFanuc0iPrgPage::ShowConfirmText(const std::string& text) {
    m_tip->SetText(text);
    // An empty text releases the tip line at once.
    m_confirmShown = !text.empty();
}
