/*
 * Builds the Qt windows that show the panel's dialog models, and registers the factory that
 * creates them by template id. A constructor makes the child widgets once, Layout puts them at
 * pixel positions, and RefreshFromModel copies the model's current state into them; RefreshTexts
 * does the language-dependent captions. The models belong to the panel and hold the state, so a
 * window can be refreshed at any time without losing input. Data runs from model to widget, except
 * in the input box, whose key handler changes its model and then refreshes.
 * RegisterSinumerikDialogWindows has to run before the factory is asked for one of these windows.
 */
#include "controllers/sinumerik802s/dialogs/gui/SinumerikDialogWindows.h"
#include "controllers/sinumerik802s/dialogs/gui/ParameterAreaWindows.h"
#include "controllers/sinumerik802s/dialogs/gui/ScreenWindowParts.h"

#include "common/GlobalIni.h"
#include "controllers/sinumerik802s/SIEMENS802SCRTDlg.h"
#include "controllers/sinumerik802s/SinumerikPanelLayout.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SCheckBox.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SComboBox.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SEdit.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SRadio.h"
#include "controllers/sinumerik802s/controls/gui/SIMENSScrollBar.h"
#include "controllers/sinumerik802s/dialogs/C802SDISetDlg.h"
#include "controllers/sinumerik802s/dialogs/C802SDebugSwitchDlg.h"
#include "controllers/sinumerik802s/dialogs/C802SEnterPSWD.h"
#include "controllers/sinumerik802s/dialogs/C802SLatheData.h"
#include "controllers/sinumerik802s/dialogs/C802SPLCStateDlg.h"
#include "controllers/sinumerik802s/dialogs/C802SProCtrlDlg.h"
#include "controllers/sinumerik802s/dialogs/C802SWheelSelDlg.h"
#include "platform/gui/Resources.h"
#include "platform/gui/Colors.h"
#include "platform/gui/FontMap.h"
#include "ui/ColorStaticST.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace {

using namespace screen_colours;

using screen_parts::Cell;
using screen_parts::CopyLine;
using screen_parts::FillWhite;

// Returns a std::string, which lets callers put a space in front with a plain " " +
// DebugText(...).
std::string DebugText(const char* key) { return g_LangMain.GetValueNoMark("802SDEBUG", key); }

}  // namespace

// ---- the machine-data list ---------------------------------------------------------------------

C802SLatheDataWindow::C802SLatheDataWindow(CSIEMENS802SCRTDlg& panel, QWidget* parent)
    : CSinumerikScreenDialog(C802SLatheData::kTemplateId, parent), m_panel(panel) {
    // The controls for the rows are made once here. Scrolling through the list creates nothing
    // new: RefreshFromModel rewrites the same rows and hides the unused ones.
    FillWhite(*this);
    const QFont& font = panel.m_fontA;
    m_axis = Cell(this, kWhite, kBlue, font);
    m_title = Cell(this, kGrey, kGreen, font);
    m_description = Cell(this, kWhite, kBlue, font);
    m_scroll = new CSIMENSScrollBar(this);
    m_scroll->SetBkColor(kGrey);
    for (RowControls& row : m_rowControls) {
        row.number = Cell(this, kWhite, kBlue, font);
        row.value = new CSIEMENS802SEdit(this);
        row.value->SetColorsAndFont(kGrey, kGreen, &font);
        row.unit = Cell(this, kWhite, kGreen, font);
        row.e = Cell(this, kWhite, kGreen, font);
    }
}

// Positions are fixed pixels on a 300-pixel-wide screen. The closing refresh fills the widgets as
// soon as they have their places, so a caller needs no second call.
void C802SLatheDataWindow::Layout() {
    m_title->setGeometry(0, 0, 300, 16);
    // The axis letter stands behind the title line, at its right end.
    m_axis->setGeometry(250, 0, 30, 16);
    m_axis->stackUnder(m_title);
    m_axis->raise();
    m_scroll->SetWindowPosSize(286, 16, 14, 112);
    for (int r = 0; r < 6; ++r) {
        // A pitch of 17 leaves one free pixel between rows 16 high. Row 5 starts at 20 + 17 * 5 =
        // 105 and ends at 121, clear of the description at 127.
        const int y = 20 + 17 * r;
        RowControls& row = m_rowControls[size_t(r)];
        // Wide enough for an indexed number such as 14510[26].
        row.number->setGeometry(4, y, 72, 16);
        row.value->SetWindowPosSize(78, y, 104, 16);
        row.unit->setGeometry(186, y, 56, 16);
        row.e->setGeometry(244, y, 38, 16);
    }
    // The width of 284 stops short of the scroll bar at x = 286, which reaches down to y = 128 and
    // so shares a line with this cell.
    m_description->setGeometry(0, 127, 284, 16);
    RefreshFromModel();
}

