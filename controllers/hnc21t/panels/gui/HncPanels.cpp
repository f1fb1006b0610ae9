/*
 * Builds the screen's panels from CColorStaticST cells laid out in dialog units, plus a
 * custom-painted input line, and gives them setters that rewrite texts, colours and geometry. The
 * constructors create the cells through MakeStatic, whose numeric ids later serve to find them
 * again. Chinese literals pass through Cp first, while texts handed to a setter go to the cells as
 * they come. The submenu and the information strip also measure their texts and move their cells,
 * so there the text has to be set before the layout is computed. Widths, rounding of read-outs and
 * caret arithmetic come from the screen logic functions and InputLine.
 */
#include "controllers/hnc21t/panels/gui/HncPanels.h"

#include "controllers/hnc21t/HncFrontLayout.h"
#include "controllers/hnc21t/texts/HncScreenText.h"
#include "platform/Codepage.h"
#include "platform/TextFormat.h"
#include "platform/gui/Colors.h"
#include "platform/gui/DialogUnits.h"
#include "platform/gui/Resources.h"
#include "ui/ColorStaticST.h"
#include "ui/SimpleClockCtrl.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

#include <cstdlib>

using namespace hnc21t;

namespace {

std::string Cp(const char* utf8) { return hnc21t::ScreenText(utf8); }

QPixmap Picture(int id) { return kt::LoadBitmapResource(id); }

}  // namespace

// The parent owns the new label through Qt, so callers keep the pointer without deleting it. The
// id is stored twice: as object name, for example "hnc20419", and as the control id that
// CHNC21CurInfoPanel::Field compares. The colours are 64-bit so that a caller can pass -1 where it
// has no background colour to give.
CColorStaticST* hnc21t::MakeStatic(QWidget* parent, int id, QRect r, const std::string& text, std::int64_t bk, std::int64_t ink,
                                   const QFont* font, Qt::Alignment align) {
    auto* s = new CColorStaticST(parent);
    s->setObjectName(QStringLiteral("hnc%1").arg(id));
    s->SetDlgCtrlID(id);
    s->setGeometry(r);
    s->SetColorsAndFont(bk, ink, font);
    s->setAlignment(align);
    s->SetText(text);
    return s;
}

// ---- soft-key labels -----------------------------------------------------------------------------

CHNC21MenuPanel::CHNC21MenuPanel(QWidget* parent, const HncFonts& fonts) : QWidget(parent) {
    setObjectName(QStringLiteral("hncMenuPanel"));
    resize(kt::DluRect(0, 0, 270, 30).size());
    // Each label is three lines with the key name on the third; MDI carries a blank middle line so
    // that its F4 stays level with the others. F7 and F8 start empty but still get a label,
    // because SetLabels writes all ten.
    static const char* const kTemplate[10] = {"自动\n加工\nF1", "程序\n编辑\nF2", "故障\n诊断\nF3", "MDI\n \nF4",
                                              "相对\n值\nF5",  "毛坯\n尺寸\nF6", "",              "",
                                              "显示\n切换\nF9", "扩展\n功能\nF10"};
    // The left edges are 26 or 27 units apart, so they are listed instead of being computed from
    // one pitch.
    static const int kX[10] = {4, 31, 58, 84, 110, 137, 163, 190, 216, 242};
    for (int i = 0; i < 10; ++i) {
        CColorStaticST* label = MakeStatic(this, kFirstLabelId + i, kt::DluRect(kX[i], 0, 24, 31), Cp(kTemplate[i]), kLightGrey,
                                       kBlack, fonts.text, Qt::AlignCenter);
        label->setFrameStyle(QFrame::Panel | QFrame::Raised);
        label->setLineWidth(1);
        m_labels[size_t(i)] = label;
    }
}

void CHNC21MenuPanel::SetLabels(const std::array<std::string, 10>& texts) {
    for (int i = 0; i < 10; ++i) m_labels[size_t(i)]->SetText(texts[size_t(i)]);
}

