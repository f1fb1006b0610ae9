#include "app/documents/gui/LumoMillingView.h"

#include "app/documents/LumoMillingDoc.h"
#include "app/documents/gui/CoolWaterAdjustDlg.h"
#include "app/documents/gui/MillingWorkpieceOffsetSettingDlg.h"
#include "app/frame/FrameWorkspace.h"
#include "app/frame/gui/FrameServices.h"
#include "platform/MessageBox.h"
#include "sharedlib/dialogs/ParamTreeExports.h"

#include <QApplication>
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
    if (document) {
        document->m_onFrame = [this] { update(); };
        document->m_onWarningBox = [](const std::string& text) { kt::MessageBox(text, {}, kt::MB_OK | kt::MB_ICONWARNING); };
        // A refused move is found on the run thread; its report is the GUI thread's.
        document->m_postToGui = [this](std::function<void()> report) {
            QMetaObject::invokeMethod(this, [report = std::move(report)] {
                report();
                for (int i = 0; i < 10; ++i) QApplication::beep();
            }, Qt::QueuedConnection);
        };
        document->m_onStatusText = [](const std::string& text) { SetMainFramePaneString(text, 2); };
    }
}

CLumoMillingView::~CLumoMillingView() {
    if (m_document) {
        m_document->m_onFrame = nullptr;
        m_document->m_onWarningBox = nullptr;
        m_document->m_postToGui = nullptr;
        m_document->m_onStatusText = nullptr;
    }
}

void CLumoMillingView::OnCoolantAdjust() {
    if (m_document) m_document->m_bCoolantAdjust = 1;
    if (m_coolantDialog) m_coolantDialog->ShowAdjust();
}

void CLumoMillingView::OnPlaceWorkpiece() {
    if (!m_document) return;
    CMillingWorkpieceOffsetSettingDlg dialog(*m_document, m_document->m_dPlaceX, m_document->m_dPlaceY,
                                             m_document->m_dPlaceAngle, this);
    dialog.exec();
}

void CLumoMillingView::OnMachineParameters() {
    if (!m_document) return;
    MachiningSettings s = m_document->Settings();
    int quality = 6 - s.pathQuality;
    if (SelectMillCenterForSIEMENS(&s.simulationSpeed, &quality, &s.workpieceQuality, &s.background, &s.doorCheck,
                                   &s.changeCloseUp, &s.display, &s.toolChangeSpeed, &s.controller1,
                                   &s.controller2, &s.magazineMode) <= 0)
        return;
    s.pathQuality = 6 - quality;
    m_document->ApplyMachineSettings(s);
    update();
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
