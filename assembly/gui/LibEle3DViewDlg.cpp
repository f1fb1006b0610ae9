/*
 * Creates the 3-D window as its child and fits it to the dialog at construction and on every
 * resize.
 */
#include "assembly/gui/LibEle3DViewDlg.h"

#include "models3d/gui/3DWnd.h"

#include <QResizeEvent>

CLibEle3DViewDlg::CLibEle3DViewDlg(QWidget* parent) : QWidget(parent), m_3DWnd(new C3DWnd(this)) {
    m_3DWnd->setGeometry(rect());
}

void CLibEle3DViewDlg::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_3DWnd->setGeometry(rect());
}
