/*
 * Turns mouse, wheel and timer events into calls on m_pulses, which keeps the dial's angle and
 * counts the pulses. Counted pulses come back through Step and go to the sink or to the program
 * run. Calls that can turn the dial get conditions read at that moment. A press may start the
 * repeat timer; a release, a move or lost focus ends it. Painting only reads the angle.
 */
#include "machining/gui/LumoHandWheel.h"

#include "machining/run/ProgramRun.h"
#include "platform/MessageBox.h"
#include "platform/gui/FontMap.h"
#include "state/ControllerGlobals.h"
#include "state/HandWheelState.h"
#include "state/MachiningLink.h"
#include "state/StateParams.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>
#include <QWheelEvent>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// Screen y grows downwards, so the sine is subtracted and angles run counter-clockwise. Centre
// (68, 89), radius 57 and a quarter turn give (68, 32).
QPoint DialPoint(int cx, int cy, double r, double phi) {
    return QPoint(int(cx + r * std::cos(phi)), int(cy - r * std::sin(phi)));
}

// A text drawn at `at`, turned counter-clockwise by `degrees` about its baseline start.
void DrawTurned(QPainter& p, QPointF at, double degrees, const QString& text, bool centred) {
    p.save();
    // The origin moves to the text first, so the turn is about that point; Qt turns clockwise for
    // positive angles, hence the minus.
    p.translate(at);
    p.rotate(-degrees);
    const qreal x = centred ? -p.fontMetrics().horizontalAdvance(text) / 2.0 : 0.0;
    p.drawText(QPointF(x, 0), text);
    p.restore();
}

}  // namespace

// The callback looks up m_sink on each pulse, so a sink set later still takes effect.
CLumoHandWheel::CLumoHandWheel(QWidget* parent)
    : CHandWheelControl(parent), m_pulses([this](int axis, long um) { Step(axis, um); }) {
    setAttribute(Qt::WA_OpaquePaintEvent);  // the knob covers the background: no flicker
    // A click must give the wheel focus, or focusOutEvent could not end a held button later.
    setFocusPolicy(Qt::ClickFocus);
}

CLumoHandWheel::~CLumoHandWheel() { KillTimer(); }

QPixmap CLumoHandWheel::SetKnobBitmap(const QPixmap& knob) {
    m_knob = knob;
    update();
    return m_knob;
}

void CLumoHandWheel::SetCentreAndSize(int centreX, int centreY, int size) { m_pulses.SetCentreAndSize(centreX, centreY, size); }

CLumoHandWheel::Conditions CLumoHandWheel::SharedConditions() {
    Conditions c;
    c.panelType = g_OperatorPanelType.load();
    c.mode = g_OperatingMode.load();
    // Without state parameters both the emergency stop and the power read as 0.
    c.emergencyStop = g_pStateParams ? g_pStateParams->m_emergencyStop.load() : 0;
    c.powerOn = g_pStateParams ? g_pStateParams->IsPowerOn() : 0;
    c.running = g_RunFlag.load();
    c.staticDisplay = g_StaticDisplay.load();
    c.axis = g_HandWheelAxis.load();
    c.increment = g_HandWheelIncrement.load();
    return c;
}

CLumoHandWheel::Conditions CLumoHandWheel::Current() const { return m_conditions ? m_conditions() : SharedConditions(); }

void CLumoHandWheel::Step(int axis, long micrometres) {
    if (m_sink) {
        m_sink(axis, micrometres);
        return;
    }
    // With neither a sink nor a run the pulse is dropped.
    if (CProgramRun* run = GetProgramRun()) run->Jog(axis, micrometres);
}

void CLumoHandWheel::KillTimer() {
    if (m_timerId) killTimer(m_timerId);
    m_timerId = 0;
}

void CLumoHandWheel::StartTimerIfRunning() {
    // Ends any earlier timer first; its id would be overwritten and it could no longer be stopped.
    KillTimer();
    if (m_pulses.TimerRunning()) m_timerId = startTimer(CHandWheelPulses::kRepeatMs);
}

