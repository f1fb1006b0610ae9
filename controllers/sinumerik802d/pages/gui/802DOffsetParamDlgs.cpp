/*
 * Builds the child widgets of nine OFFSET/PARAM windows, places them at fixed pixel positions and
 * fills them from the pages' data. Each constructor creates the cells and fields but gives them no
 * geometry, so Layout (or Setup for the new-tool strip) has to run before the window looks right,
 * and LoadTexts can run again whenever the texts change. Values do not pass through the Show
 * methods: the pages receive the field pointers from the Fields and Cells methods, and the windows
 * then just request a repaint. Show, ShowTimes and ShowQuestion set what lies around those fields,
 * such as names, symbols, titles and visibility. The helpers at the top give the windows a common
 * font, colour set and white background.
 */
#include "controllers/sinumerik802d/pages/gui/802DOffsetParamDlgs.h"

#include "common/GlobalIni.h"
#include "controllers/sinumerik802d/controls/gui/Controls802D.h"
#include "controllers/sinumerik802d/controls/gui/Fonts802D.h"
#include "controllers/sinumerik802d/pages/MeasurePictures802D.h"
#include "controllers/sinumerik802d/pages/gui/LowerPageParts802D.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SCheckBox.h"
#include "platform/gui/Resources.h"
#include "platform/gui/WindowTimers.h"
#include "ui/ColorStaticST.h"

#include <QLabel>
#include <QPainter>

using sinumerik802d::PageCell;
using sinumerik802d::PageText;

namespace {
const kt::COLORREF kGrey = sinumerik802d::kPageGrey;
const kt::COLORREF kBlue = sinumerik802d::kPageBlue;
const kt::COLORREF kWhite = sinumerik802d::kPageWhite;
const kt::COLORREF kBlack = sinumerik802d::kPageBlack;
const kt::COLORREF kTeal = kt::RGB(0, 192, 192);

// Looks the key up in the one section most of these windows share. Texts from other sections call
// PageText directly with their own section name.
std::string Text(const char* key) { return PageText("802DDLG", key); }

// Called from the constructors' initialiser lists, so m_font is ready before the first cell or
// field is built in the body.
QFont PageFont() {
    QFont font = Font802D(15);
    font.setWeight(QFont::Medium);
    return font;
}

// Grey with blue text while inactive, white on red while it takes the keys.
CSIEMENS802SEdit_802DM* MakeField(QWidget* parent, const QFont& font, const char* text) {
    auto* f = new CSIEMENS802SEdit_802DM(parent);
    f->SetColorsAndFont(kGrey, kBlue, &font);
    // The qualified name picks the base class's SetColors, whatever the derived class declares
    // under that name. This pair is the one for the active state, while the pair in the line above
    // is for the inactive one.
    f->sinumerik::SinumerikParameterField::SetColors(kWhite, kt::RGB(255, 0, 25));
    f->m_strText = text;
    f->Deactivate();
    return f;
}

// Must be called from inside the widget's own paintEvent, as Qt allows a QPainter on a widget only
// there. Child widgets are drawn afterwards and so stay on top of the white.
void White(QWidget* w) {
    QPainter p(w);
    p.fillRect(w->rect(), kt::ToQColor(kWhite));
}

// The array length N is deduced, so the same helper serves 36, 7 or 3 fields. update() just queues
// a paint event and Qt merges repeated requests, so calling this often costs little.
template <size_t N>
void RepaintAll(const std::array<CSIEMENS802SEdit_802DM*, N>& fields) {
    for (CSIEMENS802SEdit_802DM* f : fields) f->update();
}

}  // namespace

// ---- R parameters ------------------------------------------------------------------------------------

C802DRParamDlg::C802DRParamDlg(QWidget* parent) : QWidget(parent), m_font(PageFont()) {
    m_title = PageCell(this, m_font, kGrey, kBlue);
    // Name and field share the index k, and that pairing is relied on by Layout and Show.
    for (int k = 0; k < 36; ++k) {
        m_names[size_t(k)] = PageCell(this, m_font, kWhite, kBlack);
        m_fields[size_t(k)] = MakeField(this, m_font, "0.000");
    }
}

// Copied one by one because an array of derived pointers does not convert to an array of base
// pointers, although each single pointer does. The order is that of m_fields, so index k here is
// the k of Show.
std::array<sinumerik802d::Field802D*, 36> C802DRParamDlg::Fields() const {
    std::array<sinumerik802d::Field802D*, 36> fields{};
    for (int k = 0; k < 36; ++k) fields[size_t(k)] = m_fields[size_t(k)];
    return fields;
}