// The model composes the title, so a language change goes to it. No widget is written here;
// m_title takes the new text from m_strTitle in RefreshFromModel.
void C802SLatheDataWindow::RefreshTexts() { m_panel.MachineData().UpdateTitle(); }

void C802SLatheDataWindow::RefreshFromModel() {
    C802SLatheData& data = m_panel.MachineData();
    m_title->SetText(data.m_strTitle);
    m_axis->SetText(data.m_strAxisLetter);
    m_axis->setVisible(data.m_bAxisLetterShown != 0);
    // The letter's cell spans x 250 to 280, inside the title's 0 to 300. It must lie on top, or
    // the title's grey background would cover it.
    if (data.m_bAxisLetterShown) m_axis->raise();
    m_description->SetText(data.m_strDescription);
    m_scroll->SetRange(0, data.m_nScrollMax);
    m_scroll->SetPos(data.m_nScrollPos);
    for (int r = 0; r < 6; ++r) {
        const C802SLatheData::Row& model = data.m_rows[size_t(r)];
        RowControls& row = m_rowControls[size_t(r)];
        // The four controls of a row appear and vanish together. The casts give the braced list
        // one element type, which the loop needs because the pointers have different classes.
        for (QWidget* control : {static_cast<QWidget*>(row.number), static_cast<QWidget*>(row.value),
                                 static_cast<QWidget*>(row.unit), static_cast<QWidget*>(row.e)})
            control->setVisible(model.shown != 0);
        // A hidden row keeps its old texts. That does no harm, since the row is rewritten in the
        // same pass that shows it again.
        if (!model.shown) continue;
        row.number->SetText(model.number);
        // The value is the editable part of a row, so its cursor and active state are copied along
        // with the text; the other cells take text only.
        CopyLine(model.value, *row.value);
        row.unit->SetText(model.unit);
        row.e->SetText(model.e);
    }
    update();
}

// ---- the NC start-up switch --------------------------------------------------------------------

C802SDebugSwitchWindow::C802SDebugSwitchWindow(CSIEMENS802SCRTDlg& panel, QWidget* parent)
    : CSinumerikScreenDialog(C802SDebugSwitchDlg::kTemplateId, parent), m_panel(panel) {
    // Both pages, NC and PLC, live in this one window. Their controls are created together, and
    // RefreshFromModel shows one set and hides the other.
    FillWhite(*this);
    const QFont& font = panel.m_fontA;
    m_title = Cell(this, kGrey, kGreen, font);
    // Takes the common button base, so radios and check boxes get the same look. The loops below
    // store the new pointer in its array and pass it on in one expression.
    auto setUp = [&font](sinumerik::SinumerikButton* button) {
        button->setFont(font);
        button->SetBkColor(kWhite);
        button->SetTextColor(kBlue);
    };
    for (auto*& radio : m_nc) setUp(radio = new CSIEMENS802SRadio(this));
    for (auto*& radio : m_plc) setUp(radio = new CSIEMENS802SRadio(this));
    for (auto*& check : m_checks) setUp(check = new CSIEMENS802SCheckBox(this));
    m_separator = new QFrame(this);
    m_separator->setFrameShape(QFrame::VLine);
    // RefreshTexts ends in RefreshFromModel, which touches the radios, the check boxes and the
    // separator. The call therefore has to stay after their creation.
    RefreshTexts();
}

void C802SDebugSwitchWindow::Layout() {
    m_title->setGeometry(0, 0, 300, 16);
    // The NC radios stand at y = 40, 68 and 96. The PLC controls use the first two of these
    // heights as well, which works because the two pages are not visible together.
    for (int i = 0; i < 3; ++i) m_nc[size_t(i)]->SetWindowPosSize(30, 40 + 28 * i, 150, 16);
    for (int i = 0; i < 2; ++i) {
        m_plc[size_t(i)]->SetWindowPosSize(20, 40 + 28 * i, 100, 16);
        m_checks[size_t(i)]->SetWindowPosSize(170, 40 + 28 * i, 100, 16);
    }
    m_separator->setGeometry(145, 34, 2, 56);
    RefreshFromModel();
}

void C802SDebugSwitchWindow::RefreshTexts() {
    static const char* const kNc[3] = {"NORMALPOWERON", "DEFAULTPOWERON", "BYDATAPOWERON"};
    for (int i = 0; i < 3; ++i) m_nc[size_t(i)]->SetWindowText(DebugText(kNc[i]));
    m_plc[0]->SetWindowText(DebugText("RESTART"));
    m_plc[1]->SetWindowText(DebugText("PLCRESET"));
    m_checks[0]->SetWindowText(DebugText("PLCDEBUG"));
    m_checks[1]->SetWindowText(DebugText("PLCSIM"));
    // The title depends on the page as well as the language, so it is set in RefreshFromModel and
    // not among the captions above.
    RefreshFromModel();
}

