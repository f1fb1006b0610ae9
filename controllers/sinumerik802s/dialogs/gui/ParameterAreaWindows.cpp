/*
 * Builds the widgets of five parameter-area windows and fills them from models reached through the
 * panel. MakeParameterAreaWindow picks the class by template number. A constructor creates the
 * widgets, Layout places them and ends in RefreshTexts, which brings in the language texts and
 * ends in RefreshFromModel, and that copies the model into the widgets. The chain runs one way, so
 * after a model change RefreshFromModel alone is enough. The windows keep no input of their own:
 * what the operator types lives in the models' lines.
 */
#include "controllers/sinumerik802s/dialogs/gui/ParameterAreaWindows.h"

#include "common/GlobalIni.h"
#include "controllers/sinumerik802s/SIEMENS802SCRTDlg.h"
#include "controllers/sinumerik802s/dialogs/gui/ScreenWindowParts.h"
#include "controllers/sinumerik802s/dialogs/gui/SinumerikDialogWindows.h"
#include "platform/gui/Resources.h"

#include <QLabel>

using namespace screen_colours;
using screen_parts::Cell;
using screen_parts::CopyLine;

namespace {

constexpr kt::COLORREF kBlack = kt::RGB(0, 0, 0);
const QColor kDark(30, 30, 30);

// The line belongs to its parent, which deletes it. Mouse events pass through to the widget below,
// so a click cannot move the cursor here and the line keeps showing what CopyLine brought from the
// model.
CSIEMENS802SEdit* Line(QWidget* parent, kt::COLORREF bk, kt::COLORREF text, const QFont& font) {
    auto* line = new CSIEMENS802SEdit(parent);
    line->SetColorsAndFont(bk, text, &font);
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    return line;
}

std::string CncText(const char* section, const char* key) { return g_LangCnc.GetValueNoMark(section, key); }

}  // namespace

// An unknown template number gives a null pointer, which the caller has to test. The returned
// pointer owns the window although it also gets a parent, so the window should be destroyed before
// that parent.
std::unique_ptr<CSinumerikScreenDialog> MakeParameterAreaWindow(int templateId, CSIEMENS802SCRTDlg& panel, QWidget* parent) {
    switch (templateId) {
    case C802SOriginSetDlg::kTemplateId: return std::make_unique<C802SOriginSetWindow>(panel, parent);
    case C802SToolTableDlg::kTemplateId: return std::make_unique<C802SToolTableWindow>(panel, parent);
    case C802SToolCalOrg::kTemplateId: return std::make_unique<C802SToolCalOrgWindow>(panel, parent);
    case C802SCaculateOrg::kTemplateId: return std::make_unique<C802SCaculateOrgWindow>(panel, parent);
    case C802SLacateToolPage::kTemplateId: return std::make_unique<C802SLacateToolWindow>(panel, parent);
    default: return nullptr;
    }
}

// ---- settable zero offsets ------------------------------------------------------------------------

C802SOriginSetWindow::C802SOriginSetWindow(CSIEMENS802SCRTDlg& panel, QWidget* parent)
    : CSinumerikScreenDialog(C802SOriginSetDlg::kTemplateId, parent), m_panel(panel) {
    // The panel is held by reference, as in the other windows here, and has to outlive this one.
    screen_parts::FillWhite(*this);
    const QFont& font = panel.m_fontA;
    m_title = Cell(this, kGrey, kGreen, font);
    m_axisLabel = Cell(this, kWhite, kBlue, font);
    static const char* const kAxes[3] = {"X", "Y", "Z"};
    for (int i = 0; i < 2; ++i) {
        m_headers[size_t(i)] = Cell(this, kWhite, kBlue, font);
        m_offsetLabels[size_t(i)] = Cell(this, kWhite, kBlue, font);
    }
    for (int i = 0; i < 3; ++i) {
        m_axes[size_t(i)] = Cell(this, kWhite, kBlue, font);
        // Axis names and units depend neither on the language nor on the model, so they are set
        // once and the refresh methods leave them alone.
        m_axes[size_t(i)]->SetText(kAxes[i]);
        m_units[size_t(i)] = Cell(this, kWhite, kBlue, font);
        m_units[size_t(i)]->SetText("mm");
    }
    for (auto& f : m_fields) f = Line(this, kGrey, kGreen, font);
}

