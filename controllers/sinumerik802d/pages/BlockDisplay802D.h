#pragma once
// What the 802D block display under the position display shows, without its window: which five
// program lines around the running block, how a long line is cut to the window, and the run-time
// line.
#include <string>

namespace sinumerik802d {

struct BlockWindowLines {
    static constexpr int kVisibleLines = 5;
    int current = 0;      // program line of the current block
    int first = 0;        // first program line shown
    int firstColumn = 0;  // horizontal scroll position

    // Moves the current line to n of a program of lineCount lines; the view jumps when n leaves
    // it and turns one page once the current line passed the fourth shown line.
    void SetCurrentLine(int n, int lineCount);
    void Reset() { current = first = firstColumn = 0; }
};

// The part of a line the window shows: its first charsPerLine characters, or, once scrolled past
// them, the last charsPerLine of its first firstColumn characters.
std::string CutBlockLine(const std::string& text, int firstColumn, int charsPerLine);

// "<title>: HHHH H  MM M  SS S" after 78 blanks, the whole seconds of the accumulated run time.
std::string BlockRunTimeText(const std::string& title, double seconds);

}  // namespace sinumerik802d
