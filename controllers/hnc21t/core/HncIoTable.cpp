/*
 * Keeps the X and Y bit images of the machine's inputs and outputs, and the tables that tie a
 * signal to an image bit and to a connector pin of the lab. Definitions are loaded first, since
 * signal access finds its bit through the point table and lab access goes through the pin table as
 * well. Outputs are written to the image and then to the lab; inputs arrive from the lab in the
 * image, where polling turns them into turret position, emergency stop, reference switches and
 * alarms.
 */
#include "controllers/hnc21t/core/HncIoTable.h"

#include "common/AppGlobals.h"
#include "common/IniFile.h"
#include "controllers/hnc21t/texts/HncScreenText.h"
#include "platform/Codepage.h"
#include "platform/Paths.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace hnc21t {

namespace {

// A name's position is its signal number, so the order must match the kSig constants: XPLUS gives
// 0, MAGCW 14, ENABLE 21.
constexpr const char* kSignalNames[kSignalCount] = {
    "XPLUS", "XMINUS", "ZPLUS", "ZMINUS", "XZERO", "ZZERO", "TOOLPOS1", "TOOLPOS2", "TOOLPOS3", "TOOLPOS4",
    "EXTALLOW", "SERVOOK", "SPDLZERO", "SPDLWARNING", "MAGCW", "MAGCCW", "COOLANTON", "SPDLCW", "SPDLCCW",
    "SERVOPWENABLE", "RESET", "ENABLE"};

// A file naming more sections than this cannot hold more distinct points; it bounds the loops of
// a damaged IONUM or PINNUM.
constexpr int kMaxSections = 4096;

bool Same(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// Works as a range test only while the output signals stay in one unbroken block.
bool IsOutputSignal(int signal) { return signal >= kSigMagCw && signal <= kSigEnable; }

}  // namespace

int GetSignalIndex(const std::string& name) {
    for (int i = 0; i < kSignalCount; ++i)
        if (Same(name, kSignalNames[i])) return i;
    return -1;
}

// All bits start at 1, the level at which limit and turret inputs count as not tripped.
HncIoTable::HncIoTable(IHncIoLab& lab) : m_lab(lab) {
    m_x.fill(0xFF);
    m_y.fill(0xFF);
}

std::string HncIoTable::DefinitionPath() {
    return kt::ResolvePath(kt::JoinPath(GetAppDirectory(), "hnc21mt", "HNC21T", "iodefine.ini"));
}

bool HncIoTable::LoadIoDefinition(const std::string& path) {
    CIniFile ini(path);
    if (!ini.ReadFile()) {
        // The message is given once; later failures only return false. The tables loaded before
        // stay in place, since clearing happens after a successful read.
        if (!m_missingTold)
            m_lab.Say(ScreenText("缺少I/O定义文件iodefine.ini"));
        m_missingTold = true;
        return false;
    }
    return LoadIoDefinition(ini);
}

bool HncIoTable::LoadIoDefinition(CIniFile& ini) {
    ClearIoTable();
    char section[32];
    const int n = std::min(ini.GetValueI("GENERAL", "IONUM"), kMaxSections);
    for (int i = 1; i <= n; ++i) {
        std::snprintf(section, sizeof section, "IO%d", i);
        const std::string plc = ini.GetValue(section, "PLC");
        const int signal = plc.empty() ? -1 : GetSignalIndex(plc);
        // A section with a missing or unknown PLC name is skipped, and the following ones are
        // still read.
        if (signal < 0) continue;
        AddIoPoint(ini.GetValue(section, "ID"), ini.GetValue(section, "ACTIVE") == "H" ? 1 : 0, ini.GetValue(section, "DESC"),
                   signal);
    }
    const int m = std::min(ini.GetValueI("GENERAL", "PINNUM"), kMaxSections);
    for (int i = 1; i <= m; ++i) {
        std::snprintf(section, sizeof section, "PIN%d", i);
        const int pin = ini.GetValueI(section, "PIN");
        // The result is ignored on purpose of the loop going on: a duplicate is dropped and the
        // first entry stays.
        AddPinMap(ini.GetValue(section, "ID"), ini.GetValue(section, "SCKNAME"), pin == -999999 ? 0 : pin,
                  ini.GetValue(section, "PINNAME"), {});
    }
    return true;
}

void HncIoTable::ClearIoTable() {
    m_points.clear();
    m_pins.clear();
}

// Splits an address such as "X1.3" into kind X, byte 1, bit 3. Refuses a duplicate id, a missing
// dot, another first letter, and a byte or bit out of range, so stored points can index the images
// directly.
bool HncIoTable::AddIoPoint(const std::string& id, int active, const std::string& desc, int signal) {
    if (FindPoint(id)) return false;
    const size_t dot = id.find('.');
    if (dot == std::string::npos || id.empty()) return false;
    const char c = id[0];
    if (c != 'X' && c != 'x' && c != 'Y' && c != 'y') return false;
    const int bit = std::atoi(id.c_str() + dot + 1);
    if (bit < 0 || bit > 7) return false;
    const int byte = std::atoi(id.substr(1, dot - 1).c_str());
    if (byte < 0 || byte >= kImageBytes) return false;
    m_points.push_back({id, (c == 'X' || c == 'x') ? "X" : "Y", signal, byte, bit, active, desc});
    return true;
}

// An id has at most one pin and a connector's pin number at most one id; the entry added first
// wins.
bool HncIoTable::AddPinMap(const std::string& id, const std::string& connector, int pin, const std::string& pinName,
                           const std::string& spare) {
    for (const SocketMap& m : m_pins)
        if (Same(m.id, id) || (Same(m.connector, connector) && m.pin == pin)) return false;
    m_pins.push_back({id, connector, pin, pinName, spare});
    return true;
}

// The pointer leads into m_points and is valid only until the table is next added to or cleared.
const IoPoint* HncIoTable::FindPoint(const std::string& id) const {
    for (const IoPoint& p : m_points)
        if (Same(p.id, id)) return &p;
    return nullptr;
}

uint8_t* HncIoTable::Image(const std::string& kind) {
    if (kind.empty()) return nullptr;
    if (kind[0] == 'X' || kind[0] == 'x') return m_x.data();
    if (kind[0] == 'Y' || kind[0] == 'y') return m_y.data();
    return nullptr;
}

// Shares the lookup of the non-const overload; the result is const again, so callers here cannot
// write through it.
const uint8_t* HncIoTable::Image(const std::string& kind) const { return const_cast<HncIoTable*>(this)->Image(kind); }

// Brings the outputs to their off level, which is the point's active value, as in SwitchOutput.
// The fill must come first or it would overwrite those levels. Clearing m_labWritten makes the
// poll ignore EXTALLOW until the lab writes its byte's bit again.
int HncIoTable::ResetImages(bool toLab) {
    m_x.fill(0xFF);
    m_y.fill(0xFF);
    m_labWritten.fill(0);
    bool changed = false;
    for (const IoPoint& p : m_points)
        if (IsOutputSignal(p.signal)) WriteIo(p.kind, p.byte, p.bit, p.active);
    if (toLab && m_lab.HasDevice())
        for (int s = kSigMagCw; s <= kSigEnable; ++s) {
            std::string connector, pin;
            int active = 1;
            // SetPin stands left of the || so that it runs for each mapped output, even after one
            // has reported a change.
            if (GetSignalPin(s, connector, pin, active)) changed = m_lab.SetPin(connector, pin, active) || changed;
        }
    return changed ? 1 : 0;
}

int HncIoTable::ReadIo(const std::string& kind, int byte, int bit) const {
    const uint8_t* image = Image(kind);
    if (!image || byte < 0 || byte >= kImageBytes || bit < 0 || bit > 7) return 0;
    return (image[byte] >> bit) & 1;
}

void HncIoTable::WriteIo(const std::string& kind, int byte, int bit, int value) {
    uint8_t* image = Image(kind);
    if (!image || byte < 0 || byte >= kImageBytes || bit < 0 || bit > 7) return;
    // Bit 3 uses the mask 0x08: OR sets it, AND with the complement clears it, and the other seven
    // bits keep their values.
    if (value) image[byte] = uint8_t(image[byte] | (1u << bit));
    else image[byte] = uint8_t(image[byte] & ~(1u << bit));
    m_lab.ImagesChanged();
}

// out[0] receives the lowest bit. A byte out of range returns 0 and leaves out untouched.
int HncIoTable::ReadIoByte(int isX, int byte, int out[8]) const {
    if (byte < 0 || byte >= kImageBytes) return 0;
    const uint8_t v = isX ? m_x[size_t(byte)] : m_y[size_t(byte)];
    for (int b = 0; b < 8; ++b) out[b] = (v >> b) & 1;
    return 1;
}

// The first point carrying the signal wins; with none, the three results keep the caller's values.
int HncIoTable::GetSignalAddress(int signal, std::string& kind, int& byte, int& bit) const {
    for (const IoPoint& p : m_points)
        if (p.signal == signal) {
            kind = p.kind;
            byte = p.byte;
            bit = p.bit;
            return 1;
        }
    return 0;
}

int HncIoTable::ReadSignal(int signal) const {
    std::string kind;
    int byte = 0, bit = 0;
    // A signal without a point reads 1, the idle level, so an undefined limit switch raises no
    // alarm.
    return GetSignalAddress(signal, kind, byte, bit) ? ReadIo(kind, byte, bit) : 1;
}

void HncIoTable::WriteSignal(int signal, int value) {
    std::string kind;
    int byte = 0, bit = 0;
    // Writing only on a difference spares the lab an ImagesChanged call when nothing changed.
    if (GetSignalAddress(signal, kind, byte, bit) && ReadIo(kind, byte, bit) != (value ? 1 : 0)) WriteIo(kind, byte, bit, value);
}

// active is filled from the point even when no pin entry is found and 0 is returned; with no point
// it is 1. WriteTurretSensors relies on this.
int HncIoTable::GetSignalPin(int signal, std::string& connector, std::string& pin, int& active) const {
    active = 1;
    for (const IoPoint& p : m_points) {
        if (p.signal != signal) continue;
        active = p.active;
        for (const SocketMap& m : m_pins)
            if (Same(m.id, p.id)) {
                connector = m.connector;
                pin = m.pinName;
                return 1;
            }
    }
    return 0;
}

int HncIoTable::FindPinPoint(const std::string& connector, const std::string& pin, int& active, std::string& id,
                             int& signal) const {
    // Compares the pin's name, not its number. The caller passes id in empty, as an id left over
    // would be taken for a match.
    for (const SocketMap& m : m_pins)
        if (Same(m.connector, connector) && Same(m.pinName, pin)) {
            id = m.id;
            break;
        }
    if (id.empty()) return 0;
    const IoPoint* p = FindPoint(id);
    if (!p) return 0;
    active = p->active;
    signal = p->signal;
    return 1;
}

int HncIoTable::SwitchOutput(int signal, bool on) {
    std::string connector, pin;
    int active = 1;
    const int mapped = GetSignalPin(signal, connector, pin, active);
    // active is the level of the switched-off output: with active 1, on writes 0 and off writes 1.
    const int level = on ? !active : active;
    WriteSignal(signal, level);
    // A signal without a pin entry leaves the lab alone.
    return mapped && m_lab.HasDevice() ? m_lab.SetPin(connector, pin, level) : 0;
}

bool HncIoTable::SetInputFromLab(const std::string& connector, const std::string& pin, int value) {
    int active = 0, signal = -1;
    std::string id, kind;
    int byte = 0, bit = 0;
    if (!FindPinPoint(connector, pin, active, id, signal) || !GetSignalAddress(signal, kind, byte, bit)) return false;
    // Recorded even when the level stays the same, because the poll must tell a 1 written by the
    // lab from the reset's 1.
    if (kind == "X") m_labWritten[size_t(byte)] = uint8_t(m_labWritten[size_t(byte)] | (1u << bit));
    value = value ? 1 : 0;
    if (ReadIo(kind, byte, bit) != value) WriteIo(kind, byte, bit, value);
    return true;
}

bool HncIoTable::GetOutputForLab(const std::string& connector, const std::string& pin, int& bit) const {
    int active = 0, signal = -1;
    std::string id;
    if (!FindPinPoint(connector, pin, active, id, signal)) return false;
    // Needs no null check: FindPinPoint succeeds only if this same lookup found a point.
    const IoPoint* p = FindPoint(id);
    bit = ReadIo(p->kind, p->byte, p->bit);
    return true;
}

// Returns true only when the emergency stop state changed; the other results are left in state and
// in the alarm list.
bool HncIoTable::PollLabInputs(HncPollState& state) {
    // The lowest position reading 0 wins. If none does, as between two tools, the last known
    // position is kept.
    for (int i = 0; i < 4; ++i)
        if (ReadSignal(kSigToolPos1 + i) == 0) {
            state.turretPosition = i + 1;
            break;
        }
    // Stops the turret motor signal once the requested tool is reached; the lab is updated only if
    // the pin write reported a change.
    if (state.toolChangeRunning && state.turretPosition == state.requestedTool)
        if (SwitchOutput(kSigMagCw, false)) m_lab.Update();
    // Until a board has written EXTALLOW its bit is the reset's 1, which is no stop request.
    bool changed = false;
    std::string kind;
    int byte = 0, bit = 0;
    if (GetSignalAddress(kSigExtAllow, kind, byte, bit) && kind == "X" && ((m_labWritten[size_t(byte)] >> bit) & 1)) {
        const int stop = ReadIo(kind, byte, bit);
        if (stop != (state.emergencyStop ? 1 : 0)) {
            state.emergencyStop = stop;
            changed = true;
        }
    }
    // These inputs trip at 0. Each poll both raises and clears the alarm, so it follows the
    // switch.
    SetAlarm(0, ReadSignal(kSigXPlus) == 0);
    SetAlarm(1, ReadSignal(kSigXMinus) == 0);
    SetAlarm(2, ReadSignal(kSigZPlus) == 0);
    SetAlarm(3, ReadSignal(kSigZMinus) == 0);
    SetAlarm(13, ReadSignal(kSigSpindleWarning) == 0);
    // The reference switches are only set here, so a short pulse is not lost at the next poll.
    if (state.refMode) {
        if (ReadSignal(kSigXZero) == 0) state.xRefSwitch = 1;
        if (ReadSignal(kSigZZero) == 0) state.zRefSwitch = 1;
    }
    return changed;
}

// ---- alarms and over-travel sensors ----------------------------------------------------------------

void HncIoTable::SetAlarm(int kind, int on) {
    auto it = std::find_if(m_alarms.begin(), m_alarms.end(), [kind](const HncAlert& a) { return a.kind == kind; });
    // One entry per kind: switching on a standing alarm changes nothing, switching it off removes
    // it.
    if (it != m_alarms.end()) {
        if (!on) m_alarms.erase(it);
        return;
    }
    if (!on) return;
    const char* number = "";
    const char* text = "";
    switch (kind) {
    case 0: number = "0020H", text = "X轴正向超程"; break;
    case 1: number = "0021H", text = "X轴负向超程"; break;
    case 2: number = "0020H", text = "Z轴正向超程"; break;
    case 3: number = "0021H", text = "Z轴负向超程"; break;
    case 20: number = "0020H", text = "X轴正向超程"; break;
    case 21: number = "0021H", text = "X轴负向超程"; break;
    case 22: number = "0020H", text = "Z轴正向超程"; break;
    case 23: number = "0021H", text = "Z轴负向超程"; break;
    case 13: number = "1001H", text = "主轴报警"; break;
    default: break;
    }
    AddAlarm(kind, number, ScreenText(text));
}

// Uses kinds 20 to 23, apart from the switch alarms 0 to 3, because the poll would otherwise clear
// them. Axis 2 with side -1 clears 22 and sets 23; side 0 clears both.
void HncIoTable::SetTravelAlarm(int axis, int side) {
    if (axis != 0 && axis != 2) return;
    const int plus = axis == 0 ? 20 : 22;
    SetAlarm(plus, side > 0);
    SetAlarm(plus + 1, side < 0);
}

void HncIoTable::AddAlarm(int kind, const std::string& number, const std::string& text) {
    // Keeps a kind without a case in SetAlarm from becoming a blank row.
    if (!number.empty() && !text.empty()) m_alarms.push_back({kind, number, text});
}

// A code below 9 is axis * 3 plus an end, 9 means released. For axis 2, code 8 reports "Z+" with
// state 1; a following 9 finds the stored 8 and reports "Z+" with state 0.
void HncIoTable::SetAxisLimitState(int axis, int code) {
    if (axis < 0 || axis > 2) return;
    int& stored = m_limitCodes[size_t(axis)];
    if (code == stored) return;
    static const char kLetters[3] = {'X', 'Y', 'Z'};
    std::string label(1, kLetters[axis]);
    // A release names the end the axis stood at.
    if (code >= 0 && code < 9) label += "0-+"[code % 3];
    else if (code == 9 && stored >= 0 && stored < 9 && stored / 3 == axis) label += "0-+"[stored % 3];
    // Stored only after the label is built, since a release needs the previous code.
    stored = code;
    m_lab.SetSensorState(label, code != 9 ? 1 : 0);
}

// The sensor at the given position gets the opposite of its active level, the others get active.
// With active 1 and position 2 the levels are 1, 0, 1, 1, which the poll reads back as 2.
void HncIoTable::WriteTurretSensors(int position) {
    for (int i = 0; i < 4; ++i) {
        std::string connector, pin;
        int active = 1;
        GetSignalPin(kSigToolPos1 + i, connector, pin, active);
        WriteSignal(kSigToolPos1 + i, i + 1 == position ? !active : active);
    }
}

// XS30 for X, XS31 for Z; the unit takes no axis value and answers 0.
int HncIoTable::SetAxisConnectorValue(const std::string& axis, double value) {
    (void)axis, (void)value;
    return 0;
}

}  // namespace hnc21t