void C802SDebugSwitchWindow::RefreshFromModel() {
    const C802SDebugSwitchDlg& model = m_panel.DebugSwitch();
    // Page 0 is the NC page; any other value shows the PLC page.
    const bool nc = model.m_nPage == 0;
    m_title->SetText(" " + DebugText(nc ? "NCSTART" : "PLCSTART"));
    for (int i = 0; i < 3; ++i) {
        CSIEMENS802SRadio* radio = m_nc[size_t(i)];
        radio->setVisible(nc);
        radio->SetCheck(model.m_nNcMode == i);
        // The focus index is counted afresh on each page, so the page has to be tested too.
        // Without it, focus 1 would mark both m_nc[1] and m_plc[1].
        if (nc && model.m_nFocus == i) radio->ShowFocus();
        else radio->HideFocus();
    }
    for (int i = 0; i < 2; ++i) {
        CSIEMENS802SRadio* radio = m_plc[size_t(i)];
        radio->setVisible(!nc);
        radio->SetCheck(model.m_nPlcMode == i);
        if (!nc && model.m_nFocus == i) radio->ShowFocus();
        else radio->HideFocus();
        CSIEMENS802SCheckBox* check = m_checks[size_t(i)];
        check->setVisible(!nc);
        check->SetCheck(i == 0 ? model.m_bPlcDebug : model.m_bPlcSim);
        // On the PLC page focus 0 and 1 are the radios, 2 and 3 the check boxes. With m_nFocus = 3
        // the match comes at i = 1, so m_checks[1], the PLCSIM box, gets the mark.
        if (!nc && model.m_nFocus == i + 2) check->ShowFocus();
        else check->HideFocus();
    }
    m_separator->setVisible(!nc);
    update();
}

// ---- the input box -----------------------------------------------------------------------------

C802SEnterPSWDWindow::C802SEnterPSWDWindow(CSIEMENS802SCRTDlg& panel, QWidget* parent)
    : CSinumerikScreenDialog(C802SEnterPSWD::kTemplateId, parent), m_panel(panel) {
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(palette);
    // Built when the first box is constructed and shared by later ones. Being static, it also
    // keeps the address handed to SetColorsAndFont valid after the constructor returns.
    static const QFont inputFont = [] {
        QFont font = kt::MappedFont("Arial", 15);
        font.setWeight(QFont::Light);
        return font;
    }();
    m_titleBar = Cell(this, kBlue, kGrey, panel.m_fontA);
    m_label = Cell(this, kGrey, kBlue, panel.m_fontA);
    m_input = new CSIEMENS802SEdit(this);
    m_input->SetColorsAndFont(kGrey, kBlue, &inputFont);
    // The box takes the PC keyboard while it has the focus.
    setFocusPolicy(Qt::StrongFocus);
}

// Widths follow the window and are not fixed as on the full screens: a box 200 wide gets a
// 200-wide title bar and a 180-wide input with 10 pixels free on either side.
void C802SEnterPSWDWindow::Layout() {
    m_titleBar->setGeometry(0, 0, width(), 15);
    m_label->setGeometry(10, 22, width() - 20, 16);
    m_input->SetWindowPosSize(10, 44, width() - 20, 20);
    RefreshFromModel();
}

// The child widths are computed from width(), so a new size needs a new layout; otherwise title,
// label and input would keep the old width.
void C802SEnterPSWDWindow::resizeEvent(QResizeEvent* event) {
    CSinumerikScreenDialog::resizeEvent(event);
    Layout();
}

void C802SEnterPSWDWindow::RefreshFromModel() {
    const C802SEnterPSWD& box = m_panel.InputBox();
    m_titleBar->SetText(box.m_strTitle);
    // Hiding the bar does not move the label or the input; they keep their places below the empty
    // strip.
    m_titleBar->setVisible(box.m_bShowTitle != 0);
    m_label->SetText(box.m_strLabel);
    CopyLine(box.m_line, *m_input);
    update();
}

void C802SEnterPSWDWindow::paintEvent(QPaintEvent* event) {
    CSinumerikScreenDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::black);
    // A one-pixel outline drawn by QPainter reaches one pixel beyond the given width and height.
    // With width() - 1 the right edge of a 200-wide box falls on x = 199, its last visible column.
    painter.drawRect(0, 0, width() - 1, height() - 1);
}

