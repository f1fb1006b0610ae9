/*
 * Draws the hand wheel and turns mouse drags into jog steps. Mouse events go to m_drag together
 * with the conditions of that moment; a step it counts comes back through the callback set in the
 * constructor to Step, which passes it on to the sink or the program run. Both the conditions and
 * the target of the steps can be replaced, and the shared state and GetProgramRun() serve when
 * they are not.
 */
#include "controllers/hnc21t/gui/LumoHandWheel_HNC21T.h"

#include "controllers/hnc21t/core/StateParams_HNC21T.h"
#include "machining/run/ProgramRun.h"
#include "platform/MessageBox.h"
#include "state/ControllerGlobals.h"

#include <QMouseEvent>
#include <QPainter>

CLumoHandWheel_HNC21T::CLumoHandWheel_HNC21T(QWidget* parent)
    : CHandWheelControl(parent), m_drag([this](int axis, long amount) { Step(axis, amount); }) {
    // The picture covers the whole control: nothing to erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CLumoHandWheel_HNC21T::~CLumoHandWheel_HNC21T() = default;

QPixmap CLumoHandWheel_HNC21T::SetBitmap(const QPixmap& background) {
    m_background = background;
    update();
    return m_background;
}

CLumoHandWheel_HNC21T::Conditions CLumoHandWheel_HNC21T::SharedConditions() {
    Conditions c;
    if (const CStateParams_HNC21T* state = g_pStateParamsHNC21T) {
        c.emergencyStop = state->m_emergencyStop.load();
        c.ncPower = state->IsNcPowerOn();
        c.axis = state->m_handWheelAxis;
        c.incrementFactor = state->m_incrementFactor;
    } else {
        // Without an HNC-21T state the wheel counts as switched off; stop, axis and increment keep
        // the defaults of Conditions.
        c.ncPower = 0;
    }
    c.cycleState = g_HncCycleState.load();
    c.details = g_StaticDisplay.load();
    c.mode = g_OperatingMode.load();
    return c;
}

CLumoHandWheel_HNC21T::Conditions CLumoHandWheel_HNC21T::Current() const {
    return m_conditions ? m_conditions() : SharedConditions();
}

void CLumoHandWheel_HNC21T::Step(int axis, long amount) {
    if (m_sink) {
        m_sink(axis, amount);
        return;
    }
    // With no run the step is dropped, not kept for later.
    if (CProgramRun* run = GetProgramRun()) run->Jog(axis, amount);
}

void CLumoHandWheel_HNC21T::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    if (m_drag.LeftDown(at.x(), at.y(), Current()) == CHandWheelDrag_HNC21T::Press::NoDetails)
        kt::MessageBox("No Details", {}, kt::MB_OK);
}

void CLumoHandWheel_HNC21T::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_drag.LeftUp();
}

void CLumoHandWheel_HNC21T::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // repaint draws at once, where update would wait for the event loop, so the ticks keep up with
    // the drag.
    if (m_drag.MouseMove(at.x(), at.y(), Current())) repaint();
}

void CLumoHandWheel_HNC21T::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (m_background.isNull()) p.fillRect(rect(), Qt::black);
    else p.drawPixmap(0, 0, m_background);
    p.setPen(QPen(Qt::white, 1));
    for (const CHandWheelDrag_HNC21T::Tick& t : m_drag.Ticks()) p.drawLine(t.x0, t.y0, t.x1, t.y1);
}
