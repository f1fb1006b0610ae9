/*
 * Fills the whole widget with one fixed colour on each paint; the document is only held.
 */
#include "app/documents/gui/DocumentView.h"

#include <QPainter>

CDocumentView::CDocumentView(CDocument* document, QColor colour, QWidget* parent)
    : QWidget(parent), m_document(document), m_colour(colour) {}

void CDocumentView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), m_colour);
}
