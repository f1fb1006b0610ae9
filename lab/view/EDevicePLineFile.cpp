// The wire's keys of a lab file's LINE%d section and the cable catalogue "cable.ini".
#include "common/IniFile.h"
#include "lab/core/LabIniKeys.h"
#include "lab/core/LabShell.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"
#include "platform/Paths.h"

#include <cmath>
#include <cstdlib>

using kt::lab::AllFinite;
using kt::lab::HasKey;
using kt::lab::NumberedKey;

namespace {

constexpr double kMaxRadius = 1.0e6;
// Picture frames of a plug; larger numbers are damaged.
constexpr int kMaxAction = 100000;
constexpr float kDefaultWireColor[4] = {1.0f, 0.1f, 0.1f, 1.0f};

// Returns false in every case, so a loader can report and leave in one statement. The error
// pointer may be null.
bool Fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

// An integer count key: 0 when missing (negative reads count as none), false when above max.
bool ReadCount(CIniFile& file, const std::string& section, const char* key, int max, int& count) {
    // With a maximum of 256, -3 gives count 0 and success, while 257 gives failure with count
    // still set to 257. Callers must therefore test the result before using the count.
    const int n = file.GetValueI(section, key);
    count = n < 0 ? 0 : n;
    return n <= max;
}

// Writes one numbered group of keys per plug. Numbers start at 1 here, unlike the wire's POS keys,
// which start at 0; LoadEnds counts the same way, and the two must stay in step.
void SaveEnds(CIniFile& file, const std::string& section, const char* prefix, const std::vector<CCableSocket>& ends) {
    const std::string p(prefix);
    for (size_t i = 0; i < ends.size(); ++i) {
        const CCableSocket& end = ends[i];
        const int n = static_cast<int>(i) + 1;
        // An unplugged plug keeps no terminal: an empty name and element id -1.
        file.SetValue(section, NumberedKey((p + "SKNM").c_str(), n), end.m_socket ? end.m_socket->GetName() : std::string());
        file.SetValueI(section, NumberedKey((p + "DEID").c_str(), n), end.m_socket ? end.m_socket->GetOwnerElem() : -1);
        file.SetValueI(section, NumberedKey((p + "ACTN").c_str(), n), end.m_action);
        file.SetValueF(section, NumberedKey((p + "ANGL").c_str(), n), end.m_angle);
        file.SetValue3V(section, NumberedKey((p + "OFST").c_str(), n), end.m_offset);
        // The attach point is flat, but it is stored through the three-number form, so a zero
        // height is added. LoadEnds drops it again.
        const double attach[3] = {end.m_attach[0], end.m_attach[1], 0.0};
        file.SetValue3V(section, NumberedKey((p + "LPOS").c_str(), n), attach);
        file.SetValueF(section, NumberedKey((p + "RADS").c_str(), n), end.m_radius);
        file.SetValueRGBA(section, NumberedKey((p + "COLR").c_str(), n), end.m_color);
        file.SetValueI(section, NumberedKey((p + "WIRE").c_str(), n), end.m_wire);
        file.SetValueI(section, NumberedKey((p + "WACT").c_str(), n), end.m_plugAction);
    }
}

// Overwrites the catalogue's ends, by index, from the lab file's keys of one side.
bool LoadEnds(CIniFile& file, const std::string& section, const char* prefix, const char* countKey,
              std::vector<CCableSocket>& ends, const CEDevicePLine::SocketResolver& resolve, std::string* error) {
    int count = 0;
    if (!ReadCount(file, section, countKey, CEDevicePLine::kMaxCableEnds, count))
        return Fail(error, section + ": " + countKey + " out of range");
    const std::string p(prefix);
    // The catalogue decides how many plugs exist. A file count of 5 over 3 catalogue ends reads 3;
    // a count of 2 leaves the third as the catalogue made it. The catalogue must therefore be
    // loaded before this runs.
    const int n = std::min(count, static_cast<int>(ends.size()));
    for (int i = 0; i < n; ++i) {
        // Edits a copy that goes back into the list after all checks have passed. Ends handled
        // earlier in the loop are already changed when a later one fails, so the caller passes in
        // a scratch list.
        CCableSocket end = ends[static_cast<size_t>(i)];
        const int k = i + 1;
        auto key = [&](const char* name) { return NumberedKey((p + name).c_str(), k); };
        // Either key is enough to replace the terminal, and an empty name or an element id of 0 or
        // less unplugs the end. With neither key present the end keeps the terminal it had.
        if (HasKey(file, section, key("SKNM")) || HasKey(file, section, key("DEID"))) {
            const std::string name = file.GetValue(section, key("SKNM"));
            const int eid = file.GetValueI(section, key("DEID"));
            end.m_socket = !name.empty() && eid > 0 && resolve ? resolve(eid, name) : nullptr;
        }
        if (HasKey(file, section, key("ACTN"))) end.m_action = file.GetValueI(section, key("ACTN"));
        if (HasKey(file, section, key("ANGL"))) end.m_angle = file.GetValueF(section, key("ANGL"));
        file.GetValue3V(section, key("OFST"), end.m_offset);
        // Read as doubles and range-checked before being narrowed to the float fields further
        // down.
        double attach[3] = {end.m_attach[0], end.m_attach[1], 0.0};
        file.GetValue3V(section, key("LPOS"), attach);
        if (HasKey(file, section, key("RADS"))) end.m_radius = file.GetValueF(section, key("RADS"));
        file.GetValueRGBA(section, key("COLR"), end.m_color);
        if (HasKey(file, section, key("WIRE"))) end.m_wire = file.GetValueI(section, key("WIRE")) == 1 ? 1 : 0;
        if (HasKey(file, section, key("WACT"))) end.m_plugAction = file.GetValueI(section, key("WACT"));
        // Widened before taking the absolute value, because the lowest int has no positive
        // counterpart in int.
        if (std::abs(static_cast<long long>(end.m_action)) > kMaxAction || std::abs(static_cast<long long>(end.m_plugAction)) > kMaxAction)
            return Fail(error, section + ": damaged frame number of cable end " + p + std::to_string(k));
        if (!AllFinite(end.m_offset, 3, CEDevicePLine::kMaxCoordinate) || !AllFinite(attach, 3, CEDevicePLine::kMaxCoordinate) ||
            !AllFinite(&end.m_angle, 1, CEDevicePLine::kMaxCoordinate) || !AllFinite(&end.m_radius, 1, kMaxRadius) ||
            !AllFinite(end.m_color, 4, 1.0e6))
            return Fail(error, section + ": damaged number in the keys of cable end " + p + std::to_string(k));
        end.m_attach[0] = static_cast<float>(attach[0]);
        end.m_attach[1] = static_cast<float>(attach[1]);
        ends[static_cast<size_t>(i)] = end;
    }
    return true;
}

// One end record of the catalogue from section "LSOCKET<i>" or "RSOCKET<i>".
bool ReadCatalogEnd(CIniFile& ini, const std::string& section, int index, CCableSocket& end) {
    // Starts from the type's defaults, so a reused object carries nothing over and the optional
    // keys below can be skipped when absent.
    end = CCableSocket();
    // Without ACTION or WIREPLUGACTION keys, the plug's own section number serves as its picture
    // frame: LSOCKET3 uses frame 3.
    end.m_action = index;
    end.m_plugAction = index;
    end.m_name = ini.GetValue(section, "NAME");
    if (HasKey(ini, section, "TYPE")) end.m_type = ini.GetValueI(section, "TYPE");
    if (HasKey(ini, section, "ACTION")) end.m_action = ini.GetValueI(section, "ACTION");
    if (HasKey(ini, section, "WIREPLUGACTION")) end.m_plugAction = ini.GetValueI(section, "WIREPLUGACTION");
    // Tested before the sign change below, which would overflow for the lowest int.
    if (std::abs(static_cast<long long>(end.m_action)) > kMaxAction || std::abs(static_cast<long long>(end.m_plugAction)) > kMaxAction)
        return false;
    // Not yet placed until the user puts the plug down.
    end.m_action = -end.m_action;
    if (HasKey(ini, section, "RADIUS")) end.m_radius = ini.GetValueF(section, "RADIUS");
    if (HasKey(ini, section, "NORMAL")) end.m_normal = std::max(0, ini.GetValueI(section, "NORMAL"));
    ini.GetValue3V(section, "OFFSET", end.m_catalogOffset);
    ini.GetValueRGBA(section, "COLOR", end.m_color);
    if (HasKey(ini, section, "WIRE")) end.m_wire = ini.GetValueI(section, "WIRE") == 1 ? 1 : 0;
    // The attach table is looked up by the frame's magnitude, since the sign tells only whether
    // the plug is placed: a stored -3 reads the POS entry for 3.
    const int action = end.m_action < 0 ? -end.m_action : end.m_action;
    ini.GetValue2F("ACTIONLINE", NumberedKey("POS", action), end.m_attach);
    return AllFinite(&end.m_radius, 1, kMaxRadius) && AllFinite(end.m_catalogOffset, 3, CEDevicePLine::kMaxCoordinate) &&
           AllFinite(end.m_color, 4, 1.0e6) && AllFinite(end.m_attach, 2, CEDevicePLine::kMaxCoordinate);
}

}  // namespace