void CLumoHandWheel::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    m_held = event->buttons();
    if (event->button() == Qt::LeftButton) {
        if (!m_pulses.LeftDown(at.x(), at.y(), Current())) {
            emit pressRefused();
            kt::MessageBox("No Details", {}, kt::MB_OK);
            return;
        }
    } else if (event->button() == Qt::RightButton) {
        m_pulses.RightDown(at.x(), at.y());
    } else {
        return;
    }
    StartTimerIfRunning();
}

void CLumoHandWheel::mouseReleaseEvent(QMouseEvent* event) {
    m_held = event->buttons();
    if (event->button() == Qt::LeftButton) m_pulses.LeftUp();
    else if (event->button() == Qt::RightButton) m_pulses.RightUp();
    // Ends the repeat even if the other button is still down.
    KillTimer();
}

void CLumoHandWheel::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const bool dragging = m_pulses.Dragging();
    m_pulses.MouseMove(at.x(), at.y(), Current());
    // Any move ends the repeat, and only a new press can start it again.
    KillTimer();
    if (dragging) repaint();
}

void CLumoHandWheel::focusOutEvent(QFocusEvent* event) {
    m_held = Qt::NoButton;
    m_pulses.FocusLost();
    KillTimer();
    CHandWheelControl::focusOutEvent(event);
}

void CLumoHandWheel::wheelEvent(QWheelEvent* event) {
    if (!m_wheelTurns) {
        CHandWheelControl::wheelEvent(event);
        return;
    }
    // A wheel step is 120 eighths of a degree; finer wheels add up to whole steps. Rolled away from
    // the student the dial turns clockwise.
    m_wheelRest += event->angleDelta().y();
    // Division cuts towards zero and the rest keeps its sign: three rolls of -40 give 0, 0 and -1
    // detents, and 200 gives one with 80 left over.
    const int detents = m_wheelRest / 120;
    m_wheelRest -= detents * 120;
    if (detents != 0) {
        m_pulses.TurnDetents(detents, Current());
        repaint();
    }
    event->accept();
}

void CLumoHandWheel::timerEvent(QTimerEvent* event) {
    if (event->timerId() != m_timerId) {
        CHandWheelControl::timerEvent(event);
        return;
    }
    // The left button wins when both are held.
    const int c = (m_held & Qt::LeftButton) ? 1 : (m_held & Qt::RightButton) ? -1 : 0;
    m_pulses.TimerTick(c, Current());
    repaint();
}

void CLumoHandWheel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!m_knob.isNull()) p.drawPixmap(0, 0, m_knob);
    const double theta = m_pulses.Angle();
    const int cx = m_pulses.CentreX(), cy = m_pulses.CentreY(), d = m_pulses.Size();
    p.setPen(QPen(Qt::white, 1));
    QFont numbers = kt::MappedFont("Arial");
    numbers.setPointSize(7);
    p.setFont(numbers);
    for (int i = 0; i < 10; ++i) {
        const double phi = theta + kPi / 2 + i * kPi / 5;
        p.drawLine(DialPoint(cx, cy, 0.9 * d, phi), DialPoint(cx, cy, d, phi));
        for (int j = 1; j <= 4; ++j) {
            const double minor = phi + j * kPi / 25;
            p.drawLine(DialPoint(cx, cy, 0.95 * d, minor), DialPoint(cx, cy, d, minor));
        }
        // The escapement counts in tenths of a degree, cut to whole tenths.
        const double turn = std::trunc((36.0 * i + theta * 180.0 / kPi) * 10.0) / 10.0;
        // The number starts counter-clockwise of its mark, further for two digits, because the
        // text runs back towards it.
        const double at = phi + (i == 0 ? 3.0 : 4.0) * kPi / 180.0;
        DrawTurned(p, DialPoint(cx, cy, 0.9 * d, at), turn, QString::number(i * 10), false);
    }
    if (CHandWheelPulses::ShowsMakerText(Current().panelType)) {
        QFont maker = kt::MappedFont("Arial");
        maker.setPointSize(10);
        maker.setBold(true);
        p.setFont(maker);
        p.setPen(Qt::red);
        // Shifts the baseline so the text stays about the centre: 5 pixels below it at angle 0, 5
        // above after half a turn.
        const QPointF at(cx, cy - std::trunc(5 * std::sin(theta - kPi / 2)));
        DrawTurned(p, at, theta * 180.0 / kPi, QStringLiteral("QRFNC"), true);
    }
}