void C802DRParamDlg::Layout() {
    m_title->setGeometry(0, 0, 455, 20);
    // Two columns of 18 rows: indices 0 to 17 run down the left side and 18 to 35 down the right.
    // The step of 14 with a height of 13 leaves one pixel between rows; the last row, r = 17, lies
    // at y = 23 + 14 * 17 = 261.
    for (int r = 0; r < 18; ++r) {
        const int y = 23 + 14 * r;
        m_names[size_t(r)]->setGeometry(0, y, 60, 13);
        m_fields[size_t(r)]->SetWindowPosSize(70, y, 100, 13);
        m_names[size_t(18 + r)]->setGeometry(227, y, 60, 13);
        m_fields[size_t(18 + r)]->SetWindowPosSize(297, y, 100, 13);
    }
}

// The 36 names are not set here, since they come from the page in Show.
void C802DRParamDlg::LoadTexts() { m_title->SetText(" " + Text("LABRVAR")); }

// Hides the name and the field together, so a place without a parameter leaves no lone label or
// empty box. The values are not copied here; the fields are only asked to redraw.
void C802DRParamDlg::Show(const sinumerik802d::RParamPage802D& page) {
    for (int k = 0; k < 36; ++k) {
        const bool shown = page.FieldShown(k);
        m_names[size_t(k)]->setVisible(shown);
        m_fields[size_t(k)]->setVisible(shown);
        // A hidden name keeps its previous text, which does no harm because it gets a new one
        // before it is seen again.
        if (shown) m_names[size_t(k)]->SetText(page.Name(k));
    }
    RepaintAll(m_fields);
}

void C802DRParamDlg::paintEvent(QPaintEvent*) { White(this); }

// ---- setting data --------------------------------------------------------------------------------------

C802DSetDataDlg::C802DSetDataDlg(QWidget* parent) : QWidget(parent), m_font(PageFont()) {
    m_title = PageCell(this, m_font, kGrey, kBlue);
    for (auto& g : m_groups) g = PageCell(this, m_font, kWhite, kTeal);
    // This heading is fixed and does not come from the language file, which is why LoadTexts sets
    // groups 0, 1 and 3 and passes over 2.
    m_groups[2]->SetText(" DRY");
    for (auto& l : m_labels) l = PageCell(this, m_font, kWhite, kBlack);
    // The units run in the same order as the label keys in LoadTexts: index 0 is the jog feed rate
    // in mm/min, 1 to 4 are speeds in rpm, 5 is the dry run feed. Moving a row means changing both
    // lists and rowY.
    const char* units[7] = {"mm/min", "rpm", "rpm", "rpm", "rpm", "mm/min", "\xA1\xA3"};
    for (int k = 0; k < 7; ++k) {
        m_units[size_t(k)] = PageCell(this, m_font, kWhite, kBlack, units[k]);
        m_fields[size_t(k)] = MakeField(this, m_font, "0.000");
    }
}

// The braces select the vector's iterator-range constructor, because array iterators do not
// convert to Field802D*. Each element becomes a base pointer on the way, and the order stays that
// of m_fields.
std::vector<sinumerik802d::Field802D*> C802DSetDataDlg::Fields() const { return {m_fields.begin(), m_fields.end()}; }

void C802DSetDataDlg::Layout() {
    m_title->setGeometry(0, 0, 455, 20);
    // The first row of a group lies 20 below its heading, and further rows follow at a step of 17.
    // Heading 97 has rows 117, 134 and 151; heading 181 has just row 201. The two tables must be
    // changed together.
    const int groupY[4] = {30, 97, 181, 231};
    const int rowY[7] = {50, 67, 117, 134, 151, 201, 251};
    for (int g = 0; g < 4; ++g) m_groups[size_t(g)]->setGeometry(0, groupY[g], 100, 20);
    for (int k = 0; k < 7; ++k) {
        m_labels[size_t(k)]->setGeometry(0, rowY[k], 150, 15);
        m_fields[size_t(k)]->SetWindowPosSize(150, rowY[k], 80, 15);
        m_units[size_t(k)]->setGeometry(240, rowY[k], 100, 15);
    }
}

// Touches the title, headings and labels but not the units, which are fixed in the constructor.
void C802DSetDataDlg::LoadTexts() {
    m_title->SetText(Text("TITLESETDATA"));
    m_groups[0]->SetText(Text("LABJOGDATA"));
    m_groups[1]->SetText(Text("LABSPDLDATA"));
    m_groups[3]->SetText(Text("LABSTARTANGLE"));
    const char* labels[7] = {"LABJOGFEEDRATE", "LABSPDLROV", "LABMIN", "LABMAX", "LABLIMITG96", "LABDRYRUNFEED",
                             "LABTHREADSTARTANGLE"};
    for (int k = 0; k < 7; ++k) m_labels[size_t(k)]->SetText(Text(labels[k]));
}

