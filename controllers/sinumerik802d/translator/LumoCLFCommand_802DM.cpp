// The 802D translator's run: its start state, the label pass, jumps, the tool check and the
// steps that finish the point list.
#include "controllers/sinumerik802d/translator/LumoCLFCommand_802DM.h"

#include "controllers/sinumerik802d/translator/LumoCFLBuffer_802DM.h"
#include "nc/NcTexts.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"
#include "state/OutputMessages.h"
#include "state/StateParams.h"

#include <algorithm>

namespace {
constexpr const char* kJumps = "LUMOCLFCommandSiemens";

// A path's point list runs to tens of megabytes, and every compile makes a new translator: the
// list's room is handed from one translator to the next on the thread, so a translation writes
// into pages that are already there instead of faulting fresh ones in. Rooms above the bound go
// back to the heap.
constexpr size_t kKeptPointRoom = size_t(1) << 20;

struct KeptPoints {
    std::vector<CLumoCLFCommand_802DM::point> room;
    bool& gone;
    ~KeptPoints() { gone = true; }
};

std::vector<CLumoCLFCommand_802DM::point>* KeptPointRoom() {
    thread_local bool gone = false;
    if (gone) return nullptr;
    thread_local KeptPoints kept{{}, gone};
    return &kept.room;
}
}  // namespace

CLumoCLFCommand_802DM::CLumoCLFCommand_802DM() {
    if (std::vector<point>* kept = KeptPointRoom()) points.swap(*kept);
}

CLumoCLFCommand_802DM::~CLumoCLFCommand_802DM() {
    ClearPoints();
    ClearBlocks();
    std::vector<point>* kept = KeptPointRoom();
    if (kept && points.capacity() <= kKeptPointRoom && points.capacity() > kept->capacity()) points.swap(*kept);
}

CLumoCFLBuffer_802DM* CLumoCLFCommand_802DM::Buffer() const { return m_buffer ? m_buffer : Get802DProgramBuffer(); }

void CLumoCLFCommand_802DM::Report(const std::string& text) { ReportNcError(text); }

int CLumoCLFCommand_802DM::Run() {
    ClearPoints();
    ClearBlocks();
    // The sub-programs a run called: the run starts with none.
    if (g_pStateParams) g_pStateParams->ClearSubprogramList();
    // The label pass, the block pass on the translator's own blocks, their points, the bound of
    // the path and the tool-change points.
    if (!CheckProgram()) return 0;
    // Nothing changes the text between the label pass and the block pass: the block pass takes
    // the labels already found.
    m_labelsScanned = true;
    const int translated = TranslateBlocks(m_start, 0, blocks);
    m_labelsScanned = false;
    if (!translated || !BuildPoints()) {
        ClearPoints();
        ClearBlocks();
        return 0;
    }
    return CheckBlockCount() && FinishPoints();
}

int CLumoCLFCommand_802DM::CheckProgram() {
    m_env = ReadNcEnvironment();
    m_start = Block();
    Block& running = m_start;
    m_labelContexts.assign(kLabelContexts, LabelContext());
    m_r.assign(Block::kRParams, 0.0);
    if (g_pStateParams)
        for (int i = 0; i < Block::kRParams; ++i) m_r[size_t(i)] = g_pStateParams->m_rParams[size_t(i)];
    CLumoCFLBuffer_802DM* buffer = Buffer();
    if (!buffer || buffer->GetLength() == 0) return 0;

    const double origin[3] = {m_env.workZero[0], m_env.workZero[1], m_env.workZero[2]};
    running.m_originX = running.m_prevOriginX = origin[0];
    running.m_originY = running.m_prevOriginY = origin[1];
    running.m_originZ = running.m_prevOriginZ = origin[2];
    for (int a = 0; a < 3; ++a) running.m_frameOffset[a] = m_env.mdiProgOffset[size_t(a)];
    running.m_endX = startX;
    running.m_endY = startY;
    running.m_endZ = startZ;
    running.m_x = startX - origin[0];
    running.m_y = startY - origin[1];
    running.m_z = startZ - origin[2];
    running.m_auxInt = m_env.selectedProgram;
    running.m_motion = 1;
    if (!CheckTool(running.m_tool)) return 0;
    for (int i = 0; i < kStartCopies; ++i) {
        blocks.push_back(std::make_unique<Block>(running));
        blocks.back()->m_lineIndex = 0;
    }
    LabelContext& context = m_labelContexts[0];
    std::string error;
    if (!ScanLabels(context.labels, context.jumps, error)) {
        Report(error);
        ClearBlocks();
        return 0;
    }
    // The text is left as it stands (writing a copy of it back changes nothing).
    buffer->IndexLines();
    running.PrepareNextBlock();
    ClearBlocks();
    return 1;
}

int CLumoCLFCommand_802DM::ScanLabels(std::vector<std::string>& labels, std::vector<int>& jumps, std::string& error) {
    CLumoCFLBuffer_802DM* buffer = Buffer();
    if (!buffer) return 1;
    Block block;
    labels.clear();
    int cursor = 0, lineIndex = 0;
    std::string line;
    const int length = buffer->GetLength();
    while (cursor < length) {
        // Every line has its entry, so that an entry's position is its line's index.
        if (!buffer->ReadLineAtCursor(line, cursor) || block.IsSkippedBlock(line)) {
            labels.emplace_back();
        } else {
            int status = 0;
            block.StripComment(line, error, status);
            if (!block.CheckLabel(line, labels, jumps, lineIndex, error)) return 0;
        }
        ++lineIndex;
    }
    return 1;
}

