#include "assembly/gui/AssemblyView.h"

#include "assembly/AssemblyDoc.h"
#include "assembly/AssemblyMsgSink.h"
#include "common/GlobalInfor.h"
#include "common/GlobalIni.h"
#include "platform/Paths.h"

#include <AIS_InteractiveContext.hxx>
#include <Aspect_GradientFillMethod.hxx>
#include <Quantity_Color.hxx>
#include <V3d_View.hxx>
#include <V3d_Viewer.hxx>
#include <gp_Dir.hxx>

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <cstdio>


namespace {

Quantity_Color FromColorRef(unsigned c) {
    return Quantity_Color((c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0, Quantity_TOC_RGB);
}

bool DemoMode() { return g_pGlobalInfor && g_pGlobalInfor->IsDemoMode(); }
bool DisassemblyMode() { return g_pGlobalInfor && g_pGlobalInfor->IsDisassemblyMode(); }

}  // namespace

CAssemblyView::CAssemblyView(CAssemblyDoc* document, QWidget* parent)
    : COccViewHost(document ? document->GetViewer() : opencascade::handle<V3d_Viewer>(), parent), m_document(document) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    m_playTimer.setInterval(kPlayPeriod);
    connect(&m_playTimer, &QTimer::timeout, this, &CAssemblyView::OnPlayTick);
    if (g_pGlobalInfor) {
        m_logo = KeyedPicture(kt::JoinPath(g_pGlobalInfor->GetDataFolder(), "pic", "logo.bmp"));
    }
    if (View().IsNull()) return;
    Guarded("lab view", [&] {
        View()->SetBackgroundColor(Quantity_Color(0.4, 0.4, 1.0, Quantity_TOC_RGB));
        ApplyBackgroundColours();
    });
    SetAfterDraw([this] { DrawOverlay(); });
    SetAssemblyView(this);
}

CAssemblyView::~CAssemblyView() {
    // No tick may reach a model that is being cleared.
    m_playTimer.stop();
    if (g_pAssemblyView == this) SetAssemblyView(nullptr);
    if (m_document) m_document->ClearModel();
}

QImage CAssemblyView::KeyedPicture(const std::string& path) {
    QImage image(QString::fromStdString(kt::ResolvePath(path)));
    if (image.isNull()) return {};
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qRed(row[x]) == 255 && qBlue(row[x]) == 255) row[x] = 0;
    }
    return image;
}

void CAssemblyView::OnViewWindow() { FitAllZ(); }

void CAssemblyView::ApplyBackgroundColours() {
    if (View().IsNull()) return;
    unsigned top = 0, bottom = 0;
    if (g_pGlobalInfor) g_pGlobalInfor->GetViewColors(top, bottom, 0, CGlobalInfor::PAIR_BACKGROUND);
    Guarded("background", [&] { View()->SetBgGradientColors(FromColorRef(top), FromColorRef(bottom), Aspect_GFM_VER, Standard_False); });
    RequestRedraw();
}

void CAssemblyView::FitAllZ() {
    if (View().IsNull()) return;
    Guarded("fit", [&] {
        View()->FitAll(0.01, Standard_False);
        View()->ZFitAll(1.0);
    });
    RequestRedraw();
}

int CAssemblyView::SetMouseMode(int mode) {
    m_mouseMode = m_defaultMouseMode = mode;
    return mode;
}

void CAssemblyView::InternalError() {
    std::fprintf(stderr, "lab view: %s (mouse mode %d)\n", g_LangMain.GetValueNoMark("AssemblyView", "TIP1").c_str(), m_mouseMode);
    m_mouseMode = 0;
}

// Play modes.

void CAssemblyView::Play() {
    if (m_playTimer.isActive()) return;
    m_playTimer.start();
    m_playMode = kPlay;
}

void CAssemblyView::Pause() { m_playMode = kPause; }

void CAssemblyView::Stop() {
    m_playMode = kStop;
    if (!m_document) return;
    if (!m_playTimer.isActive()) {
        if (DisassemblyMode())
            m_document->GetModel().ResetToAssembled();
        else
            m_document->GetModel().ResetToDisassembled();
        RequestRedraw();
    }
    emit Ticked();
}

