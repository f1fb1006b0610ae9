/*
 * Searches the program editor for a text or sends its cursor to a line number, then returns the
 * owner to level 0. m_mode picks the set of controls on show; in text mode m_focus says whether
 * the text field or the start choice has the focus. The focus and mode methods change these two
 * and repaint the field colours afterwards. Execute reads the fields, acts on the editor's text
 * window and ends through Cancel, which clears the form.
 */
#include "controllers/sinumerik802d/pages/gui/802DPrgSchInPrgDlg.h"

#include "common/GlobalIni.h"
#include "controllers/sinumerik802d/controls/gui/Controls802D.h"
#include "controllers/sinumerik802d/controls/gui/Fonts802D.h"
#include "controllers/sinumerik802d/pages/gui/802DPrgEditorDlg.h"
#include "controllers/sinumerik802d/pages/gui/802DPrgSearchDlg.h"
#include "controllers/sinumerik802d/pages/gui/802DProgram.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SComboBox.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SPrgRichEdit.h"
#include "ui/ColorStaticST.h"

#include <QPainter>


namespace {
const kt::COLORREF kGrey = kt::RGB(192, 192, 192);
const kt::COLORREF kBlue = kt::RGB(30, 80, 130);
const kt::COLORREF kWhite = kt::RGB(255, 255, 255);
const kt::COLORREF kBlack = kt::RGB(0, 0, 0);

std::string Text(const char* section, const char* key) { return g_LangMain.GetValueNoMark(section, key); }
}  // namespace

C802DPrgSchInPrgDlg::C802DPrgSchInPrgDlg(C802DProgram* owner, QWidget* parent) : QWidget(parent), m_owner(owner) {
    m_font = Font802D(14);
    auto cell = [this](kt::COLORREF bk, kt::COLORREF text) {
        auto* c = new CColorStaticST(this);
        c->SetColorsAndFont(bk, text, &m_font);
        c->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return c;
    };
    auto field = [this] {
        auto* f = new CSIEMENS802SEdit_802DM(this);
        f->setFont(m_font);
        return f;
    };
    m_textField = field();
    m_title = cell(kGrey, kBlue);
    m_textLabel = cell(kWhite, kBlack);
    m_fromLabel = cell(kWhite, kBlack);
    m_choice = new CSIEMENS802SComboBox(this);
    m_lineLabel = cell(kWhite, kBlack);
    m_lineField = field();
    FillChoice();
    ShowFieldColours();
}

// Derives both colours from m_mode and m_focus, so it has to run after they change. The mode test
// is needed because m_focus is also 0 in line mode, where the line field takes the keys.
void C802DPrgSchInPrgDlg::ShowFieldColours() {
    // The field that takes the keys: black on red; the other grey.
    auto paint = [](CSIEMENS802SEdit_802DM* f, bool active) {
        f->sinumerik::SinumerikParameterField::SetColors(active ? kBlack : kBlue, active ? kt::RGB(255, 0, 25) : kGrey);
        f->Redraw();
    };
    paint(m_textField, m_mode == kTextMode && m_focus == 0);
    paint(m_lineField, m_mode == kLineMode);
}

// The order of the entries carries meaning: Execute takes index 0 as a search from the cursor and
// the other as one from the start.
void C802DPrgSchInPrgDlg::FillChoice() {
    m_choice->ResetContent();
    m_choice->AddString(Text("C802SPrgSearchDlg", "REALCURSOR"));
    m_choice->AddString(Text("802DDLG", "LABFILESTART"));
    m_choice->SetCurSel(0);
}

void C802DPrgSchInPrgDlg::Layout() {
    m_title->setGeometry(0, 0, 400, 14);
    m_textLabel->setGeometry(10, 20, 90, 15);
    m_textField->SetWindowPosSize(200, 20, 90, 15);
    m_fromLabel->setGeometry(10, 40, 90, 15);
    m_choice->SetWindowPosSize(200, 40, 90, 15);
    // The line controls share the space of the text controls, so one set has to be hidden while
    // the other is shown.
    m_lineLabel->setGeometry(10, 20, 200, 15);
    m_lineField->SetWindowPosSize(10, 40, 200, 15);
    m_lineLabel->hide();
    m_lineField->hide();
}

// Changes the title, the visible controls and m_mode, but neither the focus nor the active field;
// the methods that switch modes see to those.
void C802DPrgSchInPrgDlg::SetMode(int mode) {
    const bool line = mode == kLineMode;
    m_title->SetText(" " + (line ? Text("C802SPrgSearchDlg", "CURSORLINEPOS") : Text("802DDLG", "TITLESEARCH")));
    for (QWidget* w : {static_cast<QWidget*>(m_lineLabel), static_cast<QWidget*>(m_lineField)}) w->setVisible(line);
    for (QWidget* w : {static_cast<QWidget*>(m_textLabel), static_cast<QWidget*>(m_textField),
                       static_cast<QWidget*>(m_fromLabel), static_cast<QWidget*>(m_choice)})
        w->setVisible(!line);
    m_mode = mode;
}

