#pragma once
// One block of a SINUMERIK 802D milling program and the checker that reads a program line into
// it. The translator keeps one running record: every line is prepared (comment, block skip,
// label), read by ParseBlock, and the record is copied whenever a motion is emitted. Modal values
// stay from line to line; PrepareNextBlock clears the per-block ones.
//
// Not programmed: -1e100 for CR=, AP=, RPL= and the CIP point (-1e10 right after CIP). An empty
// cycle parameter is 1e11; CYCLE81's missing fifth one 1e10.
//
// Results are 1 for success and 0 for failure. ParseBlock reports its errors itself (output list,
// then a message box); CheckLabel and ParseCycleParameters only fill the error text.
#include "common/RecycledAllocation.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A translation copies the record by the hundred thousand: freed records are kept for the next.
class SiemensCodeClass_802DM : public RecycledAllocation<SiemensCodeClass_802DM, 600000> {
public:
    static constexpr int kRParams = 300;
    static constexpr int kMaxCycleParams = 25;
    static constexpr double kNotProgrammed = -1e100;
    static constexpr double kCipWordOnly = -1e10;
    static constexpr double kEmptyParam = 1e11;
    static constexpr double kMissingParam = 1e10;
    static constexpr size_t kMaxJumps = 100000;
    // The evaluator refuses longer definition lists: such a list is refused, never cut.
    static constexpr size_t kMaxRListLength = 999;
    // No cycle call of the longest cycle, each value an R expression, comes near this many bytes.
    static constexpr size_t kMaxCycleCallBytes = 4096;

    enum CycleCode : int {
        kPocket3 = 100013,
        kPocket4 = 100014,
        kSlot1 = 100023,
        kSlot2 = 100034,
        kLongHole = 100041,
    };

    SiemensCodeClass_802DM();
    SiemensCodeClass_802DM(const SiemensCodeClass_802DM&) = default;
    SiemensCodeClass_802DM& operator=(const SiemensCodeClass_802DM&) = default;
    virtual ~SiemensCodeClass_802DM() = default;

    // Every field to its start value; the controller's values from its current modal record.
    void Reset();
    // Per-block words back to their markers, the modal state saved as the previous values.
    void PrepareNextBlock();

    double GetOriginX() const { return m_originX; }
    double GetOriginY() const { return m_originY; }
    double GetOriginZ() const { return m_originZ; }

    // Trims; status -2 for a line that carries no block (empty, "%..."), else cuts from ";" on.
    int StripComment(std::string& line, std::string& error, int& status) const;
    // 1: the line begins with "/" and the block-skip switch is on; otherwise the "/" is removed.
    int IsSkippedBlock(std::string& line) const;
    // Removes the blanks and strips a jump label ("AB12:", "N10 AB12:"). A line index at or past
    // the list's end is a first pass: the line's entry (its label or "") is appended. Later passes
    // only strip; jumps is the translator's jump history, refused beyond kMaxJumps entries.
    int CheckLabel(std::string& line, std::vector<std::string>& labels, const std::vector<int>& jumps,
                   int lineIndex, std::string& error) const;
    int ParseBlock(const std::string& line, double* r);
    // "N0010 G0 X1" for n = 1; widths 4 to 7 by the size of n.
    int RenumberLine(std::string& line, int n) const;
    // The words of one input line: 0 with the error text and the position of the offending character.
    int CheckMdiLine(const std::string& line, std::string& error, int& errorPosition);

    // The steps of ParseBlock, on positions into the line.
    // 1 with the name and the position after it; 0 at the end of the words (error empty) or for an
    // unknown name (error filled).
    int ScanWordName(const std::string& line, int start, int& end, std::string& name, std::string& error) const;
    int ScanWordValue(const std::string& line, const std::string& name, int start, int& end, int& expression) const;
    int SetWord(const std::string& name, double value, bool withoutPoint, double* r);
    // "R5=10;R1=0.0004" for the R parameters the expression names, each reading back exactly.
    static std::string BuildRParameterList(const std::string& expression, const double* r);
    // 0 error, 1 still open, 2 complete.
    int CollectCycleCall(const std::string& line, int start);
    int ParseCycleParameters(const double* r, std::string& error);
    static int ScanCycleValue(const std::string& text, int start, int& end);
    static int ScanQuotedName(const std::string& text, int start, int& end);
    static int ContainsLabel(const std::vector<std::string>& labels, const std::string& label);

