/*
 * Supplies fakes for both ends of the coupling: a test sets public fields to choose what the lab
 * will read, runs the model, and checks the lists and counters that hold what the lab sent.
 * CFakeCrt runs the shared signal table on its own bit map, so panel keys and PMC bits are two
 * views of one state. The device fakes combine a chosen class name with a role interface, so the
 * model meets them as it would meet a real device. IOLinkLab joins several of them into a working
 * chain, which a test then breaks at one point.
 */
#pragma once
// Test doubles for the controller side of the lab coupling: a FANUC CRT that keeps a PMC image
// and translates lab signal codes with the shared table, a SINUMERIK panel that records alarms
// and signals, and lab devices that play the coupling roles under their class names.
#include "lab/model/LabDeviceRoles.h"
#include "lab/model/LabSignalCodes.h"
#include "lab/model/tests/LabModelTestSupport.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

class CFakeCrt : public CFakeController, public ILabPmcBits {
public:
    explicit CFakeCrt(Family f) : CFakeController(f) {}
    // A bit never written reads 0, and the lookup adds no entry. SetPmcBit stores an entry even
    // for 0, so an empty map proves that nothing was written at all.
    int GetPmcBit(char letter, int byte, int bit) const override {
        auto it = bits.find({letter, byte, bit});
        return it == bits.end() ? 0 : it->second;
    }
    void SetPmcBit(char letter, int byte, int bit, int value) override { bits[{letter, byte, bit}] = value; }
    int GetPanelKey(int code) override { return ReadLabSignal(*this, code); }
    // Logs the call before the table is consulted, so an unused code appears in keyWrites although
    // it changes no bit. That lets a test see whether the caller filtered it.
    void SetPanelKey(int code, int value) override {
        keyWrites.emplace_back(code, value);
        WriteLabSignal(*this, code, value);
    }
    void ClearIOLinkUnits() override {
        ++clears;
        units.clear();
    }
    void SetCommandedSpindleSpeed(double speed) override { commanded = speed; }
    std::map<std::tuple<char, int, int>, int> bits;
    std::vector<std::pair<int, int>> keyWrites;
    int clears = 0;
    // -1 stands for no speed commanded yet, so that a commanded 0 can be told apart.
    double commanded = -1.0;
};

class CFakeSinumerikPanel : public CFakeController {
public:
    CFakeSinumerikPanel() : CFakeController(kSiemens802S) {}
    // Keeps the alarm on display and the whole history, so a test can check both the last alarm
    // and how often alarms were raised.
    void ShowAlarmNumber(int number) override {
        shown = number;
        alarms.push_back(number);
    }
    int GetShownAlarm() const override { return shown; }
    // Looks up the key section + "/" + number, so entries in machineData must be written in that
    // form.
    int GetMachineDataValue(const std::string& number, const std::string& section) override {
        auto it = machineData.find(section + "/" + number);
        return it == machineData.end() ? 1 : it->second;
    }
    CLibElem* GetSystemElement() const override { return system; }
    void GetLimitStates(int states[9]) override {
        for (int i = 0; i < 9; ++i) states[i] = limits[i];
    }
    int IsOverTravel() const override { return overTravel; }
    void SetNamedSignal(const std::string& name, int value) override { signals.emplace_back(name, value); }
    // Raises the chosen alarm through ShowAlarmNumber, so it also enters the history; 0 means that
    // the data is in order.
    void CheckCommissioningData() override {
        if (commissioningAlarm) ShowAlarmNumber(commissioningAlarm);
    }
    // Only counts. IsPowered goes on reading the powered field, so a test that needs the panel off
    // sets that field itself.
    void PowerOff() override { ++powerOffs; }
    int IsLabCouplingOn() const override { return couplingOn; }
    int IsPowered() const override { return powered; }
    int GetSpindleEnable() const override { return spindleEnable; }
    void SetAxisDirections(const int d[3]) override { axisDirections.assign(d, d + 3); }
    // Reports success for each axis without a range check, so the index must be 0 to 2.
    bool GetAxisLimits(int axis, double l[4], double& position) const override {
        for (int i = 0; i < 4; ++i) l[i] = limitsMm[axis][i];
        position = positionMm[axis];
        return true;
    }
    int shown = 0;
    std::vector<int> alarms;
    // Unlisted machine data read 1 (the commissioned value).
    std::map<std::string, int> machineData;
    CLibElem* system = nullptr;
    int limits[9] = {};
    int overTravel = 0;
    std::vector<std::pair<std::string, int>> signals;
    int commissioningAlarm = 0;
    int powerOffs = 0;
    int couplingOn = 1;
    int powered = 1;
    int spindleEnable = 0;
    std::vector<int> axisDirections;
    double limitsMm[3][4] = {};
    double positionMm[3] = {};
};

// A test element with the class name a coupling test needs.
class CNamedElem : public CTestElem {
public:
    explicit CNamedElem(const char* className) : m_name(className) {}
    const char* GetRuntimeClass() const override { return m_name; }

private:
    // The pointer is kept, not the text, so the name must outlive the element, as a string literal
    // does.
    const char* m_name;
};