// A label's geometry is relative to this panel, so the panel's own position is added: a label at x
// 50 in a panel at x 10 gives 60. The result holds for the immediate parent's coordinates only. An
// index outside 0 to 9 yields a null rectangle.
QRect CHNC21MenuPanel::LabelRect(int n) const {
    if (n < 0 || n > 9) return {};
    QRect r = m_labels[size_t(n)]->geometry();
    return r.translated(pos());
}

// ---- submenu -------------------------------------------------------------------------------------

CHNC21Submenu::CHNC21Submenu(QWidget* parent, const HncFonts& fonts) : QWidget(parent) {
    setObjectName(QStringLiteral("hncSubmenu"));
    // Without this a plain child widget does not paint its palette's window colour, and the gaps
    // between the cells would show what lies behind.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kt::ToQColor(kLightGrey));
    setPalette(pal);
    for (int i = 0; i < 10; ++i) {
        // The texts given here are placeholders until SetItems runs. Item ids run from 20377 to
        // 20386 and key ids from 20387 to 20396, so the two columns do not collide.
        m_items[size_t(i)] = MakeStatic(this, 20377 + i, kt::DluRect(1, 10 * i, 53, 9), "menu" + std::to_string(i), kLightGrey,
                                    kBlack, fonts.text);
        m_keys[size_t(i)] = MakeStatic(this, 20387 + i, kt::DluRect(53, 10 * i, 11, 9), "F" + std::to_string(i), kLightGrey,
                                   kBlack, fonts.text);
    }
    resize(kBoxWidth, m_height);
    hide();
}

// Replaces all ten rows, so rows the new menu does not use are blanked. Visibility is left alone;
// showing and placing the box is up to the caller, who reads BoxWidth and BoxHeight after this
// call.
void CHNC21Submenu::SetItems(const std::array<std::string, 20>& texts) {
    m_rows = 0;
    for (int i = 0; i < 10; ++i) {
        const std::string& item = texts[size_t(2 * i)];
        m_items[size_t(i)]->SetText(item);
        m_keys[size_t(i)]->SetText(texts[size_t(2 * i + 1)]);
        // This counts filled items, not the last filled row, so menus must be packed from the top.
        // With items only in rows 0 and 2 the count is 2, and the height would end above the third
        // row.
        if (!item.empty()) ++m_rows;
    }
    m_height = SubmenuHeight(m_rows);
    // The order matters: FitColumns measures the texts just set and writes m_width, which the
    // resize below needs.
    FitColumns();
    resize(m_width, m_height);
    // Starts each menu on its first row and also repaints any row left highlighted by the menu
    // before.
    SetHighlight(0);
}

void CHNC21Submenu::FitColumns() {
    const QRect item = kt::DluRect(1, 0, 53, 9), key = kt::DluRect(53, 0, 11, 9);
    // One font measures both columns, which holds because the constructor gives every cell the
    // same font.
    const QFontMetrics metrics(m_items[0]->font());
    const auto widest = [&metrics](const std::array<CColorStaticST*, 10>& cells) {
        int w = 0;
        for (const CColorStaticST* cell : cells) w = std::max(w, metrics.horizontalAdvance(cell->text()));
        return w + 6;
    };
    const int itemWidth = std::max(item.width(), widest(m_items)), keyWidth = std::max(key.width(), widest(m_keys));
    for (int i = 0; i < 10; ++i) {
        // Each top is converted from dialog units by itself, as in the constructor, so pixel
        // rounding does not add up from row to row.
        const int top = kt::DluRect(0, 10 * i, 1, 9).top();
        m_items[size_t(i)]->setGeometry(item.left(), top, itemWidth, item.height());
        m_keys[size_t(i)]->setGeometry(item.left() + itemWidth, top, keyWidth, key.height());
    }
    // With the items starting at x 2, an item column of 150 pixels and a key column of 30 give 2 +
    // 150 + 30 + 4 = 186; short texts stay at the 120 minimum.
    m_width = std::max(int(kBoxWidth), item.left() + itemWidth + keyWidth + 4);
}

