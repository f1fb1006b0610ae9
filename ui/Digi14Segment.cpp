/*
 * Builds the fourteen outlines from six hand-written shapes, in a straight or a curved form, and
 * mirrors them into the other positions. The base class call then stores the mask that says which
 * of them are lit. The outlines stay in design units; DigiSegment::Path scales them when they are
 * drawn.
 */
#include "ui/Digi14Segment.h"

CDigi14Segment::CDigi14Segment() {
    m_width = 45;
    m_segmentCount = 14;
}

void CDigi14Segment::BuildSegments(int mask, int style) {
    using S = DigiSegment;
    const bool curved = style & kCurved;
    // The curved outline repeats its first point at the end as a line point. That gives the last
    // run of curve points an end point; without one, Path would draw the run as straight lines.
    const S centre = curved ? S({{20, 12}, {20, 25}, {22, 36}, {23, 39}, {24, 40}, {25, 39}, {26, 36}, {28, 25},
                                 {28, 12}, {26, 10}, {24, 9}, {22, 10}, {20, 12}},
                                {6, 2, 4, 4, 4, 4, 4, 2, 2, 4, 4, 4, 2})
                            : S({{20, 13}, {20, 36}, {24, 40}, {28, 36}, {28, 13}}, {6, 2, 2, 2, 2});
    const S diagonal = curved ? S({{10, 10}, {10, 13}, {11, 20}, {13, 28}, {21, 38}, {21, 37}, {19, 26}, {15, 16},
                                   {11, 10}, {10, 10}},
                                  {6, 4, 4, 4, 2, 2, 4, 4, 4, 2})
                              : S({{5, 5}, {15, 35}, {20, 37}, {18, 25}, {6, 41}}, {6, 2, 2, 2, 6});
    const S half = curved ? S({{8, 41}, {12, 45}, {16, 45}, {23, 41}, {16, 37}, {12, 37}}, {6, 2, 2, 2, 2, 2})
                          : S({{6, 41}, {14, 45}, {18, 45}, {22, 41}, {18, 37}, {14, 37}}, {6, 2, 2, 2, 2, 2});
    const S outer = curved ? S({{4, 7}, {4, 39}, {5, 40}, {6, 40}, {9, 37}, {11, 33}, {11, 25}, {9, 14}, {5, 6}, {4, 7}},
                               {6, 2, 4, 4, 4, 4, 2, 4, 4, 2})
                           : S({{4, 7}, {4, 40}, {11, 36}, {11, 26}}, {6, 2, 2, 2});
    const S top = curved ? S({{8, 4}, {7, 5}, {7, 6}, {9, 8}, {12, 9}, {14, 11}, {19, 11}, {21, 9}, {24, 7}, {27, 9},
                              {29, 11}, {34, 11}, {36, 9}, {39, 8}, {41, 6}, {41, 5}, {40, 4}},
                             {6, 4, 4, 4, 4, 2, 2, 4, 4, 4, 2, 2, 4, 4, 4, 4, 2})
                         : S({{6, 4}, {11, 11}, {37, 11}, {42, 4}}, {6, 2, 2, 2});
    // The position in this list is the mask bit, so the order must match the mask tables. The
    // centre stroke spans columns 20 to 28, off the mirror column 22, so it is mirrored only in y;
    // mirroring in x would move it to 16 to 24.
    m_segments = {centre,
                  diagonal,
                  diagonal.Mirrored(true, false),
                  diagonal.Mirrored(false, true),
                  diagonal.Mirrored(true, true),
                  centre.Mirrored(false, true),
                  half,
                  half.Mirrored(true, false),
                  outer,
                  outer.Mirrored(false, true),
                  top.Mirrored(false, true),
                  outer.Mirrored(true, true),
                  outer.Mirrored(true, false),
                  top};
    CDigiChar::BuildSegments(mask, style);
}
