#include "controllers/sinumerik802s/controls/SinumerikTextField.h"

#include "controllers/sinumerik802s/controls/Cp936Columns.h"

#include <algorithm>

namespace sinumerik {

void SinumerikTextField::Clear() {
    m_strText.clear();
    m_nCursor = 0;
}

void SinumerikTextField::SetClientSize(int width, int height) { m_rcClient = {0, 0, width, height}; }

ShownRange SinumerikTextField::Shown() const { return ShownPart(Length(), m_nCursor, m_nVisibleColumns); }

std::string SinumerikTextField::ShownText() const {
    const ShownRange shown = Shown();
    return Slice(m_strText, shown.from, shown.to);
}

void SinumerikTextField::SetMetrics(int charWidth, int lineHeight) {
    m_nCharWidth = charWidth;
    m_nLineHeight = lineHeight;
    m_nVisibleColumns = charWidth > 0 ? std::max(0, m_rcClient.right / charWidth) : 0;
}

Rect SinumerikTextField::Caret(int left, int top, int bottomInset) {
    if (m_strText.empty()) m_nCursor = 0;
    const int x = m_nCharWidth * std::clamp(m_nCursor, 0, m_nVisibleColumns) + left;
    m_rcCaret = {x, top, x + 1, m_nLineHeight - bottomInset};
    return m_rcCaret;
}

}  // namespace sinumerik