void C802SOriginSetWindow::Layout() {
    m_title->setGeometry(0, 0, 300, 16);
    for (int i = 0; i < 2; ++i) {
        m_headers[size_t(i)]->setGeometry(60 + 100 * i, 20, 50, 16);
        m_offsetLabels[size_t(i)]->setGeometry(60 + 100 * i, 36, 70, 16);
    }
    m_axisLabel->setGeometry(10, 36, 40, 16);
    for (int r = 0; r < 3; ++r) {
        m_axes[size_t(r)]->setGeometry(10, 54 + 20 * r, 20, 16);
        m_units[size_t(r)]->setGeometry(240, 54 + 20 * r, 24, 16);
        // Fields are numbered down the columns: 0 to 2 belong to the first offset, 3 to 5 to the
        // second. For r = 1, field 1 goes to (60, 74) and field 4 to (160, 74). The model's lines
        // are copied by the same index, so both orders must agree.
        m_fields[size_t(r)]->SetWindowPosSize(60, 54 + 20 * r, 70, 16);
        m_fields[size_t(r + 3)]->SetWindowPosSize(160, 54 + 20 * r, 70, 16);
    }
    RefreshTexts();
}

void C802SOriginSetWindow::RefreshTexts() {
    m_title->SetText(CncText("802OriginSetDlg", "ZEROOFS"));
    m_axisLabel->SetText(CncText("802OriginSetDlg", "AXIS"));
    for (auto* l : m_offsetLabels) l->SetText(CncText("802OriginSetDlg", "OFS"));
    RefreshFromModel();
}

void C802SOriginSetWindow::RefreshFromModel() {
    const C802SOriginSetDlg& model = m_panel.OriginSet();
    // The column names come from the model and not from the language file, so they are set here
    // and not in RefreshTexts.
    for (int i = 0; i < 2; ++i) m_headers[size_t(i)]->SetText(model.ColumnName(i));
    for (int i = 0; i < 6; ++i) CopyLine(model.m_lines[size_t(i)], *m_fields[size_t(i)]);
}

// ---- tool list -------------------------------------------------------------------------------------

C802SToolTableWindow::C802SToolTableWindow(CSIEMENS802SCRTDlg& panel, QWidget* parent)
    : CSinumerikScreenDialog(C802SToolTableDlg::kTemplateId, parent), m_panel(panel) {
    screen_parts::FillWhite(*this);
    const QFont& font = panel.m_fontA;
    m_title = Cell(this, kGrey, kGreen, font);
    for (auto& c : m_cells) c = Cell(this, kWhite, kBlack, font);
    m_pane = Cell(this, kWhite, kBlack, font);
    m_paneTitle = Cell(this, kGrey, kGreen, font);
    m_numberLabel = Cell(this, kWhite, kBlack, font);
    m_typeLabel = Cell(this, kWhite, kBlack, font);
    // Number and type exist twice, as input lines and as plain cells in the same places.
    // RefreshFromModel shows one pair at a time.
    m_number = Line(this, kGrey, kBlack, font);
    m_type = Line(this, kGrey, kBlack, font);
    m_numberShown = Cell(this, kWhite, kBlack, font);
    m_typeShown = Cell(this, kWhite, kBlack, font);
}