// Recolours all ten rows instead of just the old and the new one, so no earlier state has to be
// known. Item and key change together and read as one bar. A row outside 0 to 9 leaves every row
// plain but is still stored as the selection.
void CHNC21Submenu::SetHighlight(int row) {
    m_selected = row;
    for (int i = 0; i < 10; ++i) {
        const bool on = i == row;
        for (CColorStaticST* cell : {m_items[size_t(i)], m_keys[size_t(i)]}) cell->SetColors(on ? kBlue : kLightGrey, on ? kWhite : kBlack);
    }
}

// Only the stored row returns to 0. The cell colours stay as they are until the next SetHighlight,
// which SetItems also calls.
void CHNC21Submenu::HideBox() {
    m_selected = 0;
    hide();
}

// ---- input line ----------------------------------------------------------------------------------

CHNC21Edit::CHNC21Edit(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("hncInputLine")); }

// Keeps the pointer, not a copy, so the font must outlive this control. With null, measuring and
// painting fall back to the widget's own font.
void CHNC21Edit::SetFont(const QFont* font) {
    m_font = font;
    update();
}

// The update() is what brings the change to the screen. Edits made directly through Line() bypass
// it and need a repaint of their own.
void CHNC21Edit::SetText(const std::string& text) {
    m_line.SetText(text);
    update();
}

void CHNC21Edit::Activate() {
    m_active = true;
    update();
}

void CHNC21Edit::Deactivate() {
    // Resetting the caret here means a later Activate starts at the beginning of the text unless
    // the caret has been moved in between.
    m_line.SetCaret(0);
    m_active = false;
    update();
}

int CHNC21Edit::VisibleChars() const {
    const QFontMetrics metrics(m_font ? *m_font : font());
    // The lower limit of 1 keeps the division below valid for a font that reports no average
    // width. A 150-pixel control with 8-pixel characters holds 18.
    const int width = std::max(1, metrics.averageCharWidth());
    return this->width() / width;
}

void CHNC21Edit::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const QFont f = m_font ? *m_font : font();
    p.setFont(f);
    p.setPen(Qt::black);
    const QFontMetrics metrics(f);
    const int visible = VisibleChars();
    // While active, the text is cut so that the caret stays in view; while inactive, it is drawn
    // from its start and clipped by the control. The cut counts CP936 bytes, so conversion to
    // Unicode has to come after it.
    const std::string shown = m_active ? m_line.ShownText(visible) : m_line.Text();
    p.drawText(QRect(2, -1, width() - 2, height()), Qt::AlignLeft | Qt::AlignVCenter, kt::FromCp936(shown));
    if (!m_active) return;
    const int charWidth = std::max(1, metrics.averageCharWidth());
    // The column counts from the first character shown, not from the start of the line. For a
    // caret at 8 with 5 visible characters the column is 5, and 8-pixel characters put the caret
    // at x 41.
    const int left = m_line.CaretColumn(visible) * charWidth + 1;
    const int top = m_font ? 1 : 2;
    const int bottom = metrics.height() + metrics.leading() + top - 4;
    // The top offset cancels out, so the caret is the font's height plus leading less 4 pixels: 12
    // for a height of 16 without leading. The limit of 1 keeps it visible with a tiny font.
    p.fillRect(QRect(left, top, 1, std::max(1, bottom - top)), Qt::black);
}

// ---- information strip ---------------------------------------------------------------------------

