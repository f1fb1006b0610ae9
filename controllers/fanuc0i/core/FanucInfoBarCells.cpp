/*
 * Holds the info bar's texts and flags and computes its cell edges and clock text. The edge and
 * clock functions use no stored state, so the caller supplies the bar width and the measured text
 * widths.
 */
#include "controllers/fanuc0i/core/FanucInfoBarCells.h"

#include <cstdio>

bool CFanucInfoBarCells::SetItemText(int index, const std::string& text, int highlight) {
    if (index < 0 || index >= kCells) return false;
    const size_t i = size_t(index);
    if (index == 5) {
        m_texts[i] = text;
        return true;
    }
    if (m_texts[i] == text && m_highlight[i] == highlight) return false;
    m_texts[i] = text;
    m_highlight[i] = highlight;
    return true;
}

void CFanucInfoBarCells::Clear() {
    m_texts.fill(" ");
    m_highlight.fill(0);
}

std::array<int, CFanucInfoBarCells::kCells + 1> CFanucInfoBarCells::Edges(int width) {
    const int tenth = int(0.1 * width), fifth = int(0.2 * width);
    // At width 640 the edges are 0, 64, 128, 192, 320, 448, 608 and 928.
    std::array<int, kCells + 1> x{};
    x[1] = tenth;
    x[2] = 2 * tenth;
    x[3] = 3 * tenth;
    x[4] = x[3] + fifth;
    x[5] = x[4] + fifth;
    x[6] = x[5] + int(0.25 * width);
    x[7] = x[6] + int(0.5 * width);
    return x;
}

std::array<int, CFanucInfoBarCells::kCells + 1> CFanucInfoBarCells::FittedEdges(int width, const std::array<int, kCells>& textWidths) {
    std::array<int, kCells + 1> x = Edges(width);
    int shift = 0;
    for (int i = 0; i < kCells; ++i) {
        const size_t c = size_t(i);
        const int left = x[c] + shift;
        // Cells are drawn one pixel in from each edge.
        const int need = textWidths[c] + 4;
        // The shift only grows and carries over to later cells. At width 640 a first text of 80
        // pixels needs 84, so the shift becomes 20 and the second cell starts at 84 instead of 64.
        if (x[c + 1] + shift - left < need) shift = left + need - x[c + 1];
        x[c] = left;
    }
    x[kCells] += shift;
    return x;
}

std::string CFanucInfoBarCells::ClockText(int mode, int year, int month, int day, int hour, int minute, int second) {
    char text[48] = "";
    if (mode == 2) std::snprintf(text, sizeof text, "%02d:%02d:%02d", hour, minute, second);
    else if (mode == 1) std::snprintf(text, sizeof text, "%02d:%02d:%02d", year, month, day);
    return text;
}
