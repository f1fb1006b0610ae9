// The 802D block record: start values, the per-block reset, comments, block skip, labels, and
// the two line services (renumbering, the input-line check).
#include "controllers/sinumerik802d/translator/SiemensCodeClass_802DM.h"

#include "nc/NcEnvironment.h"
#include "nc/NcTexts.h"
#include "nc/SiemensWordText.h"
#include "platform/TextFormat.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

// Maintains the state of one program block and prepares raw program lines as text. Reset loads the
// modal values from the NC environment; PrepareNextBlock then runs between blocks, keeping the
// modal values, copying them to their m_prev counterparts and clearing what holds for one block
// only. The line helpers edit the caller's string in place, while CheckMdiLine works on its own
// copy and reports the position of the first error.
constexpr const char* kSection = "CODESIEMENS802D";

std::string_view TrimView(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

void TrimInPlace(std::string& s) {
    const std::string_view kept = TrimView(s);
    // Trimming can only shorten the text, so equal sizes mean nothing changed and the copy is
    // saved.
    if (kept.size() == s.size()) return;
    s = std::string(kept);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Accepts capitals only, so the text must be upper-cased before the test.
bool IsLabelStart(char c) { return (c >= 'A' && c <= 'Z') || c == '_'; }

// A 4 x 4 unit matrix, with the ones at indexes 0, 5, 10 and 15.
constexpr std::array<double, 16> kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

}  // namespace

SiemensCodeClass_802DM::SiemensCodeClass_802DM() { Reset(); }

void SiemensCodeClass_802DM::Reset() {
    // The environment is read once, so all start values below come from the same reading.
    const NcEnvironment env = ReadNcEnvironment();
    m_skipBlocks = env.skipBlocks;
    m_m6StopsSpindle = env.m6StopsSpindle;
    m_errorText.clear();
    m_errorKey.clear();
    m_cycleCode = 0;
    m_subprogramIndex = -1;
    m_chamfer = m_rounding = 0;
    m_turns = 0;
    m_auxInt = 0;
    m_lineIndex = 0;
    // Previous and current edge start equal, as do the tools below, so the first block shows no
    // change until one is programmed.
    m_edge = m_prevEdge = env.activeEdge;
    m_compProgrammed = 0;
    m_blockNumber = m_programNumber = 0;
    m_tool = m_prevTool = env.currentTool;
    m_zeroOffsetProgrammed = 0;
    m_arcSense = 0;
    m_spindleSpeed = env.programmedSpeed;
    m_spindleState = env.spindle;
    m_feed = env.programmedFeed;
    m_feedProgrammed = 0;
    m_x = m_y = m_z = 0;
    m_i = m_j = m_k = 0;
    m_radius = 0;
    m_cipX = m_cipY = m_cipZ = kNotProgrammed;
    m_openingAngle = 0;
    m_polarAngle = kNotProgrammed;
    m_polarRadius = 0;
    for (double& v : m_aux) v = 0;
    m_originX = m_originY = m_originZ = 0;
    m_endX = m_endY = m_endZ = 0;
    m_prevOriginX = m_prevOriginY = m_prevOriginZ = 0;
    m_xProgrammed = m_yProgrammed = m_zProgrammed = 0;
    m_auxFlag = 0;
    m_motion = env.motion;
    m_arProgrammed = 0;
    m_tapping = -1;
    m_nonModal = -1;
    m_dwell = 0;
    m_limitOrPole = -1;
    m_plane = env.plane;
    m_compensation = env.cutComp;
    m_zeroOffset = env.coordSys;
    m_offsetSuppression = -1;
    m_exactStopMode = env.pathMode;
    m_exactStopBlock = -1;
    m_exactStopWindow = env.stopWindow;
    m_units = env.units;
    m_distanceMode = env.distMode;
    m_feedMode = env.feedMode;
    m_group900 = 0;
    m_cornerMode = env.cornerMode;
    m_mCode = -1;
    // Must follow the modal assignments above, since it copies them; earlier it would save the
    // values from before the reset.
    SavePreviousModal();
    m_integerScale = 1;
    m_coolant = env.coolant;
    m_cycleParamCount = 0;
    for (double& v : m_cycleParams) v = 0;
    m_cycleCallText.clear();
    m_cycleCallComplete = 0;
    m_returnFlag = 0;
    m_frameProgrammed = 0;
    m_frameKind = 0;
    for (double& v : m_frameOffset) v = 0;
    m_rotation = 0;
    m_rotationAngle = 0;
    m_scaling = 0;
    m_mirroring = 0;
    m_auxInt2 = 0;
    m_frameMatrix = kIdentity;
}

void SiemensCodeClass_802DM::SavePreviousModal() {
    m_prevMotion = m_motion;
    m_prevPlane = m_plane;
    m_prevCompensation = m_compensation;
    m_prevZeroOffset = m_zeroOffset;
    m_prevExactStopMode = m_exactStopMode;
    m_prevExactStopWindow = m_exactStopWindow;
    m_prevUnits = m_units;
    m_prevDistanceMode = m_distanceMode;
    m_prevFeedMode = m_feedMode;
    m_prevCornerMode = m_cornerMode;
}

// Call it after a block has been dealt with and before the next is decoded. Motion, plane, units,
// feed and the other modal values are not touched, so they carry over to the next block, as do the
// positions in m_x, m_y and m_z.
void SiemensCodeClass_802DM::PrepareNextBlock() {
    m_chamfer = m_rounding = 0;
    m_turns = 0;
    m_prevEdge = m_edge;
    m_compProgrammed = 0;
    m_prevTool = m_tool;
    m_zeroOffsetProgrammed = 0;
    m_arcSense = 0;
    m_i = m_j = m_k = 0;
    // A marker rather than 0, so that a radius programmed as 0 can be told from none.
    m_radius = kNotProgrammed;
    m_cipX = m_cipY = m_cipZ = 0;
    m_openingAngle = 0;
    m_polarAngle = kNotProgrammed;
    m_xProgrammed = m_yProgrammed = m_zProgrammed = 0;
    m_arProgrammed = 0;
    // In the code groups that last for one block, -1 stands for no code given, because 0 could be
    // a real choice.
    m_tapping = -1;
    m_nonModal = -1;
    m_dwell = 0;
    m_limitOrPole = -1;
    m_offsetSuppression = -1;
    m_exactStopBlock = -1;
    m_mCode = -1;
    // After this, current and previous modal values agree, so a later difference comes from the
    // new block.
    SavePreviousModal();
    m_returnFlag = 0;
    m_frameProgrammed = 0;
    m_rotation = 0;
    m_rotationAngle = kNotProgrammed;
    m_scaling = 0;
    m_mirroring = 0;
}

void SiemensCodeClass_802DM::Report(const char* key, const std::string& text) {
    m_errorKey = key;
    ReportNcError(text);
}

// Returns 1 in every case; the outcome is in status, which is written only for an empty line or
// one starting with '%', so the caller must set it beforehand. A line holding nothing but a
// comment becomes empty without status -2.
int SiemensCodeClass_802DM::StripComment(std::string& line, std::string& /*error*/, int& status) const {
    TrimInPlace(line);
    if (line.empty() || line[0] == '%') {
        status = -2;
        return 1;
    }
    const size_t at = line.find(';');
    if (at != std::string::npos) line.erase(at);
    return 1;
}

int SiemensCodeClass_802DM::IsSkippedBlock(std::string& line) const {
    TrimInPlace(line);
    if (line.empty() || line[0] != '/') return 0;
    // A skipped line keeps its slash. With skipping off, "/N10 G0" becomes "N10 G0" and is treated
    // as a normal block.
    if (m_skipBlocks) return 1;
    line.erase(0, 1);
    return 0;
}

int SiemensCodeClass_802DM::ContainsLabel(const std::vector<std::string>& labels, const std::string& label) {
    return std::find(labels.begin(), labels.end(), label) != labels.end() ? 1 : 0;
}

// Serves two passes. In the first, each accepted line appends one entry to labels, empty if it has
// no label, so that the entry's index matches the line's; a lineIndex already covered by the list
// marks the second pass, which appends nothing. Blanks are removed in both, and a failure returns
// 0 with the blank-free line.
int SiemensCodeClass_802DM::CheckLabel(std::string& line, std::vector<std::string>& labels,
                                       const std::vector<int>& jumps, int lineIndex, std::string& error) const {
    // With three entries in labels, lineIndex 3 is a first-pass line and lineIndex 2 a second-pass
    // one.
    const bool firstPassLine = lineIndex < 0 || size_t(lineIndex) >= labels.size();
    // Most lines define no label: their blanks go in place.
    if (line.find(':') == std::string::npos && (firstPassLine || jumps.size() <= kMaxJumps)) {
        line.erase(std::remove_if(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; }), line.end());
        TrimInPlace(line);
        if (firstPassLine) labels.emplace_back();
        return 1;
    }
    std::string bare;
    bare.reserve(line.size());
    for (char c : line)
        if (c != ' ' && c != '\t') bare += c;
    TrimInPlace(bare);
    // Labels are compared in capitals, so "Start:" and "START:" count as duplicates. Lines that
    // leave before a label is cut out keep their original case.
    std::string upper = bare;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = char(c - 32);
    auto fail = [&](const char* key, const std::string& argument) {
        error = kt::FormatText(NcText(kSection, key), {argument});
        line = bare;
        return 0;
    };

    const bool firstPass = lineIndex < 0 || size_t(lineIndex) >= labels.size();
    if (!firstPass && jumps.size() > kMaxJumps) return fail("INCORRECT", bare);
    const size_t colon = upper.find(':');
    // The minimum of three characters also makes reading upper[1] below valid.
    if (upper.size() < 3 || colon == std::string::npos) {
        if (firstPass) labels.emplace_back();
        line = bare;
        return 1;
    }
    size_t labelStart = 0;
    if (upper[0] == 'N') {
        // A leading N is taken as a block number, so a label such as "NEXT:" is refused with
        // AFTERNERR.
        if (!IsDigit(upper[1])) return fail("AFTERNERR", bare);
        size_t i = 1;
        while (i < upper.size() && IsDigit(upper[i])) ++i;
        if (i == upper.size()) return fail("LABELERR", bare);
        // A colon inside the block number leaves no label at all.
        if (colon < i || colon - i < 2) return fail("LABEL2CHARERR", bare);
        if (firstPass && (!IsLabelStart(upper[i]) || !IsLabelStart(upper[i + 1])))
            return fail("LABEL2CHARUNLINEERR", bare);
        labelStart = i;
    }
    // "N10 START: G0 X5" has become "N10START:G0X5"; the label runs from 3 to the colon at 8,
    // giving "START".
    const std::string label = upper.substr(labelStart, colon - labelStart);
    if (firstPass) {
        // Checked in the first pass only; in the second the label is already in the list and would
        // match itself.
        if (ContainsLabel(labels, label)) return fail("LABELDUMP", label);
        labels.push_back(label);
    }
    // The colon goes with the label but the block number stays, so the example leaves "N10G0X5".
    upper.erase(labelStart, colon - labelStart + 1);
    line = upper;
    return 1;
}