CHNC21CurInfoPanel::CHNC21CurInfoPanel(QWidget* parent, const HncFonts& fonts) : QWidget(parent) {
    setObjectName(QStringLiteral("hncInfoPanel"));
    resize(kt::DluRect(0, 0, 227, 66).size());
    const QFont* font = fonts.text;
    // The frame is created first because later siblings stack above earlier ones; the indicators
    // and icons lie on it.
    m_fields[0] = MakeStatic(this, 20545, kt::DluRect(0, 0, 224, 14), "", kBlack, kYellow, font);
    m_fields[0]->setFrameStyle(QFrame::Box);
    m_fields[1] = MakeStatic(this, 20535, kt::DluRect(2, 2, 22, 8), Cp("直径"), kBlack, kYellow, font, Qt::AlignCenter);
    m_fields[2] = MakeStatic(this, 20536, kt::DluRect(32, 2, 22, 8), Cp("毫米"), kBlack, kYellow, font, Qt::AlignCenter);
    m_fields[3] = MakeStatic(this, 20537, kt::DluRect(59, 2, 22, 8), Cp("分进给"), kBlack, kYellow, font, Qt::AlignCenter);
    const QPoint iconAt[3] = {kt::DluRect(100, 3, 1, 1).topLeft(), kt::DluRect(134, 3, 1, 1).topLeft(),
                              kt::DluRect(177, 2, 1, 1).topLeft()};
    const int iconIds[3] = {20546, 20538, 20539};
    for (int i = 0; i < 3; ++i) {
        // The icons are plain labels outside m_fields, so Field() does not find them; they remain
        // reachable by object name.
        auto* icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("hnc%1").arg(iconIds[i]));
        icon->setPixmap(Picture(kOverrideIcons[i]));
        icon->setGeometry(QRect(iconAt[i], QSize(kOverrideIconSize, kOverrideIconSize)));
    }
    m_fields[4] = MakeStatic(this, 20540, kt::DluRect(116, 2, 19, 8), "%100", kBlack, kYellow, font);
    m_fields[5] = MakeStatic(this, 20541, kt::DluRect(152, 2, 21, 8), "%100", kBlack, kYellow, font);
    m_fields[6] = MakeStatic(this, 20542, kt::DluRect(197, 2, 21, 8), "%100", kBlack, kYellow, font);
    // Of the title's rectangle only the y survives, since PlaceTitle below recomputes the rest for
    // title, message and input line.
    m_title = MakeStatic(this, 20543, kt::DluRect(0, 13, 33, 13), Cp("主菜单:"), kt::ButtonFaceColor(), kBlack, font);
    m_title->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_message = MakeStatic(this, 20544, kt::DluRect(36, 13, 186, 13), "", kt::ButtonFaceColor(), kYellow, font);
    m_message->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_input = new CHNC21Edit(this);
    m_input->setGeometry(kt::DluRect(36, 14, 186, 13));
    m_input->SetFont(font);
    m_input->Activate();
    // Message and input line share one place, and the strip starts with the message showing.
    m_input->hide();
    // Must stay last: PlaceTitle uses all three widgets and the panel width set by the resize at
    // the top.
    PlaceTitle(m_title->GetText());
}

// The ids are not contiguous, hence a search instead of an index. An unknown id gives null, and so
// do the title and the message, which are kept outside the array.
CColorStaticST* CHNC21CurInfoPanel::Field(int id) const {
    for (CColorStaticST* f : m_fields)
        if (f && f->GetDlgCtrlID() == id) return f;
    return nullptr;
}

void CHNC21CurInfoPanel::PlaceTitle(const std::string& text) {
    const int top = m_title->y();
    const int width = TitleWidth(text);
    m_title->setGeometry(0, top, width, 20);
    m_message->setGeometry(width, top, std::max(1, this->width() - width), 20);
    m_input->setGeometry(width + 1, top, std::max(1, this->width() - width - 1), 20);
}

// Changing the title also ends input mode, so a caller that wants both must call ShowInput(1)
// afterwards. The typed text is merely hidden, not cleared.
void CHNC21CurInfoPanel::SetMenuTitle(const std::string& text) {
    m_title->SetText(text);
    PlaceTitle(text);
    m_message->show();
    m_input->hide();
}