// Translates the PC key into a character or a cursor command for the model, then redraws from the
// model. The edit widget itself is not changed directly, so model and display cannot drift apart.
void C802SEnterPSWDWindow::keyPressEvent(QKeyEvent* event) {
    C802SEnterPSWD& box = m_panel.InputBox();
    const int key = event->key();
    const bool keypad = (event->modifiers() & Qt::KeypadModifier) != 0;
    // Zero means that the key stands for no character, and the switch further down then decides.
    char c = 0;
    bool handled = true;
    // Qt's digit and letter codes are contiguous, so an offset is enough: Key_7 gives '0' + 7 =
    // '7'. Letter codes do not tell upper from lower case, so letters reach the model as capitals
    // whether or not Shift is held.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) c = char('0' + key - Qt::Key_0);
    else if (key >= Qt::Key_A && key <= Qt::Key_Z) c = char('A' + key - Qt::Key_A);
    else if (key == Qt::Key_Minus) c = '-';
    else if (key == Qt::Key_Period) c = '.';
    else if (key == Qt::Key_Semicolon) c = ';';
    else if (key == Qt::Key_Equal) c = '=';
    if (c) {
        box.InputChar(c);
        RefreshFromModel();
        // The numeric pad's keys also go on to the default handling.
        if (keypad) QWidget::keyPressEvent(event);
        else event->accept();
        // Character keys end here, so the switch below sees only keys without a character.
        return;
    }
    switch (key) {
    case Qt::Key_Backspace: box.DeleteChar(); break;
    case Qt::Key_Left: box.CursorLeft(); break;
    case Qt::Key_Right: box.CursorRight(); break;
    // These keys do nothing in the box but still count as handled. The event is accepted at the
    // end, which keeps Enter, Escape or the arrows up and down from travelling on to the parent
    // widget.
    case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Escape: case Qt::Key_Space: case Qt::Key_PageUp:
    case Qt::Key_PageDown: case Qt::Key_End: case Qt::Key_Home: case Qt::Key_Up: case Qt::Key_Down:
    case Qt::Key_Insert: case Qt::Key_Delete: case Qt::Key_Help: break;
    default: handled = false; break;
    }
    if (!handled) {
        // The default handler normally leaves the event ignored, and Qt then offers the key to the
        // parent widget, so unknown keys still reach the panel.
        QWidget::keyPressEvent(event);
        return;
    }
    RefreshFromModel();
    event->accept();
}

// ---- the PLC status page ----------------------------------------------------------------------

C802SPLCStateWindow::C802SPLCStateWindow(CSIEMENS802SCRTDlg& panel, QWidget* parent)
    : CSinumerikScreenDialog(C802SPLCStateDlg::kTemplateId, parent), m_panel(panel) {
    FillWhite(*this);
    const QFont& font = panel.m_fontA;
    m_title = Cell(this, kGrey, kGreen, font);
    m_active = Cell(this, kWhite, kGreen, font);
    // Overrides the left alignment that Cell sets, because this text belongs at the right end of
    // the title line.
    m_active->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (auto*& header : m_headers) header = Cell(this, kWhite, kBlue, font);
    for (auto& row : m_cells)
        for (auto*& cell : row) {
            cell = new CSIEMENS802SEdit(this);
            cell->SetColorsAndFont(kGrey, kBlue, &font);
            // The cells start inactive. Later only the address column can become active, through
            // CopyLine; format and value are display only.
            cell->Deactivate();
        }
    RefreshTexts();
}

void C802SPLCStateWindow::Layout() {
    // The template's dialog units at 1.5 pixels each.
    m_title->setGeometry(0, 0, 300, 19);
    // Lies within the title's area and shows because it was created after m_title: Qt stacks later
    // siblings on top. Swapping the two creations would hide it.
    m_active->setGeometry(200, 1, 98, 17);
    const int headerX[3] = {10, 115, 160};
    for (int i = 0; i < 3; ++i) m_headers[size_t(i)]->setGeometry(headerX[i], 22, 60, 14);
    for (int r = 0; r < 6; ++r) {
        // Rows are 15 high at a pitch of 16, which leaves a one-pixel gap; the last one starts at
        // 40 + 16 * 5 = 120 and ends at 135.
        const int y = 40 + 16 * r;
        m_cells[size_t(r)][0]->SetWindowPosSize(10, y, 90, 15);
        m_cells[size_t(r)][1]->SetWindowPosSize(115, y, 30, 15);
        m_cells[size_t(r)][2]->SetWindowPosSize(160, y, 130, 15);
    }
    RefreshFromModel();
}

void C802SPLCStateWindow::RefreshTexts() {
    auto text = [](const char* key) { return g_LangMain.GetValueNoMark("C802SPLCStateDlg", key); };
    m_title->SetText(" " + text("TITLE"));
    // The text is right-aligned, so the trailing spaces hold it off the edge of the cell.
    m_active->SetText(text("ACTIVE") + "  ");
    const char* const keys[3] = {"ADDRESS", "FORMAT", "VALUE"};
    for (int i = 0; i < 3; ++i) m_headers[size_t(i)]->SetText(text(keys[i]));
}

