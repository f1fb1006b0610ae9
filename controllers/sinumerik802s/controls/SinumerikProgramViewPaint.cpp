// The drawing of the program editor: the shown lines, the current-block band, and the cursor band
// or the marked range with the caret.
#include "controllers/sinumerik802s/controls/Cp936Columns.h"
#include "controllers/sinumerik802s/controls/SinumerikProgramView.h"
#include "nc/LumoCFLBuffer.h"

#include <algorithm>

namespace sinumerik {

namespace {

constexpr Colour kBlack = Rgb(0, 0, 0);
constexpr Colour kBand = Rgb(109, 205, 109);
constexpr Colour kBlockBand = Rgb(192, 192, 102);
constexpr Colour kBlockText = Rgb(48, 48, 48);
// The block band has a fixed place and width, whatever the text rectangle.
constexpr int kBlockBandLeft = 2;
constexpr int kBlockBandWidth = 296;

}  // namespace

void SinumerikProgramView::Fill(Items& items, Rect rect, Colour colour) {
    PaintItem item;
    item.kind = PaintItem::kFill;
    item.rect = rect;
    item.colour = colour;
    items.push_back(std::move(item));
}

void SinumerikProgramView::Text(Items& items, int x, int y, std::string text, Colour colour) {
    PaintItem item;
    item.kind = PaintItem::kText;
    item.x = x;
    item.y = y;
    item.text = std::move(text);
    item.colour = colour;
    items.push_back(std::move(item));
}

std::string SinumerikProgramView::Clipped(const std::string& line) const {
    ShownRange shown = ShownPart(int(line.size()), m_nCursorColumn, m_nVisibleColumns);
    return Slice(line, shown.from, shown.to);
}

std::vector<SinumerikProgramView::PaintItem> SinumerikProgramView::Paint(int charWidth, int lineHeight) {
    m_nCharWidth = charWidth;
    m_nLineHeight = lineHeight;
    m_nVisibleColumns = charWidth > 0 ? std::max(0, m_rcText.right / charWidth) : 0;
    Normalize();
    const std::vector<std::string> shown = LinesFrom(m_nTopLine, m_nVisibleLines);
    Items items;
    DrawLines(items, shown);
    DrawBlockLine(items, shown);
    DrawCursor(items, shown);
    return items;
}

void SinumerikProgramView::DrawLines(Items& items, const std::vector<std::string>& shown) const {
    for (size_t r = 0; r < shown.size(); ++r)
        Text(items, m_rcText.left + 2, RowY(m_nTopLine + int(r)), Clipped(shown[r]), kSteelBlue);
}

void SinumerikProgramView::DrawBlockLine(Items& items, const std::vector<std::string>& shown) const {
    const int row = m_nCursorLine - m_nTopLine;
    if (!m_bCurrentBlock || row < 0 || row >= int(shown.size()) || m_buffer.Text()[0] == '\0') return;
    const int y = RowY(m_nCursorLine);
    Fill(items, {kBlockBandLeft, y + 1, kBlockBandLeft + kBlockBandWidth, y + m_nLineHeight}, kBlockBand);
    Text(items, m_rcText.left + 2, y, Clipped(shown[size_t(row)]), kBlockText);
}

void SinumerikProgramView::DrawCursor(Items& items, const std::vector<std::string>& shown) {
    const int row = m_nCursorLine - m_nTopLine;
    if (row < 0 || row >= int(shown.size())) return;
    const std::string& line = shown[size_t(row)];
    const int y = RowY(m_nCursorLine);
    const int caretColumn = std::min(m_nCursorColumn, m_nVisibleColumns);
    if (!m_bMark) {
        m_rcCursorBand = {0, y + 1, m_rcText.right, y + m_nLineHeight};
        Fill(items, m_rcCursorBand, kBand);
        Text(items, 2, y + 1, Clipped(line), kBlack);
        const int x = m_nCharWidth * caretColumn + 2;
        m_rcCaret = {x, y + 1, x + 1, y + m_nLineHeight};
        Fill(items, m_rcCaret, kBlack);
        return;
    }
    const int x = m_nCharWidth * caretColumn + 1;
    m_rcCaret = {x, y + 1, x + 1, y + m_nLineHeight};
    int sl, el, sc, ec;
    if (GetSelection(sl, el, sc, ec)) {
        if (sl == el) {
            // Nothing at all, not even the caret, when the range no longer fits its line.
            if (int(line.size()) < ec || int(line.size()) <= sc) return;
            DrawMarkedLine(items, line, sc, ec, y);
        } else {
            DrawMarkedLines(items, shown, sl, el, sc, ec);
        }
    }
    Fill(items, m_rcCaret, kBlack);
}

void SinumerikProgramView::DrawMarkedLine(Items& items, const std::string& line, int s, int e, int y) {
    const int cw = m_nCharWidth, vc = m_nVisibleColumns, right = m_rcText.right;
    Rect band{0, y, right, y + m_nLineHeight};
    std::string text;
    if (e <= vc) {
        band.left = s * cw;
        band.right = e * cw;
        text = Slice(line, s, e);
    } else if (m_nCursorColumn == e) {
        // The view has scrolled so that the column left of the cursor is at the right edge.
        if (e - s > vc) {
            text = Slice(line, e - vc, e);
        } else {
            band.left = (vc - e + s) * cw;
            text = Slice(line, s, e);
        }
    } else if (s <= vc) {
        band.left = s * cw;
        text = Slice(line, s, vc);
    } else {
        return;
    }
    Fill(items, band, kBand);
    m_rcCursorBand = band;
    Text(items, band.left + 2, band.top, std::move(text), kBlack);
}

void SinumerikProgramView::DrawMarkedLines(Items& items, const std::vector<std::string>& shown, int sl, int el,
                                           int sc, int ec) {
    const int cw = m_nCharWidth;
    const int first = std::max(sl, m_nTopLine);
    const int last = std::min(el, m_nTopLine + int(shown.size()) - 1);
    for (int n = first; n <= last; ++n) {
        const std::string& line = shown[size_t(n - m_nTopLine)];
        const int length = int(line.size());
        const int y = RowY(n);
        int from = 0, to = length;
        if (n == sl) {
            if (length < sc) return;
            from = sc;
        } else if (n == el) {
            if (length < ec) return;
            to = ec;
        }
        Rect band{from * cw, y + 1, to * cw, y + m_nLineHeight};
        Fill(items, band, kBand);
        m_rcCursorBand = band;
        Text(items, band.left + 2, band.top, Slice(line, from, to), kBlack);
    }
}

}  // namespace sinumerik