int SiemensCodeClass_802DM::RenumberLine(std::string& line, int n) const {
    TrimInPlace(line);
    // The width fits n times 10: 999 gives 9990 in four digits, 1000 gives 10000 in five. Small
    // numbers are padded, so 5 becomes N0050.
    const int width = n <= 999 ? 4 : n <= 9999 ? 5 : n <= 99999 ? 6 : 7;
    // Widened before multiplying, so a large n cannot overflow an int.
    const long long number = (long long)n * 10;
    const std::string format = "N%0" + std::to_string(width) + "d";
    std::string rest = line;
    // An old block number is replaced, not kept: with n = 2, "N15 G1 X3" and "N15G1 X3" begin with
    // "N0020 G1". A line without a number just gets one in front.
    if (line.size() >= 2 && (line[0] == 'N' || line[0] == 'n') && IsDigit(line[1])) {
        size_t i = 2;
        while (i < line.size() && IsDigit(line[i])) ++i;
        // A line that was only a block number stays one, without a trailing blank.
        if (i == line.size()) {
            line = kt::FormatText(format, {number});
            return 1;
        }
        if (line[i] == ' ' && i + 1 < line.size()) ++i;
        rest = line.substr(i);
    }
    line = kt::FormatText(format + " %s", {number, rest});
    return 1;
}

