/*
 * Builds the program check view from small text cells at fixed places and keeps their texts
 * current. The constructor lays out the cells with placeholder texts, then UpdateValues fills the
 * modal and word cells from the shared lathe settings. UpdatePositions writes the X and Z rows,
 * and it alone reads the axis positions. ShowAbsolute and ShowRelative choose the coordinate set
 * through a flag that later refreshes keep. The frame is painted by hand, since it belongs to no
 * cell.
 */
#include "controllers/fanuc0i/Fanuc0iCheckPage.h"

#include "state/PositionFormat.h"
#include "common/GlobalIni.h"
#include "controllers/fanuc0i/core/Fanuc0iMdiModal.h"
#include "nc/FanucLatheConversion.h"

#include <QPainter>

namespace {

constexpr kt::COLORREF kPageColour = kt::RGB(192, 195, 203);

std::string Text(const char* key) { return g_LangFanucPages.GetValueNoMark("Fanuc0iCheckPage", key); }

}  // namespace

// Both axes are scaled and then truncated to whole pixels: a cell at x 17, y 54, width 35 lands at
// x 25, y 77 (67 + 10), 52 wide. Every caller passes y 45 or more, so no cell starts above pixel
// 67.
CColorStaticST* CFanuc0iCheckPage::Cell(int x, int y, int w, const char* text, Qt::Alignment align) {
    // The template's dialog units, the rows from y 45 on below the 65-pixel program window so
    // that the page fits above the key-in line.
    return NewPageCell(this, int(x * 1.5), 67 + int((y - 45) * 1.2), int(w * 1.5), text, align);
}

CFanuc0iCheckPage::CFanuc0iCheckPage(QWidget* parent) : QWidget(parent), m_program(new CFanuc0iBlkCtrl(this)) {
    // Qt paints the palette's window colour before paintEvent runs, which is why paintEvent draws
    // only the frame.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kt::ToQColor(kPageColour));
    setPalette(palette);
    m_program->SetColors(kPageColour, 0);
    const Qt::Alignment centre = Qt::AlignHCenter, right = Qt::AlignRight, left = Qt::AlignLeft;
    m_coordTitle = Cell(5, 45, 40, "(\xbe\xf8\xb6\xd4\xd7\xf8\xb1\xea)", centre);  // (绝对坐标)
    m_posLabel[0] = Cell(5, 54, 8, "X", left);
    m_pos[0] = Cell(17, 54, 35, "0", right);
    m_posLabel[1] = Cell(5, 63, 8, "Z", left);
    m_pos[1] = Cell(17, 65, 35, "0", right);
    m_distTitle = Cell(65, 45, 40, "(\xd3\xe0\xd2\xc6\xb6\xaf\xc1\xbf)", centre);  // (余移动量)
    m_distLabel[0] = Cell(65, 54, 8, "X", left);
    m_dist[0] = Cell(77, 55, 35, "0", right);
    m_distLabel[1] = Cell(65, 65, 8, "Z", left);
    m_dist[1] = Cell(77, 65, 35, "0", right);
    for (int i = 0; i < 12; ++i) {
        const std::string g = "G" + std::to_string(i + 1);
        // Three cells to a row, 20 units apart, with rows 9 units apart: i = 4 goes to column 1 of
        // row 1, at x 141, y 54. The G1 to G12 texts are placeholders that UpdateValues replaces
        // at the end of the constructor.
        m_modal[size_t(i)] = Cell(121 + 20 * (i % 3), 45 + 9 * (i / 3), 20, g.c_str(), centre);
    }
    // The rows must stay in the order of the Word enum (B, H, D, F, S, M, T), because the loop
    // below stores row i in m_words[i] and UpdateValues and WordText index by that enum.
    const struct {
        const char* label;
        int lx, ly, lw, vx, vy, vw;
        Qt::Alignment valueAlign;
        const char* value;
    } words[kWords] = {{"B", 151, 82, 10, 165, 82, 15, centre, "0"}, {"H", 121, 92, 8, 131, 92, 15, centre, "0"},
                       {"D", 121, 102, 8, 131, 102, 15, centre, "0"}, {"F", 5, 112, 10, 21, 112, 30, right, "100"},
                       {"S", 55, 112, 10, 71, 112, 30, right, "100"}, {"M", 151, 92, 8, 161, 92, 15, centre, "0"},
                       {"T", 5, 102, 10, 21, 100, 30, right, "1"}};
    for (size_t i = 0; i < kWords; ++i) {
        m_wordLabels[i] = Cell(words[i].lx, words[i].ly, words[i].lw, words[i].label, centre);
        m_words[i] = Cell(words[i].vx, words[i].vy, words[i].vw, words[i].value, words[i].valueAlign);
    }
    PlaceProgramWindow();
    UpdateValues(!g_FanucLatheSettings.hasPlayed);
}