void CAssemblyView::StepBack() {
    m_playMode = kStepBack;
    if (m_document && !m_playTimer.isActive() && m_document->GetModel().RewindAnimation()) m_playTimer.start();
}

void CAssemblyView::StepForward() {
    m_playMode = kStepForward;
    if (m_document && !m_playTimer.isActive() && m_document->GetModel().AdvanceAnimation()) m_playTimer.start();
}

void CAssemblyView::OnPlayTick() {
    if (!m_document) return;
    Guarded("animation tick", [&] {
        KAM::AssemblyModel& model = m_document->GetModel();
        if (model.StepAnimation(m_playMode) && DemoMode()) return;
        StopPlaying();
        switch (m_playMode) {
        case kStop:
            model.StepAnimation(m_playMode);
            if (DisassemblyMode())
                model.ResetToAssembled();
            else
                model.ResetToDisassembled();
            break;
        case kPause: model.StepAnimation(m_playMode); break;
        case kTrainingRequested: ShowTrainingView(); break;
        default: break;
        }
        model.UpdateSelector();
    });
    RequestRedraw();
    emit Ticked();
}

// The two lab views: the training view keeps the default camera, the animation view its own.

void CAssemblyView::ShowTrainingView() {
    if (!m_document) return;
    Guarded("training view", [&] {
        m_document->GetModel().RefreshShownParts();
        if (View().IsNull()) return;
        m_demoCamera = new Graphic3d_Camera(View()->Camera());
        if (!m_defaultCamera.IsNull()) View()->Camera()->Copy(m_defaultCamera);
    });
    if (g_pAssemblyMsgSink) g_pAssemblyMsgSink->ShowBars(1);
    RequestRedraw();
    setFocus();
}

void CAssemblyView::ShowAnimationView() {
    if (!m_document) return;
    Guarded("animation view", [&] {
        m_document->GetModel().ShowAnimationParts();
        if (View().IsNull()) return;
        m_defaultCamera = new Graphic3d_Camera(View()->Camera());
        if (!m_demoCameraSaved) {
            m_demoCameraSaved = true;
            m_demoCamera = new Graphic3d_Camera(View()->Camera());
        } else if (!m_demoCamera.IsNull()) {
            View()->Camera()->Copy(m_demoCamera);
        }
    });
    if (g_pAssemblyMsgSink) g_pAssemblyMsgSink->ShowBars(0);
    RequestRedraw();
    setFocus();
}

// Mouse.

void CAssemblyView::OnLButtonDown(unsigned flags, QPoint point) {
    m_mouseMode = m_defaultMouseMode;
    m_startPoint = m_curPoint = m_last = point;
    if (flags & MK_CONTROL) {
        m_mouseMode = 1;
        return;
    }
    switch (m_mouseMode) {
    case 0: case 1: case 2: case 3: case 4: break;
    case 5: Guarded("rotation", [&] { View()->StartRotation(point.x(), point.y(), 0.0); }); break;
    default: InternalError(); break;
    }
}

void CAssemblyView::OnLButtonUp(unsigned flags, QPoint point) {
    if (m_mouseMode == 2) {
        m_curPoint = point;
        if (m_document) HideRubberBand(m_document->GetContext());
        if (std::abs(m_startPoint.x() - m_curPoint.x()) > 1 || std::abs(m_startPoint.y() - m_curPoint.y()) > 1)
            Guarded("window fit", [&] {
                View()->WindowFitAll(m_startPoint.x(), m_startPoint.y(), m_curPoint.x(), m_curPoint.y());
            });
        RequestRedraw();
    } else if (m_mouseMode < 0 || m_mouseMode > 5) {
        InternalError();
    }
    m_mouseMode = 0;
}

void CAssemblyView::OnMButtonDown(unsigned flags, QPoint point) {
    m_last = point;
    if (!(flags & MK_CONTROL) && !View().IsNull()) Guarded("rotation", [&] { View()->StartRotation(point.x(), point.y(), 0.0); });
}

void CAssemblyView::OnRButtonDown(unsigned flags, QPoint point) {
    if ((flags & MK_CONTROL) && !View().IsNull()) Guarded("rotation", [&] { View()->StartRotation(point.x(), point.y(), 0.0); });
    m_startPoint = m_curPoint = m_last = point;
}

