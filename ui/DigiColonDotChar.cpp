/*
 * Builds three squares, nine units a side, that look the same in every style; mask 3 lights the
 * two colon dots and 4 the point.
 */
#include "ui/DigiColonDotChar.h"

CDigiColonDotChar::CDigiColonDotChar() {
    m_width = 15;
    m_segmentCount = 3;
}

void CDigiColonDotChar::BuildSegments(int mask, int style) {
    using S = DigiSegment;
    m_segments = {S({{4, 23}, {4, 32}, {13, 32}, {13, 23}}, {6, 2, 2, 2}),
                  S({{4, 50}, {4, 59}, {13, 59}, {13, 50}}, {6, 2, 2, 2}),
                  S({{4, 68}, {4, 77}, {13, 77}, {13, 68}}, {6, 2, 2, 2})};
    CDigiChar::BuildSegments(mask, style);
}
