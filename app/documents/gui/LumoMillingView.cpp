#include "app/documents/gui/LumoMillingView.h"

#include "app/documents/LumoMillingDoc.h"
#include "app/documents/gui/CoolWaterAdjustDlg.h"
#include "app/frame/FrameWorkspace.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScreen>

CLumoMillingView::CLumoMillingView(CLumoMillingDoc* document, QWidget* parent)
    : QWidget(parent), m_document(document), m_sectionDialog(new QWidget(this)) {
    setObjectName("machiningView");
    m_sectionDialog->setObjectName("sectionDialog");
    m_sectionDialog->resize(220, 160);
    m_sectionDialog->hide();
    if (document)
        m_coolantDialog = new CCoolWaterAdjustDlg(document->GetMachine(), document->m_bCoolantAdjust,
                                                  [this] { update(); }, this);
    setFocusPolicy(Qt::StrongFocus);
}

void CLumoMillingView::OnCoolantAdjust() {
    if (m_coolantDialog) m_coolantDialog->ShowAdjust();
}

void CLumoMillingView::FitViewToWorkpiece() {
    ++m_fits;
    update();
}

void CLumoMillingView::DetachToDesktop(int on) {
    if (on && !m_detached) {
        // The view sits in its frame's inner window, or in the frame itself.
        m_home = parentWidget();
        if (auto* inner = qobject_cast<QMainWindow*>(m_home.data()); inner && inner->centralWidget() == this)
            inner->takeCentralWidget();
        else if (auto* frame = qobject_cast<QMdiSubWindow*>(m_home.data()))
            frame->setWidget(nullptr);
        // Out of its frame the view is nobody's child: it goes with the frame all the same.
        if (m_home) m_homeGone = connect(m_home, &QObject::destroyed, this, [this] { delete this; });
        setParent(nullptr, Qt::Window | Qt::FramelessWindowHint);
        m_detached = true;
        if (QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->geometry());
        showFullScreen();
        raise();
        activateWindow();
        setFocus();
    } else if (!on && m_detached) {
        m_detached = false;
        hide();
        disconnect(m_homeGone);
        if (auto* inner = qobject_cast<QMainWindow*>(m_home.data()))
            inner->setCentralWidget(this);
        else if (auto* frame = qobject_cast<QMdiSubWindow*>(m_home.data()))
            frame->setWidget(this);
        else
            setParent(m_home, Qt::Widget);
        show();
    }
}

void CLumoMillingView::keyPressEvent(QKeyEvent* event) {
    if (m_detached && event->key() == Qt::Key_Escape) {
        g_MachiningFullScreen.store(0);
        DetachToDesktop(0);
        return;
    }
    QWidget::keyPressEvent(event);
}

void CLumoMillingView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0, QColor(0x5a, 0x6e, 0x8c));
    sky.setColorAt(1, QColor(0x1e, 0x24, 0x30));
    p.fillRect(rect(), sky);
}
