#pragma once
// What the SINUMERIK input line and parameter field share: the text and its cursor, the size their
// owner gave them, and which part of the text shows with the one-pixel caret where.
#include "controllers/sinumerik802s/controls/ControlTypes.h"

#include <string>

namespace sinumerik {

class SinumerikTextField {
public:
    virtual ~SinumerikTextField() = default;

    // Empties the text, cursor 0; no redraw.
    void Clear();
    // Client size in pixels as the owner placed the field; 0 until then.
    void SetClientSize(int width, int height);
    const Rect& ClientRect() const { return m_rcClient; }
    int VisibleColumns() const { return m_nVisibleColumns; }
    // The part of the text shown, as the last paint's metrics leave it.
    ShownRange Shown() const;
    // Those bytes, a Chinese character cut by an edge shown as blanks.
    std::string ShownText() const;

    // Public as the owners use them: they read the typed value and may assign it directly.
    std::string m_strText;
    int m_nCursor = 0;

protected:
    virtual void Redraw() {}
    int Length() const { return int(m_strText.size()); }
    // The font metrics of a paint; the visible columns follow from the client width.
    void SetMetrics(int charWidth, int lineHeight);
    // The caret at the cursor from x = column * width + left to y = top .. line height - inset;
    // an empty text puts the cursor back to 0.
    Rect Caret(int left, int top, int bottomInset);

    Rect m_rcClient;
    Rect m_rcCaret;
    int m_nLineHeight = 0;
    int m_nCharWidth = 0;
    int m_nVisibleColumns = 0;
};

}  // namespace sinumerik