void C802SPLCStateWindow::RefreshFromModel() {
    const C802SPLCStateDlg& model = m_panel.PlcState();
    for (int r = 0; r < 6; ++r) {
        const C802SPLCStateDlg::Row& row = model.m_rows[size_t(r)];
        // The address is the one input line of the row, hence CopyLine with cursor and active
        // state. Format and value are plain strings in the model.
        CopyLine(row.address, *m_cells[size_t(r)][0]);
        m_cells[size_t(r)][1]->SetText(row.format);
        m_cells[size_t(r)][2]->SetText(row.value);
    }
    update();
}

// ---- the RS-232 screens ------------------------------------------------------------------------

namespace {
// Both RS-232 screens below take their texts from this one section, so some keys, such as TEXT and
// LIST5, serve in both.
std::string DiText(const char* key) { return g_LangMain.GetValueNoMark("802SDIMAINDLG", key); }
}  // namespace

C802SDIMainWindow::C802SDIMainWindow(CSIEMENS802SCRTDlg& panel, QWidget* parent)
    : CSinumerikScreenDialog(kTemplateId, parent) {
    // The panel is used here for its fonts only. The page shows fixed captions and has no model to
    // copy, which is why its Layout ends without a refresh.
    FillWhite(*this);
    m_directory = Cell(this, kGrey, kGreen, panel.m_fontA);
    for (auto*& group : m_groups) group = Cell(this, kWhite, kBlue, panel.m_fontA);
    m_settings = Cell(this, kWhite, kBlue, panel.m_fontA);
    RefreshTexts();
}

void C802SDIMainWindow::Layout() {
    m_directory->setGeometry(0, 0, 300, 16);
    for (int i = 0; i < 5; ++i) m_groups[size_t(i)]->setGeometry(20, 22 + 18 * i, 200, 16);
    m_settings->setGeometry(20, 120, 270, 16);
}

void C802SDIMainWindow::RefreshTexts() {
    m_directory->SetText(" " + DiText("TITLE") + "      MPR_DIR");
    const char* const keys[5] = {"LIST1", "LIST2", "LIST3", "LIST4", "LIST5"};
    // The first three groups get "..." behind their names; LIST4 and LIST5 are shown as they are.
    for (int i = 0; i < 5; ++i) m_groups[size_t(i)]->SetText(DiText(keys[i]) + (i < 3 ? "..." : ""));
    m_settings->SetText(DiText("TEXT") + "    RS232" + DiText("LIST5"));
}

C802SDISetWindow::C802SDISetWindow(CSIEMENS802SCRTDlg& panel, QWidget* parent)
    : CSinumerikScreenDialog(C802SDISetDlg::kTemplateId, parent), m_panel(panel) {
    FillWhite(*this);
    const QFont& small = panel.m_fontC;
    m_title = Cell(this, kGrey, kGreen, panel.m_fontA);
    for (auto*& column : m_columns) column = Cell(this, kWhite, kBlue, small);
    for (auto*& label : m_labels) label = Cell(this, kWhite, kBlue, small);
    C802SDISetDlg& model = panel.Rs232Settings();
    // The field number f is the index shared by the model and m_choices. Fields that are not
    // choices keep no box in that array and are shown by m_lines, so code using m_choices must
    // respect IsChoice.
    for (int f = 0; f < C802SDISetDlg::kFields; ++f) {
        if (!model.IsChoice(f)) continue;
        auto* box = new CSIEMENS802SComboBox(this);
        box->setFont(small);
        // The items are loaded once, here. Later refreshes only move the selection with SetCurSel.
        for (const std::string& item : model.ChoiceOf(f).items) box->AddString(item);
        m_choices[size_t(f)] = box;
    }
    for (auto*& line : m_lines) {
        line = new CSIEMENS802SEdit(this);
        line->SetColorsAndFont(kGrey, kGreen, &small);
    }
    RefreshTexts();
}

void C802SDISetWindow::Layout() {
    m_title->setGeometry(0, 0, 300, 16);
    m_columns[0]->setGeometry(0, 16, 50, 14);
    m_columns[1]->setGeometry(200, 16, 50, 14);
    // Two columns of eight rows: index i is the left label, 8 + i the right one. The boxes at 8 to
    // 15 are used without a null check, so the model has to report those fields as choices.
    for (int i = 0; i < 8; ++i) {
        m_labels[size_t(i)]->setGeometry(0, 30 + 14 * i, 80, 14);
        m_labels[size_t(8 + i)]->setGeometry(200, 30 + 14 * i, 50, 14);
        m_choices[size_t(8 + i)]->SetWindowPosSize(250, 30 + 14 * i, 30, 13);
    }
    // Left fields 0 to 4 are choices in rows 0 to 4. The three input lines follow in rows 5 to 7,
    // hence their start at 30 + 14 * 5 = 100.
    for (int i = 0; i < 5; ++i) m_choices[size_t(i)]->SetWindowPosSize(80, 30 + 14 * i, 80, 13);
    for (int i = 0; i < 3; ++i) m_lines[size_t(i)]->SetWindowPosSize(80, 100 + 14 * i, 40, 13);
    RefreshFromModel();
}

