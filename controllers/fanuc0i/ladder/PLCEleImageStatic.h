#pragma once
// A window cell of the ladder sheet on the ladder page: it paints the piece of ladder element its
// cell holds (a contact, a coil, a side of a function box, a link, the power rails) over the
// cell's grey, with the blue band of the selected cell. A click inverts the cell's selection.
#include "controllers/fanuc0i/ladder/PLCEleImage.h"

#include <QFont>
#include <QWidget>

class CPLCEleList;

class CPLCEleImageStatic : public QWidget {
    Q_OBJECT
public:
    static constexpr QRgb kBackground = 0xFFC0C3CB;  // RGB(192, 195, 203)
    static constexpr QRgb kSelectedBand = 0xFF6E96D2;  // RGB(110, 150, 210)

    // Shows window cell windowIndex of the sheet, which owns the cell and outlives the widget;
    // the widget looks the cell up each time, so the sheet may rebuild its window meanwhile.
    CPLCEleImageStatic(CPLCEleList& sheet, int windowIndex, QWidget* parent);

    CPLCEleImage* Cell() const;
    int WindowIndex() const { return m_windowIndex; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    CPLCEleList& m_sheet;
    int m_windowIndex;
    QFont m_font;
};