void C802SToolTableWindow::Layout() {
    m_title->setGeometry(0, 0, 300, 16);
    // Six cells stand in a row: cell 20 is column 2 of row 3 and lies at x = 10 + 100 = 110, y =
    // 16 + 60 = 76.
    for (int i = 0; i < 30; ++i) m_cells[size_t(i)]->setGeometry(10 + 50 * (i % 6), 16 + 20 * (i / 6), 50, 16);
    // The pane starts where the third row of cells ends, at 16 + 40 + 16 = 72, and covers the rows
    // below it.
    m_pane->setGeometry(0, 72, 300, 72);
    m_paneTitle->setGeometry(0, 72, 300, 16);
    m_numberLabel->setGeometry(70, 102, 45, 16);
    m_typeLabel->setGeometry(70, 122, 45, 16);
    m_number->SetWindowPosSize(120, 102, 50, 16);
    m_type->SetWindowPosSize(120, 122, 50, 16);
    m_numberShown->setGeometry(120, 102, 50, 20);
    m_typeShown->setGeometry(120, 122, 50, 20);
    // Each raise puts a widget above the ones raised before it. The pane must therefore come
    // first, or its white area would hide the labels and inputs that lie on it.
    for (QWidget* w : {static_cast<QWidget*>(m_pane), static_cast<QWidget*>(m_paneTitle), static_cast<QWidget*>(m_numberLabel),
                       static_cast<QWidget*>(m_typeLabel), static_cast<QWidget*>(m_number), static_cast<QWidget*>(m_type),
                       static_cast<QWidget*>(m_numberShown), static_cast<QWidget*>(m_typeShown)})
        w->raise();
    RefreshTexts();
}

void C802SToolTableWindow::RefreshTexts() {
    // LoadTexts also refills the grid and sends a change to the host. Keep it out of
    // RefreshFromModel, where such a change could start the next refresh.
    m_panel.ToolTable().LoadTexts();
    RefreshFromModel();
}

void C802SToolTableWindow::RefreshFromModel() {
    const C802SToolTableDlg& model = m_panel.ToolTable();
    m_title->SetText(model.m_strTitle);
    const bool open = model.m_nMode != C802SToolTableDlg::kClosed;
    for (int i = 0; i < 30; ++i) {
        m_cells[size_t(i)]->SetText(model.m_cells[size_t(i)]);
        // Cells from 18 on make up the rows under the pane, so they are hidden while it is open
        // and return when it closes.
        m_cells[size_t(i)]->setVisible(!(open && i >= 18));
    }
    m_paneTitle->SetText(model.m_strPaneTitle);
    m_numberLabel->SetText(model.m_strNumberLabel);
    m_typeLabel->SetText(model.m_strTypeLabel);
    m_paneTitle->setVisible(open);
    for (QWidget* w : {static_cast<QWidget*>(m_pane), static_cast<QWidget*>(m_numberLabel), static_cast<QWidget*>(m_typeLabel)})
        w->setVisible(open);
    // A new tool needs typed values and gets the input lines. The edge and delete modes work on an
    // existing tool and show its number and type in the plain cells.
    const bool typing = model.m_nMode == C802SToolTableDlg::kNewTool;
    m_number->setVisible(typing);
    m_type->setVisible(typing);
    m_numberShown->setVisible(open && !typing);
    m_typeShown->setVisible(open && !typing);
    // Hidden widgets are filled too, so a change of mode never uncovers old text.
    CopyLine(model.m_number, *m_number);
    CopyLine(model.m_type, *m_type);
    m_numberShown->SetText(model.m_strNumberShown);
    m_typeShown->SetText(model.m_strTypeShown);
}

// ---- tool choice for measuring a zero offset ---------------------------------------------------------

