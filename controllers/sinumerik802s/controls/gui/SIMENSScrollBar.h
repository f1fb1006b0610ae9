#pragma once
// The position bar of the SINUMERIK lists and forms: a filled bar with an up and a down arrow head
// where the list stands. No thumb, no arrows to click.
#include "controllers/sinumerik802s/controls/SinumerikPositionBar.h"
#include "platform/gui/Colors.h"

#include <QWidget>

#include <cstdint>

class CSIMENSScrollBar : public QWidget, public sinumerik::SinumerikPositionBar {
public:
    explicit CSIMENSScrollBar(QWidget* parent = nullptr);

    void SetWindowPosSize(int x, int y, int cx, int cy);
    // -1: the system button face colour.
    void SetBkColor(std::int64_t colour);
    // -1: black.
    void SetMarkColor(std::int64_t colour);
    void Redraw() override { update(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    kt::COLORREF m_crBackground;
    kt::COLORREF m_crMark = kt::RGB(0, 0, 0);
    int m_nWidth = 0;
    int m_nHeight = 0;
};
