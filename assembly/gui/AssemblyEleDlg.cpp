/*
 * Lets the user switch three pages that belong to the owner by clicking picture labels, which
 * report their mouse releases through an event filter.
 */
#include "assembly/gui/AssemblyEleDlg.h"

#include "assembly/gui/LabPictures.h"

#include <QEvent>
#include <QLabel>

CAssemblyEleDlg::CAssemblyEleDlg(std::array<QWidget*, 3> pages, QWidget* parent) : QWidget(parent), m_pages(pages) {
    for (int i = 0; i < 3; ++i) {
        m_buttons[i] = new QLabel(this);
        m_buttons[i]->setAlignment(Qt::AlignCenter);
        m_buttons[i]->setCursor(Qt::PointingHandCursor);
        m_buttons[i]->installEventFilter(this);
    }
    // Button 0 starts with its active picture, the others with their plain ones; the pages'
    // visibility is not touched here.
    SetBitmapPicture(m_buttons[0], 739);
    SetBitmapPicture(m_buttons[1], 740);
    SetBitmapPicture(m_buttons[2], 742);
    LayoutButtons();
}

void CAssemblyEleDlg::LayoutButtons() {
    if (!m_buttons[0]) return;
    const int b = height();
    for (int i = 0; i < 3; ++i) {
        m_buttons[i]->setGeometry(4 + 45 * i, b - 28, 40, 24);
        m_buttons[i]->raise();
    }
}

void CAssemblyEleDlg::OnCommand(int id) {
    const int index = id - ID_PARTS;
    if (index < 0 || index > 2) return;
    m_active = id;
    for (int i = 0; i < 3; ++i) {
        if (m_pages[i]) m_pages[i]->setVisible(i == index);
        // Each button has a plain picture and, one number higher, an active one: with index 1
        // active the pictures are 738, 741 and 742.
        SetBitmapPicture(m_buttons[i], 738 + 2 * i + (i == index ? 1 : 0));
    }
}

bool CAssemblyEleDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease)
        for (int i = 0; i < 3; ++i)
            if (watched == m_buttons[i]) OnCommand(ID_PARTS + i);
    return QWidget::eventFilter(watched, event);
}
