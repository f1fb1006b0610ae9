/*
 * Simulates the 7200MA converter: its parameter tables, its supply, its run command and speed, and
 * the keypad machine with an optional window. Simulate binds terminals by name, UpdatePowerState
 * decides whether the supply is there, and PreparePower works out direction and speed for
 * UpdateOutputSocket to pass on. The parameters live in m_tables until the keypad is first opened;
 * from then on Table reads the keypad's own. The fault methods at the end spoil, set and check
 * single parameters, mostly the V/F curve in the CN group.
 */
#include "lab/devices/converters/Converter7200MA.h"

#include "common/IniFile.h"
#include "lab/devices/converters/ConverterRules.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/view/EDeviceLinkSocket.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <strings.h>

using namespace converter_rules;

namespace {

// The order has to match the terminal indices such as kR, k24VG and kIn2, because Simulate stores
// each socket at the position of its name here.
const char* const kTermNames[] = {"R/L1", "S/L2", "T/L3", "U/T1", "V/T2", "W/T3", "24VG", "1", "2"};
// GroupIndex returns the position in this list, which is used as the table index, so the order has
// to stay that of m_tables and Group.
const char* const kPrefixes[] = {"AN", "BN", "CN", "SN"};
using G = CTeco7200MAKeypadMachine;

CEDeviceConverter7200MA::WindowMaker& Maker() {
    static CEDeviceConverter7200MA::WindowMaker maker;
    return maker;
}

int GroupIndex(const std::string& group) {
    for (int g = 0; g < 4; ++g)
        if (strcasecmp(group.c_str(), kPrefixes[g]) == 0) return g;
    return -1;
}

// A number text as the fault library gives it ("9", "09"); -1 for none.
int ParseNumber(const std::string& text) {
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return -1;
    char* end = nullptr;
    const long n = std::strtol(text.c_str(), &end, 10);
    // Zero and numbers above the table capacity are refused, which keeps the n - 1 of the helpers
    // below inside the table. "09" gives 9; a sign or a dash in front already gave -1 above.
    return n > 0 && n <= ConverterParamTable::kCapacity ? int(n) : -1;
}

// Parameter n of a table: raw value, and the value in display units.
int Raw(const ConverterParamTable& t, int n) { return t.GetRawValue(n - 1); }
double V(const ConverterParamTable& t, int n) {
    int raw = 0, decimals = 0;
    t.GetValueAndDecimals(n - 1, raw, decimals);
    // A raw value of 155 with one decimal gives 15.5.
    return raw / std::pow(10.0, decimals);
}
void Set(ConverterParamTable& t, int n, int raw) { t.SetValue(n - 1, raw); }

// The spoiled V/F setting or motor current of one C table.
void SpoilCn(ConverterParamTable& c, int n) {
    // The point takes its neighbour's value and the neighbour goes one above the old point.
    auto spoil = [&c](int point, int neighbour) {
        // With 600 at the point and 500 at the neighbour, the point ends at 500 and the neighbour
        // at 601. The extra step breaks the order even when both were equal.
        const int old = Raw(c, point);
        Set(c, point, Raw(c, neighbour));
        Set(c, neighbour, old + 1);
    };
    switch (n) {
    case 2:
    case 4:
        // The points are spoiled only while they are in order. After the exchange the first
        // comparison fails, so the same fault applied again does not swap them back.
        if (V(c, 2) >= V(c, 4) && V(c, 5) < V(c, 4)) spoil(2, 4);
        break;
    case 3:
    case 6:
    case 8:
        if (V(c, 3) >= V(c, 6) && V(c, 8) < V(c, 6)) spoil(3, 6);
        break;
    case 5:
    case 7:
        if (V(c, 4) > V(c, 5) && V(c, 7) < V(c, 5)) spoil(5, 7);
        break;
    case 9: Set(c, 9, 8); break;
    case 18:
    case 19:
        if (V(c, 19) <= V(c, 18)) {
            const int old = Raw(c, 18);
            Set(c, 18, Raw(c, 19) + 1);
            Set(c, 19, old);
        }
        break;
    default: break;
    }
}

// One C table set to raw value c at parameter n, its neighbours moved to keep the curve ordered;
// every comparison sees the values before the call.
void SetCnKeepingCurve(ConverterParamTable& t, int n, int c) {
    int raw = 0, decimals = 0;
    t.GetValueAndDecimals(n - 1, raw, decimals);
    // c is raw, in the decimals of parameter n, and is scaled here because the neighbours are
    // compared in display units. The values are all read before the switch, so a neighbour moved
    // below cannot influence a later comparison.
    const double now = c / std::pow(10.0, decimals);
    const double v2 = V(t, 2), v3 = V(t, 3), v4 = V(t, 4), v5 = V(t, 5), v6 = V(t, 6), v7 = V(t, 7), v8 = V(t, 8);
    const double v18 = V(t, 18), v19 = V(t, 19);
    switch (n) {
    case 2:
        // With 60.0 in both 2 and 4, setting 2 to raw 500 also pulls 4 down to 500, so that 4 does
        // not lie above 2.
        if (v4 > now) Set(t, 4, c);
        break;
    case 4:
        if (v2 < now) Set(t, 2, c);
        if (v5 >= now) Set(t, 5, c);
        break;
    case 5:
        // Parameter 4 has to stay strictly above 5, as CheckParam demands, so it goes one raw step
        // higher instead of level. Case 8 does the same with 6.
        if (v4 <= now) Set(t, 4, c + 1);
        if (v7 > now) Set(t, 7, c);
        break;
    case 7:
        if (now > v5) Set(t, 5, c);
        break;
    case 3:
        if (v6 > now) Set(t, 6, c);
        break;
    case 6:
        if (v3 < now) Set(t, 3, c);
        if (v8 >= now) Set(t, 8, c);
        break;
    case 8:
        if (now >= v6) Set(t, 6, c + 1);
        break;
    case 18:
        if (v19 > now) Set(t, 19, c);
        break;
    case 19:
        if (now > v18) Set(t, 18, c);
        break;
    case 9: break;
    // Numbers without a case leave here and are not written at all; 9 has an empty case so that it
    // reaches the Set below.
    default: return;
    }
    Set(t, n, c);
}

}  // namespace

