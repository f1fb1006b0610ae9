#pragma once
// The painted key label of the FANUC windows (the soft keys under the CRT screen and similar
// faces): flat or bevelled, optionally pressed, optionally a white caption on a dark inset box, a
// drawn arrow in place of a trailing "↓"/"↑", or a solid triangle instead of the caption.
#include "platform/gui/Colors.h"
#include "platform/gui/MessageWindow.h"

#include <QFont>
#include <QWidget>

#include <optional>
#include <string>

class CCNCFuntionKey : public kt::MessageWindow<QWidget> {
public:
    enum TriangleDirection { kLeft = 0, kRight = 1, kUp = 2, kDown = 3 };

    explicit CCNCFuntionKey(QWidget* parent = nullptr);

    void SetKeyText(const std::string& caption);  // CP936
    const std::string& KeyText() const { return m_caption; }
    void SetColors(kt::COLORREF text, kt::COLORREF face, kt::COLORREF light, kt::COLORREF shadow);
    void SetKeyFont(const QFont& font);
    void SetFramed(bool framed);
    void SetPressed(bool pressed);
    // White caption on a dark inset box.
    void SetKeyStyle(bool darkLabel) { m_darkLabel = darkLabel; }
    void SetTriangleMode(bool triangle);
    void SetTriangleDirection(int direction) { m_triangleDirection = direction; }
    // For a key without frame: pressed shows black with white text (set) or white with black text.
    void SetInvertedPressLook(bool inverted) { m_invertedPress = inverted; }
    void SetCaptionShown(bool shown) { m_captionShown = shown; }
    // The key identifier and mode value a page stores with the caption.
    void SetKeyId(int id, int mode) {
        m_keyId = id;
        m_keyMode = mode;
    }
    int KeyId() const { return m_keyId; }
    int KeyMode() const { return m_keyMode; }
    // A ladder symbol in place of the caption (-1 none): 0 horizontal line, 1 normally open
    // contact, 2 normally closed contact, 3 coil, 4 negated coil, 5 dashed line, 8 and 9 a
    // vertical line with an upward arrow at the left or the right.
    void SetPicture(int picture);
    int Picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawBevel(QPainter& p, const QRect& client) const;
    void DrawCaption(QPainter& p, const QRect& client, kt::COLORREF colour) const;
    void DrawTriangle(QPainter& p, const QRect& client) const;
    void DrawPicture(QPainter& p, const QRect& client, kt::COLORREF colour) const;

    int m_keyId = 0;
    int m_keyMode = 0;
    int m_picture = -1;
    bool m_invertedPress = false;
    int m_triangleDirection = kLeft;
    bool m_pressed = false;
    bool m_framed = true;
    std::string m_caption;
    bool m_triangleMode = false;
    bool m_captionShown = true;
    bool m_darkLabel = false;
    std::optional<QFont> m_font;
    kt::COLORREF m_face;
    kt::COLORREF m_text;
    kt::COLORREF m_light;
    kt::COLORREF m_shadow;
};
