/*
 * Works out the scroll position, the visible part of a long line and the run-time text as plain
 * values, so a caller only has to draw them.
 */
#include "controllers/sinumerik802d/pages/BlockDisplay802D.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace sinumerik802d {

void BlockWindowLines::SetCurrentLine(int n, int lineCount) {
    if (n == 0) {
        current = first = 0;
        return;
    }
    if (n == current) return;
    if (std::abs(first - n) > 4) {
        first = current = n;
        return;
    }
    if (current - first > 3 && first + 5 < lineCount - 1) first += 5;
    current = n;
}

std::string CutBlockLine(const std::string& text, int firstColumn, int charsPerLine) {
    if (charsPerLine <= 0) return {};
    const size_t width = size_t(charsPerLine);
    if (firstColumn < charsPerLine) return text.substr(0, std::min(width, text.size()));
    // With 40 characters per line, firstColumn 45 shows columns 5 to 44. Below 40 the start of the
    // line stays in view.
    const std::string head = text.substr(0, std::min(size_t(firstColumn), text.size()));
    return head.size() > width ? head.substr(head.size() - width) : head;
}

std::string BlockRunTimeText(const std::string& title, double seconds) {
    // Negative, infinite and NaN times count as 0, and fractions are dropped: 3725.9 gives 1 H 2 M
    // 5 S.
    const long long whole = seconds > 0 && std::isfinite(seconds) ? static_cast<long long>(seconds) : 0;
    const int hours = int(std::min<long long>(whole / 3600, 9999999));
    const int minutes = int(whole % 3600 / 60);
    const int secs = int(whole % 60);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, ": %04d H  %02d M  %02d S", hours, minutes, secs);
    return std::string(78, ' ') + title + buffer;
}

}  // namespace sinumerik802d
