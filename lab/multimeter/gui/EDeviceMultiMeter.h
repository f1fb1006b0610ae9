#pragma once
// The multimeter panel: a hand-held meter with a 30-position range switch, four input sockets with
// a red and a black lead, the power, AC/DC and latching buttons, a close button, the display, and
// the two probe tips in holders at the top corners. Taking a probe out asks the lab view to let
// the student put it on a terminal; the lab model reads the switch and power and sets the reading.
#include "lab/model/LabMultiMeter.h"
#include "lab/multimeter/gui/EDevicePopUpDlg.h"

#include <QPixmap>

#include <array>
#include <functional>
#include <string>

class CCustomButtonST;
class CEDeviceMultimeterDigitsLCD;
class QLabel;

class CEDeviceMultiMeter : public CEDevicePopUpDlg, public CLabMultiMeter {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 30054;
    static constexpr int kPowerButton = 1921;
    static constexpr int kSwitchPicture = 1922;
    static constexpr int kLatchButton = 1923;
    static constexpr int kAcDcButton = 1925;
    static constexpr int kCloseButton = 2;
    static constexpr QRgb kKeyColour = 0xff00ff;
    static constexpr int kSocketRadius = 20;
    static constexpr int kRedSocket = 3;

    struct Socket {
        int x, y;
        int occupied;
        int lead;  // -1 none, 0 red, 1 black
        std::string name;  // UTF-8
    };

    explicit CEDeviceMultiMeter(QWidget* parent = nullptr);
    ~CEDeviceMultiMeter() override;

    // The program's one meter, made on first use; null until then.
    static CEDeviceMultiMeter* Instance();
    // Shown with its top-left corner at the screen point; with an owner it is a tool window of
    // the owner's window, kept above it while open.
    static CEDeviceMultiMeter* OpenAt(int x, int y, QWidget* owner = nullptr);
    // The lab goes: the meter and its pointer go.
    static void DeleteInstance();
    // Where a probe taken from its holder goes: the lab view's probe mode (1 red, 2 black).
    static void SetProbeModeHandler(std::function<void(int probe)> handler);
    // Who reads the probes again when the switch or the AC/DC button chose another range.
    static void SetRangeHandler(std::function<void()> handler);

    // Registers the display font when the program ships it, then shows the panel at the point.
    void ShowAt(int x, int y);

    // CLabMultiMeter
    int GetFunction() const override { return m_position; }
    bool IsPowerOn() const override { return m_power != 0; }
    // Voltage and current ranges read the part the AC/DC button chose; the others read as they do.
    Part MeasuredPart() const override;
    void SetReading(double value) override;
    void SetProbeInHolder() override {
        SetProbeInHolder(1, 1);
        SetProbeInHolder(2, 1);
    }
    // Probe 1 red or 2 black; another number changes nothing.
    void SetProbeInHolder(int probe, int inHolder) override;

    // Commands of the buttons.
    void OnPowerButton();
    void OnAcDcButton();
    void OnLatchButton();
    void OnCloseButton();
    // A press on the knob at a client point: true when it turned the switch (or lay on a border).
    bool TurnSwitchAt(QPoint client);

    int GetGroup() const { return m_state[0]; }
    int GetMode() const { return m_state[1]; }
    int IsAc() const { return m_state[2]; }
    int IsLatched() const { return m_latch; }
    bool IsProbeOut(int probe) const { return probe == 1 ? m_redOut : probe == 2 && m_blackOut; }
    const std::array<Socket, 4>& Sockets() const { return m_sockets; }
    QPoint SwitchCentre() const;
    QRect ProbeRect(int probe) const { return probe == 1 ? m_redProbeRect : m_blackProbeRect; }
    QRect LeadRect(int lead) const { return lead == 0 ? m_redLeadRect : m_blackLeadRect; }
    CEDeviceMultimeterDigitsLCD* Display() const { return m_display; }
    CCustomButtonST* Button(int id) const;

protected:
    void DrawPanel(QPainter& p) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void PickLead(int lead, QPoint at);
    int SocketUnderTip() const;
    int FindSocketOf(int lead) const;
    void ShowSwitchPicture();
    void UpdateCursor(QPoint at);
    void RedrawLeadArea() { repaint(m_leadArea); }
    std::string Folder() const;

    CCustomButtonST* m_acDc = nullptr;
    CCustomButtonST* m_latchButton = nullptr;
    CEDeviceMultimeterDigitsLCD* m_display = nullptr;
    QLabel* m_switch = nullptr;
    CCustomButtonST* m_powerButton = nullptr;
    CCustomButtonST* m_close = nullptr;
    int m_hoveredSocket = -1;
    std::array<Socket, 4> m_sockets;
    int m_power = 0;
    int m_latch = 0;
    QRect m_leadArea;
    std::array<QPixmap, 30> m_switchPictures;
    QPixmap m_redLead, m_blackLead, m_redLeadIn, m_blackLeadIn, m_redProbe, m_blackProbe;
    QRect m_redLeadRect, m_blackLeadRect, m_redProbeRect, m_blackProbeRect;
    QRegion m_switchRegion;
    QPoint m_redFree, m_blackFree;
    int m_leadDragging = 0;
    int m_redPicked = 0;
    int m_blackPicked = 0;
    int m_redOut = 0;
    int m_blackOut = 0;
    QPoint m_grab;
    int m_fontId = -1;
    int m_position = 0;
    // Function group, display mode and AC flag, in the order the display reads them.
    int m_state[3] = {2, 0, 0};
};
