#pragma once
// A borderless topmost window shaped as a frame (or four corner marks) around a screen rectangle:
// the screen recorder shows its capture area with it and flashes it.
#include "platform/gui/Colors.h"

#include <QRegion>
#include <QWidget>

class CFlashingWnd : public QWidget {
    Q_OBJECT
public:
    CFlashingWnd();

    bool CreateFlashing(const QString& title, const QRect& rect);
    // thin: a 2-pixel frame just outside the rectangle; otherwise four corner marks 4 pixels thick.
    void SetupRegion(int x, int y, int width, int height, bool thin);
    void PaintFrame(kt::COLORREF colour);
    void InvertFrame(kt::COLORREF colour);

    const QRegion& Region() const { return m_region; }
    QRect FrameRect() const { return QRect(QPoint(m_left, m_top), QPoint(m_right, m_bottom)); }
    kt::COLORREF ShownColour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
    QRegion m_region;
    kt::COLORREF m_colour = 0;
};
