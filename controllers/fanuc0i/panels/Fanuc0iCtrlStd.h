#pragma once
// The standard machine operator panel of the FANUC 0i lathe: 5 x 11 keys with a lamp over each,
// the feed- and spindle-override knobs, the emergency stop and the program-protect key switch. It
// keeps no machine state beside its lamps and pictures: every key acts on the shared operating
// mode, the controller state, the machining document and run and the lathe's CRT unit. While the
// controller is off or the emergency stop is pressed its keys are silent (NC STOP, the emergency
// stop and the protect key excepted); it opens with the emergency stop pressed.
#include "controllers/fanuc0i/panels/FanucBasePanel.h"
#include "controllers/fanuc0i/panels/LathePanelMachine.h"

#include <QImage>

#include <array>
#include <functional>

class CLed;
class CEkcncJogButton;
class QLabel;
class CPanelToolTips;
class CHandUnitPanel;

class CFanuc0iCtrlStd : public CFanucBasePanel, public CLathePanelMachine {
    Q_OBJECT
public:
    static constexpr int kTemplate = 10250;
    static constexpr int kRows = 5, kColumns = 11;
    static constexpr int KeyId(int row, int column) { return 10251 + 10 * column + 2 * row; }
    enum Control : int { kFeedKnob = 10361, kEmergencyStop = 10362, kSpindleKnob = 10363, kProtectLabel = 10364, kProtectKey = 10365 };
    static constexpr unsigned kMsgKeyRepeat = 1037;
    // Keys by their control id.
    enum Key : int {
        kAuto = 10251, kEditKey = 10261, kMdiKey = 10271, kDncKey = 10281, kRefKey = 10291, kJogKey = 10301, kIncKey = 10311,
        kHndlKey = 10321, kCool = 10331, kTool = 10341, kSingleBlock = 10253, kBlockSkip = 10263, kOptionalStop = 10273,
        kStep1 = 10293, kStep10 = 10303, kStep100 = 10313, kStep1000 = 10323, kAxisX = 10333, kAxisZ = 10353,
        kProgramReset = 10255, kMachineLock = 10265, kDryRun = 10275, kAxis4 = 10335, kJogPlus = 10337, kRapid = 10347,
        kJogMinus = 10357, kNcStop = 10259, kNcStart = 10269, kProgramStop = 10279, kSpindleCw = 10339,
        kSpindleStop = 10349, kSpindleCcw = 10359,
    };

    // The knob, emergency-stop and key-switch pictures of the panel-bitmap library, in its slot
    // order; null images where it has none.
    struct Pictures {
        std::array<QImage, 21> feed;
        std::array<QImage, 8> spindle;
        std::array<QImage, 2> button;  // released, pressed
        std::array<QImage, 2> key;     // off, on
        QImage legend;
    };
    static void SetPictureSource(std::function<Pictures()> source);

    explicit CFanuc0iCtrlStd(QWidget* parent = nullptr);
    ~CFanuc0iCtrlStd() override;

    // A key, the emergency stop or the protect key as its click gives it.
    void OnCommand(int id);
    // Shows the shared emergency stop and mode its keys act on, on the panel and the powered
    // unit's status line: another controller may have changed them while it was hidden.
    void ShowMachineState();
    // A knob click at a point of the panel: true when it hit a knob.
    bool ClickKnob(QPoint at);

    // ---- lamps: state 0 off, 1 on, 2 blinking --------------------------------------------------
    void SetLamp(int row, int column, int state);
    void BlinkLamp(int row, int column, int periodMs);
    void FlashLamp(int row, int column, int durationMs);
    int LampRecord(int row, int column) const { return m_lampState[size_t(row * kColumns + column)]; }
    CLed* Lamp(int row, int column) const { return m_lampWidgets[size_t(row * kColumns + column)]; }
    CEkcncJogButton* Key(int row, int column) const { return m_keys[size_t(row * kColumns + column)]; }
    CEkcncJogButton* KeyById(int id) const;
    QWidget* Control(int id) const;

    // The mode's text of this panel ("FANUC 0iT:EDIT", ...); empty for an unnamed mode.
    static std::string StdModeName(int mode);
    void ShowStdModeText(int mode);
    int FeedPosition() const { return m_feedPosition; }
    int SpindlePosition() const { return m_spindlePosition; }
    // The four-axis reference flag (X and Z are the machining document's).
    static int FourthAxisReferenced();

    kt::LRESULT OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) override;

    // HANDLE mode's hand unit beside the panel: its wheel jogs the chosen axis (X or Z) by its
    // step. Null before the first HANDLE; hidden in the other modes.
    CHandUnitPanel* HandUnit() const { return m_handUnit; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool Guard() const;
    void ModeKey(int id);
    void StepKey(int id);
    void AxisKey(int id);
    void JogKey(bool plus);
    void ToggleKey(int id);
    void SpindleKey(int id);
    void ToolKey();
    void ProgramReset();
    void FeedHold();
    void CycleStartKey();
    void EmergencyStopKey();
    void ProtectKey();
    void LightStepLamp();
    void LightJogAxisLamp();
    void SetSpindleLamps(int cw, int stop, int ccw);
    void SetAxisLamps(int state);
    void BlinkAxisLamps(int period);
    void ShowNcStopLamp();
    void ShowPicture(int id, const QImage& image);
    void ApplyTips();
    // Opens the hand unit in HANDLE mode, puts it away in the others.
    void FollowHandUnit(int mode);
    void TakeHandUnitSelection(int axis, double step);

    std::array<CEkcncJogButton*, kRows * kColumns> m_keys{};
    std::array<CLed*, kRows * kColumns> m_lampWidgets{};
    std::array<int, kRows * kColumns> m_lampState{};
    QLabel* m_feedKnob = nullptr;
    QLabel* m_emergencyStop = nullptr;
    QLabel* m_spindleKnob = nullptr;
    QLabel* m_protectLabel = nullptr;
    QLabel* m_protectKey = nullptr;
    Pictures m_pictures;
    int m_feedPosition = 17;
    int m_spindlePosition = 5;
    CPanelToolTips* m_tips = nullptr;
    CHandUnitPanel* m_handUnit = nullptr;
};