// Writes the keys LoadWire reads, plus the plug keys of a cable, which LoadCableEnds reads. The
// exam marks are written on the exam screen alone, so a file saved elsewhere has no LINEPARAM keys
// from here.
void CEDevicePLine::SaveWire(const std::string& section, CIniFile& file) const {
    const CLabShell& shell = CLabShell::Get();
    file.SetValueI(section, "LINEID", m_lineId);
    file.SetValue(section, "LINENO", m_lineNo);
    file.SetValueF(section, "RADIUS", m_radius);
    file.SetValueRGBA(section, "MATERIAL", m_color);
    file.SetValueI(section, "LINETYPE", m_isCable);
    file.SetValue(section, "CABLENAME", m_cableName);
    if (shell.IsExamScreen()) {
        int param[6] = {0, 0, 0, 0, 0, 0};
        if (shell.IsLabVariant0()) {
            param[2] = m_removedMark;
            param[3] = m_faultSet;
            param[4] = m_faultNumber;
        } else if (shell.IsLabVariant1() || shell.IsLabVariant2()) {
            // Packs two values into one number: three replacements on a broken wire give 2 * 3 + 1
            // = 7, and LoadWire gets the count back as 7 / 2 = 3. The broken state is also stored
            // by itself in LINEPARAM1.
            param[0] = 2 * m_replaceCount + m_broken;
            param[1] = m_addedMark;
            param[2] = m_removedMark;
            param[3] = m_faultSet;
            param[4] = m_faultNumber;
        }
        file.SetValue6I(section, "LINEPARAM", param);
        const int param1[3] = {m_broken, m_replaced, 0};
        file.SetValue3I(section, "LINEPARAM1", param1);
    }
    file.SetValueI(section, "LINENUM", GetPointCount());
    for (int i = 0; i < GetPointCount(); ++i) {
        const WirePoint& p = m_points[static_cast<size_t>(i)];
        const double xyz[3] = {p.x, p.y, p.z};
        file.SetValue3V(section, NumberedKey("POS", i), xyz);
    }
    // A plain wire has no plugs to store, so its section ends here.
    if (!m_isCable) return;
    file.SetValueI(section, "LEFTNUM", static_cast<int>(m_leftEnds.size()));
    SaveEnds(file, section, "LSCK_", m_leftEnds);
    file.SetValueI(section, "RIGHTNUM", static_cast<int>(m_rightEnds.size()));
    SaveEnds(file, section, "RSCK_", m_rightEnds);
}

