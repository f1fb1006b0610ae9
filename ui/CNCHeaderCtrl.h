#pragma once
// Column titles of the FANUC screen tables: plain background, titles in the LCD-style screen
// font, no reaction to the mouse.
#include "ui/ReportListCtrl.h"

class CCNCHeaderCtrl : public CListHeaderCtrl {
public:
    explicit CCNCHeaderCtrl(QWidget* parent = nullptr) : CListHeaderCtrl(parent) {}

    void SetColors(kt::COLORREF text, kt::COLORREF background);
    // Only the first column's title, across the whole header.
    void SetSingleTitle(bool single);
    bool SingleTitle() const { return m_singleTitle; }

    // The title font of the screen tables.
    static QFont TitleFont();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    kt::COLORREF m_background = 0x000000;
    kt::COLORREF m_text = 0xFFFFFF;
    bool m_singleTitle = false;
};