void C802SDISetWindow::RefreshTexts() {
    m_title->SetText(" " + DiText("TEXT") + "    RS232" + DiText("LIST5"));
    m_columns[0]->SetText(DiText("PARAM"));
    m_columns[1]->SetText(DiText("SPFUN"));
    // The two null entries mark rows 5 and 6, whose captions are fixed and not looked up in the
    // language file. RefreshTexts tests for null before calling DiText.
    const char* const left[8] = {"DEVICE", "BDRATE", "STOPBIT", "ODDEVEN", "DATABIT", nullptr, nullptr, "TRANSEND"};
    const char* const right[8] = {"XONSTART", "CONFIRMOVER", "CRLFEND", "EOFSTOP", "DRS", "LEADER", "TAPETYPE", "TIME"};
    for (int i = 0; i < 8; ++i) {
        // The inner choice is reached only for a null key, that is for i = 5 or 6: 5 gives the XON
        // caption, 6 the XOFF caption.
        m_labels[size_t(i)]->SetText(left[i] ? DiText(left[i]) : i == 5 ? "XON (Hex)" : "XOFF(Hex)");
        m_labels[size_t(8 + i)]->SetText(DiText(right[i]));
    }
}

void C802SDISetWindow::RefreshFromModel() {
    C802SDISetDlg& model = m_panel.Rs232Settings();
    for (int f = 0; f < C802SDISetDlg::kFields; ++f) {
        if (model.IsChoice(f)) {
            CSIEMENS802SComboBox* box = m_choices[size_t(f)];
            box->SetCurSel(model.ChoiceOf(f).current);
            // Exactly the box whose number equals m_nCurField is active; the others are switched
            // off in the same pass, so an old mark cannot remain.
            if (f == model.m_nCurField) box->Activate();
            else box->Deactivate();
        } else {
            // The lines stand for fields 5 to 7, so f - 5 gives 0 to 2; field 7 goes to
            // m_lines[2]. A non-choice field outside that range would index past the three lines.
            CopyLine(model.LineOf(f), *m_lines[size_t(f - 5)]);
        }
    }
    update();
}

// ---- program control ----------------------------------------------------------------------------

C802SProCtrlWindow::C802SProCtrlWindow(CSIEMENS802SCRTDlg& panel, QWidget* parent)
    : CSinumerikScreenDialog(C802SProCtrlDlg::kTemplateId, parent), m_panel(panel) {
    FillWhite(*this);
    const QFont& font = panel.m_fontA;
    constexpr kt::COLORREF kBlack = kt::RGB(0, 0, 0);
    m_title = Cell(this, kGrey, kBlack, font);
    for (auto*& label : m_labels) label = Cell(this, kWhite, kBlack, font);
    // Short codes that stay the same in any language; the translated descriptions go into
    // m_labels. The first five belong to check boxes, the last two to radios, hence captions[5 +
    // i] below.
    const char* const captions[7] = {"SKP", "DRY", "ROV", "M1", "PRT", "SLB", "SLB2"};
    auto setUp = [&font](sinumerik::SinumerikButton* button, const char* caption) {
        button->setFont(font);
        button->SetBkColor(kWhite);
        button->SetTextColor(kBlack);
        button->SetWindowText(caption);
    };
    for (int i = 0; i < 5; ++i) setUp(m_checks[size_t(i)] = new CSIEMENS802SCheckBox(this), captions[i]);
    for (int i = 0; i < 2; ++i) setUp(m_radios[size_t(i)] = new CSIEMENS802SRadio(this), captions[5 + i]);
    RefreshTexts();
}

void C802SProCtrlWindow::Layout() {
    m_title->setGeometry(0, 0, 300, 16);
    for (int i = 0; i < 6; ++i) m_labels[size_t(i)]->setGeometry(80, 16 * (i + 1), 200, 16);
    // The last label leaves the 16-pixel grid: it stands at 128 instead of 16 * 7 = 112, to line
    // up with the second radio at 126.
    m_labels[6]->setGeometry(80, 128, 200, 16);
    for (int i = 0; i < 5; ++i) m_checks[size_t(i)]->SetWindowPosSize(10, 16 * (i + 1), 50, 16);
    m_radios[0]->SetWindowPosSize(10, 96, 50, 16);
    m_radios[1]->SetWindowPosSize(10, 126, 50, 16);
    RefreshFromModel();
}