// Splits a code such as "CN02" into group 2 and number 2. "CN-02" fails, since a digit has to
// follow the prefix directly. On failure one of the two outputs may still be filled, so callers
// have to go by the result.
bool SplitConverterParamCode(const std::string& code, int& group, int& number) {
    group = -1;
    number = -1;
    if (code.size() < 3) return false;
    group = GroupIndex(code.substr(0, 2));
    number = ParseNumber(code.substr(2));
    return group >= 0 && number > 0;
}

void CEDeviceConverter7200MA::SetWindowMaker(WindowMaker maker) { Maker() = std::move(maker); }

CEDeviceConverter7200MA::CEDeviceConverter7200MA() {
    m_hasPanel = 1;
    const int counts[] = {ConverterParamTable::kAnCount, ConverterParamTable::kBnCount, ConverterParamTable::kCnCount,
                          ConverterParamTable::kSnCount};
    for (int g = 0; g < 4; ++g) m_tables[g].InitDescriptors(counts[g]);
}

CEDeviceConverter7200MA::~CEDeviceConverter7200MA() {
    // The window was made with a reference to the keypad machine, so it has to go first.
    m_window.reset();
    m_keypad.reset();
}

const ConverterParamTable& CEDeviceConverter7200MA::Table(Group g) const {
    // Once the keypad exists its tables are the current ones, and reading m_tables directly would
    // miss changes made on it.
    return m_keypad ? m_keypad->Table(g) : m_tables[size_t(g)];
}

