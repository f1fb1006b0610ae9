/*
 * Turns one tool-path point into the G, F, S, M, H, D and T strings of two pages. MdiModalTextsOf
 * reads the point's code bytes, and CheckModalTextsOf picks most of its cells from that result, so
 * the two pages agree. Neither function keeps state between calls.
 */
#include "controllers/fanuc0i/core/Fanuc0iMdiModal.h"

#include <cstdio>

namespace {

std::string G(int code) {
    char text[8];
    // The mask limits the number to three digits, so the text fits the buffer.
    std::snprintf(text, sizeof text, "G%02d", code & 0xff);
    return text;
}

}  // namespace

MdiModalTexts MdiModalTextsOf(const ToolPathPoint* p, int xOffset) {
    MdiModalTexts t;
    const ToolPathPoint none;
    const ToolPathPoint& q = p ? *p : none;
    const uint8_t* c = q.m_abFanucCodes;  // one-shot, G96/97, G98/99, unit, G40-42, G25/26, G22/23,
                                          // G80-89, G53-59, G17-19
    const int motion = p ? q.m_bFanucSpecial : 0;
    // Without a point each code falls back to a constant, such as 99 or 40, instead of the bytes
    // of the empty point.
    const int feedMode = p ? c[2] : 99, comp = p ? c[4] : 40, stroke = p ? c[6] : 22, work = p ? c[8] : 0;
    const int plane = p ? c[9] : 18, css = p ? c[1] : 97, length = p ? c[5] : 25, cycle = p ? c[7] : 80;
    t.g = {G(motion), "G90",  G(feedMode), G(comp), G(stroke), "", G(work),  G(plane),
           G(css),    "",     G(0),        G(length), G(cycle), G(67), "", "G13"};
    if (!p) return t;
    t.f = std::to_string(int(q.feed));
    t.s = std::to_string(int(q.speed));
    if (q.m_nMCode >= 0) {
        char m[16];
        std::snprintf(m, sizeof m, "%02d", q.m_nMCode);
        t.m = m;
    }
    if (xOffset >= 1 && xOffset <= 99) t.h = t.d = std::to_string(xOffset);
    t.t = std::to_string(q.m_nFanucWord1 & 0xff);
    return t;
}

CheckModalTexts CheckModalTextsOf(const ToolPathPoint* p, int xOffset) {
    const MdiModalTexts mdi = MdiModalTextsOf(p, xOffset);
    const uint8_t* c = p ? p->m_abFanucCodes : nullptr;
    const std::string unit = G(c ? c[3] : 21), cycle = G(c ? c[7] : 80);
    // MDI row 1: motion, G90, feed mode, compensation, stroke, -, work, plane; row 2: surface
    // speed, -, spare, fluctuation check, drilling, macro modal, -, G13.
    const auto& g = mdi.g;
    CheckModalTexts t;
    // The indexes follow the order MdiModalTextsOf fills: a css of 96 makes g[8] "G96", which
    // lands in the fourth cell. Reordering that array would shift these cells.
    t.g = {g[0], unit, cycle, g[8], g[3], g[13], "G69", g[11], g[6], g[2], g[4], "G64"};
    t.f = mdi.f, t.s = mdi.s, t.m = mdi.m, t.h = mdi.h, t.d = mdi.d, t.t = mdi.t;
    return t;
}
