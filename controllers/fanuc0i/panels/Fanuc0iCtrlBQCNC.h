#pragma once
// The FANUC 0i Mate operator panel of the lab's Solvane (WEX milling, HDN turning) and Rovak
// boards: mode, feed and multiplier switches, an axis selector, the hand wheel, jog and program
// keys, cycle start and feed hold, power, the emergency stop and two key switches. Most keys act
// through the lab: a press goes to the owning board, the board drives its terminal, and the key
// acts only when that terminal's value reaches the controller's panel input, so a key the
// student did not wire does nothing. Skin 0 draws the program's pictures, skin 1 those of the
// folder "res_solvane_0iMD_rovak".
#include "controllers/fanuc0i/panels/FanucBasePanel.h"

#include <QPixmap>

#include <map>
#include <string>
#include <vector>

class CLibElem;
class QLabel;

class CFanuc0iCtrlBQCNC : public CFanucBasePanel {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 16385;
    // Resource pictures of skin 0 (and the switch sets of skin 1).
    enum Picture : int {
        kGreenOff = 16386, kGreenOffDown = 16387, kGreenOn = 16388, kGreenOnDown = 16389,
        kRedOff = 16390, kRedOffDown = 16391, kRedOn = 16392, kRedOnDown = 16393,
        kWhiteOff = 16394, kWhiteOffDown = 16395, kWhiteOn = 16396, kWhiteOnDown = 16397,
        kKeyLocked = 16340, kKeyUnlocked = 16341, kKnob = 16342, kStopPressed = 16375, kStopReleased = 16376,
        kFeedPictures = 16355, kMultiplierPictures = 16371, kModePictures = 16399, kAxisPictures = 16405,
        kFeedPictures1 = 16430, kMultiplierPictures1 = 16426, kModePictures1 = 16420,
    };

    explicit CFanuc0iCtrlBQCNC(QWidget* parent = nullptr);
    ~CFanuc0iCtrlBQCNC() override;

    // Before Build: 1 takes the folder's pictures and places.
    void SetSkin(int skin) { m_skin = skin; }
    int Skin() const { return m_skin; }
    // The window, its keys and switches; the mode becomes JOG, the feed override 1.0.
    void Build();
    void SetOwnerDevice(CLibElem* board) { m_owner = board; }
    CLibElem* OwnerDevice() const { return m_owner; }
    // The milling boards show the Y keys, the turning board hides them.
    void ShowAxisKeys(int show);
    int AxisKeysShown() const { return m_axisKeys; }

    // The switch positions and key states the board reads for its terminals.
    int GetKeyState(int index) const;
    int ModeIndex() const { return m_modeIndex; }
    int AxisIndex() const { return m_axisIndex; }
    int FeedIndex() const { return m_feedIndex; }
    int MultiplierIndex() const { return m_multiplierIndex; }
    double JogFeedFactor() const { return m_jogFactor; }
    int LockKeyState() const { return m_lockKey; }
    // Power on, power off, cycle start and feed hold dark.
    void ResetBigLamps();
    // Big lamp 0 feed hold, 1 cycle start, 2 power on, 3 power off: a resource number or a
    // picture of the program folder without its extension.
    void ShowLampPicture(int index, const std::string& up, const std::string& down);

    void SetRefLampZ(int on) override { ShowRefLamp(2, on); }
    void SetRefLampY(int on) override { ShowRefLamp(1, on); }
    void SetRefLampX(int on) override { ShowRefLamp(0, on); }
    void SetCycleLamp(int on) override;

    // ---- the keys --------------------------------------------------------------------------------
    void OnKey(int id);
    void OnJogPress(int id);
    void OnJogRelease(int id);
    // A click on the panel: the switch under the point turns to it; true when one took it.
    bool SwitchClick(const QPoint& point);
    kt::LRESULT OnJogButtonMessage(kt::WPARAM id, kt::LPARAM lParam) override;
    // The picture a key shows now (its up state): a resource number, or -1 for a folder picture.
    int ShownPicture(int id) const;
    std::string ShownFile(int id) const;
    // The control of an id (keys, switches, labels), or null.
    QWidget* Control(int id) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddKey(int id, bool jog);
    void ShowKey(int id, int up, int down);
    void ShowKeyFile(int id, const std::string& up, const std::string& down);
    void ShowToggle(int id, int on);
    void ShowSwitch(int id, const std::vector<QPixmap>& pictures, int index);
    QPixmap FolderPicture(const std::string& name) const;
    void ShowRefLamp(int axis, int on);
    // The key's press handed to the board and its terminal through the lab: true when the signal
    // arrives (the input reads 1).
    bool Handshake(int signal, int value = 1);
    void Redraw();
    void OnEmergencyStopKey();
    void OnPowerOnKey();
    void OnPowerOffKey();
    void OnLockKey();
    void OnProtectKey();
    void OnRapidKey();
    void OnFeedSwitch(double angle);
    void OnMultiplier(double angle);
    void OnModeSwitch(double angle);
    void OnAxisSwitch(double angle);

    CLibElem* m_owner = nullptr;
    int m_skin = 0;
    int m_axisKeys = 1;
    int m_lockKey = 1;
    int m_axisIndex = 0, m_modeIndex = 4, m_multiplierIndex = 3, m_feedIndex = 10;
    double m_jogFactor = 1.0;
    int m_refLamps[3] = {-1, -1, -1};
    int m_jogKey = 0;        // the jog key that took the press
    bool m_jogArrived = false;  // its signal arrived: its repeat may move
    std::vector<QPixmap> m_modePictures, m_multiplierPictures, m_feedPictures, m_axisPictures;
    std::map<int, QWidget*> m_controls;
    std::map<int, int> m_shown;
    std::map<int, std::string> m_shownFiles;
};