    // The key of the last error ParseBlock or CheckMdiLine reported (empty: none), for callers
    // that need to tell errors apart without their language texts.
    const std::string& GetErrorKey() const { return m_errorKey; }

    // Switches of the controller state, taken at Reset.
    int m_skipBlocks = 0;
    int m_m6StopsSpindle = 0;

    std::string m_errorText;
    int m_cycleCode = 0;
    int m_subprogramIndex = -1;
    double m_chamfer = 0;
    double m_rounding = 0;
    int m_turns = 0;
    int m_auxInt = 0;
    int m_lineIndex = 0;
    uint8_t m_edge = 0;
    uint8_t m_prevEdge = 0;
    int m_compProgrammed = 0;
    int m_blockNumber = 0;
    int m_programNumber = 0;
    int m_prevTool = 0;
    int m_tool = 0;
    int m_zeroOffsetProgrammed = 0;
    int m_arcSense = 0;
    double m_spindleSpeed = 0;
    uint8_t m_spindleState = 0;
    double m_feed = 0;
    int m_feedProgrammed = 0;  // modal: an F word has set m_feed in this translation
    double m_x = 0, m_y = 0, m_z = 0;
    double m_i = 0, m_j = 0, m_k = 0;
    double m_radius = 0;
    double m_cipX = kNotProgrammed, m_cipY = kNotProgrammed, m_cipZ = kNotProgrammed;
    double m_openingAngle = 0;
    double m_polarAngle = kNotProgrammed;
    double m_polarRadius = 0;
    double m_aux[3] = {0, 0, 0};
    double m_originX = 0, m_originY = 0, m_originZ = 0;
    double m_endX = 0, m_endY = 0, m_endZ = 0;
    double m_prevOriginX = 0, m_prevOriginY = 0, m_prevOriginZ = 0;
    int m_xProgrammed = 0, m_yProgrammed = 0, m_zProgrammed = 0;
    int m_auxFlag = 0;
    uint8_t m_motion = 1;
    int m_arProgrammed = 0;
    int m_tapping = -1;
    int m_nonModal = -1;
    double m_dwell = 0;
    int m_limitOrPole = -1;
    uint8_t m_plane = 17;
    uint8_t m_compensation = 40;
    int m_zeroOffset = 500;
    int m_offsetSuppression = -1;
    uint8_t m_exactStopMode = 60;
    int m_exactStopBlock = -1;
    int m_exactStopWindow = 601;
    int m_units = 71;
    uint8_t m_distanceMode = 90;
    uint8_t m_feedMode = 94;
    int m_group900 = 0;
    int m_cornerMode = 450;
    int m_mCode = -1;
    uint8_t m_prevMotion = 1, m_prevPlane = 17, m_prevCompensation = 40;
    int m_prevZeroOffset = 500;
    uint8_t m_prevExactStopMode = 60;
    int m_prevExactStopWindow = 601, m_prevUnits = 71;
    uint8_t m_prevDistanceMode = 90;
    int m_prevFeedMode = 94, m_prevCornerMode = 450;
    double m_integerScale = 1;
    uint8_t m_coolant = 9;
    int m_cycleParamCount = 0;
    double m_cycleParams[kMaxCycleParams] = {};
    std::string m_cycleCallText;
    int m_cycleCallComplete = 0;
    int m_returnFlag = 0;
    int m_frameProgrammed = 0;
    int m_frameKind = 0;
    double m_frameOffset[3] = {0, 0, 0};
    int m_rotation = 0;
    double m_rotationAngle = 0;
    int m_scaling = 0;
    int m_mirroring = 0;
    int m_auxInt2 = 0;
    std::array<double, 16> m_frameMatrix{};

private:
    void SavePreviousModal();
    // Shows the text as an error of the block (output list and message box) and keeps the key.
    void Report(const char* key, const std::string& text);
    int Refuse(const char* format, long long number);
    int SetG(long long g);
    int SetM(long long m);
    // The rest of a cycle call from position start: handled as a continued call, 0 after a report.
    int ContinueCycleCall(const std::string& line, int start, const double* r);
    // The cycle's error texts (and keys) for a wrong count, a bad value and a CYCLE72 rule.
    int CountError(std::string& error);
    int ValueError(int readBefore, std::string& error);
    int Cycle72Error(const char* key, std::string& error);
    int ReadCycleValues(const double* r, std::string& error, int start, bool cycle72);

    std::string m_errorKey;
};
