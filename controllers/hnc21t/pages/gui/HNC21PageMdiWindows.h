#pragma once
// The windows of the MDI menu's coordinate-system page and MDI run page: each draws its page's
// fields (text, colour, font, visibility) at their places, scaled from the pages' dialog units to
// the page's size, on black.
#include "controllers/hnc21t/pages/HncCoordPage.h"
#include "controllers/hnc21t/pages/HncMdiRunPage.h"
#include "controllers/hnc21t/panels/gui/HncPanels.h"

#include <QWidget>

class CHNC21PageCoordWnd : public QWidget {
public:
    CHNC21PageCoordWnd(QWidget* parent, const hnc21t::HncFonts& fonts, hnc21t::CHNC21PageCoord& page);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const hnc21t::HncFonts& m_fonts;
    hnc21t::CHNC21PageCoord& m_page;
};

class CHNC21PageMDIRunWnd : public QWidget {
public:
    CHNC21PageMDIRunWnd(QWidget* parent, const hnc21t::HncFonts& fonts, hnc21t::CHNC21PageMDIRun& page);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const hnc21t::HncFonts& m_fonts;
    hnc21t::CHNC21PageMDIRun& m_page;
};
