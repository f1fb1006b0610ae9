#include "controllers/sinumerik802s/controls/SinumerikPositionBar.h"

#include <algorithm>

namespace sinumerik {

namespace {

// Rows of each arrow head; the two heads are 12 rows high with the two middle rows empty.
constexpr int kHeadRows = 5;

}  // namespace

void SinumerikPositionBar::SetRange(int minimum, int maximum) {
    m_nMin = minimum;
    m_nMax = maximum;
    Redraw();
}

void SinumerikPositionBar::SetPos(int position) {
    if (position < m_nMin) m_nPos = m_nMin;
    else if (position > m_nMax) m_nPos = m_nMax;
    else m_nPos = position;
    Redraw();
}

std::vector<SinumerikPositionBar::Span> SinumerikPositionBar::MarkSpans(int width, int height) const {
    std::vector<Span> spans;
    if (m_nMax == m_nMin) return spans;
    // In floating point: a reversed or huge range overflows no integer, and a position that a new
    // range left outside only moves the mark off the bar.
    double share = (double(m_nPos) - m_nMin) / (double(m_nMax) - m_nMin);
    double offset = std::clamp((double(height) - 4 - 12) * share, -1.0e6, 1.0e6);
    const int y0 = int(offset) + 8;
    const int w = width - 4;
    const int cx = w / 2 + 2;
    auto row = [&](int y, int k) {
        int half = int(w * k / 10.0);
        if (half >= 0) spans.push_back({y, cx - half, cx + half});
    };
    for (int k = 0; k < kHeadRows; ++k) row(y0 - 6 + k, k);
    for (int k = kHeadRows - 1; k >= 0; --k) row(y0 + kHeadRows - k, k);
    return spans;
}

}  // namespace sinumerik
