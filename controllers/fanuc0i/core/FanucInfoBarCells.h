#pragma once
// The seven cells of the FANUC CRT info bar without the window: their texts and highlight flags,
// whether a write needs a repaint, and where each cell lies for a bar width.
#include <array>
#include <string>

class CFanucInfoBarCells {
public:
    static constexpr int kCells = 7;

    CFanucInfoBarCells() { Clear(); }

    // True when the bar must repaint: the text or the flag changed, and always for cell 5 (whose
    // flag is ignored). An index outside 0-6 changes nothing.
    bool SetItemText(int index, const std::string& text, int highlight);
    // Every text a single blank, every flag 0.
    void Clear();
    const std::string& Text(int index) const { return m_texts[size_t(index)]; }
    int Highlight(int index) const { return m_highlight[size_t(index)]; }

    // The left edges x0..x7 of the cells for a client width: 10 % each for cells 0-2, 20 % for 3
    // and 4, 25 % for 5 and 50 % for 6, which reaches past the right edge and is clipped.
    static std::array<int, kCells + 1> Edges(int width);
    // The edges widened where a cell's text (its width in pixels) would not fit: that cell grows and
    // the cells after it move right, so "- -EMG- -" in a 10 % cell is read whole.
    static std::array<int, kCells + 1> FittedEdges(int width, const std::array<int, kCells>& textWidths);

    // The clock text of a mode: 2 "hh:mm:ss", 1 "yyyy:mm:dd" (the same format), else empty.
    static std::string ClockText(int mode, int year, int month, int day, int hour, int minute, int second);

private:
    std::array<std::string, kCells> m_texts;
    std::array<int, kCells> m_highlight{};
};