void CEDeviceConverter7200MA::Simulate() {
    // Cleared first so that no pointer survives from an earlier run. If two sockets carry the same
    // name, the first one is kept.
    for (auto*& t : m_terms) t = nullptr;
    for (CEDeviceLinkSocket* s : GetSockets())
        for (int i = 0; i < kTermCount; ++i)
            if (!m_terms[i] && SameName(s->GetNameRef(), kTermNames[i])) m_terms[i] = s;
}

void CEDeviceConverter7200MA::CheckTerminalPairs() { CheckThreePhasePairs(*this); }

int CEDeviceConverter7200MA::GetRunSource() const { return RunSource(Table(G::kSn)); }

int CEDeviceConverter7200MA::GetKeypadRunState() const {
    // Returns 0 when stopped, unpowered or without a keypad, otherwise 1 or 2 for the direction,
    // the same coding PreparePower uses for d.
    if (!m_keypad || !m_keypad->IsPowered() || !m_keypad->IsRunning()) return 0;
    return m_keypad->GetDirection() ? 2 : 1;
}

int CEDeviceConverter7200MA::GetMaxVoltageFrequency() const { return int(Table(G::kCn).GetScaledValue(3)); }

double CEDeviceConverter7200MA::GetAnalogInput() const { return AnalogInput(*this); }

bool CEDeviceConverter7200MA::CheckMotorParams() const { return MotorParamsFit(Table(G::kBn), Table(G::kCn)); }

void CEDeviceConverter7200MA::OnPowerLost() {
    m_powered = 0;
    if (m_keypad) m_keypad->SetPowerSource(0);
    RefreshWindow();
}

int CEDeviceConverter7200MA::RunPassHook(int, int& modified) {
    // Only ever sets modified, so a change reported by someone else is kept.
    if (IsRecheckRequested()) modified = 1;
    return 0;
}

void CEDeviceConverter7200MA::UpdatePowerState() {
    m_powered = 0;
    const bool fed = ThreePhaseFed(m_terms[kR], m_terms[kS], m_terms[kT], 1.0);
    SetDisplayState(fed ? 2 : 1);
    if (!fed) {
        if (m_keypad) m_keypad->SetPowerSource(0);
        RefreshWindow();
        return;
    }
    PowerKeypad();
    m_powered = 1;
    RefreshWindow();
}

void CEDeviceConverter7200MA::PowerKeypad() {
    if (!m_keypad) return;
    m_keypad->SetPowerSource(1);
    // The display is updated only if the run source is not 0 or there is an analog signal to show.
    if (GetRunSource() != 0 || GetAnalogInput() >= 0.0001) m_keypad->UpdateDisplay(-1);
    m_keypad->ValidateParams();
}

// m_running is cleared first and set on the last line only, so each early return below leaves the
// converter stopped.
void CEDeviceConverter7200MA::PreparePower() {
    m_running = 0;
    m_speed = 0;
    const int s = GetRunSource();
    if (m_keypad && !m_keypad->IsDriveMode()) return;
    // Without a keypad the stored tables are judged instead, so a converter whose panel was never
    // opened can still run.
    const bool permitted =
        m_keypad ? m_keypad->ValidateParams() : TablesPermitRun(m_tables[G::kBn], m_tables[G::kCn]);
    if (!permitted) return;
    int d = 0;
    const int keypadSpeed = m_keypad ? int(m_keypad->GetOutputFrequency() / 100) : 0;
    if (s == 1) {
        d = GetKeypadRunState();
        m_speed = keypadSpeed;
        // Sent before the return for d == 0, so that a stop on the keypad also reaches the
        // spindle.
        SetLabSpindleState(d, m_speed, GetMaxVoltageFrequency());
        if (d == 0) return;
    } else {
        const CEDeviceLinkSocket *common = m_terms[k24VG], *fwd = m_terms[kIn1], *rev = m_terms[kIn2];
        if (!common || !fwd || !rev) return;
        // An input counts as closed when it lies on the net of the 24VG terminal. Only input 1
        // closed gives direction 1, only input 2 gives 2, and both or neither give 0.
        const bool f = fwd->GetNetId() == common->GetId(), r = rev->GetNetId() == common->GetId();
        d = f && !r ? 1 : r && !f ? 2 : 0;
    }
    double x = GetAnalogInput();
    // A missing analog signal stops the converter only when the run source is 0 or below; with
    // other sources the speed comes from the keypad.
    if (x < 0.0001 && s <= 0) return;
    x = std::min(x, 10.0);
    if (!m_terms[kU] || !m_terms[kV] || !m_terms[kW] || !CheckMotorParams()) return;
    const int f = GetMaxVoltageFrequency();
    // The analog input is a share of 10: 5 with a frequency of 60 gives 30, and 12 was cut to 10
    // above and gives 60.
    m_speed = s == 0 ? int(x * f / 10) : keypadSpeed;
    SetLabSpindleState(d, m_speed, f);
    m_running = 1;
}

