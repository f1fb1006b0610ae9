#pragma once
// Small lab devices for the model tests: terminals built in code, contacts as terminal pairs with
// states, a source, a contactor, a lamp, a main switch, junctions, and a host, a meter and a
// controller window that record what the model tells them.
#include "lab/core/LibElem.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabControllerWindow.h"
#include "lab/model/LabModelHost.h"
#include "lab/model/LabMultiMeter.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

using Sock = CEDeviceLinkSocket;

class CTestElem : public CLibElem {
public:
    CTestElem() { SetEID(-1); }

    Sock* Add(const char* name, const char* type, const char* dir, const char* values = "", const char* signal = "-") {
        auto* s = new Sock(this);
        s->SetLabel(name);
        s->LoadDefinition(type, dir, signal, values, name);
        s->SetId(-1);
        AddSocket(s);
        return s;
    }
    int AddContact(Sock* a, Sock* b, int closed) {
        m_pairs.push_back({a, b});
        const int i = static_cast<int>(m_pairs.size()) - 1;
        m_statusFeets[i] = closed;
        return i;
    }
    void SetContact(int i, int closed) { m_statusFeets[i] = closed; }
    int IsContactClosed(int i) const { return m_statusFeets[i]; }

    Sock* GetPartnerSocket(Sock* s) override {
        for (auto& [a, b] : m_pairs) {
            if (a == s) return b;
            if (b == s) return a;
        }
        return nullptr;
    }
    int AreSocketsJoined(Sock* x, Sock* y) override {
        for (size_t i = 0; i < m_pairs.size(); ++i) {
            auto [a, b] = m_pairs[i];
            if ((a == x && b == y) || (a == y && b == x)) return m_statusFeets[i] ? 1 : 0;
        }
        return 0;
    }
    int UpdateOutputSocket(Sock* q) override { return drives ? q->Initialize() : 0; }
    void UpdatePowerState() override { m_powered = supplyOn; }
    void SetOverloaded(int flag) override {
        CLibElem::SetOverloaded(flag);
        Settle();
    }
    // Contacts hand their state to the propagation, as switching devices do.
    virtual void Settle() {
        if (!contactsPropagate) return;
        for (size_t i = 0; i < m_pairs.size(); ++i) ConnectSockets(m_pairs[i].first, m_pairs[i].second, m_statusFeets[i]);
    }
    void SetPassive(int flag) { m_passive = flag; }

    int drives = 0;
    int supplyOn = 1;
    int contactsPropagate = 1;

protected:
    std::vector<std::pair<Sock*, Sock*>> m_pairs;
};

// An AC supply: output "L" driving 220 V from phase L1 (or the level and type given).
class CTestSource : public CTestElem {
public:
    explicit CTestSource(const char* type = "P", const char* value = "220", const char* name = "L1") {
        out = Add(name, type, "O", value);
        drives = 1;
    }
    Sock* out;
};

// A contactor: coil A1 (220 V) and normally open contacts 13-14 (hold) and 23-24.
class CTestContactor : public CTestElem {
public:
    CTestContactor() {
        coil = Add("A1", "P", "I", "220");
        k13 = Add("13", "B", "B");
        k14 = Add("14", "B", "B");
        AddContact(k13, k14, 0);
        SetPassive(1);
    }
    void Settle() override {
        const int on = coil->GetRatedValue() > 100.0 ? 1 : 0;
        SetContact(0, on);
        CTestElem::Settle();
    }
    // The coil follows its terminal as soon as a value reaches it over a wire, as real coils do.
    int IsCoilTerminal(Sock* s) override { return s == coil ? 1 : 0; }
    void UpdateCoil() override {
        ++coilUpdates;
        Settle();
    }
    int IsEnergized() const { return IsContactClosed(0); }
    int coilUpdates = 0;
    Sock* coil;
    Sock* k13;
    Sock* k14;
};

// A push button or switch with one contact 1-2.
class CTestButton : public CTestElem {
public:
    explicit CTestButton(int closed) {
        a = Add("1", "B", "B");
        b = Add("2", "B", "B");
        AddContact(a, b, closed);
        SetPassive(1);
    }
    void Set(int closed) { SetContact(0, closed); }
    Sock* a;
    Sock* b;
};

// A main switch: a button that the model counts, toggles and asks for overload alarms.
class CTestMainSwitch : public CTestButton {
public:
    explicit CTestMainSwitch(int on) : CTestButton(on) {}
    int IsMainSwitch() const override { return 1; }
    int IsSwitchOn() const override { return IsContactClosed(0); }
    void ToggleSwitch() override { Set(!IsContactClosed(0)); }
    int GetAlarmText(std::string& text) override {
        text = IsSwitchOn() ? alarm : std::string();
        return text.empty() ? 0 : 1;
    }
    std::string alarm;
};