// Parses and checks everything into locals, then assigns the fields in one block that cannot be
// refused halfway. A new key should follow the same split, or a damaged section would leave the
// wire half loaded. Terminals and plugs are not touched here.
bool CEDevicePLine::LoadWire(const std::string& section, CIniFile& file, std::string* error) {
    if (file.FindKey(section) < 0) return Fail(error, section + ": no such section");
    const CLabShell& shell = CLabShell::Get();
    const int lineId = file.GetValueI(section, "LINEID");
    const std::string lineNo = file.GetValue(section, "LINENO");
    const double radius = file.GetValueF(section, "RADIUS");
    const int isCable = file.GetValueI(section, "LINETYPE") == 1 ? 1 : 0;
    const std::string cableName = file.GetValue(section, "CABLENAME");
    float color[4] = {kDefaultWireColor[0], kDefaultWireColor[1], kDefaultWireColor[2], kDefaultWireColor[3]};
    file.GetValueRGBA(section, "MATERIAL", color);
    // Checked while still a double; the narrowing to float comes with the assignment.
    if (!AllFinite(&radius, 1, kMaxRadius)) return Fail(error, section + ": damaged RADIUS");
    if (!AllFinite(color, 4, 1.0e6)) return Fail(error, section + ": damaged MATERIAL");

    int added = 0, removed = 0, faultSet = 0, replaced = 0, broken = 0, faultNumber = 0, replaceCount = 0;
    if (shell.IsExamScreen()) {
        int param[6];
        file.GetValue6I(section, "LINEPARAM", param);
        replaceCount = param[0] >= 0 ? param[0] / 2 : 0;
        added = param[1] == 1 ? 1 : 0;
        removed = param[2] == 1 ? 1 : 0;
        faultSet = param[3] == 1 ? 1 : 0;
        faultNumber = param[4] < 0 ? 0 : param[4];
        // Variant 0 works with set faults, not with added or removed wires, so both marks are
        // cleared whatever the file holds.
        if (shell.IsLabVariant0()) added = removed = 0;
        // A set fault implies a broken wire unless LINEPARAM1 says otherwise. A fault the student
        // has repaired loads with faultSet 1 and broken 0, which only the separate key can
        // express.
        broken = faultSet;
        int param1[3];
        if (file.GetValue3I(section, "LINEPARAM1", param1)) {
            if (param1[0] >= 0) broken = param1[0] != 0 ? 1 : 0;
            if (param1[1] >= 0) replaced = param1[1] != 0 ? 1 : 0;
        }
    }

    int count = 0;
    // The limit also bounds the reservation below, so a damaged count cannot ask for a huge amount
    // of memory.
    if (!ReadCount(file, section, "LINENUM", kMaxPoints, count)) return Fail(error, section + ": LINENUM out of range");
    std::vector<WirePoint> points;
    points.reserve(static_cast<size_t>(count));
    // Ids continue from the wire's own counter, but in a local, so a refused section uses none up.
    // Each loaded point gets a different id and so forms a bend group by itself; grouping is not
    // kept in the file.
    int nextId = m_nextPointId;
    double xyz[3] = {0.0, 0.0, 0.0};
    for (int i = 0; i < count; ++i) {
        // A missing point keeps the place of the one before it (the origin for the first).
        file.GetValue3V(section, NumberedKey("POS", i), xyz);
        if (!AllFinite(xyz, 3, kMaxCoordinate)) return Fail(error, section + ": damaged " + NumberedKey("POS", i));
        points.push_back(WirePoint{xyz[0], xyz[1], xyz[2], 0, nextId++});
    }

    m_isCable = isCable;
    m_lineId = lineId;
    m_lineNo = lineNo;
    m_radius = static_cast<float>(radius);
    m_cableName = cableName;
    std::copy(color, color + 4, m_color);
    m_addedMark = added;
    m_removedMark = removed;
    m_faultSet = faultSet;
    m_replaced = replaced;
    // Assigned directly rather than through SetBrokenState, which would notify the terminals while
    // the remaining fields still held old values.
    m_broken = broken;
    m_faultNumber = faultNumber;
    m_replaceCount = replaceCount;
    m_points = std::move(points);
    m_nextPointId = nextId;
    // The terminals listing this wire keep its state beside it, so they are told once all fields
    // are in place.
    TellListers();
    return true;
}