void CFanuc0iCheckPage::UpdateValues(bool firstPoint) {
    const FanucLatheSettings& s = g_FanucLatheSettings;
    // A null pointer stands for nothing played yet, so the twelve modal cells get texts even
    // before the first block; only the word cells depend on firstPoint.
    const CheckModalTexts t = CheckModalTextsOf(s.hasPlayed ? &s.played : nullptr, s.xOffset);
    for (size_t i = 0; i < 12; ++i) m_modal[i]->SetText(t.g[i]);
    if (firstPoint) {
        for (CColorStaticST* w : m_words) w->SetText("");
        return;
    }
    // B keeps what it shows.
    m_words[kF]->SetText(t.f);
    m_words[kS]->SetText(t.s);
    m_words[kM]->SetText(t.m);
    m_words[kH]->SetText(t.h);
    m_words[kD]->SetText(t.d);
    m_words[kT]->SetText(t.t);
}

void CFanuc0iCheckPage::UpdatePositions() {
    // The inputs are read once, so the distance and coordinate rows, and the unit they are
    // formatted in, come from the same reading.
    const AxisPositionInputs in = GetAxisPositionInputs();
    auto show = [&](PositionSet set, CColorStaticST* const (&cells)[2]) {
        const AxisPositionInputs::Xyz v = ComputeAxisPositions(in, set);
        cells[0]->SetText(FormatLengthIn(v.x, in.unitMode));
        cells[1]->SetText(FormatLengthIn(v.z, in.unitMode));
    };
    show(PositionSet::DistanceToGo, m_dist);
    // Distance to go does not depend on the flag; only the coordinate pair switches between
    // absolute and relative.
    show(m_absolute ? PositionSet::Absolute : PositionSet::Relative, m_pos);
}

void CFanuc0iCheckPage::ShowAbsolute() {
    // The flag is set before UpdatePositions, which reads it to pick the set; in the other order
    // the new title would stand over the old values until the next refresh.
    m_absolute = true;
    m_coordTitle->SetText(Text("COODTABS"));
    m_distTitle->SetText(Text("COODTDIST"));
    UpdatePositions();
}

void CFanuc0iCheckPage::ShowRelative() {
    m_absolute = false;
    m_coordTitle->SetText(Text("COODTREL"));
    m_distTitle->SetText(Text("COODTDIST"));
    UpdatePositions();
}

void CFanuc0iCheckPage::ApplyColours(const QFont& font) {
    for (CColorStaticST* c : findChildren<CColorStaticST*>()) {
        c->SetColors(kPageColour, 0);
        // The search by type also reaches the program window, which takes the colours but keeps
        // its own font.
        if (c != m_program) c->setFont(font);
    }
    update();
}

void CFanuc0iCheckPage::PlaceProgramWindow() {
    m_program->SetWindowPos(0, 0, 300, 65);
    m_program->SetColors(kPageColour, 0);
    m_program->show();
}

void CFanuc0iCheckPage::paintEvent(QPaintEvent*) {
    // Without a variant source the variant counts as 0, which draws no frame.
    const int v = m_variant ? m_variant() : 0;
    if (v < 5 || v > 8) return;
    // The double frame of the framed looks, around the positions, in the unit's pen colours.
    QPainter p(this);
    p.setPen(QColor(240, 240, 240));
    // Each side is two one-pixel lines, the inner one shortened by a pixel at both ends so that
    // the corners are mitred. Later lines overwrite shared corner pixels, so the order of the four
    // sides decides the corner colours: the grey bottom edge, drawn last, owns both lower corners.
    p.drawLine(0, 65, 0, 130), p.drawLine(1, 66, 1, 129);
    p.setPen(QColor(30, 30, 30));
    p.drawLine(175, 65, 175, 130), p.drawLine(174, 66, 174, 129);
    p.setPen(QColor(240, 240, 240));
    p.drawLine(0, 65, 175, 65), p.drawLine(1, 66, 174, 66);
    p.setPen(QColor(100, 100, 100));
    p.drawLine(0, 130, 175, 130), p.drawLine(1, 129, 174, 129);
}

std::string CFanuc0iCheckPage::ModalText(int cell) const {
    // A cell number outside 0-11 gives an empty text instead of reading past the array.
    return cell >= 0 && cell < 12 ? m_modal[size_t(cell)]->GetText() : std::string();
}
// The word must be a real cell; kWords is only the count and would index past the end.
std::string CFanuc0iCheckPage::WordText(Word word) const { return m_words[size_t(word)]->GetText(); }
// Any axis other than 0 reads the Z cell.
std::string CFanuc0iCheckPage::PositionText(int axis) const { return m_pos[axis ? 1 : 0]->GetText(); }
std::string CFanuc0iCheckPage::DistanceText(int axis) const { return m_dist[axis ? 1 : 0]->GetText(); }
std::string CFanuc0iCheckPage::CoordinateTitle() const { return m_coordTitle->GetText(); }
