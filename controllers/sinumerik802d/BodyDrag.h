#pragma once
// A window dragged by its body: the left button down on the background starts, every move shifts
// the window by what the cursor moved, and the button up makes the last move and ends.
#include <QMouseEvent>
#include <QWidget>

class CBodyDrag {
public:
    void Press(QMouseEvent* event) {
        if (event->button() != Qt::LeftButton) return;
        m_dragging = true;
        m_from = event->globalPosition().toPoint();
    }
    void Move(QWidget& window, QMouseEvent* event) {
        if (!m_dragging) return;
        const QPoint now = event->globalPosition().toPoint();
        window.move(window.pos() + now - m_from);
        m_from = now;
    }
    void Release(QWidget& window, QMouseEvent* event) {
        Move(window, event);
        m_dragging = false;
    }

private:
    bool m_dragging = false;
    QPoint m_from;
};