void C802DSetDataDlg::Repaint() { RepaintAll(m_fields); }

void C802DSetDataDlg::paintEvent(QPaintEvent*) { White(this); }

// ---- times and counters ----------------------------------------------------------------------------------

C802DTimerDlg::C802DTimerDlg(std::function<void()> minutePassed, QWidget* parent)
    : QWidget(parent), m_font(PageFont()) {
    m_title = PageCell(this, m_font, kGrey, kBlue);
    // The eight labels cover both kinds of row: the first three belong to the input fields and the
    // other five to the read-only times.
    for (auto& l : m_labels) l = PageCell(this, m_font, kWhite, kBlack);
    for (auto& f : m_fields) f = MakeField(this, m_font, "0");
    for (auto& t : m_times) t = PageCell(this, m_font, kWhite, kBlack);
    // The callback is captured by value, so the timer keeps its own copy after the constructor
    // returns. The timer id is ignored because this window starts just one. The callback must hold
    // a target, as calling an empty std::function throws.
    m_timer = std::make_unique<kt::WindowTimers>(this, [minutePassed](int) { minutePassed(); });
    // Timer 1 fires every 60000 ms, which is one minute, and starts with construction, not when
    // the window is first shown.
    m_timer->SetTimer(1, 60000);
}

// Defined here and not in the header because unique_ptr needs the complete WindowTimers type to
// delete it, and the header only declares that name.
C802DTimerDlg::~C802DTimerDlg() = default;

std::vector<sinumerik802d::Field802D*> C802DTimerDlg::Fields() const { return {m_fields.begin(), m_fields.end()}; }

void C802DTimerDlg::Layout() {
    m_title->setGeometry(0, 0, 455, 20);
    for (int k = 0; k < 8; ++k) m_labels[size_t(k)]->setGeometry(5, 50 + 25 * k, 190, 16);
    for (int k = 0; k < 3; ++k) m_fields[size_t(k)]->SetWindowPosSize(200, 50 + 25 * k, 70, 16);
    // The times continue the row grid of the fields: 125 is 50 + 25 * 3, so time k stands beside
    // label 3 + k. For k = 4 both give y = 225.
    for (int k = 0; k < 5; ++k) m_times[size_t(k)]->setGeometry(200, 125 + 25 * k, 180, 16);
}

void C802DTimerDlg::LoadTexts() {
    m_title->SetText(Text("TITLECOUNTER"));
    const char* labels[8] = {"TITLEPARTCOUNT", "TITLENEEDEDPART", "TITLEPARTCACL", "TITLERUNTIME",
                             "TITLECYCLETIME", "TITLECUTTIME",    "TITLESTARTTIME", "TITLEPOWERONTIME"};
    // The order of the keys is the order of the rows, so the first three must stay the ones with
    // input fields. The leading blank keeps the text off the cell's edge.
    for (int k = 0; k < 8; ++k) m_labels[size_t(k)]->SetText(" " + Text(labels[k]));
}

// Takes finished strings in row order. SetText is called on each cell, so unlike the input fields
// these need no separate Repaint.
void C802DTimerDlg::ShowTimes(const std::array<std::string, 5>& times) {
    for (int k = 0; k < 5; ++k) m_times[size_t(k)]->SetText(times[size_t(k)]);
}

void C802DTimerDlg::Repaint() { RepaintAll(m_fields); }

void C802DTimerDlg::paintEvent(QPaintEvent*) { White(this); }

// ---- working area ----------------------------------------------------------------------------------------

C802DWorkSectDlg::C802DWorkSectDlg(QWidget* parent) : QWidget(parent), m_font(PageFont()) {
    m_title = PageCell(this, m_font, kGrey, kBlue);
    for (auto& h : m_headers) h = PageCell(this, m_font, kWhite, kBlack);
    const char* axes[4] = {"X", "Y", "Z", "SP"};
    const char* units[4] = {"mm", "mm", "mm", "\xA1\xA3"};
    // Each turn builds one complete axis row, so index r means the same axis in all the arrays: 0
    // to 2 are X, Y and Z, and 3 is SP.
    for (int r = 0; r < 4; ++r) {
        m_axes[size_t(r)] = PageCell(this, m_font, kWhite, kBlack, axes[r]);
        m_units[size_t(r)] = PageCell(this, m_font, kWhite, kBlack, units[r]);
        m_minimum[size_t(r)] = MakeField(this, m_font, "0.000");
        m_maximum[size_t(r)] = MakeField(this, m_font, "0.000");
        m_marks[size_t(r)] = new CSIEMENS802SCheckBox(this);
        m_marks[size_t(r)]->SetTextColor(kBlack);
        m_marks[size_t(r)]->SetBkColor(kWhite);
    }
}

