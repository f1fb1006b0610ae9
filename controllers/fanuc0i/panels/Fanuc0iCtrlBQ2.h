#pragma once
// The rotary-switch operator panel of the Marvo lathe rig: the 13-position mode switch, the feed-
// and spindle-override switches, the hand wheel, X/Z jog keys, cycle start, feed hold and reset,
// power on and off, the emergency stop, two key switches and lamp keys. It keeps no machine state
// beside its pictures: the mode, overrides and flags are the shared ones. Keys with a board key
// number tell the lab board that owns the panel first. Refused keys say why in the output list and
// a message box (TURNONSYS while the controller is off). On the FANUC panel base, so the lab board
// switches the controller's mode through the base's selectors; the panel paints nothing itself:
// its dark background and its picture statics make its look.
#include "controllers/fanuc0i/panels/FanucBasePanel.h"
#include "controllers/fanuc0i/panels/LathePanelMachine.h"

#include <QImage>

#include <array>
#include <functional>
#include <map>

class CLibElem;
class CLumoHandWheel;
class QLabel;
class QAbstractButton;
class CPanelToolTips;

class CFanuc0iCtrlBQ2 : public CFanucBasePanel, public CLathePanelMachine {
    Q_OBJECT
public:
    static constexpr int kTemplate = 596;
    enum Control : int {
        kModeSwitch = 9000, kSpindleSwitch = 9001, kFeedSwitch = 9002, kSpindleCw = 9003, kSpindleStop = 9004,
        kSpindleCcw = 9005, kCoolant = 9006, kPowerOn = 9007, kEmergencyStop = 9008, kHandWheel = 9009, kPowerOff = 9010,
        kTool = 9011, kSingleBlock = 9018, kStaticArea = 9019, kDryRun = 9022, kReset = 9030, kNcStart = 9031, kNcStop = 9032,
        kJogXPlus = 9040, kJogXMinus = 9041, kJogZPlus = 9044, kJogZMinus = 9045, kRapid = 9050, kProtect = 9051,
        kMachineLock = 9052, kClose = 1677,
        // The legend statics above the keys.
        kFirstLegend = 9060,
    };
    static constexpr unsigned kMsgJogRepeat = 1037;

    // The panel-bitmap library's pictures in its slot order; null images where it has none.
    struct Pictures {
        std::array<QImage, 15> mode;  // 13 positions, then the emergency stop released, pressed
        std::array<QImage, 23> feed;
        std::array<QImage, 8> spindle;
        QImage wheel;
    };
    static void SetPictureSource(std::function<Pictures()> source);

    explicit CFanuc0iCtrlBQ2(QWidget* parent = nullptr);
    ~CFanuc0iCtrlBQ2() override;

    void SetOwnerDevice(CLibElem* device) { m_owner = device; }
    CLibElem* OwnerDevice() const { return m_owner; }

    // A key or lamp key as its click gives it.
    void OnCommand(int id);
    // A click released at a point of the panel: true when it turned a switch.
    bool ClickSwitch(QPoint at);
    QWidget* Control(int id) const;
    // The mode switch's position (0 EDIT ... 12 REF), the feed and spindle positions.
    int ModePosition() const { return m_modePosition; }
    int FeedPosition() const { return m_feedPosition; }
    int SpindlePosition() const { return m_spindlePosition; }
    // Whether the lamp key shows its "on" picture.
    bool IsLit(int id) const;

    static std::string ModeText(int mode);
    void ShowModeText(int mode);
    // The lab board's mode-switch position (IFanucBoardWindow's kEdit ... kRef) through the base's
    // selectors, forced: 1 when the mode was switched.
    int SelectBoardMode(int position);

    kt::LRESULT OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) override;

protected:
    void paintEvent(QPaintEvent*) override {}
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* AddPicture(int id, QRect at);
    QAbstractButton* AddButton(int id, QRect at, int up, int down);
    void SetKeyPicture(int id, int resource);
    void Light(int id, bool on);
    bool Powered(bool refuse);
    bool EmergencyStopped() const;
    void Notify(int key);
    void Refuse(const char* key);
    void SelectModePosition(int position);
    void Jog(int id);
    void CycleStart();
    void FeedHold();
    // 9019: its clicks are swallowed.
    void OnStaticArea() {}
    // NcStop: the run stops at its next point; nothing else.
    void OnNcStop() { FeedHold(); }
    void ResetKey();
    void PowerOnKey();
    void PowerOffKey();
    void EmergencyStopKey();
    void ToggleKey(int id);
    void SpindleKey(int id);
    void ToolKey();
    void ShowPicture(int id, const QImage& image);
    void ApplyTips();

    CLibElem* m_owner = nullptr;
    Pictures m_pictures;
    std::map<int, QWidget*> m_controls;
    std::map<int, int> m_shown;  // lamp key -> resource shown
    CLumoHandWheel* m_wheel = nullptr;
    CPanelToolTips* m_tips = nullptr;
    int m_modePosition = 12;
    int m_feedPosition = 18;
    int m_spindlePosition = 5;
};