int CEDeviceConverter7200MA::UpdateOutputSocket(CEDeviceLinkSocket* socket) {
    // Sockets of signal kind 1 need only power, the others need a running converter as well.
    return DriveOutput(*this, socket, IsPowered() && (socket->IsSignalKind1() || m_running));
}

int CEDeviceConverter7200MA::IsControlTerminal(int index) { return IsSupplyOrRunInput(GetSocket(index)) ? 1 : 0; }

void CEDeviceConverter7200MA::MakeKeypad() {
    m_keypad = std::make_unique<CTeco7200MAKeypadMachine>();
    if (Maker()) m_window = Maker()(*m_keypad);
    // The hooks hold this plain pointer, so m_window must not be replaced while the keypad can
    // still use its timers. Without a window the timer hooks stay unset.
    IConverterKeypadWindow* window = m_window.get();
    CTeco7200MAKeypadMachine::Hooks hooks;
    if (window) {
        hooks.startTimer = [window](int id, int ms) { window->StartTimer(id, ms); };
        hooks.stopTimer = [window](int id) { window->StopTimer(id); };
    }
    hooks.spindle = [](int state, double hertz, double cn04) {
        // The active model is looked up at each call, so the keypad holds no pointer to a lab that
        // may have been closed.
        if (CEDeviceLabModel* model = CEDeviceLabModel::GetActive()) model->SetSpindleState(state, hertz, cn04);
    };
    hooks.redrawLab = [] { RedrawActiveLabView(); };
    m_keypad->SetHooks(std::move(hooks));
    m_keypad->SetDisplayTexts(m_labFile, m_section);
    m_keypad->Initialize();
    // Table has been reading from the keypad since it was created, so the stored parameters have
    // to be handed over before anything asks for them.
    m_keypad->SetParamTables(m_tables[0], m_tables[1], m_tables[2], m_tables[3]);
}

void CEDeviceConverter7200MA::OpenPanel() {
    if (!m_keypad) MakeKeypad();
    if (IsPowered() && IsWorking()) {
        m_keypad->SetPowerSource(1);
        if (GetRunSource() != 0 || GetAnalogInput() >= 0.00001) m_keypad->UpdateDisplay(-1);
        m_keypad->ValidateParams();
    } else {
        m_keypad->SetPowerSource(0);
        m_keypad->SetStatusText("");
    }
    if (m_window) {
        // The window is refreshed but left hidden; ShowKeypadAt brings it up afterwards.
        m_window->Refresh();
        m_window->Hide();
    }
}

bool CEDeviceConverter7200MA::ShowKeypadAt(int x, int y) {
    OpenPanel();
    if (m_window) m_window->ShowAt(x, y);
    return true;
}

