/*
 * Shows a text as LED characters. The setters only store state and ask for a repaint; a new text
 * or style also sets m_rebuild, and the next paint then makes the characters again through
 * MakeChar. Painting lays them out with CharacterBoxes and draws each segment in the lit or unlit
 * colours. Until that paint, Characters and CharacterBoxes still describe the characters built
 * before.
 */
#include "ui/Digistring.h"

#include "ui/Digi14Segment.h"
#include "ui/Digi7Segment.h"
#include "ui/DigiColonDotChar.h"
#include "ui/MemDC2.h"

#include <QPainter>

#include <array>
#include <cctype>

namespace {

// Index 0 blank, 1-10 "0"-"9", 11 "-".
constexpr std::array<int, 12> k7Table = {0x00, 0x77, 0x24, 0x5D, 0x6D, 0x2E, 0x6B, 0x7B, 0x25, 0x7F, 0x6F, 0x08};

// Index 0 blank, 1-10 "0"-"9", 11 "-", 12-37 "A"-"Z", 38 "*", 39 "+".
constexpr std::array<int, 40> k14Table = {
    0x0000, 0x3F00, 0x1800, 0x36C0, 0x3CC0, 0x19C0, 0x2DC0, 0x2FC0, 0x3800, 0x3FC0, 0x3DC0, 0x00C0,
    0x3BC0, 0x3CA1, 0x2700, 0x3C21, 0x27C0, 0x23C0, 0x2F80, 0x1BC0, 0x2421, 0x1E00, 0x0354, 0x0700, 0x1B06,
    0x1B12, 0x3F00, 0x33C0, 0x3F10, 0x33D0, 0x2DC0, 0x2021, 0x1F00, 0x030C, 0x1B18, 0x001E, 0x11E0, 0x240C,
    0x00FF, 0x00E1};

constexpr int kDesignHeight = DigiSegment::kDesignHeight;

// Mixes three quarters of the segment colour with a quarter of the background for the outline pen,
// softening the edges: 255 over 0 gives 191.
QColor Blend(kt::COLORREF main, kt::COLORREF background) {
    auto mix = [](int a, int b) { return int(0.75 * a + 0.25 * b); };
    return QColor(mix(kt::GetRValue(main), kt::GetRValue(background)), mix(kt::GetGValue(main), kt::GetGValue(background)),
                  mix(kt::GetBValue(main), kt::GetBValue(background)));
}

}  // namespace

CDigistring::CDigistring(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);  // painted off screen in one copy
}

CDigistring::~CDigistring() = default;

void CDigistring::SetDisplayText(const std::string& text) {
    // The kept text is in upper case once painted, so giving the same lower-case text again counts
    // as a change.
    if (text == m_text) return;
    m_text = text;
    m_rebuild = true;
    update();
}

void CDigistring::SetDisplayTextFormat(std::string_view format, std::initializer_list<kt::FormatArg> args) {
    std::string text = kt::FormatText(format, args);
    if (text.size() > 255) text.resize(255);
    SetDisplayText(text);
}

void CDigistring::SetSegmentColors(kt::COLORREF off, kt::COLORREF on) {
    // Colours are applied while painting and are not part of the outlines, so a change needs a
    // repaint but no rebuild.
    if (off == m_offColor && on == m_onColor) return;
    m_offColor = off;
    m_onColor = on;
    update();
}

void CDigistring::SetBackgroundColor(kt::COLORREF colour) {
    if (colour == m_bkColor) return;
    m_bkColor = colour;
    update();
}

int CDigistring::ChangeStyle(int remove, int add) {
    if (remove & add) return 0;
    // With style 4, removing 4 and adding 2 gives 2. An overlap has already returned, so the order
    // of the two operations does not matter.
    m_style = (m_style | add) & ~remove;
    m_rebuild = true;
    update();
    return 1;
}

