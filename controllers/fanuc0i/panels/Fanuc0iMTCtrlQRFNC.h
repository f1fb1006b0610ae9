#pragma once
// The QRF machine operator panel of the FANUC 0i Mate: a caption-less window drawn from the
// pictures of "res_fanuc0i_qrfnc": mode, program-switch, step, jog, rapid and spindle keys under
// forty lamps, cycle start and feed hold, power, the emergency stop, the program-protect key, the
// feed and spindle knobs and the hand wheel. Three-axis keys on a mill, two on a lathe. Its keys
// work on the shared mode and switch state through the panel base; the main window's FANUC 0i
// Mate-MC opens it docked below the milling unit.
#include "controllers/fanuc0i/panels/FanucBasePanel.h"

#include <QPixmap>

#include <array>
#include <vector>

class CLibElem;
class QLabel;

class CFanuc0iMTCtrlQRFNC : public CFanucBasePanel {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 471;
    // Keys by control id.
    enum Key : int {
        kAuto = 101, kEditKey = 102, kMdiKey = 103, kSbk = 104, kSkip = 105, kOstop = 106, kRestart = 107, kMlk = 108,
        kDry = 109, kF1 = 110, kF2 = 111, kF3 = 112, kRemote = 121, kRefKey = 122, kJogKey = 123, kHand = 124,
        kBlank = 125, kSpindleCw = 127, kSpindleStop = 128, kSpindleCcw = 129, kStep1 = 131, kStep10 = 132,
        kStep100 = 133, kPlusZ = 134, kPlusY = 135, kPlusX = 136, kRapid = 137, kMinusZ = 138, kMinusY = 139,
        kMinusX = 140, kPowerOn = 233, kPowerOff = 234, kCycleStart = 235, kFeedHold = 236, kEmergencyStop = 243,
        kProtect = 244, kFeedKnob = 245, kSpindleKnob = 246, kHandWheel = 247, kClose = 1736
    };

    explicit CFanuc0iMTCtrlQRFNC(QWidget* parent = nullptr);
    ~CFanuc0iMTCtrlQRFNC() override;

    // 1 three axes (mill), 0 two (lathe); before Build.
    void SetThreeAxisLayout(int on) { m_threeAxis = on; }
    // The window, keys, lamps and pictures; the mode becomes REF.
    void Build();
    // The panel of the main window's milling unit, made once, docked below it and following it.
    static CFanuc0iMTCtrlQRFNC* OpenForMillUnit(QWidget* parent);
    static CFanuc0iMTCtrlQRFNC* MillUnitPanel();
    // The lab's QRF board the panel belongs to: its keys press the board's keys and write the lab
    // signals the controller reads; without one (the controller list's unit) both are left out.
    void SetOwnerDevice(CLibElem* board) {
        m_owner = board;
        ShowEmergencyStopInput();
    }
    CLibElem* OwnerDevice() const { return m_owner; }

    // The board's emergency-stop key and its key-lock terminal read into the lab signals and the
    // stop; nothing calls it yet.
    void SyncEmergencyStopFromLab();

    void ShowPowerState(int on);
    void SetCycleLamp(int running) override;
    void SetJogLamp(int axis, int plus, int on);
    void SetAxisLamp(int axis, int on) { SetJogLamp(axis, 1, on); }
    // Lamp (row, column): 1 lit.
    int Lamp(int row, int column) const { return m_lampOn[size_t(row)][size_t(column)]; }
    int FeedKnobPicture() const { return m_feedPicture; }
    int SpindleKnobPicture() const { return m_spindlePicture; }

    // ---- the keys ------------------------------------------------------------------------------
    void OnKey(int id);
    void OnJogPress(int id);
    void OnJogRelease(int id);
    // A click on the panel's body: a knob turns to the detent under it; true when one took it.
    bool KnobClick(const QPoint& point);
    // A held jog key's repeat; in INC a press moves one step and the repeat nothing.
    kt::LRESULT OnJogButtonMessage(kt::WPARAM id, kt::LPARAM lParam) override;
    // The key under a point of the panel, 0 for none.
    int KeyAt(const QPoint& point) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddKey(int id, const char* picture, int x, int y, bool jog);
    void SetKeyPictures(int id, const char* up, const char* down);
    QPixmap Picture(const char* name) const;
    void SetLamp(int row, int column, int on);
    // Row and column of a key of the grid, false for keys outside it.
    bool GridPlace(int id, int& row, int& column) const;
    void OnModeKey(int id);
    void ShowModeLamps(int mode);
    void ShowStepLamps();
    void OnSwitchKey(int id);
    void OnSpindleKey(int id);
    void OnCycleStartKey();
    void OnEmergencyStopKey();
    // The milling unit's emergency-stop input (lab signal 0, on while released) follows the stop,
    // as a wired operator board's does: the MD board's and the controller list's panel.
    void ShowEmergencyStopInput();
    void ReferenceChain(int step);
    // Board key and lab signal, then the lab evaluated again; nothing without a board.
    void PressBoardKey(int key);
    void SetLabSignal(int code, int value);
    void RedrawLab();

    CLibElem* m_owner = nullptr;
    int m_jogKey = 0;  // the jog key that took the press

    int m_threeAxis = 1;
    std::string m_folder;
    QPixmap m_ledOff, m_ledOn;
    std::vector<QPixmap> m_feedPictures, m_spindlePictures;
    QLabel* m_feedKnob = nullptr;
    QLabel* m_spindleKnob = nullptr;
    std::array<std::array<QLabel*, 10>, 4> m_lamps{};
    std::array<std::array<int, 10>, 4> m_lampOn{};
    std::map<int, std::pair<int, int>> m_grid;  // key id -> (row, column)
    int m_feedPicture = 18, m_spindlePicture = 6;
    QPointer<QWidget> m_crt;
};