C802SToolCalOrgWindow::C802SToolCalOrgWindow(CSIEMENS802SCRTDlg& panel, QWidget* parent)
    : CSinumerikScreenDialog(C802SToolCalOrg::kTemplateId, parent), m_panel(panel) {
    // The dark background shows through wherever no cell lies. The upper area ends at y = 69 and
    // the lower one starts at 71, which leaves a dark line at 70 between them.
    screen_parts::FillBackground(*this, kDark);
    const QFont& font = panel.m_fontA;
    m_upper = Cell(this, kWhite, kBlack, font);
    m_lower = Cell(this, kWhite, kBlack, font);
    m_title = Cell(this, kGrey, kBlack, font);
    m_toolLabel = Cell(this, kGrey, kBlack, font);
    for (int i = 0; i < 2; ++i) {
        m_headers[size_t(i)] = Cell(this, kWhite, kBlack, font);
        m_offsetLabels[size_t(i)] = Cell(this, kWhite, kBlack, font);
        m_values[size_t(i)] = Cell(this, kGrey, kBlack, font);
    }
    m_axisLabel = Cell(this, kWhite, kBlack, font);
    m_axisName = Cell(this, kWhite, kBlack, font);
    // The axis is fixed, because the model's Setup reads the X values only, whichever axis it
    // stores as the target.
    m_axisName->SetText("X");
    m_unit = Cell(this, kWhite, kBlack, font);
    m_unit->SetText("mm");
    m_prompt = Cell(this, kWhite, kBlack, font);
    m_tool = Line(this, kGrey, kBlack, font);
}

void C802SToolCalOrgWindow::Layout() {
    m_upper->setGeometry(0, 0, 300, 70);
    m_lower->setGeometry(0, 71, 300, 73);
    m_title->setGeometry(0, 0, 300, 16);
    m_toolLabel->setGeometry(0, 71, 300, 16);
    for (int i = 0; i < 2; ++i) {
        m_headers[size_t(i)]->setGeometry(60 + 100 * i, 20, 50, 16);
        m_offsetLabels[size_t(i)]->setGeometry(60 + 100 * i, 36, 70, 16);
        m_values[size_t(i)]->setGeometry(60 + 100 * i, 54, 70, 16);
    }
    m_axisLabel->setGeometry(10, 36, 40, 16);
    m_axisName->setGeometry(10, 54, 20, 16);
    m_unit->setGeometry(240, 54, 24, 16);
    m_prompt->setGeometry(10, 91, 200, 16);
    m_tool->SetWindowPosSize(60, 111, 60, 16);
    // Both areas are plain white cells that serve as a backdrop, so they go behind the texts
    // placed on them. They do not overlap, so their order does not matter.
    m_upper->lower();
    m_lower->lower();
    RefreshTexts();
}

void C802SToolCalOrgWindow::RefreshTexts() {
    m_toolLabel->SetText(CncText("C802SToolCalOrg", "TOOLNO"));
    m_prompt->SetText(CncText("C802SToolCalOrg", "SELTOOL"));
    m_axisLabel->SetText(CncText("C802SToolCalOrg", "AXIS"));
    for (auto* l : m_offsetLabels) l->SetText(CncText("C802SToolCalOrg", "ZEROOFS"));
    m_title->SetText(CncText("C802SToolCalOrg", "SETOFS"));
    RefreshFromModel();
}

void C802SToolCalOrgWindow::RefreshFromModel() {
    const C802SToolCalOrg& model = m_panel.ToolCalOrigin();
    for (int i = 0; i < 2; ++i) {
        m_headers[size_t(i)]->SetText(model.m_strColumns[size_t(i)]);
        m_values[size_t(i)]->SetText(model.m_strValues[size_t(i)]);
    }
    // The line is copied whole from the model, which starts it at tool "1" in each Setup.
    CopyLine(model.m_tool, *m_tool);
}

// ---- zero-offset calculation -----------------------------------------------------------------------

namespace {
// Places of the cells 6881 .. 6899 without the inputs 6891, 6898 and the sign choice 6894.
constexpr int kCalcCells[16][4] = {{0, 0, 300, 16},   {0, 16, 149, 20},   {150, 16, 75, 20},  {225, 16, 75, 20},
                                   {0, 36, 50, 20},   {50, 36, 99, 20},   {150, 36, 50, 20},  {200, 36, 100, 20},
                                   {0, 57, 300, 87},  {0, 60, 75, 16},    {75, 60, 45, 16},   {140, 60, 160, 16},
                                   {0, 80, 150, 16},  {180, 80, 120, 16}, {0, 120, 80, 16},   {180, 120, 120, 16}};
}  // namespace

