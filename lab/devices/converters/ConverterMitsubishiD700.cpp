/*
 * Runs the drive from its operation panel or its terminals and keeps its parameter groups in step
 * with the lab file. Simulate caches terminals for UpdatePowerState, which checks the supply and
 * passes the result to the panel. PreparePower then picks the command source, direction and speed
 * and sets m_driving, on which UpdateOutputSocket depends. ShowPanel creates the panel on first
 * use and hands it the loaded tables; from then on Table and WriteData go to the panel instead of
 * m_tables.
 */
#include "lab/devices/converters/ConverterMitsubishiD700.h"

#include "common/AppGlobals.h"
#include "common/IniFile.h"
#include "lab/devices/converters/ConverterRules.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "platform/Paths.h"

#include <cmath>
#include <strings.h>

namespace {

// The index is shared with m_terms, so the order matters: kL1 and kN below rely on the first two
// entries.
const char* const kTermNames[] = {"L1", "N",  "U",  "V",  "W",  "S1", "S2", "SC", "RUN", "SE", "SD",  "10",  "2",
                                  "4",  "5",  "AM", "RL", "RM", "RH", "PC", "STF", "STR", "A", "B",   "C"};
enum { kL1 = 0, kN = 1 };

CEDeviceConverterMitsubishi_D700::WindowMaker& Maker() {
    // A function-local static is built on the first call, so a maker can be installed even during
    // static initialisation of another source file.
    static CEDeviceConverterMitsubishi_D700::WindowMaker maker;
    return maker;
}

bool Same(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

}  // namespace

void CEDeviceConverterMitsubishi_D700::SetWindowMaker(WindowMaker maker) { Maker() = std::move(maker); }

CEDeviceConverterMitsubishi_D700::CEDeviceConverterMitsubishi_D700() {
    // The counts stand in group order An, Bn, Cn, Sn, the same order in which Table indexes
    // m_tables and ShowPanel passes the tables on.
    const int counts[] = {ConverterParamTable::kAnCount, ConverterParamTable::kBnCount, ConverterParamTable::kCnCount,
                          ConverterParamTable::kSnCount};
    for (int g = 0; g < 4; ++g) m_tables[g].InitDescriptors(counts[g]);
}

CEDeviceConverterMitsubishi_D700::~CEDeviceConverterMitsubishi_D700() {
    // The window goes first because its maker was given a reference to the panel, which must
    // outlive it.
    m_window.reset();
    m_panel.reset();
}

const ConverterParamTable& CEDeviceConverterMitsubishi_D700::Table(CD700PanelMachine::Group g) const {
    return m_panel ? m_panel->Table(g) : m_tables[size_t(g)];
}

void CEDeviceConverterMitsubishi_D700::Simulate() {
    for (auto*& t : m_terms) t = nullptr;
    for (CEDeviceLinkSocket* s : GetSockets())
        for (int i = 0; i < kTermCount; ++i)
            if (!m_terms[i] && Same(s->GetNameRef(), kTermNames[i])) m_terms[i] = s;
}

int CEDeviceConverterMitsubishi_D700::GetSourceMode() const {
    const ConverterParamTable& sn = Table(CD700PanelMachine::kSn);
    // Raw indexes start at 0 while parameter numbers start at 1, so 4 and 5 are Sn-05 and Sn-06.
    // Values 0/0 give 1, 1/1 give -1, and a mix such as 0/1 gives 0.
    const int a = sn.GetRawValue(4), b = sn.GetRawValue(5);
    if (a == 0 && b == 0) return 1;
    if (a == 1 && b == 1) return -1;
    return 0;
}

double CEDeviceConverterMitsubishi_D700::GetAnalogInputVoltage() const { return converter_rules::AnalogInput(*this); }

bool CEDeviceConverterMitsubishi_D700::CanRun() const {
    return Table(CD700PanelMachine::kCn).GetRawValue(9) == 30 && Table(CD700PanelMachine::kBn).GetScaledValue(11) >= 0.5;
}

void CEDeviceConverterMitsubishi_D700::UpdatePowerState() {
    m_powered = 0;
    CEDeviceLinkSocket *l1 = m_terms[kL1], *n = m_terms[kN];
    bool powered = false;
    if (l1 && n) {
        const double a = l1->GetRatedValue(), b = n->GetRatedValue();
        // L1 220 V (+-10 V) above N; or, as the lab's transformer windings and single-phase
        // supplies deliver it, both ends at that level from two different sources.
        std::string sa, sb;
        double va = 0, vb = 0;
        const bool winding = l1->GetValue(sa, va) && n->GetValue(sb, vb) && std::fabs(va - vb) < 0.0001 &&
                             std::fabs(va - 220.0) <= 10.0 && strcasecmp(sa.c_str(), sb.c_str()) != 0;
        // L1 at 225 V and N at 0 V passes, being 5 V off the nominal difference, while 380 V
        // against 0 V fails. Two ends both at 220 V have no difference and pass only through the
        // winding case, which needs different source names. Either way both terminals must belong
        // to a net.
        powered = a >= CEDeviceLinkSocket::kNoValue && b >= CEDeviceLinkSocket::kNoValue &&
                  (std::fabs(a - b - 220.0) <= 10.0 || winding) && l1->GetNetId() >= 0 && n->GetNetId() >= 0 &&
                  TestTerminalPair(l1->GetNetId(), n->GetNetId()) >= 0;
    }
    // The picture's display lights with the supply.
    SetDisplayState(powered ? 2 : 1);
    if (powered) {
        m_powered = 1;
        if (m_panel) {
            m_panel->SetPower(1);
            // The display text is saved only after power is set, and is skipped under terminal
            // control with no speed voltage. ShowPanel follows the same sequence for a panel
            // opened on a live converter.
            if (GetSourceMode() != 0 || GetAnalogInputVoltage() >= 0.0001) m_panel->SaveDisplayText();
            m_panel->ValidateParams();
        }
    } else if (m_panel) {
        m_panel->SetPower(0);
    }
    if (m_window) m_window->Refresh();
}

void CEDeviceConverterMitsubishi_D700::PreparePower() {
    // Both results are cleared before any check, so a refused run cannot keep the previous
    // m_driving.
    m_driving = 0;
    m_speedPercent = 0;
    const int m = GetSourceMode();
    // An existing panel can veto the run, by not being in drive mode or by failing its parameter
    // check. Without a panel neither test applies.
    if (m_panel && !m_panel->IsDriveMode()) return;
    if (m_panel && !m_panel->ValidateParams()) return;
    bool abort = false;
    double ratio = 0.0;
    int dir = 0;
    if (m == 1) {
        // Without a panel the drive state is 0, so a converter set to panel control does not turn
        // until its panel has been opened. The spindle state is sent even for direction 0, before
        // the abort.
        dir = GetPanelDriveState();
        m_speedPercent = 50;
        SetLabSpindleState(dir, 50.0, 50.0);
        if (dir == 0) abort = true;
    } else {
        CEDeviceLinkSocket *a = nullptr, *b = nullptr, *c = nullptr;
        for (CEDeviceLinkSocket* s : GetSockets()) {
            const std::string& name = s->GetNameRef();
            if (!a && Same(name, "24VG")) a = s;
            else if (!b && Same(name, "1")) b = s;
            else if (!c && Same(name, "2")) c = s;
            if (a && b && c) break;
        }
        if (!a || (!b && !c)) abort = true;
        else dir = IsSocketReachable(a, b, nullptr) ? 1 : IsSocketReachable(a, c, nullptr) ? 2 : 0;
    }
    if (!abort) {
        const double v = GetAnalogInputVoltage();
        // Only panel control can go on without a speed voltage; modes 0 and -1 both need one.
        if (v < 0.0001 && m < 1) abort = true;
        ratio = std::min(v, 10.0);
    }
    if (abort) return;
    // The three motor outputs.
    int filled = 0;
    // Takes the first three matching outputs in socket order. Stopping at three also keeps the
    // index inside m_outputNames, and with fewer than three the drive does not start.
    for (CEDeviceLinkSocket* s : GetSockets()) {
        if (!s->IsLinkState1() || !s->IsSignalKind0or1()) continue;
        m_outputNames[filled] = s->GetNameRef();
        if (++filled == 3) break;
    }
    if (filled == 3 && CanRun()) {
        // Despite its name the value runs to 50, matching the 50.0 passed beside it. Under
        // terminal control 7.5 V gives 37.5, truncated to 37; the other modes run at a fixed 50.
        m_speedPercent = m != 0 ? 50 : int(ratio * 50 / 10);
        SetLabSpindleState(dir, m_speedPercent, 50.0);
        m_driving = 1;
    }
}

int CEDeviceConverterMitsubishi_D700::UpdateOutputSocket(CEDeviceLinkSocket* socket) {
    return converter_rules::DriveOutput(*this, socket, IsPowered() && m_driving);
}

int CEDeviceConverterMitsubishi_D700::IsControlTerminal(int index) {
    return converter_rules::IsSupplyOrRunInput(GetSocket(index)) ? 1 : 0;
}

void CEDeviceConverterMitsubishi_D700::ResetState() {
    for (std::string& name : m_outputNames) name.clear();
}

int CEDeviceConverterMitsubishi_D700::ReadData(const std::string& section, CIniFile& file, std::string* error) {
    if (!CLibElem::ReadData(section, file, error)) return 0;
    converter_rules::LoadGroups(m_tables, section, file);
    // Path and section are kept because ShowPanel gives them to the panel as its source when it is
    // made later.
    m_path = file.GetPath();
    m_section = section;
    return 1;
}

int CEDeviceConverterMitsubishi_D700::WriteData(const std::string& section, CIniFile& file) {
    if (!CLibElem::WriteData(section, file)) return 0;
    // Once the panel exists it holds the tables that Table reads, so it also does the saving;
    // m_tables is written only while there is no panel.
    if (m_panel) {
        m_panel->SaveParams(section, file);
    } else {
        converter_rules::SaveGroups(m_tables, section, file);
    }
    return 1;
}

CD700PanelMachine& CEDeviceConverterMitsubishi_D700::ShowPanel(int x, int y) {
    if (!m_panel) {
        m_panel = std::make_unique<CD700PanelMachine>();
        if (Maker()) m_window = Maker()(*m_panel);
        // The hooks capture this raw pointer, so the window must stay alive as long as the panel
        // can call them. Without a window the timer and change hooks stay unset.
        ID700PanelWindow* window = m_window.get();
        CD700PanelMachine::Hooks hooks;
        if (window) {
            hooks.startTimer = [window](int id, int ms) { window->StartTimer(id, ms); };
            hooks.stopTimer = [window](int id) { window->StopTimer(id); };
            hooks.changed = [window] { window->Refresh(); };
        }
        // The model is looked up at each call instead of being captured, so the hook does nothing
        // when no lab is active and never holds a pointer to a closed one.
        hooks.spindle = [](int direction, double speed, double value2) {
            if (CEDeviceLabModel* model = CEDeviceLabModel::GetActive()) {
                model->SetSpindleState(direction, speed, value2);
                RedrawActiveLabView();
            }
        };
        m_panel->SetHooks(std::move(hooks));
        m_panel->SetSource(m_path, m_section);
        m_panel->Initialize(kt::JoinPath(GetAppDirectory(), "Infor", "TECO7200MA.ini"));
        // Must follow Initialize, whose defaults these tables replace; the other way round the
        // settings loaded from the lab would be lost.
        m_panel->SetParamTables(m_tables[0], m_tables[1], m_tables[2], m_tables[3]);
        // The first alarm check looks at the tables the panel keeps, not at the defaults they
        // replace, so that a set-up converter's panel does not start latched.
        m_panel->ValidateParams();
    }
    // Runs on each opening, not just the first, so a panel made after the supply came on still
    // picks up the present power state.
    if (IsPowered() && IsWorking()) {
        m_panel->SetPower(1);
        if (GetSourceMode() != 0 || GetAnalogInputVoltage() >= 0.00001) m_panel->SaveDisplayText();
        m_panel->ValidateParams();
    } else {
        m_panel->SetPower(0);
        m_panel->ShowAlarm("");
    }
    if (m_window) {
        m_window->Refresh();
        m_window->ShowAt(x, y);
    }
    return *m_panel;
}

bool CEDeviceConverterMitsubishi_D700::ShowKeypadAt(int x, int y) {
    ShowPanel(x, y);
    return true;
}