// Works on copies of both sides and moves them in at the end, so damage on the right side also
// discards what was read for the left. LoadCableCatalog has to run first, because ends are
// overwritten here, not created.
bool CEDevicePLine::LoadCableEnds(const std::string& section, CIniFile& file, const SocketResolver& resolve,
                                  std::string* error) {
    std::vector<CCableSocket> left = m_leftEnds, right = m_rightEnds;
    if (!LoadEnds(file, section, "LSCK_", "LEFTNUM", left, resolve, error)) return false;
    if (!LoadEnds(file, section, "RSCK_", "RIGHTNUM", right, resolve, error)) return false;
    m_leftEnds = std::move(left);
    m_rightEnds = std::move(right);
    return true;
}

// Ends are appended, so loading a catalogue twice gives the cable two sets of plugs. When the
// catalogue has left plugs, its radius and colour replace the wire's, including those an earlier
// LoadWire took from the lab file.
bool CEDevicePLine::LoadCableCatalog(const std::string& folder, std::string* error) {
    const std::string path = kt::ResolvePath(kt::JoinPath(folder, "cable.ini"));
    CIniFile ini(path);
    if (!ini.ReadFile()) return Fail(error, path + ": cannot be read");
    // Both sides are gathered here first; the members change after the last check has passed.
    std::vector<CCableSocket> sides[2];
    const char* countKeys[2] = {"LEFTNUM", "RIGHTNUM"};
    const char* prefixes[2] = {"LSOCKET", "RSOCKET"};
    for (int side = 0; side < 2; ++side) {
        int count = 0;
        if (!ReadCount(ini, "GENERAL", countKeys[side], kMaxCableEnds, count))
            return Fail(error, path + ": " + countKeys[side] + " out of range");
        for (int i = 1; i <= count; ++i) {
            CCableSocket end;
            if (!ReadCatalogEnd(ini, NumberedKey(prefixes[side], i), i, end))
                return Fail(error, path + ": damaged number in section " + NumberedKey(prefixes[side], i));
            sides[side].push_back(end);
        }
    }
    float radius = m_radius;
    float color[4] = {m_color[0], m_color[1], m_color[2], m_color[3]};
    if (!sides[0].empty()) {
        CCableSocket& first = sides[0].front();
        // ReadCatalogEnd left the frame negated, so a second sign change makes it visible: -3
        // becomes 3. The other plugs stay hidden until their turn.
        first.m_action = -first.m_action;  // the first left plug is placed first
        const double r = ini.GetValueF("GENERAL", "LINERADIUS");
        // clamp would let a NaN through, since its comparisons with NaN are all false. Other
        // values are pulled into range below: 0.2 becomes 0.5 and 40 becomes 25.
        if (std::isnan(r)) return Fail(error, path + ": damaged LINERADIUS");
        radius = static_cast<float>(std::clamp(r, 0.5, 25.0));
        ini.GetValueRGBA("GENERAL", "LINECOLOR", color);
        if (!AllFinite(color, 4, 1.0e6)) return Fail(error, path + ": damaged LINECOLOR");
    }
    m_catalogPath = path;
    m_leftEnds.insert(m_leftEnds.end(), sides[0].begin(), sides[0].end());
    m_rightEnds.insert(m_rightEnds.end(), sides[1].begin(), sides[1].end());
    // Selection returns to the first left plug, matching the one just made visible.
    m_selEndSide = 0;
    m_selEndIndex = 0;
    m_radius = radius;
    std::copy(color, color + 4, m_color);
    return true;
}