void C802SProCtrlWindow::RefreshTexts() {
    auto text = [](const char* key) { return g_LangMain.GetValueNoMark("C802SProCtrlDlg", key); };
    m_title->SetText(" " + text("TITLE"));
    const char* const keys[7] = {"SKIP", "DRYRUN", "RAPID", "PRGSTOP", "PRGACTIVE", "SBK1", "SBK2"};
    for (int i = 0; i < 7; ++i) m_labels[size_t(i)]->SetText(text(keys[i]));
}

// Focus numbers run through both arrays: 0 to 4 are the check boxes, 5 and 6 the radios. With
// m_nFocus = 6 the second loop matches at i = 1 and marks m_radios[1].
void C802SProCtrlWindow::RefreshFromModel() {
    const C802SProCtrlDlg& model = m_panel.ProgramControl();
    for (int i = 0; i < 5; ++i) {
        m_checks[size_t(i)]->SetCheck(model.m_checks[size_t(i)]);
        if (model.m_nFocus == i) m_checks[size_t(i)]->ShowFocus();
        else m_checks[size_t(i)]->HideFocus();
    }
    // The radios follow two separate flags and not one mode number, so the window shows whatever
    // combination the model holds.
    m_radios[0]->SetCheck(model.m_bSlb);
    m_radios[1]->SetCheck(model.m_bSlb2);
    for (int i = 0; i < 2; ++i) {
        if (model.m_nFocus == 5 + i) m_radios[size_t(i)]->ShowFocus();
        else m_radios[size_t(i)]->HideFocus();
    }
    update();
}

// ---- hand-wheel axis ---------------------------------------------------------------------------

C802SWheelSelWindow::C802SWheelSelWindow(CSIEMENS802SCRTDlg& panel, QWidget* parent)
    : CSinumerikScreenDialog(C802SWheelSelDlg::kTemplateId, parent), m_panel(panel) {
    // The dark background shows as thin lines between the white cells.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(30, 30, 30));
    setPalette(palette);
    const QFont& font = panel.m_fontA;
    constexpr kt::COLORREF kBlack = kt::RGB(0, 0, 0);
    // The background cells are created before the texts and the marker, which puts them at the
    // bottom of the stack.
    for (auto*& cell : m_cells) cell = Cell(this, kWhite, kBlack, font);
    m_title = Cell(this, kGrey, kBlack, font);
    m_number = Cell(this, kWhite, kBlack, font);
    m_axisLabel = Cell(this, kWhite, kBlack, font);
    m_coordinates = Cell(this, kGrey, kBlack, panel.m_fontC);
    const char* const names[3] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i) (m_axes[size_t(i)] = Cell(this, kWhite, kBlack, font))->SetText(names[i]);
    m_wheel = Cell(this, kGrey, kBlack, font);
    m_wheel->SetText("1");
    m_markerRow = Cell(this, kGrey, kBlack, font);
    m_marker = new QLabel(this);
    m_marker->setPixmap(kt::LoadBitmapResource(sinumerik::kWheelMarkerPicture));
    m_marker->setAttribute(Qt::WA_TransparentForMouseEvents);
    // This call ends in RefreshFromModel, which reads m_marker's pixmap, so the marker has to
    // exist by now.
    RefreshTexts();
}

void C802SWheelSelWindow::Layout() {
    m_title->setGeometry(0, 0, 300, 16);
    // The cells leave one pixel free between them: the first ends before x = 50 and its neighbour
    // starts at 51, the upper row ends before y = 48 and the lower starts at 49. The dark
    // background shows through as a cross.
    m_cells[0]->setGeometry(0, 16, 50, 32);
    m_cells[2]->setGeometry(51, 16, 249, 32);
    m_cells[1]->setGeometry(0, 49, 50, 95);
    m_cells[3]->setGeometry(51, 49, 249, 95);
    m_number->setGeometry(0, 24, 50, 16);
    m_axisLabel->setGeometry(52, 16, 20, 16);
    m_coordinates->setGeometry(100, 18, 80, 12);
    for (int i = 0; i < 3; ++i) m_axes[size_t(i)]->setGeometry(52 + 38 * i, 32, 20, 16);
    m_wheel->setGeometry(0, 50, 50, 24);
    m_markerRow->setGeometry(51, 50, 249, 24);
    // The texts lie on the background cells and must be above them to be seen. The order matters
    // further down too: the marker is raised last because it sits on m_markerRow.
    for (QWidget* w : {static_cast<QWidget*>(m_title), static_cast<QWidget*>(m_number),
                       static_cast<QWidget*>(m_axisLabel), static_cast<QWidget*>(m_coordinates),
                       static_cast<QWidget*>(m_wheel), static_cast<QWidget*>(m_markerRow)})
        w->raise();
    for (auto* axis : m_axes) axis->raise();
    m_marker->raise();
    RefreshFromModel();
}