int CEDeviceConverter7200MA::ReadData(const std::string& section, CIniFile& file, std::string* error) {
    if (!CLibElem::ReadData(section, file, error)) return 0;
    converter_rules::LoadGroups(m_tables, section, file);
    if (m_keypad) {
        m_keypad->SetParamTables(m_tables[0], m_tables[1], m_tables[2], m_tables[3]);
        m_keypad->SetDisplayTexts(file.GetPath(), section);
    }
    // Kept for MakeKeypad, which may run long after the lab was loaded.
    m_labFile = file.GetPath();
    m_section = section;
    return 1;
}

int CEDeviceConverter7200MA::WriteData(const std::string& section, CIniFile& file) {
    if (!CLibElem::WriteData(section, file)) return 0;
    // An open keypad holds the current parameters, so it saves them itself.
    if (m_keypad) m_keypad->SaveState(section, file);
    else
        converter_rules::SaveGroups(m_tables, section, file);
    return 1;
}

// ---- parameter faults --------------------------------------------------------------------------

void CEDeviceConverter7200MA::ApplyParamFault(const std::string& number, const std::string& group) {
    const int g = GroupIndex(group), n = ParseNumber(number);
    if (n < 0) return;
    if (g == G::kBn && n == 2) {
        if (m_keypad) m_keypad->Table(G::kBn).SetScaledValue(1, 2.1);
        else Set(m_tables[G::kBn], 2, 2);
    } else if (g == G::kCn) {
        // The keypad's table and the stored one are both changed, each judged by its own values.
        if (m_keypad) SpoilCn(m_keypad->Table(G::kCn), n);
        SpoilCn(m_tables[G::kCn], n);
    }
    RefreshWindow();
}

void CEDeviceConverter7200MA::SetParamKeepingCurve(const std::string& number, const std::string& group, int raw) {
    const int g = GroupIndex(group), n = ParseNumber(number);
    if (n < 0) return;
    if (g == G::kBn && n == 2) {
        Set(m_keypad ? m_keypad->Table(G::kBn) : m_tables[G::kBn], 2, raw);
    } else if (g == G::kCn) {
        if (m_keypad) SetCnKeepingCurve(m_keypad->Table(G::kCn), n, raw);
        SetCnKeepingCurve(m_tables[G::kCn], n, raw);
    }
    RefreshWindow();
}

int CEDeviceConverter7200MA::CheckParam(const std::string& code, int expected) const {
    int g = -1, n = -1;
    if (!SplitConverterParamCode(code, g, n)) return 1;
    const ConverterParamTable& t = Table(Group(g));
    // Outside the CN group the raw value has to equal the expected one. In it, apart from 9, only
    // the order of the curve or current values counts: for 5, values of 3.0, 1.5 and 1.5 in 4, 5
    // and 7 pass. Codes that cannot be split and CN numbers without a case count as correct.
    if (g != G::kCn) return Raw(t, n) == expected ? 1 : 0;
    switch (n) {
    case 2: return V(t, 4) <= V(t, 2);
    case 3: return V(t, 6) <= V(t, 3);
    case 4: return V(t, 2) >= V(t, 4) && V(t, 5) < V(t, 4);
    case 5: return V(t, 4) > V(t, 5) && V(t, 7) <= V(t, 5);
    case 6: return V(t, 3) >= V(t, 6) && V(t, 8) < V(t, 6);
    case 7: return V(t, 7) <= V(t, 5);
    case 8: return V(t, 8) < V(t, 6);
    case 9: return Raw(t, 9) == expected;
    case 18:
    case 19: return V(t, 19) <= V(t, 18);
    default: return 1;
    }
}

void CEDeviceConverter7200MA::GetParamValue(const std::string& code, int& raw, int& decimals) const {
    raw = 0;
    decimals = 0;
    int g = -1, n = -1;
    if (!SplitConverterParamCode(code, g, n)) return;
    Table(Group(g)).GetValueAndDecimals(n - 1, raw, decimals);
}