int CLumoCLFCommand_802DM::FindLabel(const std::vector<std::string>& labels, const std::string& name, int first,
                                     int last) {
    const int end = std::min(last, int(labels.size()) - 1);
    for (int i = std::max(first, 0); i <= end; ++i)
        if (labels[size_t(i)] == name) return i;
    return -1;
}

int CLumoCLFCommand_802DM::HandleJump(Block& /*block*/, std::string& line, std::vector<std::string>& labels,
                                      std::vector<int>& jumps, int& lineIndex, int& cursor, const double* r,
                                      std::string& error) {
    // In place: no copy of the line per block.
    size_t kept = 0;
    for (char c : line)
        if (c != ' ' && c != '\t') line[kept++] = (c >= 'a' && c <= 'z') ? char(c - 32) : c;
    line.resize(kept);
    if (line.size() <= 6) return 0;
    const size_t forward = line.find("GOTOF"), backward = line.find("GOTOB");
    if (forward == std::string::npos && backward == std::string::npos) return 0;
    const bool isForward = forward < backward;
    const size_t p = isForward ? forward : backward;
    if (line.size() < p + 7) {
        error = kt::FormatText(NcText(kJumps, "ABSJUMPERR"), {line});
        return -1;
    }
    const std::string label = line.substr(p + 5);
    const int target = isForward ? FindLabel(labels, label, lineIndex + 1, int(labels.size()) - 1)
                                 : FindLabel(labels, label, 0, lineIndex - 1);
    if (target < 0) {
        error = kt::FormatText(NcText(kJumps, "BGOTOBLABELUNDEF"), {label});
        return -1;
    }
    const size_t condition = line.find("IF");
    const bool conditional = condition != std::string::npos && condition < p;
    if (conditional) {
        const std::string text = line.substr(condition + 2, p - condition - 2);
        const std::string list = Block::BuildRParameterList(text, r);
        std::string evalError;
        calculator.Reset();
        const int holds = list.size() > Block::kMaxRListLength
                              ? (evalError = NcText("CNCCODE", "MATHERROR17"), 0)
                              : calculator.EvaluateCondition(text, list.c_str(), evalError);
        if (!evalError.empty()) {
            // The line then runs as a line without a jump.
            Report(kt::FormatText(NcText("CNCCODE", "LINEERROR2") + "\n%s", {text, evalError}));
            return 0;
        }
        if (!holds) return 2;
    }
    CLumoCFLBuffer_802DM* buffer = Buffer();
    int offset = 0;
    if (!buffer || !buffer->GetLineStart(target, offset)) {
        error = kt::FormatText(NcText(kJumps, conditional ? "RELJUMPERR" : "ABSJUMPERR"), {line});
        return -1;
    }
    jumps.push_back(lineIndex);
    lineIndex = target;
    cursor = offset;
    return 1;
}

int CLumoCLFCommand_802DM::CheckTool(int tool) {
    const int count = g_pStateParams ? g_pStateParams->m_toolCount : m_env.pocketCount;
    if (tool >= 1 && tool <= count + 1) return 1;
    const std::string text = kt::FormatText(NcText("TOOL", "NOTOOL"), {tool});
    AddOutputWarning(text, 1, 0);
    kt::MessageBox(text, {}, kt::MB_OK | kt::MB_ICONWARNING);
    return 0;
}

// The lists keep their room: the next run fills pages that are already there instead of
// faulting fresh ones in.
void CLumoCLFCommand_802DM::ClearPoints() {
    points.clear();
    pointCount = 0;
}

// Last first: the freed records go back to the recycler so that the next translation takes them
// in ascending addresses, the order the passes walk memory fastest.
void CLumoCLFCommand_802DM::DeleteBlocks(BlockList& list) {
    while (!list.empty()) list.pop_back();
}

void CLumoCLFCommand_802DM::ClearBlocks() { DeleteBlocks(blocks); }

int CLumoCLFCommand_802DM::CheckBlockCount() {
    // The whole path keeps the bound of the 802S translator.
    if (points.size() > kMaxPathPoints) {
        Report(kt::FormatText(NcText(kJumps, "TOOMANYPOINTS"), {int(kMaxPathPoints)}));
        ClearPoints();
        ClearBlocks();
        return 0;
    }
    pointCount = int32_t(points.size());
    ClearBlocks();
    return 1;
}

int CLumoCLFCommand_802DM::FinishPoints() {
    if (points.size() < 2) return 1;
    size_t changes = 0;
    for (size_t i = 1; i < points.size(); ++i)
        if (points[i].toolKey != points[i - 1].toolKey) ++changes;
    if (changes) {
        std::vector<point> out;
        out.reserve(points.size() + changes * kToolChangePoints);
        out.push_back(points[0]);
        for (size_t i = 1; i < points.size(); ++i) {
            const point& p = points[i];
            if (p.toolKey != points[i - 1].toolKey) {
                // The tool change takes its time on the path: up to Z 0 with the old tool, then
                // the new one.
                point up = p;
                up.z = 0;
                up.motion = 0;
                up.toolKey = points[i - 1].toolKey;
                up.edgeKey = points[i - 1].edgeKey;
                for (int k = 0; k < kToolChangePoints - 1; ++k) out.push_back(up);
                up.toolKey = p.toolKey;
                up.edgeKey = p.edgeKey;
                out.push_back(up);
            }
            out.push_back(p);
        }
        points.swap(out);
    }
    if (points.size() > 4000) points.back().marker = 0;
    else points.front().marker = 0;
    pointCount = int32_t(points.size());
    return 1;
}

int CLumoCLFCommand_802DM::HasMoreThan500Lines() {
    CLumoCFLBuffer_802DM* buffer = Buffer();
    if (!buffer) return 0;
    buffer->IndexLines();
    return buffer->GetLineCount() > 500 ? 1 : 0;
}
