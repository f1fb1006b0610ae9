/*
 * Builds the seven outlines, straight or curved, from a few shapes and their mirror images, then
 * lets the base class store the lit mask. List order is bit order, so it must agree with the masks
 * that CDigistring::MakeChar passes.
 */
#include "ui/Digi7Segment.h"

CDigi7Segment::CDigi7Segment() {
    m_width = 45;
    m_segmentCount = 7;
}

void CDigi7Segment::BuildSegments(int mask, int style) {
    using S = DigiSegment;
    const bool curved = style & kCurved;
    const S top = curved ? S({{6, 4}, {5, 5}, {5, 6}, {8, 9}, {12, 11}, {36, 11}, {39, 4}}, {6, 4, 4, 4, 2, 2, 2})
                         : S({{5, 4}, {12, 11}, {36, 11}, {43, 4}}, {6, 2, 2, 2});
    const S left = curved ? S({{4, 9}, {4, 39}, {6, 40}, {7, 40}, {9, 38}, {11, 36}, {11, 12}}, {6, 2, 4, 4, 4, 2, 2})
                          : S({{4, 6}, {4, 40}, {11, 36}, {11, 13}}, {6, 2, 2, 2});
    // Used only in the curved style, where the right side has an outline of its own in columns 37
    // to 44; mirroring the left one would give 33 to 40.
    const S right({{37, 36}, {39, 38}, {41, 40}, {42, 40}, {44, 39}, {44, 6}, {42, 4}, {41, 4}, {39, 8}, {37, 12}},
                  {6, 4, 4, 2, 2, 2, 4, 4, 4, 2});
    const S middle = curved ? S({{8, 41}, {12, 45}, {36, 45}, {40, 41}, {36, 37}, {12, 37}}, {6, 2, 2, 2, 2, 2})
                            : S({{6, 41}, {14, 45}, {34, 45}, {42, 41}, {34, 37}, {14, 37}}, {6, 2, 2, 2, 2, 2});
    m_segments = {top,
                  left,
                  curved ? right : left.Mirrored(true, false),
                  middle,
                  left.Mirrored(false, true),
                  curved ? right.Mirrored(false, true) : left.Mirrored(true, true),
                  top.Mirrored(false, true)};
    CDigiChar::BuildSegments(mask, style);
}
