#include "controllers/hnc21t/pages/gui/HNC21PageMdiWindows.h"

#include "platform/Codepage.h"

#include <QPainter>

using namespace hnc21t;

namespace {

// Where a field stands in dialog units, its ink, font and alignment.
struct Place {
    int id, x, y, w, h;
    kt::COLORREF ink;
    int font;  // 0 text, 1 medium, 2 the letters' (the value font: the large one overlaps rows this size), 3 value
    bool right;
};

constexpr kt::COLORREF kSilver = kt::RGB(192, 192, 192);
constexpr kt::COLORREF kDarkGreen = kt::RGB(0, 128, 0);
constexpr kt::COLORREF kRed = kt::RGB(255, 0, 0);

QColor Colour(kt::COLORREF c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

const QFont* FontOf(const HncFonts& fonts, int font) {
    switch (font) {
    case 1: return fonts.medium;
    case 2:
    case 3: return fonts.value;
    default: return fonts.text;
    }
}

// The fields drawn in a page of size (units x, units y) dialog units.
template <class Text>
void DrawFields(QWidget& w, const HncFonts& fonts, const std::vector<Place>& places, double unitsX, double unitsY, Text&& text) {
    QPainter p(&w);
    p.fillRect(w.rect(), Qt::black);
    const double sx = w.width() / unitsX, sy = w.height() / unitsY;
    for (const Place& place : places) {
        bool visible = true;
        const std::string s = text(place.id, visible);
        if (!visible || s.empty()) continue;
        if (const QFont* f = FontOf(fonts, place.font)) p.setFont(*f);
        p.setPen(Colour(place.ink));
        const QRectF r(place.x * sx, place.y * sy, place.w * sx, place.h * sy);
        p.drawText(r, int(place.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextDontClip, kt::FromCp936(s));
    }
}

}  // namespace

CHNC21PageCoordWnd::CHNC21PageCoordWnd(QWidget* parent, const HncFonts& fonts, CHNC21PageCoord& page)
    : QWidget(parent), m_fonts(fonts), m_page(page) {}

void CHNC21PageCoordWnd::paintEvent(QPaintEvent*) {
    // The work and relative zero may have moved since the page was last shown.
    m_page.ShowPage();
    static const std::vector<Place> places = {
        {0, 4, 7, 80, 10, kRed, 0, false},      {1, 53, 27, 22, 16, kYellow, 3, true}, {2, 94, 27, 63, 16, kYellow, 3, true},
        {3, 53, 49, 22, 16, kYellow, 3, true}, {4, 94, 49, 63, 16, kYellow, 3, true},
    };
    DrawFields(*this, m_fonts, places, 251.0, 162.0, [this](int id, bool&) -> std::string {
        switch (id) {
        case 0: return m_page.Title();
        case 1: return "X";
        case 2: return m_page.XValue();
        case 3: return "Z";
        default: return m_page.ZValue();
        }
    });
}

CHNC21PageMDIRunWnd::CHNC21PageMDIRunWnd(QWidget* parent, const HncFonts& fonts, CHNC21PageMDIRun& page)
    : QWidget(parent), m_fonts(fonts), m_page(page) {}

void CHNC21PageMDIRunWnd::paintEvent(QPaintEvent*) {
    using Page = CHNC21PageMDIRun;
    static const std::vector<Place> places = [] {
        std::vector<Place> v = {{Page::kTitle, 2, 2, 60, 10, kSilver, 0, false}};
        for (int i = 0; i < 7; ++i) {
            v.push_back({Page::kGroupLabels + i, 0, 13 + 10 * i, 18, 10, kYellow, 1, true});
            v.push_back({Page::kGroup1 + i, 20, 13 + 10 * i, 24, 10, kGreen, 0, false});
        }
        const int labelY[4] = {84, 96, 109, 123}, valueY[4] = {88, 100, 113, 127};
        for (int i = 0; i < 4; ++i) {
            v.push_back({Page::kMLabel + i, 6, labelY[i], 14, 12, kYellow, 2, false});
            v.push_back({Page::kM + i, 21, valueY[i], 60, 10, kYellow, 1, false});
        }
        v.push_back({Page::kPlaneName, 34, 30, 16, 10, kDarkGreen, 0, false});
        v.push_back({Page::kXDistance, 52, 21, 16, 10, kGreen, 0, false});
        v.push_back({Page::kXUnit, 52, 31, 16, 10, kGreen, 0, false});
        v.push_back({Page::kZDistance, 52, 41, 16, 10, kGreen, 0, false});
        v.push_back({Page::kZUnit, 52, 51, 16, 10, kGreen, 0, false});
        v.push_back({Page::kXLabel, 67, 22, 12, 16, kYellow, 2, false});
        v.push_back({Page::kZLabel, 67, 43, 12, 16, kYellow, 2, false});
        v.push_back({Page::kX, 79, 25, 45, 12, kYellow, 1, true});
        v.push_back({Page::kZ, 79, 44, 45, 12, kYellow, 1, true});
        const int arcY[4] = {18, 32, 45, 60};
        for (int i = 0; i < 4; ++i) {
            v.push_back({Page::kIUnit + i, 127, arcY[i], 14, 10, kGreen, 0, false});
            v.push_back({Page::kILabel + i, 141, arcY[i] - 2, 10, 14, kYellow, 2, false});
            v.push_back({Page::kI + i, 152, arcY[i], 75, 12, kYellow, 1, true});
        }
        v.push_back({Page::kFLabel, 141, 91, 10, 14, kYellow, 2, false});
        v.push_back({Page::kF, 152, 96, 75, 12, kYellow, 1, true});
        return v;
    }();
    DrawFields(*this, m_fonts, places, 230.0, 156.0, [this](int id, bool& visible) -> std::string {
        const Page::Field& f = m_page.GetField(id);
        visible = f.visible;
        return id == Page::kFLabel ? std::string("F") : f.text;
    });
}