void C802DWorkSectDlg::Layout() {
    m_title->setGeometry(0, 0, 455, 20);
    const int hx[5] = {30, 80, 170, 260, 320}, hw[5] = {20, 70, 70, 50, 50};
    // The extra width lets a heading reach towards the next column: the first starts at 30 and is
    // 20 + 30 wide, so it ends at 80, where the second begins. The cells below use the start
    // positions of hx but narrower widths.
    for (int k = 0; k < 5; ++k) m_headers[size_t(k)]->setGeometry(hx[k], 30, hw[k] + (k == 0 ? 30 : 20), 20);
    for (int r = 0; r < 4; ++r) {
        const int y = 50 + 20 * r;
        m_axes[size_t(r)]->setGeometry(30, y, 20, 16);
        m_minimum[size_t(r)]->SetWindowPosSize(80, y, 70, 16);
        m_maximum[size_t(r)]->SetWindowPosSize(170, y, 70, 16);
        m_marks[size_t(r)]->SetWindowPosSize(260, y, 20, 16);
        m_units[size_t(r)]->setGeometry(320, y, 50, 16);
    }
}

void C802DWorkSectDlg::LoadTexts() {
    m_title->SetText(Text("TITLEWORKAREA"));
    const char* keys[5] = {"LABAXIS", "LABMINVALUE", "LABMAXVALUE", "LABACTIVE", "LABUNIT"};
    for (int k = 0; k < 5; ++k) m_headers[size_t(k)]->SetText(Text(keys[k]));
}

void C802DWorkSectDlg::Show(const sinumerik802d::WorkAreaPage802D& page) {
    for (int r = 0; r < 4; ++r) {
        // The mark is set only when it differs from the page's state, so repeated calls to Show
        // leave an unchanged check box alone. Both sides are compared as int because GetCheck does
        // not return a bool.
        if (m_marks[size_t(r)]->GetCheck() != int(page.Active(r))) m_marks[size_t(r)]->SetCheck(page.Active(r));
        m_minimum[size_t(r)]->update();
        m_maximum[size_t(r)]->update();
    }
}

void C802DWorkSectDlg::paintEvent(QPaintEvent*) { White(this); }

// ---- tool list ---------------------------------------------------------------------------------------------

C802DToolTableDlg::C802DToolTableDlg(QWidget* parent)
    : QWidget(parent), m_font(PageFont()), m_titleFont(Font802D(18)), m_smallFont(Font802D(14)) {
    // The weight is set before the title cell is built with this font, since a later change to
    // m_titleFont would not be passed on by anything here.
    m_titleFont.setWeight(QFont::Medium);
    m_title = PageCell(this, m_titleFont, kGrey, kBlue);
    m_edgeTitle = PageCell(this, m_font, kGrey, kBlue);
    m_toolTitle = PageCell(this, m_font, kGrey, kBlue);
    const char* groups[4] = {"T", "D\xA1\xC6", "", ""};
    for (int g = 0; g < 4; ++g) m_groups[size_t(g)] = PageCell(this, m_font, kWhite, kBlack, groups[g]);
    for (auto& h : m_headers) h = PageCell(this, m_font, kWhite, kBlack);
    for (int r = 0; r < 12; ++r) {
        m_numbers[size_t(r)] = PageCell(this, m_font, kWhite, kBlack);
        m_edges[size_t(r)] = PageCell(this, m_font, kWhite, kBlack);
        m_symbols[size_t(r)] = new QLabel(this);
        // A starting picture only; Show replaces it for each visible row according to the tool's
        // kind.
        m_symbols[size_t(r)]->setPixmap(kt::LoadBitmapResource(sinumerik802d::kMillingToolSymbol));
        // Fields are stored by column first and then by row, so one pass over the four columns at
        // a fixed r fills a table row.
        for (auto& column : m_fields) column[size_t(r)] = MakeField(this, m_font, "0.000");
    }
}

// Keeps the column-first order of m_fields: fields[2][5] is the third column of the sixth row. A
// page that reads it the other way round would run past the four columns.
std::array<std::array<sinumerik802d::Field802D*, 12>, 4> C802DToolTableDlg::Fields() const {
    std::array<std::array<sinumerik802d::Field802D*, 12>, 4> fields{};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 12; ++r) fields[size_t(c)][size_t(r)] = m_fields[size_t(c)][size_t(r)];
    return fields;
}