void CHNC21CurInfoPanel::SetMessage(const std::string& text) {
    // Resetting the colours matters because an empty text alone would leave a blue bar. Visibility
    // does not change here, so a message set during input appears once ShowInput(0) or
    // SetMenuTitle brings the field back.
    if (text.empty()) m_message->SetColors(kt::ButtonFaceColor(), kYellow);
    else m_message->SetColors(kBlue, kBrightGreen);
    m_message->SetText(text);
}

void CHNC21CurInfoPanel::SetInputText(const std::string& text, int enable) {
    m_input->SetText(text);
    // Enabling is separate from showing; ShowInput decides whether the line is visible.
    m_input->setEnabled(enable != 0);
}

void CHNC21CurInfoPanel::ShowInput(int show) {
    m_input->setVisible(show != 0);
    m_message->setVisible(show == 0);
}

std::string CHNC21CurInfoPanel::GetInputText() const { return m_input->Line().Text(); }

// The typed number reads the same in every locale.
double CHNC21CurInfoPanel::GetInputValue() const { return hnc21t::InputLineNumber(GetInputText()); }

void CHNC21CurInfoPanel::ShowOverride(double feedFactor, double rapidFactor, double spindleFactor) {
    m_fields[4]->SetText(OverrideText(feedFactor));
    m_fields[5]->SetText(OverrideText(rapidFactor));
    m_fields[6]->SetText(OverrideText(spindleFactor));
}

// ---- position column -----------------------------------------------------------------------------

CHNC21StatePanel::CHNC21StatePanel(QWidget* parent, const HncFonts& fonts) : QWidget(parent) {
    setObjectName(QStringLiteral("hncStatePanel"));
    resize(kt::DluRect(0, 0, 45, 185).size());
    const QFont* f = fonts.text;
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    const auto centre = Qt::AlignCenter;
    const std::int64_t none = -1;
    struct Cell {
        int x, y, w, h;
        const char* text;
        std::int64_t bk, ink;
        Qt::Alignment align;
    };
    // The position in this table is the contract: entry i gets id kFirstId + i, and Field()
    // indexes by that difference. Inserting or reordering an entry would shift every id used by
    // the setters below, for example 20402, the X value at index 5.
    const Cell cells[22] = {
        {0, 0, 45, 12, "运行程序索引", none, kBlue, centre},   {0, 11, 21, 11, "无", kBlack, kYellow, Qt::AlignLeft | Qt::AlignVCenter},
        {20, 11, 25, 11, "L00000", kBlack, kYellow, right},    {0, 22, 45, 12, "机床指令坐标", none, kBlue, centre},
        {0, 35, 8, 11, "X", kBlack, kWhite, centre},           {7, 35, 38, 11, "0.000", kBlack, kYellow, right},
        {0, 46, 8, 11, "Z", kBlack, kWhite, centre},           {7, 46, 38, 11, "0.000", kBlack, kYellow, right},
        {0, 57, 8, 11, "F", kBlack, kWhite, centre},           {7, 57, 38, 11, "0", kBlack, kYellow, right},
        {0, 68, 8, 11, "S", kBlack, kWhite, centre},           {7, 68, 38, 11, "0", kBlack, kYellow, right},
        {0, 79, 45, 12, "工件坐标零点", none, kBlue, centre},  {0, 91, 8, 11, "X", kBlack, kWhite, centre},
        {7, 91, 38, 11, "0.000", kBlack, kYellow, right},      {0, 102, 8, 11, "Z", kBlack, kWhite, centre},
        {7, 102, 38, 11, "0.000", kBlack, kYellow, right},     {0, 152, 45, 12, "辅助机能", none, kBlue, centre},
        {0, 164, 22, 10, "M00", kBlack, kYellow, Qt::AlignLeft | Qt::AlignVCenter},
        {22, 164, 23, 10, "T0000", kBlack, kYellow, Qt::AlignLeft | Qt::AlignVCenter},
        {0, 174, 22, 10, "CT00", kBlack, kYellow, Qt::AlignLeft | Qt::AlignVCenter},
        {22, 174, 23, 10, "ST00", kBlack, kYellow, Qt::AlignLeft | Qt::AlignVCenter},
    };
    for (int i = 0; i < 22; ++i) {
        const Cell& c = cells[i];
        m_fields[size_t(i)] = MakeStatic(this, kFirstId + i, kt::DluRect(c.x, c.y, c.w, c.h), Cp(c.text), c.bk, c.ink, f, c.align);
    }
}

