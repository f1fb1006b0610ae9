#pragma once
// The multimeter's liquid-crystal display: four seven-segment digits or the over-range mark, the
// range's unit, a mode label (AC, DC, BAT, FREQ), the diode symbol in the continuity position, and
// a looping beep with a flickering value while the continuity test finds a closed path.
#include "platform/gui/MessageWindow.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

#include <memory>
#include <string>

class CLabSound;

class CEDeviceMultimeterDigitsLCD : public kt::MessageWindow<QWidget> {
    Q_OBJECT
public:
    static constexpr int kControlId = 1924;
    static constexpr unsigned kBeepResource = 358;
    static constexpr int kBeepTimer = 1;
    static constexpr int kBeepTimerMs = 1000;

    explicit CEDeviceMultimeterDigitsLCD(QWidget* parent = nullptr);
    ~CEDeviceMultimeterDigitsLCD() override;

    // The meter's function group, display mode and AC flag, three ints in that order.
    void AttachMeterState(const int* state) { m_state = state; }
    void SetFunction(int group, int mode, int ac, int position);
    void SetAcDcLabel(int group, int mode, int ac);
    // Off: only the background shows, and a running beep stops.
    void SetPower(int on);
    void SetValue(double value);
    std::string FormatReading() const;

    double Value() const { return m_value; }
    int Position() const { return m_position; }
    bool IsBeeping() const { return m_beepTimer != 0; }
    const QString& UnitText() const { return m_unit; }
    const QString& LabelText() const { return m_label; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void OnTimer(int id) override;

private:
    void ComputeLayout();
    void StopBeep();
    void RedrawNow() { repaint(); }
    int Group() const { return m_state ? m_state[0] : 0; }
    int Mode() const { return m_state ? m_state[1] : 0; }

    QFont m_digitFont;
    QFont m_labelFont;
    QString m_unit;
    QString m_label;
    int m_power = 0;
    bool m_layoutPending = true;
    int m_position = 0;
    double m_value = 0;
    // The last value was beyond the meter's limit: the over-range mark shows.
    bool m_overRange = false;
    QRect m_unitRects[9];
    QRect m_labelRects[4];
    QRect m_client;
    int m_beepTimer = 0;
    double m_jitter[5] = {};
    std::unique_ptr<CLabSound> m_beep;
    const int* m_state = nullptr;
};