void C802DToolTableDlg::Layout() {
    m_title->setGeometry(0, 0, 455, 20);
    // Right of the page title, which runs to about 180 in either language.
    m_edgeTitle->setGeometry(205, 2, 80, 16);
    m_toolTitle->setGeometry(300, 2, 100, 16);
    // Both cells lie inside the area of the 455 wide page title, so they have to be above it in
    // the stacking order or the title would cover them.
    m_edgeTitle->raise();
    m_toolTitle->raise();
    const QRect groups[4] = {{40, 20, 10, 16}, {50, 20, 20, 16}, {125, 20, 90, 16}, {295, 20, 90, 16}};
    for (int g = 0; g < 4; ++g) m_groups[size_t(g)]->setGeometry(groups[g]);
    // Headings and fields share the formula 70 + 80 * j, giving columns at 70, 150, 230 and 310,
    // each 70 wide with a gap of 10.
    for (int j = 0; j < 4; ++j) m_headers[size_t(j)]->setGeometry(70 + 80 * j, 38, 70, 16);
    for (int i = 0; i < 12; ++i) {
        const int y = 56 + 18 * i;
        m_symbols[size_t(i)]->setGeometry(0, y, 20, 15);
        m_numbers[size_t(i)]->setGeometry(20, y, 30, 16);
        m_edges[size_t(i)]->setGeometry(55, y, 10, 16);
        for (int j = 0; j < 4; ++j) m_fields[size_t(j)][size_t(i)]->SetWindowPosSize(70 + 80 * j, y, 70, 16);
    }
}

void C802DToolTableDlg::LoadTexts() {
    m_title->SetText(Text("TITLETOOLCOMPDATA"));
    m_groups[2]->SetText(Text("LABGEOMETERY"));
    m_groups[3]->SetText(Text("LABWEAR"));
    // The two headings repeat: columns 0 and 2 show the length, 1 and 3 the radius, first for
    // geometry and then for wear. Both texts come from sections of other dialogs.
    const std::string length = PageText("C802SPrgListDlg", "LENG") + "1";
    const std::string radius = PageText("C802SCaculateOrg", "RADIUS");
    m_headers[0]->SetText(length);
    m_headers[2]->SetText(length);
    m_headers[1]->SetText(radius);
    m_headers[3]->SetText(radius);
}

void C802DToolTableDlg::Show(const sinumerik802d::ToolList802D& list) {
    for (int i = 0; i < 12; ++i) {
        const sinumerik802d::ToolList802D::Row& row = list.Rows()[size_t(i)];
        m_numbers[size_t(i)]->setVisible(row.shown);
        m_edges[size_t(i)]->setVisible(row.shown);
        m_symbols[size_t(i)]->setVisible(row.shown);
        // Visibility is set on all four fields of the row before the early exit below, so rows
        // that drop out of the list really disappear.
        for (auto& column : m_fields) {
            column[size_t(i)]->setVisible(row.shown);
            column[size_t(i)]->update();
        }
        // A hidden row holds nothing worth showing, so its number, edge count and symbol are left
        // as they were.
        if (!row.shown) continue;
        m_numbers[size_t(i)]->SetText(std::to_string(row.number));
        m_edges[size_t(i)]->SetText(std::to_string(row.edges));
        m_symbols[size_t(i)]->setPixmap(
            kt::LoadBitmapResource(row.drill ? sinumerik802d::kDrillingToolSymbol : sinumerik802d::kMillingToolSymbol));
    }
    // The first row decides whether the list counts as empty. Without it the titles are cleared,
    // so no tool or edge from an earlier list stays on view.
    const bool any = list.Rows()[0].shown;
    m_edgeTitle->SetText(any ? list.EdgeTitle() : "");
    m_toolTitle->SetText(any ? list.ToolTitle() : "");
}

void C802DToolTableDlg::paintEvent(QPaintEvent*) { White(this); }

// ---- tool edge data ----------------------------------------------------------------------------------------

namespace {
// The label texts that do not come from the language file.
const char* EdgeFieldLabel(int n) {
    static const char* const kLabels[23] = {"", "", "", "", "DP7", "DP8", "DP9", "DP10", "DP11", "", "", "", "",
                                            "", "", "", "DP16", "DP17", "DP18", "DP19", "DP20", "DP24", "DP25"};
    return kLabels[n];
}
}  // namespace

C802DTTableExtDlg::C802DTTableExtDlg(QWidget* parent) : QWidget(parent), m_font(PageFont()) {
    m_title = PageCell(this, m_font, kGrey, kBlue);
    m_edgeTitle = PageCell(this, m_font, kGrey, kBlue);
    m_symbol = new QLabel(this);
    m_symbol->setPixmap(kt::LoadBitmapResource(sinumerik802d::kMillingToolSymbol));
    m_toolLabel = PageCell(this, m_font, kWhite, kBlack, "T");
    m_edgeCount = PageCell(this, m_font, kWhite, kBlack, "D\xA1\xC6");
    for (auto& g : m_groups) g = PageCell(this, m_font, kWhite, kBlack);
    // The index n ties label and field together and is also the place of the value in the array
    // that Fields returns, so Layout and LoadTexts have to use the same numbering.
    for (int n = 0; n < sinumerik802d::ToolEdge802D::kFields; ++n) {
        m_labels[size_t(n)] = PageCell(this, m_font, kWhite, kBlack, EdgeFieldLabel(n));
        m_fields[size_t(n)] = MakeField(this, m_font, "0.000");
    }
}