class CFakeServoDrive : public CNamedElem, public ILabServoDrive {
public:
    explicit CFakeServoDrive(const char* cls = "CEDeviceServoTSDA30B_TSB102B27H") : CNamedElem(cls) {
        out = Add("CN1.OUT", "P", "O", "24");
        in = Add("CN1.INX7", "P", "I", "24");
        drives = 1;
        u = Add("U", "P", "O", "220", "L1");
        v = Add("V", "P", "O", "220", "L2");
    }
    int GetKeypadRunState() const override { return keypad; }
    // Fills in only the terminals; the drive field is left as the caller passed it, and
    // CFakeServoMotor compares just that field.
    void GetMotorOutput(tag_DriveOutput& o) override { o.terminals = {u, v}; }
    void StopDrive() override { ++stops; }
    void SetServoOn(int on) override { servoOn = on; }
    std::string GetAlarmCode() const override { return alarm; }
    Sock* out;
    Sock* in;
    Sock* u;
    Sock* v;
    int keypad = 0;
    int stops = 0;
    int servoOn = 1;
    std::string alarm;
};

class CFakeServoMotor : public CNamedElem, public ILabServoMotor {
public:
    explicit CFakeServoMotor(const char* cls = "CEDeviceACServoMotorTSB1310B_3NHA") : CNamedElem(cls) {
        u = Add("U", "P", "I");
        v = Add("V", "P", "I");
    }
    // Decides by the wiredTo pointer and not by real wires: 0 for the drive set there, -2 for any
    // other. A test has to set wiredTo before it expects a match.
    int MatchDriveOutput(const tag_DriveOutput& o) override { return o.drive == wiredTo ? 0 : -2; }
    void SetRunState(int direction, int speed) override {
        run = direction;
        this->speed = speed;
    }
    int GetRunState() const override { return run; }
    Sock* u;
    Sock* v;
    CLibElem* wiredTo = nullptr;
    int run = 0;
    int speed = 0;
};

class CFakeSpindleMotor : public CNamedElem, public ILabSpindleMotor {
public:
    explicit CFakeSpindleMotor(const char* cls = "CEDeviceSpindleMotorY80M1_2") : CNamedElem(cls) {}
    // Turns the direction code into a sign: 1 reports 1, 2 reports -1, anything else 0. The
    // direction is a reference but stays unchanged, and seen keeps the raw code, with -1 meaning
    // not called yet.
    void SetSpindle(int& direction, double speed, double value2) override {
        seen = direction;
        this->speed = speed;
        report = direction == 1 ? 1 : direction == 2 ? -1 : 0;
    }
    int GetSpindleReport() const override { return report; }
    void StopMotor() override { ++stops; }
    int GetCurrentSpeed() const override { return currentSpeed; }
    int seen = -1;
    int currentSpeed = 0;
    double speed = 0.0;
    int report = 0;
    int stops = 0;
};

class CFakeSinumerikSystem : public CNamedElem, public ILabSinumerikSystem {
public:
    CFakeSinumerikSystem() : CNamedElem("CEDeviceSystemSIEMENS802C") {
        // The sockets go into the vectors in the order of the names, so setpoints[0] is X7.XOUT
        // and connectors[2] is X5.
        for (const char* n : {"X7.XOUT", "X7.YOUT", "X7.ZOUT"}) setpoints.push_back(Add(n, "P", "O", "24"));
        for (const char* n : {"X3", "X4", "X5"}) connectors.push_back(Add(n, "P", "I", "24"));
        drives = 1;
        x200 = Add("X200", "B", "O");
    }
    int GetSystemKind() const override { return 1; }
    void UpdateSpindleOutput(int direction) override { spindle.push_back(direction); }
    // A letter without an entry gives -1, meaning that the axis has no drive.
    int GetAxisDriveEid(const std::string& letter) const override {
        auto it = axisDrives.find(letter);
        return it == axisDrives.end() ? -1 : it->second;
    }
    int IsAxisConnectorWired(CEDeviceLinkSocket* c) const override { return connectorWired; }
    std::vector<Sock*> setpoints;
    std::vector<Sock*> connectors;
    Sock* x200;
    std::vector<int> spindle;
    std::map<std::string, int> axisDrives;
    int connectorWired = 1;
};

class CFakeSwitch : public CNamedElem, public ILabPositionSwitch {
public:
    explicit CFakeSwitch(const char* cls, const char* tip = "") : CNamedElem(cls) { SetTipText(tip); }
    // Returns whether the values differ from the stored ones. The list starts empty, so the first
    // call reports a change even for 0, 0, 0; after ClearLimitValues the same call reports none.
    bool SetLimitValues(int minus, int reference, int plus) override {
        const bool changed = values != std::vector<int>{minus, reference, plus};
        values = {minus, reference, plus};
        return changed;
    }
    // Stores a list of one value, which differs from any list of three, so changing between the
    // two forms counts as a change too.
    bool SetLimitValue(int value) override {
        const bool changed = values != std::vector<int>{value};
        values = {value};
        return changed;
    }
    void ClearLimitValues() override { values = {0, 0, 0}; }
    std::string GetActuatorName() const override { return actuator; }
    void SetActuatorName(const std::string& name) override { actuator = name; }
    int GetActuatedState() const override { return actuated; }
    // Shows the state in the picture as well: display state 2 when actuated, 1 when not.
    void SetActuatedState(int state) override {
        actuated = state;
        SetDisplayState(state ? 2 : 1);
    }
    std::vector<int> values;
    std::string actuator;
    int actuated = 0;
};