void CAssemblyView::OnMouseMove(unsigned flags, QPoint point) {
    if (View().IsNull()) return;
    if ((flags & MK_LBUTTON) && !(flags & MK_RBUTTON)) {
        const QPoint previous = m_curPoint;
        switch (m_mouseMode) {
        case 0: case 4: break;
        case 1: ZoomByMotion(point.y(), previous.y()); m_curPoint = point; break;
        case 2:
            m_curPoint = point;
            if (m_document) ShowRubberBand(m_document->GetContext(), QRect(m_startPoint, m_curPoint).normalized(), 3);
            break;
        case 3:
            Guarded("pan", [&] { View()->Pan(point.x() - previous.x(), previous.y() - point.y(), 1.0); });
            m_curPoint = point;
            RequestRedraw();
            break;
        case 5:
            Guarded("rotation", [&] { View()->Rotation(point.x(), point.y()); });
            RequestRedraw();
            break;
        default: InternalError(); break;
        }
        return;
    }
    if (PanOrRotate(flags, point, m_last)) {
        RequestRedraw();
        return;
    }
    if (!(flags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON))) {
        m_curPoint = point;
        if (m_document) m_document->MoveTo(point.x(), point.y(), View());
    }
}

void CAssemblyView::OnMouseWheel(unsigned flags, int delta, QPoint screen) { WheelZoom(delta, screen); }

void CAssemblyView::keyPressEvent(QKeyEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) return COccViewHost::keyPressEvent(event);
    const bool demo = DemoMode();
    switch (event->key()) {
    case Qt::Key_A: FitAllZ(); return;
    case Qt::Key_S: if (demo) { Stop(); return; } break;
    case Qt::Key_Left: if (demo) { StepBack(); return; } break;
    case Qt::Key_Right: if (demo) { StepForward(); return; } break;
    case Qt::Key_P: if (demo) { Play(); return; } break;
    default: break;
    }
    COccViewHost::keyPressEvent(event);
}

// Overlay.

void CAssemblyView::DrawOverlay() {
    const int w = width(), h = height();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!m_logo.isNull()) painter.drawImage(QRect(w - m_logoSize, h - m_logoSize, m_logoSize, m_logoSize), m_logo);
    if (w > 9 && h > 9) DrawAxisMarker(painter, w, h);
    if (m_extraOverlay) m_extraOverlay(painter);
}

void CAssemblyView::DrawAxisMarker(QPainter& painter, int w, int h) {
    if (View().IsNull()) return;
    // 40 pixels of the shorter side, turning with the camera (orthographic view of the axes).
    const double L = kAxisPixels;
    const opencascade::handle<Graphic3d_Camera>& camera = View()->Camera();
    const gp_Dir up = camera->Up();
    const gp_Dir dir = camera->Direction();
    const gp_Dir right = dir.Crossed(up);
    const QPointF origin(4 * L / 3, h - 4 * L / 3);
    struct Axis {
        gp_Dir d;
        QColor colour;
        const char* name;
    };
    const Axis axes[] = {{gp::DX(), Qt::red, "X"}, {gp::DY(), QColor(0, 200, 0), "Y"}, {gp::DZ(), Qt::blue, "Z"}};
    // Farthest axis first, so that the nearer ones cover it.
    int order[3] = {0, 1, 2};
    std::sort(order, order + 3, [&](int a, int b) { return axes[a].d.Dot(dir) > axes[b].d.Dot(dir); });
    QFont font("Courier New");
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    for (int i : order) {
        const Axis& a = axes[i];
        const QPointF tip = origin + QPointF(a.d.Dot(right), -a.d.Dot(up)) * L;
        const QPointF shaftEnd = origin + (tip - origin) * 0.6666;
        painter.setPen(QPen(a.colour, 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(origin, shaftEnd);
        painter.setPen(QPen(QColor(0, 77, 102), 6, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(shaftEnd, tip);
        painter.setPen(Qt::black);
        painter.drawText(tip + (tip - origin) * 0.2 + QPointF(-4, 4), a.name);
    }
}