// Walks the line word by word, a name and then its number, and stops at the first error. Positions
// count from 0 in the trimmed line, not in lineIn, and errorPosition is left alone when the line
// is accepted.
int SiemensCodeClass_802DM::CheckMdiLine(const std::string& lineIn, std::string& error, int& errorPosition) {
    m_errorKey.clear();
    const std::string line(TrimView(lineIn));
    if (line.empty() || line == "%") return 1;
    int start = 0;
    for (;;) {
        int end = 0;
        std::string name, nameError;
        if (!ScanWordName(line, start, end, name, nameError)) {
            // No name and no error text means there are no more words, which is how a good line
            // ends.
            if (nameError.empty()) return 1;
            Report("LINEERR", nameError);
            error = nameError;
            errorPosition = start;
            return 0;
        }
        // The value runs to the next word's name: the next letter, or the end of the line.
        int next = end;
        // The cast matters because isalpha is undefined for negative char values. In "X1.5 Y2" the
        // value of X stops at the Y, and trimming removes the blank.
        while (next < int(line.size()) && !(std::isalpha((unsigned char)line[size_t(next)])) && line[size_t(next)] != '%')
            ++next;
        const std::string_view raw = std::string_view(line).substr(size_t(end), size_t(next - end));
        const std::string_view value = TrimView(raw);
        if (value.empty()) {
            errorPosition = end;
            // The message quotes the character after the name, or nothing if the name ends the
            // line.
            const std::string at = end < int(line.size()) ? line.substr(size_t(end), 1) : std::string();
            error = kt::FormatText(NcText("LumoMDIParseDecode", "ERRFOLLOWNUM"), {at});
            m_errorKey = "ERRFOLLOWNUM";
            return 0;
        }
        double number = 0;
        if (!siemens::ParseNumber(value, number)) {
            const size_t first = siemens::FirstBadNumberChar(value);
            // value is a view into line, so the pointer difference gives its offset there; adding
            // first points at the offending character. A copied value would break this.
            errorPosition = int(size_t(value.data() - line.data()) + first);
            error = kt::FormatText(NcText("LumoMDIParseDecode", "ERRLINECHAR"), {value.substr(first, 1)});
            m_errorKey = "ERRLINECHAR";
            return 0;
        }
        start = next;
    }
}