void C802SWheelSelWindow::RefreshTexts() {
    auto text = [](const char* key) { return g_LangMain.GetValueNoMark("C802SWheelSelDlg", key); };
    m_title->SetText(" " + text("HANDWHEEL"));
    m_coordinates->SetText(text("WCS"));
    m_axisLabel->SetText(text("AXIS"));
    m_number->SetText(text("NUMBER"));
    RefreshFromModel();
}

void C802SWheelSelWindow::RefreshFromModel() {
    // Without a loaded picture the pixmap has no size, so 22 x 22 is used and the label still gets
    // a valid rectangle.
    const QSize size = m_marker->pixmap().isNull() ? QSize(22, 22) : m_marker->pixmap().size();
    // The model decides the horizontal place, and so which axis is marked. The height is fixed:
    // from y = 51 a 22-pixel marker ends at 73, inside the row that spans 50 to 74.
    m_marker->setGeometry(m_panel.HandWheelChoice().MarkerX(), 51, size.width(), size.height());
}

// ---- the data-save notice ----------------------------------------------------------------------

C802SSaveWindow::C802SSaveWindow(QWidget* parent) : CSinumerikScreenDialog(kTemplateId, parent) {
    FillWhite(*this);
    // This window is built without a panel, so it cannot borrow the panel's fonts and keeps one of
    // its own, shared by its instances.
    static const QFont font = kt::MappedFont("Arial", 13);
    m_text = Cell(this, kWhite, kBlue, font);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
}

// The margin of 4 pixels keeps the text cell off the frame drawn in paintEvent; a child covering
// the whole window would paint over it.
void C802SSaveWindow::Layout() { m_text->setGeometry(4, 4, width() - 8, height() - 8); }

void C802SSaveWindow::SetText(const std::string& text) {
    // The cell is fitted to the window again before the text goes in, so a notice wraps to the
    // current size even if the window was resized after Layout.
    m_text->setGeometry(4, 4, width() - 8, height() - 8);
    m_text->SetText(text);
}

void C802SSaveWindow::paintEvent(QPaintEvent* event) {
    CSinumerikScreenDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, width() - 1, height() - 1);
}

// ---- registration ------------------------------------------------------------------------------

void RegisterSinumerikDialogWindows() {
    // The lambda captures nothing, so it stays valid for as long as the factory is installed. The
    // window it returns belongs to the caller.
    CSinumerikScreenDialog::SetFactory([](int templateId, QWidget* parent) -> std::unique_ptr<CSinumerikScreenDialog> {
        // Yields null when the parent is null or not the panel. Cases that need the panel then
        // break and end at the common return nullptr.
        auto* panel = dynamic_cast<CSIEMENS802SCRTDlg*>(parent);
        switch (templateId) {
        case C802SLatheData::kTemplateId:
            if (panel) return std::make_unique<C802SLatheDataWindow>(*panel, parent);
            break;
        case C802SDebugSwitchDlg::kTemplateId:
            if (panel) return std::make_unique<C802SDebugSwitchWindow>(*panel, parent);
            break;
        case C802SEnterPSWD::kTemplateId:
            if (panel) return std::make_unique<C802SEnterPSWDWindow>(*panel, parent);
            break;
        // The one window here that does without the panel, so it can be created under any parent.
        case C802SSaveWindow::kTemplateId: return std::make_unique<C802SSaveWindow>(parent);
        case C802SPLCStateDlg::kTemplateId:
            if (panel) return std::make_unique<C802SPLCStateWindow>(*panel, parent);
            break;
        case C802SDIMainWindow::kTemplateId:
            if (panel) return std::make_unique<C802SDIMainWindow>(*panel, parent);
            break;
        case C802SProCtrlDlg::kTemplateId:
            if (panel) return std::make_unique<C802SProCtrlWindow>(*panel, parent);
            break;
        case C802SWheelSelDlg::kTemplateId:
            if (panel) return std::make_unique<C802SWheelSelWindow>(*panel, parent);
            break;
        case C802SDISetDlg::kTemplateId:
            if (panel) return std::make_unique<C802SDISetWindow>(*panel, parent);
            break;
        // These five ids share one path. The id is passed on because MakeParameterAreaWindow still
        // has to choose among its windows.
        case C802SOriginSetDlg::kTemplateId:
        case C802SToolTableDlg::kTemplateId:
        case C802SToolCalOrg::kTemplateId:
        case C802SCaculateOrg::kTemplateId:
        case C802SLacateToolPage::kTemplateId:
            if (panel) return MakeParameterAreaWindow(templateId, *panel, parent);
            break;
        default: break;
        }
        // Reached for an unknown id and for a parent that is not the panel, so callers must be
        // ready for a null window.
        return nullptr;
    });
}