std::array<sinumerik802d::Field802D*, sinumerik802d::ToolEdge802D::kFields> C802DTTableExtDlg::Fields() const {
    std::array<sinumerik802d::Field802D*, sinumerik802d::ToolEdge802D::kFields> fields{};
    for (size_t n = 0; n < fields.size(); ++n) fields[n] = m_fields[n];
    return fields;
}

void C802DTTableExtDlg::Layout() {
    m_title->setGeometry(0, 0, 227, 15);
    m_edgeTitle->setGeometry(227, 0, 228, 15);
    m_symbol->setGeometry(10, 15, 20, 15);
    m_toolLabel->setGeometry(40, 15, 40, 15);
    m_edgeCount->setGeometry(80, 15, 70, 15);
    const QPoint groups[4] = {{10, 32}, {200, 32}, {10, 200}, {200, 200}};
    // Wide enough for the longer English group names and "Length1".
    for (int g = 0; g < 4; ++g) m_groups[size_t(g)]->setGeometry(groups[g].x(), groups[g].y(), 90, 15);
    for (int n = 0; n < sinumerik802d::ToolEdge802D::kFields; ++n) {
        const bool right = n >= 12;
        const int line = right ? n - 12 : n;
        // The adapter lengths and technology values sit under their own group labels.
        const int y = line < 9 ? 48 + 16 * line : 216 + 16 * (line - 9);
        const int x = right ? 200 : 50;
        m_labels[size_t(n)]->setGeometry(x, y, 68, 15);
        // The field starts 70 right of its label, which is 68 wide, so two pixels stay free
        // between them.
        m_fields[size_t(n)]->SetWindowPosSize(x + 70, y, 50, 15);
    }
}

void C802DTTableExtDlg::LoadTexts() {
    m_title->SetText(Text("TITLETOOLCOMPDATA"));
    m_groups[0]->SetText(Text("LABGEOMETERY"));
    m_groups[1]->SetText(Text("LABWEAR"));
    m_groups[2]->SetText(Text("TIPCOMMUTATOR"));
    m_groups[3]->SetText(Text("TIPTECHNOLOGY"));
    const std::string length = PageText("C802SPrgListDlg", "LENG");
    // Each turn sets the same text in three blocks: 0 to 2 for geometry, 12 to 14 for wear and 9
    // to 11 for the adapter. With i = 1 the labels 1, 13 and 10 all get the number 2.
    for (int i = 0; i < 3; ++i) {
        m_labels[size_t(i)]->SetText(length + std::to_string(i + 1));
        m_labels[size_t(12 + i)]->SetText(length + std::to_string(i + 1));
        m_labels[size_t(9 + i)]->SetText(length + std::to_string(i + 1));
    }
    const std::string radius = PageText("C802SCaculateOrg", "RADIUS");
    // Index 3 is the geometry radius and 15 = 12 + 3 its wear counterpart. Labels 4 to 8 and 16 to
    // 22 keep their fixed names from EdgeFieldLabel.
    m_labels[3]->SetText(radius);
    m_labels[15]->SetText(radius);
}

// Unlike the tool list this hides nothing: all fields stay visible and are redrawn, and the titles
// are taken from the page as they are.
void C802DTTableExtDlg::Show(const sinumerik802d::ToolEdge802D& page) {
    m_edgeTitle->SetText(page.EdgeTitle());
    m_toolLabel->SetText(page.ToolLabel());
    m_edgeCount->SetText(page.EdgeCountLabel());
    m_symbol->setPixmap(
        kt::LoadBitmapResource(page.Drill() ? sinumerik802d::kDrillingToolSymbol : sinumerik802d::kMillingToolSymbol));
    RepaintAll(m_fields);
}

void C802DTTableExtDlg::paintEvent(QPaintEvent*) { White(this); }

// ---- zero offsets ------------------------------------------------------------------------------------------

