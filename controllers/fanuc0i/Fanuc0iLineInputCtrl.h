#pragma once
// The key-in line of the FANUC 0i screen pages (both CRT units): what is typed on the MDI keys,
// after a ">" prompt and before an underline cursor, until a soft key or INPUT/INSERT/ALTER takes
// it. It only holds and draws the text; the pages decide what it means. Its look follows the
// screen variant of the 0i-M unit when that unit exists, else that of the 0i-T unit; with
// neither nothing is drawn.
#include "controllers/fanuc0i/core/KeyInBuffer.h"
#include "ui/ColorStaticST.h"

#include <QRect>

#include <functional>
#include <string>

class CFanuc0iLineInputCtrl : public CColorStaticST {
    Q_OBJECT
public:
    explicit CFanuc0iLineInputCtrl(QWidget* parent = nullptr);

    // False when 33 characters are held already.
    bool AppendChar(char c);
    void Backspace();
    void Clear();
    void GetText(std::string& out) const { out = m_buffer.Text(); }
    const std::string& Text() const { return m_buffer.Text(); }
    // True and the value for a whole number (sign, digits, for GetDouble one point); false and
    // `out` untouched otherwise.
    bool GetInteger(int& out) const { return m_buffer.GetInteger(out); }
    bool GetDouble(double& out) const { return m_buffer.GetDouble(out); }

    // Places the control and remembers its size (zero until placed: only text and cursor drawn).
    void SetWindowPos(int x, int y, int width, int height);
    int PlacedWidth() const { return m_width; }
    int PlacedHeight() const { return m_height; }
    QRect CursorRect() const { return m_cursor; }

    // The screen variant of a unit (the 0i-M unit when `mill`); a source answers -1 while its
    // unit does not exist.
    static void SetVariantSource(bool mill, std::function<int()> source);
    // The variant the line is drawn in, -1 for none.
    static int CurrentVariant(bool* millUnit = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CKeyInBuffer m_buffer;
    int m_lineHeight = 0;
    int m_charWidth = 0;
    int m_width = 0;
    int m_height = 0;
    QRect m_cursor;
};