// Changes the selected plug's picture frame and angle, then looks up where the cable body joins it
// in the new pose. From frame 4, direction 0 gives 3, direction 1 gives 5 and direction 2 gives 6;
// other directions change the angle alone.
void CEDevicePLine::StepSelectedEndAction(int direction, int angle) {
    CCableSocket* end = SelectedEnd();
    if (!end) return;
    // An end with the wire flag has one fixed frame, so direction does not matter for it.
    if (end->m_wire)
        end->m_action = end->m_plugAction;
    else if (std::abs(static_cast<long long>(end->m_action)) > kMaxAction)
        return;
    else if (direction == 0)
        end->m_action -= 1;
    else if (direction == 1)
        end->m_action += 1;
    else if (direction == 2)
        end->m_action += 2;
    end->m_angle = angle;
    // Without a catalogue there is no attach table, and the plug keeps its previous attach point.
    // The same holds when the catalogue can no longer be read.
    if (m_catalogPath.empty()) return;
    CIniFile ini(m_catalogPath);
    if (!ini.ReadFile()) return;
    // A pose without an attach point starts the body at the plug's origin.
    float attach[2] = {0.0f, 0.0f};
    // Each frame has its own attach point, so this must follow the change of m_action above. The
    // catalogue is read again on every step, as its contents are not kept in the wire.
    ini.GetValue2F("ACTIONLINE", NumberedKey("POS", end->m_action), attach);
    if (AllFinite(attach, 2, kMaxCoordinate)) {
        end->m_attach[0] = attach[0];
        end->m_attach[1] = attach[1];
    }
}
