#pragma once
// The lathe operator panel of the Tarvik board: a caption-less window drawn from the pictures of
// "Res_vt3" (function keys in English from "res_vt3_EN"): three rows of function keys, four
// direction keys round rapid, four step keys, cycle start and feed hold, power on and off, the
// emergency stop, the program-protect key switch, the feed and spindle knobs, the hand wheel and
// the X and Z reference lamps. Its keys work on the shared mode and switch state, the lathe unit
// and the machining run; the power and emergency-stop keys press the board's keys.
#include "controllers/fanuc0i/panels/FanucBasePanel.h"
#include "controllers/fanuc0i/panels/LathePanelMachine.h"

#include <QPixmap>

#include <map>
#include <string>
#include <vector>

class CLibElem;
class QLabel;

class CFanuc0iTCCtrlVT3 : public CFanucBasePanel, public CLathePanelMachine {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 30542;
    enum Id : int {
        kSpindleKnob = 101, kRefLampZ = 102, kRefLampX = 103, kEmergencyStop = 104, kSpindleCcw = 105, kWheel = 106,
        kFeedKnob = 107, kSpindleCw = 108, kHydraulic = 110, kCAxis = 111, kAuxCw = 112, kAuxCcw = 113, kAuxStop = 114,
        kXMinus = 115, kZMinus = 116, kZPlus = 117, kXPlus = 118, kRapid = 119, kEditKey = 120, kMdiKey = 121,
        kAutoKey = 122, kJogKey = 123, kWheelX = 124, kRefKey = 125, kQuill = 126, kSpindleStop = 127, kSpindleJog = 128,
        kLube = 129, kWorkLight = 130, kStep1 = 131, kStep10 = 132, kStep100 = 133, kStep1000 = 134, kWheelZ = 135,
        kDoor = 136, kChuck = 137, kCoolant = 138, kTool = 139, kSingleBlock = 140, kBlockSkip = 141, kMachineLock = 142,
        kOptionalStop = 143, kDryRun = 144, kRestart = 145, kKeySwitch = 146, kCycleStart = 147, kFeedHold = 148,
        kPowerOn = 149, kPowerOff = 150, kClose = 33270
    };

    // Resets the shared machine state a newly built panel starts from: emergency stop pressed,
    // machine ready, overrides and switches at rest.
    explicit CFanuc0iTCCtrlVT3(QWidget* parent = nullptr);

    // The window, keys and pictures; the mode becomes REF.
    void Build();
    // The board whose keys the power and emergency-stop keys press; none leaves them out.
    void SetOwnerDevice(CLibElem* board) { m_owner = board; }

    // With its bottom right corner at the bottom right of the window it stands in (the main
    // window's document area), shown; nothing in the program places it so.
    void DockBottomRight();
    void DockBottomRightAndRedraw();
    // A key or the key switch as its click gives it.
    void OnKey(int id);
    // A click on the panel's body: a knob under it turns; true when one took it.
    bool KnobClick(const QPoint& point);
    // The signals the board reads: 0 stop released, 1 machine lock, 5 program protect, 25-28 by
    // the mode; 0 for any other.
    int QuerySignal(int code) const;
    // The language of the function keys again, each with its lamp as it stands.
    void LoadKeyPictures();

    void SetRefLampX(int on) override;
    void SetRefLampZ(int on) override;
    void ShowSpindleState(int state) override;
    // A held direction key's repeat jogs through the base; the tool key's refreshes the pages.
    kt::LRESULT OnJogButtonMessage(kt::WPARAM id, kt::LPARAM lParam) override;

    // What a key shows: its up picture's file name (empty for none); for tests and the lab.
    std::string KeyPicture(int id) const;
    bool KeyLit(int id) const;
    int FeedKnobPicture() const { return m_feedPicture; }
    int SpindleKnobPicture() const { return m_spindlePicture; }
    int RefLampShown(int axis) const { return axis == 0 ? m_refShown[0] : m_refShown[1]; }
    // The mode's text of this panel ("FANUC 0iT: ZRN", ...); empty for an unnamed mode.
    static std::string Vt3ModeName(int mode);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct KeyPictures {
        std::string folder, up, down;
    };
    void AddKey(int id, const char* stem, int x, int y, bool direction);
    void SetPictures(int id, const std::string& folder, const std::string& up, const std::string& down);
    QPixmap Picture(const std::string& folder, const std::string& name) const;
    // A function key lit or unlit in the current language, with its exceptions.
    void ShowKey(int id, bool lit);
    void ShowToolKey(bool ready);
    void ShowDirectionKeys(bool lit);
    void ShowModeLamps();
    void ShowModeText(int mode);
    int StopRun();
    bool Ready() const;  // powered, stop released
    bool ManualMode() const;
    void ModeKey(int id);
    void StepKey(int id);
    void CycleStartKey();
    void FeedHold();
    void EmergencyStopKey();
    void PowerKey(bool on);
    void SpindleKey(int id);
    void AuxKey(int id);
    void LampKey(int id);
    void SwitchKey(int id);
    void DoorKey();
    void ToolKey();
    void RedrawLab();

    CLibElem* m_owner = nullptr;
    std::string m_app;
    std::map<int, std::string> m_stems;
    std::map<int, KeyPictures> m_shown;
    std::map<int, bool> m_lit;
    std::vector<QPixmap> m_feedPictures, m_spindlePictures;
    QPixmap m_refPictures[4];  // X unlit, X lit, Z unlit, Z lit
    QLabel* m_feedKnob = nullptr;
    QLabel* m_spindleKnob = nullptr;
    QLabel* m_refLamp[2] = {nullptr, nullptr};
    int m_refShown[2] = {0, 0};
    int m_feedPicture = 11, m_spindlePicture = 1;
    int m_language = 0;
    // Lamp flags.
    int m_cycle = 0, m_hydraulic = 0, m_chuck = 0, m_quill = 0, m_lube = 0, m_workLight = 0, m_cAxis = 0;
    int m_auxCw = 0, m_auxCcw = 0, m_auxStop = 0, m_wheelX = 0, m_wheelZ = 0, m_rapidLamp = 0, m_restart = 0;
    int m_spindleKeys = 0;
    int m_spindleShown[3] = {0, 0, 0};  // reverse, forward, stop
};