C802DOrgOfsDlg::C802DOrgOfsDlg(QWidget* parent)
    : QWidget(parent), m_font(PageFont()), m_large(Font802D(20)), m_small(Font802D(13)) {
    m_large.setWeight(QFont::Medium);
    // The two background panels are created first because Qt stacks later siblings above earlier
    // ones. Created after the cells, they would cover them.
    m_upper = PageCell(this, m_small, kGrey, kBlue);
    m_lower = PageCell(this, m_small, kWhite, kBlack);
    m_title = PageCell(this, m_font, kGrey, kBlue);
    m_wcs = PageCell(this, m_small, kGrey, kBlue, " WCS");
    m_mcs = PageCell(this, m_small, kGrey, kBlue, " MCS");
    const char* letters[3] = {"X", "Y", "Z"};
    // Indices 0 to 2 are the WCS block on the left and 3 to 5 the MCS block on the right; k % 3
    // repeats X, Y, Z for the second block.
    for (int k = 0; k < 6; ++k) {
        m_letters[size_t(k)] = PageCell(this, m_large, kGrey, kBlue, letters[k % 3]);
        m_values[size_t(k)] = PageCell(this, m_large, kGrey, kBlue);
        // Right alignment keeps the last digits in line and next to the unit when the length of a
        // value changes.
        m_values[size_t(k)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_units[size_t(k)] = PageCell(this, m_small, kGrey, kBlue, "mm");
    }
    const char* headers[6] = {"X    mm", "Y    mm", "Z    mm", "X    \xA9\xB6", "Y    \xA9\xB6", "Z    \xA9\xB6"};
    for (int c = 0; c < 6; ++c) m_headers[size_t(c)] = PageCell(this, m_font, kWhite, kBlack, headers[c]);
    for (int r = 0; r < 11; ++r) {
        m_names[size_t(r)] = PageCell(this, m_font, kWhite, kBlack);
        for (int c = 0; c < 6; ++c) m_cells[size_t(r)][size_t(c)] = MakeField(this, m_font, "0.000");
    }
    const char* g5x[6] = {" G54", " G55", " G56", " G57", " G58", " G59"};
    // The names G54 to G59 are the same in any language, so rows 1 to 6 are set once here and
    // LoadTexts leaves them alone.
    for (int r = 1; r <= 6; ++r) m_names[size_t(r)]->SetText(g5x[r - 1]);
}

// Row first, then column, which is the reverse of the tool list's Fields. The loop turns each
// field pointer into a pointer to the InputField802D base.
std::array<std::array<sinumerik::InputField802D*, 6>, 11> C802DOrgOfsDlg::Cells() const {
    std::array<std::array<sinumerik::InputField802D*, 6>, 11> cells{};
    for (int r = 0; r < 11; ++r)
        for (int c = 0; c < 6; ++c) cells[size_t(r)][size_t(c)] = m_cells[size_t(r)][size_t(c)];
    return cells;
}

void C802DOrgOfsDlg::Layout() {
    m_title->setGeometry(0, 0, 455, 20);
    // The title ends at y = 20, this panel covers 21 to 82 and the lower one starts at 84. The
    // free pixel rows at 20 and 83 show the dark colour from paintEvent as dividing lines.
    m_upper->setGeometry(0, 21, 455, 62);
    m_lower->setGeometry(0, 84, 455, 206);
    m_wcs->setGeometry(0, 21, 40, 16);
    m_mcs->setGeometry(227, 21, 40, 16);
    for (int k = 0; k < 3; ++k) {
        const int y = 21 + 20 * k;
        m_letters[size_t(k)]->setGeometry(50, y, 20, 20);
        // The value cell is 100 wide from x = 80, so it ends at 180, just short of the unit at
        // 185. The right block does the same with 307, 407 and 410.
        m_values[size_t(k)]->setGeometry(100 - 20, y, 100, 20);
        m_units[size_t(k)]->setGeometry(185, y, 40, 20);
        m_letters[size_t(3 + k)]->setGeometry(277, y, 20, 20);
        m_values[size_t(3 + k)]->setGeometry(327 - 20, y, 100, 20);
        m_units[size_t(3 + k)]->setGeometry(410, y, 40, 20);
    }
    for (int c = 0; c < 6; ++c) m_headers[size_t(c)]->setGeometry(40 + 65 * c, 85, 60, 15);
    for (int r = 0; r < 11; ++r) {
        m_names[size_t(r)]->setGeometry(0, 101 + 16 * r, 40, 15);
        // Names and cells use the same row formula. The last row, r = 10, starts at y = 261 and
        // ends inside the lower panel, which reaches down to 290.
        for (int c = 0; c < 6; ++c) m_cells[size_t(r)][size_t(c)]->SetWindowPosSize(40 + 65 * c, 101 + 16 * r, 60, 15);
    }
}

void C802DOrgOfsDlg::LoadTexts() {
    m_title->SetText(Text("TITLEOFS"));
    m_names[0]->SetText(Text("LABBASE"));
    const char* keys[4] = {"LABPROG", "LABZOOM", "LABMIRR", "LABALL"};
    // The four rows after G59 take keys 0 to 3, hence r - 7. Row 0 gets the base text above.
    for (int r = 7; r < 11; ++r) m_names[size_t(r)]->SetText(Text(keys[r - 7]));
}

// Sets the six position texts in the order of m_values, WCS first, and redraws all 66 cells.
void C802DOrgOfsDlg::Show(const sinumerik802d::ZeroOffsets802D& page) {
    for (int k = 0; k < 6; ++k) m_values[size_t(k)]->SetText(page.Positions()[size_t(k)]);
    for (auto& row : m_cells)
        for (CSIEMENS802SEdit_802DM* c : row) c->update();
}

void C802DOrgOfsDlg::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Dark, not white as in the other windows, because what the panels leave free serves as the
    // dividing lines.
    p.fillRect(rect(), QColor(30, 30, 30));
}

