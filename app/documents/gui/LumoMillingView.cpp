#include "app/documents/gui/LumoMillingView.h"

#include <QLinearGradient>
#include <QPainter>

CLumoMillingView::CLumoMillingView(CLumoMillingDoc* document, QWidget* parent)
    : QWidget(parent), m_document(document), m_sectionDialog(new QWidget(this)) {
    setObjectName("machiningView");
    m_sectionDialog->setObjectName("sectionDialog");
    m_sectionDialog->resize(220, 160);
    m_sectionDialog->hide();
}

void CLumoMillingView::FitViewToWorkpiece() {
    ++m_fits;
    update();
}

void CLumoMillingView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0, QColor(0x5a, 0x6e, 0x8c));
    sky.setColorAt(1, QColor(0x1e, 0x24, 0x30));
    p.fillRect(rect(), sky);
}
