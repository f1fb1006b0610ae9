#pragma once
// The wire-width picker: a list whose items show their text and a horizontal sample line of the
// item's width (1, 2, 3, 5, 7 pixels for items 0 to 4) in the current wire colour. Selected or
// focused items show the line in white. Items past the fifth have no width and no line.
#include "platform/gui/Colors.h"

#include <QListWidget>

#include <array>

class CCustomListBox : public QListWidget {
    Q_OBJECT
public:
    static constexpr std::array<int, 5> kLineWidths{1, 2, 3, 5, 7};

    explicit CCustomListBox(QWidget* parent = nullptr);
    ~CCustomListBox() override;

    void SetLineColor(kt::COLORREF colour);
    kt::COLORREF LineColor() const { return m_lineColor; }
    kt::COLORREF BackgroundColor() const { return m_bkColor; }
    // 0 for items without a line.
    static int LineWidthOf(int item);

private:
    kt::COLORREF m_textColor;
    kt::COLORREF m_lineColor;
    kt::COLORREF m_bkColor;
};
