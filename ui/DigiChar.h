#pragma once
// A LED character: its segment outlines on the design grid and the mask of the lit segments.
#include "ui/DigiSegment.h"

#include <vector>

class CDigiChar {
public:
    static constexpr int kCurved = 1;  // display style bit: curved outlines

    CDigiChar() = default;
    virtual ~CDigiChar() = default;

    // Builds the outlines for the style (kinds override it) and stores the mask (bit k lights
    // segment k).
    virtual void BuildSegments(int mask, int style) { m_mask = mask; }

    int Width() const { return m_width; }
    int Mask() const { return m_mask; }
    int SegmentCount() const { return m_segmentCount; }
    const std::vector<DigiSegment>& Segments() const { return m_segments; }

protected:
    int m_width = 45;
    int m_mask = 0;
    std::vector<DigiSegment> m_segments;
    int m_segmentCount = 0;
};