void CHNC21StatePanel::SetPositionTitle(const std::string& title) {
    // An empty title, which PositionTitle returns for a system it does not know, keeps the heading
    // already shown.
    if (!title.empty()) Field(20400)->SetText(title);
}

void CHNC21StatePanel::ShowPositions(const std::array<double, 2>& xz, const Vec3& workZero) {
    Field(20402)->SetText(kt::FormatText("%9.3f", {xz[0]}));
    Field(20404)->SetText(kt::FormatText("%9.3f", {xz[1]}));
    Field(20411)->SetText(kt::FormatText("%9.3f", {workZero[0]}));
    // The work zero is a three-axis vector, so Z is element 2, while the position pair holds Z in
    // element 1.
    Field(20413)->SetText(kt::FormatText("%9.3f", {workZero[2]}));
}

void CHNC21StatePanel::ShowAuxiliary(const AuxiliaryTexts& texts) {
    // Index 1 of the table is the program name, 9 and 11 the F and S values, 18 and 19 the M code
    // and the tool. The remaining cells, such as 20399, are not touched here.
    Field(20398)->SetText(texts.program);
    Field(20406)->SetText(texts.f);
    Field(20408)->SetText(texts.s);
    Field(20415)->SetText(texts.m);
    Field(20416)->SetText(texts.t);
}

// ---- summary strip -------------------------------------------------------------------------------

CHNC21SummPanel::CHNC21SummPanel(QWidget* parent, const HncFonts& fonts) : QWidget(parent) {
    setObjectName(QStringLiteral("hncSummaryPanel"));
    resize(kt::DluRect(0, 0, 227, 25).size());
    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("hnc20817"));
    logo->setPixmap(Picture(kLogoPicture));
    logo->setGeometry(kt::DluRect(0, 0, 91, 11));
    const QFont* f = fonts.text;
    m_mode = MakeStatic(this, 20530, kt::DluRect(90, 0, 47, 11), Cp("回零"), kBlue, kWhite, f, Qt::AlignCenter);
    m_runState = MakeStatic(this, 20531, kt::DluRect(133, 0, 49, 11), Cp("运行正常"), kBlue, kWhite, f, Qt::AlignCenter);
    // The two fields overlap: "加工方式:自动" runs to the mode field's end, the run state's shorter
    // text stands clear of the overlap.
    m_mode->raise();
    m_clock = new CSimpleClockCtrl(this);
    // The clock does not come from MakeStatic, so its object name, geometry and colours are set by
    // hand to match its neighbours.
    m_clock->setObjectName(QStringLiteral("hnc20532"));
    m_clock->setGeometry(kt::DluRect(179, 0, 43, 11));
    m_clock->setAlignment(Qt::AlignCenter);
    m_clock->SetColorsAndFont(kBlue, kWhite, f);
    m_clock->SetMode(CSimpleClockCtrl::kModeTime);
    m_clock->Refresh(QDateTime::currentDateTime());
    m_clock->Start();
    // The caption is fixed, so its pointer is not kept; only the block text beside it is stored
    // for later changes.
    MakeStatic(this, 20533, kt::DluRect(0, 11, 43, 12), Cp("当前加工行:"), -1, kBlack, f);
    m_block = MakeStatic(this, 20534, kt::DluRect(43, 11, 181, 12), "", -1, kBlack, f);
}
