#pragma once
// The SINUMERIK position bar without a window: a range, a position kept inside it, and the
// up-and-down arrow-head mark that shows where a list or form stands. It has no thumb to drag.
#include <vector>

namespace sinumerik {

class SinumerikPositionBar {
public:
    // One row of the mark: the pixels x0..x1 (inclusive) of row y.
    struct Span {
        int y;
        int x0;
        int x1;
        bool operator==(const Span&) const = default;
    };

    virtual ~SinumerikPositionBar() = default;

    // Stored as given, also a maximum below the minimum; the position is not clamped again.
    void SetRange(int minimum, int maximum);
    // Below the minimum gives the minimum, above the maximum the maximum.
    void SetPos(int position);
    int GetPos() const { return m_nPos; }
    int GetMin() const { return m_nMin; }
    int GetMax() const { return m_nMax; }

    // The mark on a bar of that size: empty when the range has no length (the position cannot be
    // placed). Rows outside the bar are left for the painter to clip.
    std::vector<Span> MarkSpans(int width, int height) const;

protected:
    virtual void Redraw() {}

private:
    int m_nMin = 0;
    int m_nMax = 10;
    int m_nPos = 0;
};

}  // namespace sinumerik
