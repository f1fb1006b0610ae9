#pragma once
// The electrical lab a student builds: the placed devices, the wires and cables between their
// terminals, the two multimeter probes, the cabinet layout, the fault library and the score
// fields. After every change the model evaluates the circuit by relaxation (Update), computes the
// multimeter reading and refreshes lamps, motors and alarms.
//
// One model lives in each lab view; the active one is what the lab's global operations use.
#include "common/AppGlobals.h"
#include "lab/core/LabModelServices.h"
#include "lab/core/LibElem.h"
#include "lab/core/MachineBoxLayout.h"
#include "lab/model/FaultLibrary.h"
#include "lab/model/MeterProbe.h"
#include "lab/model/MotorServoPeer.h"

#include <memory>
#include <string>
#include <vector>

class CEDeviceLinkSocket;
class CEDevicePLine;
class CElemPicture;
class CLabModelHost;

class CEDeviceLabModel : public CLabModelServices {
public:
    // A terminal changing more often than this within one check ends the passes.
    static constexpr int kMaxSocketVisits = 10;

    CEDeviceLabModel();
    ~CEDeviceLabModel() override;
    CEDeviceLabModel(const CEDeviceLabModel&) = delete;
    CEDeviceLabModel& operator=(const CEDeviceLabModel&) = delete;

    // The window side (not owned); null: message boxes of the platform, no drawing.
    void SetHost(CLabModelHost* host) { m_host = host; }
    CLabModelHost& Host() const;

    // The model of the active lab view, or null; the active model also answers the elements'
    // queries (CLabModelServices).
    static CEDeviceLabModel* GetActive();
    static void SetActive(CEDeviceLabModel* model);

    // ---- elements and wires ---------------------------------------------------------------------
    // Appends in evaluation order and takes ownership. A wire without a LINEID gets the next one.
    CLibElem* AddElement(std::unique_ptr<CLibElem> element);
    CEDevicePLine* AddLine(std::unique_ptr<CEDevicePLine> line);
    const std::vector<std::unique_ptr<CLibElem>>& GetElements() const { return m_elements; }
    const std::vector<std::unique_ptr<CEDevicePLine>>& GetLines() const { return m_lines; }
    void ClearElements();
    void DeleteAllLines();
    CLibElem* FindElement(int eid) const;
    int HasElement(int eid) const;
    CEDevicePLine* FindLine(int lineId) const;
    CEDeviceLinkSocket* FindSocket(int socketId) const;
    CEDeviceLinkSocket* FindElementSocket(int eid, int socketId) const;
    CEDeviceLinkSocket* FindSocketByExactName(int eid, const std::string& name) const;
    int HasSystemDevice() const;
    int GetMainSwitchState() const;

    // ---- flags ----------------------------------------------------------------------------------
    void RequestReset() { m_resetRequested = 1; m_changedSinceCheck = 1; }
    void MarkChanged() { m_changedSinceCheck = 1; }
    void ClearRunState();
    void UpdateRunningFlag();
    void SetNeedsRedraw(int flag);
    int IsModified() const { return m_modified; }
    int IsResetRequested() const { return m_resetRequested; }
    int IsChangedSinceCheck() const { return m_changedSinceCheck; }
    int IsRunning() const { return m_running; }
    int GetSpindleDirection() const { return m_spindleDirection; }
    const int* GetAxisDirection() const { return m_axisDirection; }
    void SetSpindleState(int direction, double speed, double value2);

    // ---- evaluation -----------------------------------------------------------------------------
    // 1 after an evaluation; 0 when the lab has more than one main switch (nothing evaluated).
    // `interactive` 1 lets device alarms show and throw the main switch.
    int Update(int interactive);
    int CheckMainSwitchCount(std::string& message) const;
    int ModelCheckFanuc0iMCMilling(int interactive);
    int ModelCheckFanuc0iTCTurning(int interactive);
    int ModelCheckHNC21T(int interactive);
    int ModelCheckSiemens802CMilling(int interactive);
    int IsModelLegal() const;
    // Completed SINUMERIK checks since the program started.
    static int GetSiemensCheckCount();
    // Passes the last check ran.
    int GetLastPassCount() const { return m_lastPassCount; }

    // ---- multimeter -----------------------------------------------------------------------------
    MeterProbe& GetProbe(int index) { return m_probes[index & 1]; }
    // 0 when the probes touch an AC and a DC terminal (the meter shows 0), else 1.
    int GetMultimeterReading();
    int IsConnectedThrough(CEDeviceLinkSocket* from, CEDeviceLinkSocket* to, int depth, int start);
    // 0 (with the warning shown) when continuity is measured with the main switch on.
    int CheckPowerOffForContinuity(int mode);