C802SCaculateOrgWindow::C802SCaculateOrgWindow(CSIEMENS802SCRTDlg& panel, QWidget* parent)
    : CSinumerikScreenDialog(C802SCaculateOrg::kTemplateId, parent), m_panel(panel) {
    screen_parts::FillBackground(*this, kDark);
    const QFont& font = panel.m_fontA;
    for (auto& c : m_cells) c = Cell(this, kWhite, kBlack, font);
    // Cell 0 is the title bar and takes grey in place of the white given to all cells above.
    m_cells[0]->SetColors(kGrey, kBlack);
    // The unit is a fixed text; RefreshFromModel has no entry for this cell and so leaves it
    // standing.
    m_cells[15]->SetText(" mm");
    m_sign = Cell(this, kGrey, kBlack, font);
    m_edge = Line(this, kGrey, kBlack, font);
    m_distance = Line(this, kGrey, kBlack, font);
}

void C802SCaculateOrgWindow::Layout() {
    // The index ties three things together: row i of kCalcCells, cell i and entry i of the text
    // list in RefreshFromModel. A cell added or moved in one of them has to follow in the others.
    for (int i = 0; i < 16; ++i) m_cells[size_t(i)]->setGeometry(kCalcCells[i][0], kCalcCells[i][1], kCalcCells[i][2], kCalcCells[i][3]);
    // Cell 8 is the white backdrop of the lower half, 87 pixels high from y = 57. Cells 9 to 15
    // and the inputs lie on it.
    m_cells[8]->lower();
    m_edge->SetWindowPosSize(120, 60, 20, 16);
    m_sign->setGeometry(150, 80, 30, 16);
    // The inputs fill gaps left between cells: this one runs from 80, where cell 14 ends, to 180,
    // where cell 15 starts. The edge input sits in the same way between cells 10 and 11, the sign
    // between 12 and 13.
    m_distance->SetWindowPosSize(80, 120, 100, 16);
    RefreshTexts();
}

void C802SCaculateOrgWindow::RefreshTexts() {
    // The texts are loaded into the model first, since RefreshFromModel takes the labels from
    // there as well as the values.
    m_panel.CalcOrigin().LoadTexts();
    RefreshFromModel();
}

void C802SCaculateOrgWindow::RefreshFromModel() {
    const C802SCaculateOrg& m = m_panel.CalcOrigin();
    const std::string* texts[16] = {&m.m_strTitle,      &m.m_strOffsetHeader, &m.m_strAxisHeader, &m.m_strPosHeader,
                                    &m.m_strOffsetName, &m.m_strOffsetValue,  &m.m_strAxisName,   &m.m_strPosition,
                                    nullptr,            &m.m_strToolNumber,   &m.m_strEdgeLabel,  &m.m_strToolType,
                                    &m.m_strValueLabel, &m.m_strToolValue,    &m.m_strDistanceLabel, nullptr};
    for (int i = 0; i < 16; ++i)
        if (texts[i]) m_cells[size_t(i)]->SetText(*texts[i]);
    // The remainder keeps the index within three texts, so a sign of 4 picks text 1. The sign must
    // not be negative: the remainder would be negative too and turn into a huge index.
    m_sign->SetText(m.m_strSigns[size_t(m.m_nSign % 3)]);
    // The sign is a plain cell without a cursor, so its colours show the selection: blue on white
    // while field 1 is active, black on grey otherwise.
    m_sign->SetColors(m.m_nField == 1 ? kWhite : kGrey, m.m_nField == 1 ? kBlue : kBlack);
    CopyLine(m.m_edge, *m_edge);
    CopyLine(m.m_distance, *m_distance);
}

// ---- tool measuring ------------------------------------------------------------------------------