// Picks the character class and looks up its mask. Digits start at index 1, so '7' reads entry 8;
// letters start at 12, so 'C' reads entry 14. A blank still makes a character, with its segments
// unlit, and so keeps its width. Lower case gives null here; Rebuild converts it first.
std::unique_ptr<CDigiChar> CDigistring::MakeChar(char c, int style) {
    std::unique_ptr<CDigiChar> ch;
    int mask = 0;
    int index = -1;
    if (c >= '0' && c <= '9')
        index = c - '0' + 1;
    else if (c == '-')
        index = 11;
    else if (c == ' ')
        index = 0;
    if (index >= 0) {
        if (style & kDigits14) {
            ch = std::make_unique<CDigi14Segment>();
            mask = k14Table[size_t(index)];
        } else {
            ch = std::make_unique<CDigi7Segment>();
            mask = k7Table[size_t(index)];
        }
    } else if (c >= 'A' && c <= 'Z') {
        // Letters, "*" and "+" use fourteen segments whatever the style; kDigits14 matters only
        // for digits, minus and blank.
        ch = std::make_unique<CDigi14Segment>();
        mask = k14Table[size_t(12 + c - 'A')];
    } else if (c == '*' || c == '+') {
        ch = std::make_unique<CDigi14Segment>();
        mask = k14Table[c == '*' ? 38 : 39];
    } else if (c == '.' || c == ':') {
        ch = std::make_unique<CDigiColonDotChar>();
        mask = c == '.' ? 4 : 3;
    } else {
        return nullptr;
    }
    // The constructors set only width and count, so the outlines exist only after this call. The
    // style passes unchanged because kCurved is the same bit in both classes.
    ch->BuildSegments(mask, style);
    return ch;
}

void CDigistring::Rebuild() {
    m_chars.clear();
    for (char& c : m_text) {
        // Writes back into m_text through the reference. The cast is needed because toupper is
        // undefined for negative char values other than EOF.
        c = char(std::toupper(static_cast<unsigned char>(c)));
        if (auto ch = MakeChar(c, m_style)) m_chars.push_back(std::move(ch));
    }
    m_rebuild = false;
}

// Places the characters side by side by their design widths. "12:30" is 4 x 45 + 15 = 195 units
// wide; in a widget of 390 by 83 the scales are 2 and 1. With kProportional both become 1 and the
// text starts at x = 97.5; otherwise it is stretched over the whole widget.
std::vector<QRectF> CDigistring::CharacterBoxes() const {
    std::vector<QRectF> boxes;
    int total = 0;
    for (const auto& ch : m_chars) total += ch->Width();
    // Covers an empty text and one with no character that can be shown, and avoids dividing by
    // zero.
    if (total == 0) return boxes;
    const double w = width(), h = height();
    double sx = w / total, sy = h / kDesignHeight, x0 = 0, y0 = 0;
    if (m_style & kProportional) {
        const double s = std::min(sx, sy);
        sx = sy = s;
        x0 = (w - total * s) / 2;
        y0 = (h - kDesignHeight * s) / 2;
    }
    for (const auto& ch : m_chars) {
        boxes.emplace_back(QPointF(x0, y0), QPointF(x0 + sx * ch->Width(), y0 + sy * kDesignHeight));
        x0 += sx * ch->Width();
    }
    return boxes;
}

void CDigistring::paintEvent(QPaintEvent*) {
    QPainter target(this);
    target.setBackground(kt::ToQColor(m_bkColor));
    const QRect client = rect();
    CMemDC2 memory(&target, &client);
    QPainter& p = memory.Painter();
    const QBrush offBrush(kt::ToQColor(m_offColor)), onBrush(kt::ToQColor(m_onColor));
    const QPen offPen(Blend(m_offColor, m_bkColor), 1), onPen(Blend(m_onColor, m_bkColor), 1);
    // Must come before CharacterBoxes, so that box i belongs to character i.
    if (m_rebuild) Rebuild();
    const std::vector<QRectF> boxes = CharacterBoxes();
    for (size_t i = 0; i < boxes.size(); ++i) {
        const CDigiChar& ch = *m_chars[i];
        const auto& segments = ch.Segments();
        for (size_t k = 0; k < segments.size(); ++k) {
            const bool lit = ch.Mask() & (1 << k);
            p.setBrush(lit ? onBrush : offBrush);
            p.setPen(lit ? onPen : offPen);
            p.drawPath(segments[k].Path(boxes[i], ch.Width()));
        }
    }
}
