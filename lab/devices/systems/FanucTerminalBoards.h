#pragma once
// The terminal boards behind the FANUC 0i Mate operator panels of the Solvane milling (WEX) and
// turning (HDN) cabinets, the Marvo lathe panel and the plain lathe board. A key or switch of the
// panel window closes contact n, which joins the key's output terminal to 24 V; contact n carries
// lab signal n. The Solvane boards also hand the emergency stop, key lock, axis selector and mode
// switch to the controller in every pass from the first (their window is made then, hidden), so
// a cabinet whose panel wiring is missing stays in emergency stop or without its mode.
#include "lab/core/LibElem.h"
#include "lab/devices/systems/FanucOperatorPanels.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CEDeviceFanucTerminalBoard;

// The operator-panel window of a board with keys, as the board drives it; the program installs a
// maker, headless labs keep the board without a window.
class IFanucBoardWindow : public IFanucPanelWindow {
public:
    // Mode-switch positions.
    enum Mode { kEdit, kMem, kMdi, kHnd, kJog, kRef };
    virtual int GetModePosition() const = 0;
    // Axis selector: 0 X, 1 Y, 2 Z.
    virtual int GetAxisPosition() const = 0;
    // Presses (1) or releases (0) the emergency stop of the FANUC panels.
    virtual void SetEmergencyStop(int pressed) = 0;
    // Clears the panels' emergency-stop flag without touching the key.
    virtual void ClearEmergencyStopFlag() = 0;
    // The panels' selected jog and hand-wheel axis.
    virtual void SetSelectedAxis(int axis) = 0;
    // Switches the controller's operating mode to the position's.
    virtual void SelectMode(int mode) = 0;
    // The big lamps come from the skin folder rather than the built-in pictures.
    virtual int UsesFolderBitmaps() const = 0;
    // Big lamp `index` (0 red, 1 and 2 green, 3 red) shows these up and down pictures.
    virtual void ShowLampPicture(int index, const std::string& up, const std::string& down) = 0;
    virtual void ShowAxisKeys(int show) = 0;
};

class CEDeviceFanucTerminalBoard : public CLibElem {
public:
    enum Kind { kWex, kHdn, kMarvo, kStd };
    using WindowMaker = std::function<std::unique_ptr<IFanucBoardWindow>(CEDeviceFanucTerminalBoard& board)>;
    static void SetWindowMaker(WindowMaker maker);

    ~CEDeviceFanucTerminalBoard() override;

    Kind GetKind() const { return m_kind; }
    bool ShowPanel() override;
    bool ShowKeypadAt(int x, int y) override;
    IFanucBoardWindow* GetWindow() const { return m_window.get(); }

    void GetKeySockets(int key, std::vector<CEDeviceLinkSocket*>& sockets) override;
    void PressKey(int key, int value) override;
    int GetKeyState(int index) override;
    int CheckPanelSupply() override;
    void ReleaseKey(int key) override;
    int GetKeyLink(int key, tag_KeyLinkInfo& info) override;
    void UpdatePowerState() override;
    CEDeviceLinkSocket* GetPartnerSocket(CEDeviceLinkSocket* socket) override;
    void GetContactPair(int index, CEDeviceLinkSocket*& first, CEDeviceLinkSocket*& second) override;
    int AreSocketsJoined(CEDeviceLinkSocket* a, CEDeviceLinkSocket* b) override;
    int GetContactGroup(CEDeviceLinkSocket* socket, int& index) override;
    int IsControlTerminal(int index) override;
    void ResetState() override;
    int RunPassHook(int check, int& modified) override;

    // Emergency stop, key lock, axis selector and mode switch to the controller; nothing without
    // the window or on the boards without these switches.
    void SyncTerminals();
    // The four big lamps dark.
    void ResetPanelLamps();

protected:
    explicit CEDeviceFanucTerminalBoard(Kind kind);

private:
    bool IsSolvane() const { return m_kind == kWex || m_kind == kHdn; }
    // The window from the installed maker, made once and not shown; null without a maker.
    IFanucBoardWindow* MakeWindow();
    CEDeviceLinkSocket* Term(const char* name) const { return FindSocketByNameNoCase(name); }
    bool ContactNames(int index, std::string& a, std::string& b) const;
    void Rejoin(int contact, int state);
    // The key's signal through the controller coupling; false when it does not reach the controller.
    bool Sync(int key);
    void SwitchSignal(int code, int on);

    Kind m_kind;
    std::unique_ptr<IFanucBoardWindow> m_window;
};

class CEDeviceOperatorCtrlFaunc0iMateMCSolvane_WEX : public CEDeviceFanucTerminalBoard {
public:
    CEDeviceOperatorCtrlFaunc0iMateMCSolvane_WEX() : CEDeviceFanucTerminalBoard(kWex) {}
    const char* GetRuntimeClass() const override { return "CEDeviceOperatorCtrlFaunc0iMateMCSolvane_WEX"; }
};

class CEDeviceOperatorCtrlFaunc0iMateTCSolvane_HDN : public CEDeviceFanucTerminalBoard {
public:
    CEDeviceOperatorCtrlFaunc0iMateTCSolvane_HDN() : CEDeviceFanucTerminalBoard(kHdn) {}
    const char* GetRuntimeClass() const override { return "CEDeviceOperatorCtrlFaunc0iMateTCSolvane_HDN"; }
};

class CEDeviceOperatorCtrlFaunc0iMateTurnMarvo : public CEDeviceFanucTerminalBoard {
public:
    CEDeviceOperatorCtrlFaunc0iMateTurnMarvo() : CEDeviceFanucTerminalBoard(kMarvo) {}
    const char* GetRuntimeClass() const override { return "CEDeviceOperatorCtrlFaunc0iMateTurnMarvo"; }
};

class CEDeviceOperatorCtrlFaunc0iMateTurnStd : public CEDeviceFanucTerminalBoard {
public:
    CEDeviceOperatorCtrlFaunc0iMateTurnStd() : CEDeviceFanucTerminalBoard(kStd) {}
    const char* GetRuntimeClass() const override { return "CEDeviceOperatorCtrlFaunc0iMateTurnStd"; }
};

// Registers the four boards; true when every one was taken.
bool RegisterFanucTerminalBoards();