namespace {
// 6071 .. 6084 without the two inputs 6079, 6081.
constexpr int kLocateCells[11][4] = {{0, 0, 150, 16},   {150, 0, 50, 16},   {200, 0, 50, 16},  {250, 0, 50, 16},
                                     {150, 16, 75, 48}, {225, 16, 75, 48},  {150, 64, 75, 16}, {150, 80, 37, 17},
                                     {224, 80, 76, 16}, {150, 97, 75, 47},  {225, 97, 75, 47}};
}  // namespace

C802SLacateToolWindow::C802SLacateToolWindow(CSIEMENS802SCRTDlg& panel, QWidget* parent)
    : CSinumerikScreenDialog(C802SLacateToolPage::kTemplateId, parent), m_panel(panel) {
    screen_parts::FillBackground(*this, kDark);
    const QFont& font = panel.m_fontA;
    // The first four cells form the top row at y = 0 and get the grey of a title bar.
    for (int i = 0; i < 11; ++i) m_cells[size_t(i)] = Cell(this, i < 4 ? kGrey : kWhite, kBlack, font);
    m_cells[3]->SetText("mm");
    // This cell ends at x = 187, where the work offset input begins, so the letter and the number
    // read as one name.
    m_cells[7]->SetText(" G");
    m_reference = Line(this, kGrey, kBlack, font);
    m_workOffset = Line(this, kWhite, kBlack, font);
    m_picture = new QLabel(this);
    m_picture->setAlignment(Qt::AlignCenter);
    // The label fills its own background in white; otherwise a picture smaller than the label
    // would have the dark window colour around it.
    m_picture->setAutoFillBackground(true);
    QPalette palette = m_picture->palette();
    palette.setColor(QPalette::Window, Qt::white);
    m_picture->setPalette(palette);
}

void C802SLacateToolWindow::Layout() {
    for (int i = 0; i < 11; ++i)
        m_cells[size_t(i)]->setGeometry(kLocateCells[i][0], kLocateCells[i][1], kLocateCells[i][2], kLocateCells[i][3]);
    // These four cells are 47 or 48 pixels high, and their text is to start at the top edge.
    for (int i : {4, 5, 9, 10}) m_cells[size_t(i)]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_reference->SetWindowPosSize(225, 64, 75, 16);
    m_workOffset->SetWindowPosSize(187, 80, 37, 17);
    // The picture ends at x = 148 and the cells beside it start at 150, so the dark background
    // draws the dividing line.
    m_picture->setGeometry(0, 16, 149, 128);
    RefreshTexts();
}

void C802SLacateToolWindow::RefreshTexts() {
    m_panel.LocateTool().LoadTexts();
    RefreshFromModel();
}

void C802SLacateToolWindow::RefreshFromModel() {
    const C802SLacateToolPage& m = m_panel.LocateTool();
    // A null entry marks a cell with a fixed text: 3 holds the unit and 7 the letter set in the
    // constructor. The loop skips them, so these texts stay.
    const std::string* texts[11] = {&m.m_strTitle, &m.m_strToolLabel,  &m.m_strToolNumber,  nullptr,
                                    &m.m_strAxisLabel, &m.m_strPosition, &m.m_strOfsLabel, nullptr,
                                    &m.m_strOffsetValue, &m.m_strResultLabel, &m.m_strResult};
    for (int i = 0; i < 11; ++i)
        if (texts[i]) m_cells[size_t(i)]->SetText(*texts[i]);
    if (m.m_bOffsetGrey) m_workOffset->SetColors(kGrey, kBlack);
    CopyLine(m.m_reference, *m_reference);
    CopyLine(m.m_workOffset, *m_workOffset);
    // This method runs at every refresh, so the bitmap is loaded again only when the model names
    // another picture than the one shown last.
    if (m_shownPicture != m.Picture()) {
        m_shownPicture = m.Picture();
        m_picture->setPixmap(kt::LoadBitmapResource(m_shownPicture));
    }
}
