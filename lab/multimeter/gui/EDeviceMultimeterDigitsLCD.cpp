// The multimeter display: value, beep, layout and painting.
#include "lab/multimeter/gui/EDeviceMultimeterDigitsLCD.h"

#include "lab/devices/loads/LabSound.h"
#include "lab/multimeter/MeterRanges.h"
#include "platform/Random.h"
#include "platform/gui/FontMap.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace {

// Turns the meter's position, power and value into painted digits and a beep. The setters store
// what they are given and repaint at once. The function group and display mode are not stored
// here: painting reads them through the attached state pointer, so the meter's ints must be up to
// date before a setter is called and must stay alive while attached. In the continuity position
// SetValue starts the beep and a timer, the timer swaps the shown value, and StopBeep ends both.
const QColor kTextColor(30, 30, 30);
const QColor kBackground(204, 216, 211);

}  // namespace

CEDeviceMultimeterDigitsLCD::CEDeviceMultimeterDigitsLCD(QWidget* parent)
    : kt::MessageWindow<QWidget>(parent),
      m_digitFont(kt::MappedFont("led.ttf", 60)),
      m_labelFont(kt::MappedFont("Arial", 14)),
      m_beep(CLabSound::Create(kBeepResource)) {
    m_labelFont.setBold(true);
    m_labelFont.setStyleStrategy(QFont::NoAntialias);
    // paintEvent fills the whole rectangle itself, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CEDeviceMultimeterDigitsLCD::~CEDeviceMultimeterDigitsLCD() { StopBeep(); }

void CEDeviceMultimeterDigitsLCD::SetFunction(int group, int mode, int ac, int position) {
    (void)mode;
    m_position = position;
    m_unit = QString::fromUtf8(meter::PositionUnit(position));
    // A group without a label gives null and keeps the previous text; whether that shows depends
    // on the mode, which picks the label's place in paintEvent.
    if (const char* label = meter::LabelForGroup(group, ac)) m_label = QString::fromLatin1(label);
    // The beep belongs to the continuity position: turning away silences it.
    if (position != meter::kContinuityPosition) StopBeep();
    RedrawNow();
}

void CEDeviceMultimeterDigitsLCD::SetAcDcLabel(int group, int mode, int ac) {
    (void)mode;
    if (group == meter::kVoltage || group == meter::kCurrent) m_label = QString::fromLatin1(ac ? "AC" : "DC");
    RedrawNow();
}

void CEDeviceMultimeterDigitsLCD::SetPower(int on) {
    m_power = on;
    if (!on) StopBeep();
    RedrawNow();
}

void CEDeviceMultimeterDigitsLCD::StopBeep() {
    if (m_beepTimer) KillTimer(m_beepTimer);
    // Zero marks no beep: IsBeeping reads it, and a tick that still arrives after the stop is
    // dropped in OnTimer.
    m_beepTimer = 0;
    if (m_beep) m_beep->Stop();
}

void CEDeviceMultimeterDigitsLCD::SetValue(double v) {
    m_overRange = std::fabs(v) > meter::kOverRangeLimit;
    if (m_overRange) {
        m_value = 0;
        StopBeep();
    } else {
        m_value = v;
        if (m_position == meter::kContinuityPosition) {
            // The old timer and sound end before a new reading may start them again, so a value
            // near zero leaves silence.
            StopBeep();
            if (std::fabs(v) > 0.0001) {
                // A reading of 7 fills the table with 7 to 11; 7 itself stays on the display until
                // the first tick picks one of the five.
                for (int i = 0; i < 5; ++i) m_jitter[i] = v + i;
                m_beepTimer = kBeepTimer;
                SetTimer(kBeepTimer, kBeepTimerMs);
                m_beep->Play(0, true);
            }
        }
    }
    RedrawNow();
}

void CEDeviceMultimeterDigitsLCD::OnTimer(int id) {
    if (id != m_beepTimer || !m_beepTimer) return;
    m_value = m_jitter[kt::Rand() % 5];
    RedrawNow();
}

std::string CEDeviceMultimeterDigitsLCD::FormatReading() const {
    return meter::FormatReading(m_position, Group(), m_value, m_overRange);
}

void CEDeviceMultimeterDigitsLCD::ComputeLayout() {
    const int w = width(), h = height(), f = h / 5;
    const int l86 = int(0.86 * w), l80 = int(0.8 * w);
    m_client = QRect(0, 0, w, h);
    m_unitRects[0] = m_unitRects[1] = QRect(QPoint(l86, 4 * f), QPoint(w, 5 * f));
    m_unitRects[2] = QRect(QPoint(l86, f), QPoint(w, 2 * f));
    m_unitRects[3] = QRect(QPoint(l86, 3 * f), QPoint(w, 4 * f));
    m_unitRects[4] = QRect(QPoint(l86, 2 * f), QPoint(w, 3 * f));
    m_unitRects[5] = m_unitRects[6] = QRect(QPoint(l80, 0), QPoint(l80 + 25, f));
    m_unitRects[7] = QRect(QPoint(0, 0), QPoint(25, f));
    m_unitRects[8] = QRect();
    const int g = w / 5;
    m_labelRects[0] = QRect(QPoint(0, f), QPoint(25, 2 * f));
    m_labelRects[1] = QRect(QPoint(0, 2 * f), QPoint(25, 3 * f));
    m_labelRects[2] = QRect(QPoint(2 * g, 0), QPoint(3 * g, f));
    m_labelRects[3] = QRect(QPoint(g, 4 * f), QPoint(2 * g, h));
    // The installed segment face is wider than the program's own: four digits are narrowed to
    // fit beside the labels, keeping their height.
    m_digitFont.setStretch(QFont::Unstretched);
    // Measured at normal width, since a stretch left from the last layout would falsify the ratio.
    // The 30 matches the shift of the digits in paintEvent. With 120 pixels of room and 160
    // needed, the stretch becomes 75 percent.
    const int room = w - 30 - 25, needed = QFontMetrics(m_digitFont).horizontalAdvance(QStringLiteral("8888"));
    if (needed > room && room > 0) m_digitFont.setStretch(std::max(1, 100 * room / needed));
    m_layoutPending = false;
}

void CEDeviceMultimeterDigitsLCD::paintEvent(QPaintEvent*) {
    if (m_layoutPending || m_client.size() != size()) ComputeLayout();
    QPainter p(this);
    p.fillRect(rect(), kBackground);
    if (!m_power) return;
    p.setPen(kTextColor);
    p.setFont(m_digitFont);
    p.drawText(m_client.translated(-30, 0), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
               QString::fromStdString(FormatReading()));
    const int group = Group();
    if (group == meter::kContinuity) {
        const int x = int(0.2 * width()) / 2, y = int(0.12 * height()) / 2;
        p.setBrush(kTextColor);
        p.drawPolygon(QPolygon({QPoint(x - 6, y - 6), QPoint(x + 6, y), QPoint(x - 6, y + 6)}));
        p.setPen(QPen(kTextColor, 2));
        p.drawLine(x + 5, y - 5, x + 5, y + 5);
        p.drawLine(2, y, int(0.2 * width()) - 2, y);
        p.setPen(kTextColor);
    }
    p.setFont(m_labelFont);
    // The group indexes nine rectangles, hence the range check; group 8 has a null one and shows
    // no unit.
    if (group >= 0 && group < 9 && !m_unitRects[group].isNull())
        p.drawText(m_unitRects[group], Qt::AlignCenter | Qt::TextSingleLine, m_unit);
    const int mode = Mode();
    if (mode >= 0 && mode < 4) p.drawText(m_labelRects[mode], Qt::AlignCenter | Qt::TextSingleLine, m_label);
}
