#pragma once
// A push button with rounded corners, a light face that darkens slightly towards the bottom and a
// blue frame while it has the focus.
#include <QPushButton>

class CRoundButton : public QPushButton {
public:
    explicit CRoundButton(const QString& text = {}, QWidget* parent = nullptr);

    // The face colour of a row (0 ... 63) in either state.
    static QColor FaceColor(int index, bool highlighted);

    bool Focused() const { return m_bFocused; }
    bool Highlighted() const { return m_bHighlighted; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool m_bFocused = false;      // at the last drawing
    bool m_bHighlighted = false;  // focused, pressed or the default button at the last drawing
};