// ---- new-tool strip -----------------------------------------------------------------------------------------

C802DNewToolDlg::C802DNewToolDlg(QWidget* parent) : QWidget(parent), m_font(PageFont()) {
    m_title = PageCell(this, m_font, kGrey, kBlue);
    m_typeLabel = PageCell(this, m_font, kWhite, kBlue);
    m_numberLabel = PageCell(this, m_font, kWhite, kBlue);
    m_field = MakeField(this, m_font, "");
    // Replaces the active colours that MakeField has just set, so this field is highlighted
    // differently from the ones on the pages. The inactive colours stay.
    m_field->sinumerik::SinumerikParameterField::SetColors(kWhite, kt::RGB(185, 100, 25));
    m_picture = new QLabel(this);
}

// Does the work of Layout as well, since the size comes from the caller. It can be called again
// for another tool kind.
void C802DNewToolDlg::Setup(int type, int width, int height) {
    resize(width, height);
    show();
    // Any type other than 1 is stored as 2, so 0 or 7 also ends up as drilling. The picture and
    // the type text both depend on this value, so it has to be set before them.
    m_type = type == 1 ? 1 : 2;
    m_title->setGeometry(0, 0, width, 19);
    m_picture->setPixmap(kt::LoadBitmapResource(m_type == 1 ? sinumerik802d::kMillingToolSymbol : sinumerik802d::kDrillingToolSymbol));
    m_picture->setGeometry(10, 32, 40, 16);
    m_typeLabel->setGeometry(60, 32, 100, 16);
    m_numberLabel->setGeometry(60, 56, 100, 16);
    m_field->SetWindowPosSize(160, 56, 50, 16);
    // Comes last because it chooses the type label by m_type; run earlier, it would show the
    // previous kind.
    LoadTexts();
}

void C802DNewToolDlg::LoadTexts() {
    // The 802S tool table's own section, which lives in the controller screens' texts.
    m_title->SetText(g_LangCnc.GetValueNoMark("C802SToolTableDlg", "NEWTOOL"));
    m_typeLabel->SetText(Text(m_type == 1 ? "TITLEMILLINGTOOL" : "TITLEDRILLINGTOOL"));
    m_numberLabel->SetText(Text("TITLETOOLNUMBER"));
    m_field->update();
}

void C802DNewToolDlg::paintEvent(QPaintEvent*) { White(this); }

// ---- asking before a tool is deleted ----------------------------------------------------------------------

C802DDeleteToolDlg::C802DDeleteToolDlg(QWidget* parent) : QWidget(parent), m_font(PageFont()) {
    m_title = PageCell(this, m_font, kGrey, kBlue);
    m_question = PageCell(this, m_font, kWhite, kBlack);
    m_answers = PageCell(this, m_font, kWhite, kBlack);
}

void C802DDeleteToolDlg::Layout() {
    // The strip sets its own size here, and paintEvent draws its frame from that size. The cells
    // below start 10 in from the side, so they do not cover the frame.
    resize(425, 62);
    m_title->setGeometry(0, 0, 425, 19);
    m_question->setGeometry(10, 23, 405, 17);
    m_answers->setGeometry(10, 41, 405, 17);
}

// The question is not loaded here, as it is passed in ready-made. After a change of language
// ShowQuestion has to be called again.
void C802DDeleteToolDlg::LoadTexts() {
    m_title->SetText(Text("TITLEDELTOOL"));
    m_answers->SetText(Text("TIPDELTOOLKEYS"));
}

void C802DDeleteToolDlg::ShowQuestion(const std::string& question) { m_question->SetText(question); }

void C802DDeleteToolDlg::paintEvent(QPaintEvent*) {
    // White with a grey frame, as the other strips over the pages.
    QPainter p(this);
    p.fillRect(rect(), kt::ToQColor(kWhite));
    p.setPen(kt::ToQColor(kGrey));
    // With a one pixel pen drawRect covers one pixel more than the rectangle's width and height,
    // so without the -1 the right and bottom lines would fall outside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