class CFakeFanucMotor : public CNamedElem, public ILabFanucServoMotor {
public:
    explicit CFakeFanucMotor(int axis) : CNamedElem("CEDeviceACServoMotorFanucBIS"), axis(axis) {}
    int GetAxis() const override { return axis; }
    // stops goes up with every call, also for one that starts the motor, so a test reads run along
    // with it. run begins at 1, which makes a stop visible.
    void SetRun(int direction, int speed) override {
        run = direction;
        ++stops;
    }
    int axis;
    int run = 1;
    int stops = 0;
};

// A FANUC I/O board ME1: JD1B towards the system, JD1A onward, CB to the terminal bridge.
class CFakeME1 : public CNamedElem {
public:
    CFakeME1() : CNamedElem("CEDeviceIOBoardFanucME1") {
        jd1a = Add("JD1A", "B", "B");
        jd1b = Add("JD1B", "B", "B");
        ce56 = Add("CE56", "B", "B");
        ce57 = Add("CE57", "B", "B");
        SetPowered(1);
    }
    int GetIOLinkClass() const override { return 1; }
    Sock* GetIOLinkOnwardSocket() override { return jd1a; }
    Sock* GetIOLinkSystemSocket() override { return jd1b; }
    int IsIOBoardME1() const override { return 1; }
    // Does nothing, so the board keeps the power that the constructor or a test gave it with
    // SetPowered.
    void UpdatePowerState() override {}
    Sock* jd1a;
    Sock* jd1b;
    Sock* ce56;
    Sock* ce57;
};

class CFakeFanucSystem : public CNamedElem {
public:
    explicit CFakeFanucSystem(const char* cls = "CEDeviceSystemFanuc0iMateMC", int kind = 6) : CNamedElem(cls), kind(kind) {
        jd1a = Add("JD1A", "B", "B");
    }
    int GetSystemKind() const override { return kind; }
    Sock* jd1a;
    int kind;
};

class CFakeBridge : public CNamedElem, public ILabTerminalBridge {
public:
    explicit CFakeBridge(const char* cls = "CEDeviceSinBridgeFX_50BB_F") : CNamedElem(cls) {
        connector = Add("CN", "P", "O");
        // Terminals are found by name. Asking the map for a name not in this list with [] adds a
        // null socket, so a test must use one of these names.
        for (const char* n : {"A02", "B02", "A03", "B03", "A05", "B04", "A06", "B06", "A07"}) terminals[n] = Add(n, "B", "B");
    }
    int IsBridgeEnabled() const override { return enabled; }
    CEDeviceLinkSocket* GetIOBoardSocket() const override { return connector; }
    std::string GetFarConnectorName() const override { return farName; }
    Sock* connector;
    std::map<std::string, Sock*> terminals;
    int enabled = 1;
    // Has to name the board socket that the connector is cabled to; IOLinkLab uses CE56.
    std::string farName = "CE56";
};

// Panel terminal -> bridge -> CE56 of an ME1 board -> I/O-link cable -> FANUC system.
struct IOLinkLab {
    explicit IOLinkLab(int kind, const char* systemClass = "CEDeviceSystemFanuc0iMateMC") {
        // The global machine kind and the kind reported by the system element come from the same
        // argument, so the two agree.
        SetCurrentMachineKind(kind);
        system = Place<CFakeFanucSystem>(f.model, systemClass, kind);
        board = Place<CFakeME1>(f.model);
        bridge = Place<CFakeBridge>(f.model);
        panel = Place<CTestElem>(f.model);
        key = panel->Add("232", "B", "B");
        // This cable is kept in a member because tests break and repair it. The terminal goes to
        // the bridge by a single wire, since a cable there would not feed.
        link = Cable(f.model, {system->jd1a}, {board->jd1b});
        Cable(f.model, {bridge->connector}, {board->ce56});
        Wire(f.model, key, bridge->terminals["A02"]);
    }
    // A record for signal code 9 at the wired terminal: code, socket id, element id, value.
    tag_PanelSignal Record(int value) const { return {9, key->GetId(), panel->GetEID(), value}; }
    // The fixture holds the model in which everything below is placed; the pointers are plain
    // references into it, to be used only while this object lives.
    LabFixture f;
    CFakeFanucSystem* system;
    CFakeME1* board;
    CFakeBridge* bridge;
    CTestElem* panel;
    Sock* key;
    CEDevicePLine* link;
};
