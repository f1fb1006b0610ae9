#pragma once
// The machine operator panels of FANUC 0i Mate machines. Each key of the panel window sets one or
// two contacts between the panel's terminals and re-joins them at once, so that 24 V reaches or
// leaves the terminal the student wired towards the controller. The key index is the lab signal
// code throughout. The panels model no lamps: the window draws those from the controller.
#include "lab/core/LibElem.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CEDeviceFanucOperatorPanel;

// The panel's window as the device drives it; the program installs a maker, headless labs have
// none and keep the panel without a window.
class IFanucPanelWindow {
public:
    virtual ~IFanucPanelWindow() = default;
    // Top-left corner at the screen point, shown at its own size.
    virtual void ShowAt(int x, int y) = 0;
    // The controller's emergency-stop flag (the VT3 panel's rest state follows it).
    virtual int IsEmergencyStopSet() const { return 0; }
    // The VT3 panel's signals its board reads into its contacts: 0 the stop released, 1 machine
    // lock, 5 program protect.
    virtual int QuerySignal(int code) const { return code == 0 && !IsEmergencyStopSet() ? 1 : 0; }
};

class CEDeviceFanucOperatorPanel : public CLibElem {
public:
    enum Kind { kRovak, kQrfMilling, kQrfTurning, kVt3 };
    using WindowMaker = std::function<std::unique_ptr<IFanucPanelWindow>(CEDeviceFanucOperatorPanel& panel)>;
    static void SetWindowMaker(WindowMaker maker);

    ~CEDeviceFanucOperatorPanel() override;

    Kind GetKind() const { return m_kind; }
    bool ShowPanel() override;
    bool ShowKeypadAt(int x, int y) override;
    IFanucPanelWindow* GetWindow() const { return m_window.get(); }

    void GetKeySockets(int key, std::vector<CEDeviceLinkSocket*>& sockets) override;
    void PressKey(int key, int value) override;
    int GetKeyState(int index) override;
    int CheckPanelSupply() override;
    void ReleaseKey(int key) override;
    int GetKeyLink(int key, tag_KeyLinkInfo& info) override;
    int PropagateConnectorOut(CEDeviceLinkSocket* socket) override;
    int PropagateConnectorIn(CEDeviceLinkSocket* socket) override;
    void Simulate() override;
    void UpdatePowerState() override;
    void SetOverloaded(int flag) override;
    CEDeviceLinkSocket* GetPartnerSocket(CEDeviceLinkSocket* socket) override;
    void GetContactPair(int index, CEDeviceLinkSocket*& first, CEDeviceLinkSocket*& second) override;
    int AreSocketsJoined(CEDeviceLinkSocket* a, CEDeviceLinkSocket* b) override;
    int GetContactGroup(CEDeviceLinkSocket* socket, int& index) override;
    int IsControlTerminal(int index) override;
    void ResetState() override;

    // The TD panel: "XT1.11", "XT1.21" or empty, as the last power decision found the supply.
    const std::string& GetSupplyTerminalName() const { return m_supplyName; }

protected:
    explicit CEDeviceFanucOperatorPanel(Kind kind);

private:
    bool IsQrf() const { return m_kind == kQrfMilling || m_kind == kQrfTurning; }
    CEDeviceLinkSocket* Term(const char* name) const { return FindSocketByNameNoCase(name); }
    // The contact's two terminal names; false when the panel has no such contact.
    bool ContactNames(int index, std::string& a, std::string& b) const;
    void Rejoin(int contact);
    int ResetConnector(CEDeviceLinkSocket* socket);
    bool QrfPairSupplied(const char* plus, const char* minus, bool& present) const;

    Kind m_kind;
    std::unique_ptr<IFanucPanelWindow> m_window;
    CEDeviceLinkSocket* m_cb1 = nullptr;
    CEDeviceLinkSocket* m_cb104 = nullptr;
    std::string m_supplyName;
};

class CEDeviceOperatorCtrlFaunc0iMateMDSolvane_Rovak : public CEDeviceFanucOperatorPanel {
public:
    CEDeviceOperatorCtrlFaunc0iMateMDSolvane_Rovak() : CEDeviceFanucOperatorPanel(kRovak) {}
    const char* GetRuntimeClass() const override { return "CEDeviceOperatorCtrlFaunc0iMateMDSolvane_Rovak"; }
};

class CEDeviceOperatorCtrlFaunc0iMateMD_QRF_P01_C243M : public CEDeviceFanucOperatorPanel {
public:
    CEDeviceOperatorCtrlFaunc0iMateMD_QRF_P01_C243M() : CEDeviceFanucOperatorPanel(kQrfMilling) {}
    const char* GetRuntimeClass() const override { return "CEDeviceOperatorCtrlFaunc0iMateMD_QRF_P01_C243M"; }
};

class CEDeviceOperatorCtrlFaunc0iMateTD_QRF_P01_C243T : public CEDeviceFanucOperatorPanel {
public:
    CEDeviceOperatorCtrlFaunc0iMateTD_QRF_P01_C243T() : CEDeviceFanucOperatorPanel(kQrfTurning) {}
    const char* GetRuntimeClass() const override { return "CEDeviceOperatorCtrlFaunc0iMateTD_QRF_P01_C243T"; }
};

class CEDeviceOperatorCtrlFaunc0iMateTCTarvik : public CEDeviceFanucOperatorPanel {
public:
    CEDeviceOperatorCtrlFaunc0iMateTCTarvik() : CEDeviceFanucOperatorPanel(kVt3) {}
    const char* GetRuntimeClass() const override { return "CEDeviceOperatorCtrlFaunc0iMateTCTarvik"; }
};

// The key's link record from the panel's first key terminal: (key, terminal id, panel id, live),
// or (0, 0, -1, 0) with 0 when the key has no terminal.
int DescribePanelKeyLink(CLibElem& panel, int key, tag_KeyLinkInfo& info);

// Registers the four panels; true when every one was taken.
bool RegisterFanucOperatorPanels();