void C802DPrgSchInPrgDlg::LoadTexts() {
    // The mode stays the same; the call fetches its title again from the language file.
    SetMode(m_mode);
    m_textLabel->SetText(Text("CSIEMENS802SPRGPage", "TEXT") + " :");
    m_fromLabel->SetText(Text("802DDLG", "LABSEARCHFROM") + " :");
    m_lineLabel->SetText(Text("C802SPrgSearchDlg", "FILESTEND"));
    // FillChoice empties the list and selects entry 0, so the selection is saved and put back: 1
    // stays 1.
    const int chosen = m_choice->GetCurSel();
    FillChoice();
    m_choice->SetCurSel(chosen);
}

std::string C802DPrgSchInPrgDlg::TitleText() const { return m_title->GetText(); }

CSIEMENS802SEdit_802DM* C802DPrgSchInPrgDlg::KeyField() const {
    if (m_mode == kLineMode) return m_lineField;
    return m_focus == 0 ? m_textField : nullptr;
}

void C802DPrgSchInPrgDlg::FocusText() {
    // Does nothing in line mode or when the text field already has the focus, so a repeated key
    // does not activate it twice.
    if (m_mode != kTextMode || m_focus != 1) return;
    m_choice->Deactivate();
    m_textField->Activate();
    m_focus = 0;
    ShowFieldColours();
}

void C802DPrgSchInPrgDlg::FocusChoice() {
    if (m_mode != kTextMode || m_focus != 0) return;
    m_textField->Deactivate();
    m_choice->Activate();
    m_focus = 1;
    ShowFieldColours();
}

void C802DPrgSchInPrgDlg::CaretLeft() {
    // KeyField is null while the choice has the focus; this and the other editing keys are then
    // dropped.
    if (CSIEMENS802SEdit_802DM* f = KeyField()) f->CursorLeft();
}
void C802DPrgSchInPrgDlg::CaretRight() {
    if (CSIEMENS802SEdit_802DM* f = KeyField()) f->CursorRight();
}
void C802DPrgSchInPrgDlg::Backspace() {
    if (CSIEMENS802SEdit_802DM* f = KeyField()) f->Backspace();
}
void C802DPrgSchInPrgDlg::DeleteChar() {
    if (CSIEMENS802SEdit_802DM* f = KeyField()) f->DeleteChar();
}
void C802DPrgSchInPrgDlg::InsertChar(int ch) {
    if (CSIEMENS802SEdit_802DM* f = KeyField()) f->TypeChar(char(ch));
}

void C802DPrgSchInPrgDlg::NextChoice() {
    // The count test also keeps the % below from dividing by zero. With two entries the selection
    // goes from 0 to 1 and back to 0.
    if (m_mode != kTextMode || m_focus != 1 || m_choice->GetCount() == 0) return;
    m_choice->SetCurSel((m_choice->GetCurSel() + 1) % m_choice->GetCount());
    m_choice->Redraw();
}

void C802DPrgSchInPrgDlg::SelectTextMode() {
    if (m_mode == kLineMode) {
        m_textField->Activate();
        SetMode(kTextMode);
    }
    m_lineField->Deactivate();
    m_focus = 0;
    ShowFieldColours();
}

void C802DPrgSchInPrgDlg::SelectLineMode() {
    if (m_mode != kLineMode) {
        m_lineField->Activate();
        SetMode(kLineMode);
    }
    // Coming from text mode, m_focus tells which control was active, so it must be read before it
    // goes back to 0.
    if (m_focus == 1) m_choice->Deactivate();
    else m_textField->Deactivate();
    m_focus = 0;
    ShowFieldColours();
}

// Puts the contents back to the start: empty fields, text mode and a search from the cursor.
// Without an owner there is no level to leave.
void C802DPrgSchInPrgDlg::Cancel() {
    m_textField->Clear();
    m_lineField->Clear();
    m_textField->Redraw();
    m_lineField->Redraw();
    m_choice->SetCurSel(0);
    SetMode(kTextMode);
    m_focus = 0;
    if (m_owner) m_owner->SetLevel(0);
    ShowFieldColours();
}

void C802DPrgSchInPrgDlg::Execute() {
    // A missing owner, editor or text window gives null. The search is then skipped, but the level
    // still ends.
    CSIEMENS802SPrgRichEdit* view = m_owner && m_owner->Editor() ? m_owner->Editor()->TextWindow() : nullptr;
    if (view) {
        if (m_mode == kLineMode) {
            // 1 the first line, 0 (or no number) the last; below 0 and past the end: no move.
            view->SetCursorLine(SearchLineNumber(m_lineField->m_strText) - 1);
        } else if (m_choice->GetCurSel() == 0) {
            view->SearchText(m_textField->m_strText);
        } else {
            view->SearchTextFrom(m_textField->m_strText, 1);
        }
        view->Redraw();
    }
    // Has to come last, since Cancel empties the fields that the search reads.
    Cancel();
}

void C802DPrgSchInPrgDlg::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
}