// A lamp on terminal X1 (220 V): lit when working and fed, dark with allOff.
class CTestLamp : public CTestElem {
public:
    CTestLamp() { x1 = Add("X1", "P", "I", "220"); }
    void UpdateIndicator(int allOff) override {
        lit = !allOff && IsWorking() && x1->GetRatedValue() >= 200.0 ? 1 : 0;
        SetDisplayState(lit ? 2 : 1);
    }
    int IsAlarmLamp() const override { return alarmLamp; }
    void SetLampState(int on) override { lit = on; }
    Sock* x1;
    int lit = 0;
    int alarmLamp = 0;
};

// Two two-way terminals joined inside (a terminal block); they never call ConnectSockets.
class CTestJunction : public CTestElem {
public:
    CTestJunction() {
        a = Add("A", "B", "B");
        b = Add("B", "B", "B");
        AddContact(a, b, 1);
        contactsPropagate = 0;
    }
    Sock* a;
    Sock* b;
};

// Wires two terminals with a plain wire owned by the model.
inline CEDevicePLine* Wire(CEDeviceLabModel& model, Sock* a, Sock* b) {
    auto line = std::make_unique<CEDevicePLine>();
    a->AddWire(line.get());
    b->AddWire(line.get());
    return model.AddLine(std::move(line));
}

// A cable from the terminals on its left to those on its right.
inline CEDevicePLine* Cable(CEDeviceLabModel& model, std::vector<Sock*> left, std::vector<Sock*> right,
                            std::vector<std::string> rightNames = {}) {
    auto line = std::make_unique<CEDevicePLine>();
    line->SetCable("TESTCABLE");
    for (Sock* s : left) {
        CCableSocket end;
        end.m_socket = s;
        line->GetLeftEnds().push_back(end);
        s->AddWireUnique(line.get());
    }
    for (size_t i = 0; i < right.size(); ++i) {
        CCableSocket end;
        end.m_socket = right[i];
        if (i < rightNames.size()) end.m_name = rightNames[i];
        line->GetRightEnds().push_back(end);
        right[i]->AddWireUnique(line.get());
    }
    return model.AddLine(std::move(line));
}

template <class T, class... Args>
T* Place(CEDeviceLabModel& model, Args&&... args) {
    auto e = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = e.get();
    model.AddElement(std::move(e));
    return raw;
}

// Gives a terminal a carried value as a source of that type would.
inline void Carry(Sock* target, const char* type, const char* value, const char* name) {
    Sock src(nullptr);
    src.SetLabel(name);
    src.LoadDefinition(type, "O", "-", value, name);
    src.SetId(-1);
    src.Initialize();
    target->SetValue(&src, 0, 1, CEDeviceLinkSocket::kNoValue);
}

class CRecordingHost : public CLabModelHost {
public:
    int ShowMessage(const std::string& text, const std::string& caption, unsigned) override {
        messages.push_back(text);
        captions.push_back(caption);
        return 1;
    }
    void Redraw() override { ++redraws; }
    std::vector<std::string> messages;
    std::vector<std::string> captions;
    int redraws = 0;
};

class CFakeMeter : public CLabMultiMeter {
public:
    CFakeMeter() { g_pMultiMeter = this; }
    ~CFakeMeter() override { g_pMultiMeter = nullptr; }
    int GetFunction() const override { return function; }
    bool IsPowerOn() const override { return on; }
    Part MeasuredPart() const override { return part; }
    void SetReading(double value) override {
        reading = value;
        ++writes;
    }
    void SetProbeInHolder() override {
        reading = 0.0;
        ++holderReturns;
    }
    void SetProbeInHolder(int probe, int inHolder) override {
        reading = 0.0;
        if (probe == 1 || probe == 2) probeOut[probe - 1] = !inHolder;
    }
    int function = 0;
    bool on = true;
    Part part = Part::Any;
    double reading = -12345.0;
    int writes = 0;
    int holderReturns = 0;
    bool probeOut[2] = {true, true};
};

class CFakeController : public CLabControllerWindow {
public:
    explicit CFakeController(Family f) : family(f) { Set(f, this); }
    ~CFakeController() override {
        if (Get(family) == this) Set(family, nullptr);
    }
    void SetPower(int on) override { power.push_back(on); }
    int GetAlarmFlags(int flags[6]) override {
        for (int i = 0; i < 6; ++i) flags[i] = alarms[i];
        return 0;
    }
    void RegisterIOLinkUnit(CLibElem* unit) override { units.push_back(unit); }
    void Hide() override { ++hides; }
    void RestoreOwnData() override { ++restores; }
    void SetLabDataAside(bool aside) override { asides.push_back(aside); }
    Family family;
    int hides = 0;
    int restores = 0;
    std::vector<bool> asides;
    std::vector<int> power;
    std::vector<CLibElem*> units;
    int alarms[6] = {};
};

// A model that is the active one for the test's lifetime, with a recording host.
struct LabFixture {
    LabFixture() {
        model.SetHost(&host);
        CEDeviceLabModel::SetActive(&model);
        SetCurrentMachineKind(0);
    }
    ~LabFixture() {
        CEDeviceLabModel::SetActive(nullptr);
        SetCurrentMachineKind(0);
    }
    CRecordingHost host;
    CEDeviceLabModel model;
};