    // ---- indicators, alarms, main switches ------------------------------------------------------
    int CollectDeviceAlarms(std::string& text);
    void ToggleMainSwitches();
    void UpdateIndicators(int allOff);
    void ClearAlarmLamps();

    // ---- fault library ----------------------------------------------------------------------------
    void LoadFaultLibrary() { m_faultLibrary.LoadFaultLibrary(); }
    CFaultReasonItem* FindReasonById(int id) const { return m_faultLibrary.FindReasonById(id); }
    CFaultReasonItem* GetReasonById(int id) const { return m_faultLibrary.FindReasonById(id); }
    std::string GetFaultParamText(int id) const { return m_faultLibrary.GetFaultParamText(id); }
    std::string GetParamStandardValue(const std::string& deviceType, const std::string& part1,
                                      const std::string& part2) {
        return m_faultLibrary.GetParamStandardValue(deviceType, part1, part2);
    }
    const CFaultLibrary& GetFaultLibrary() const { return m_faultLibrary; }

    // ---- layout -----------------------------------------------------------------------------------
    CMachineBoxLayout* GetLayout() const { return m_layout.get(); }
    void SetLayout(std::unique_ptr<CMachineBoxLayout> layout) { m_layout = std::move(layout); }

    // ---- answers to the elements ----------------------------------------------------------------
    int IsLabCableLinked(int pinA, int pinB) override;
    void RegisterIOLinkUnit(CLibElem* unit) override;
    // The 24 V supply test of a connector's two pin ids.
    int IsFedBy24VSupply(const int pinIds[2]) const;
    // Every I/O unit of the lab registers its chain with the FANUC controller.
    void RegisterIOLinkUnits();

    // The next LINEID (the first wire of a lab gets 1); the lab reader sets the counter.
    static int NextLineId();
    static void SetLineIdCounter(int value);

private:
    struct CheckRun;
    int RunCheck(int check, int interactive);
    void RunPass(CheckRun& run);
    void FinishCheck(CheckRun& run);
    void ResetToEmpty();
    void ShowText(const char* section, const char* key, const char* captionKey = nullptr);
    // Steps of the motor coupling, limits and power-down that the evaluation calls.
    void SetSpindleDirection(int direction, int reevaluate);
    void RebuildServoPeers();
    void CheckSiemensLimits();
    void UpdateServoMotors(const int* directions);
    void UpdateSpindleMotors();
    void PowerDownLab();

    float m_floorColor[4] = {0.8f, 0.8f, 0.5f, 1.0f};
    double m_floorWidth = 730.0;
    double m_floorDepth = 1300.0;
    int m_selKind = -1;
    int m_selId = -1;
    int m_hotSocketId = -1;
    int m_wireEndSocketIds[2] = {-1, -1};
    std::vector<std::unique_ptr<CElemPicture>> m_pictures;
    std::vector<std::unique_ptr<CLibElem>> m_elements;
    CLibElem* m_selElement = nullptr;
    CEDevicePLine* m_selLine = nullptr;
    std::unique_ptr<CLibElem> m_placingElement;
    std::unique_ptr<CEDevicePLine> m_drawingLine;
    MeterProbe m_probes[2];
    CFaultLibrary m_faultLibrary;
    std::vector<std::unique_ptr<CEDevicePLine>> m_lines;
    int m_curLineId = -1;
    double m_spindleSpeed = 0.0;
    double m_spindleValue2 = 0.0;
    int m_showBase = 0;
    int m_running = 0;
    std::string m_description;
    int m_modified = 0;
    int m_resetRequested = 0;
    int m_changedSinceCheck = 0;
    int m_spindleDirection = 0;
    int m_axisDirection[3] = {0, 0, 0};
    std::vector<CMotorServoPeer> m_servoPeers;
    std::string m_uploadFields[5];
    int m_gotPoints = 0;
    int m_totalPoints = 0;
    double m_devScore = 0.0;
    double m_lineScore = 0.0;
    double m_cableScore = 0.0;
    double m_paramScore = 0.0;
    std::unique_ptr<CMachineBoxLayout> m_layout;

    CLabModelHost* m_host = nullptr;
    int m_lastPassCount = 0;
    int m_updateDepth = 0;
};

// ---- the lab's global operations (on the active model; neutral answers without one) ----------
// Update (1) on the active model, then a redraw.
void RedrawActiveLabView();
int FindElementIdBySocketId(int socketId);
int IsFedBy24VSupply(const int pinIds[2]);
void SetLabSpindleState(int direction, double speed, double value2);
// Switches the SINUMERIK panel off and lets the other controller windows go.
void CloseControllerWindows();
