#pragma once
// One SINUMERIK program block as the translator understands it: the words of the block, the modal
// state that holds after it, the R parameters R0 .. R249 and the values the translator computes
// for it (zero offset, end point in machine coordinates). The translator parses every line into
// one working record and appends copies of it to its block list.
//
// Not-programmed markers: -1 for CHF and RND, -1e100 for CR and RPL, -1e10 for IX, JY, KZ.
// The parsing operations are in SiemensCodeParse.cpp and SiemensCodeLabels.cpp.
#include "nc/NcEnvironment.h"
#include "nc/SiemensWordText.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

// R0 .. R249 of a record. Copies of a record share the values until one of them writes: the block
// list holds a copy of the working record per executed block, and R values rarely change.
class SiemensRParams {
public:
    static constexpr size_t kCount = 250;
    SiemensRParams() : m_values(std::make_shared<Values>()) {}
    double operator[](size_t n) const { return m_values->v[n]; }
    double& operator[](size_t n) {
        if (m_values.use_count() > 1) m_values = std::make_shared<Values>(*m_values);
        return m_values->v[n];
    }
    size_t size() const { return kCount; }
    const double* data() const { return m_values->v.data(); }
    // The arrays of values alive in the process (on the thread that translates), for the memory
    // bound of a translation.
    static size_t LiveArrays() { return s_live; }
    static constexpr size_t kArrayBytes = kCount * sizeof(double);

private:
    struct Values {
        Values() { ++s_live; }
        Values(const Values& other) : v(other.v) { ++s_live; }
        ~Values() { --s_live; }
        std::array<double, kCount> v{};
    };
    static inline thread_local size_t s_live = 0;
    std::shared_ptr<Values> m_values;
};

class SiemensCodeClass {
public:
    static constexpr int kRParams = 250;
    static constexpr double kNoChamfer = -1.0;   // CHF and RND
    static constexpr double kNoRadius = -1e100;  // CR and RPL
    static constexpr double kNoCipPoint = -1e10; // IX, JY, KZ
    static constexpr size_t kMaxValueLength = siemens::kMaxValueLength;  // longer values are refused, never cut
    static constexpr size_t kMaxLabelLength = 63;
    static constexpr size_t kMaxJumps = 100000;

    // A record from the controller state (ReadNcEnvironment).
    SiemensCodeClass();
    explicit SiemensCodeClass(const NcEnvironment& environment);
    // Copies every field except the message, which starts empty.
    explicit SiemensCodeClass(const SiemensCodeClass* other);
    SiemensCodeClass& operator=(const SiemensCodeClass&) = delete;
    virtual ~SiemensCodeClass();

    // A translation makes and drops a record per block, by the hundred thousand: dropped records
    // are kept for the next ones rather than given back to the system, whose fresh pages would
    // have to be faulted in again.
    static void* operator new(size_t size);
    static void operator delete(void* record, size_t size);

    // Prepares the record for the next block: per-block words back to their markers, the modal
    // state saved as the previous values.
    void StartBlock();

    const std::string& GetMessage() const { return m_strMessage; }
    const char* GetMessageText() const { return m_strMessage.c_str(); }
    // The key of the last error that a parse operation reported or returned (empty: none).
    const std::string& GetErrorKey() const { return m_strErrorKey; }

    // Parsing one line of (upper-cased) program text. Results are 1 for success, 0 for failure.
    // 1: the line starts with "/" and blocks are skipped; otherwise the "/" is removed. Trims.
    int CheckSkipBlock(std::string& line) const;
    // Removes the comment from ";" on; status -2 for an empty line or one starting with "%".
    int StripComment(std::string& line, int& status) const;
    // Collects and strips a jump label ("LOOP1:", "N10 LOOP1:"); labels holds one entry per line.
    // 0 with the language text in error (the caller shows it). defined, when given, holds the
    // labels defined so far and gains the new one: a scan of many labels then needs no search.
    int HandleLabel(std::string& line, std::vector<std::string>& labels, const std::vector<int>& jumpHistory,
                    int lineIndex, std::string& error, std::unordered_set<std::string>* defined = nullptr);
    static int IsLabelDefined(const std::vector<std::string>& labels, const std::string& label);
    // Stores every word of the block; an error has been shown when 0 comes back.
    int ParseBlock(const std::string& line);
    // 1 for a known address; 0 at the end of the words (error empty) or for an unknown address
    // (error holds the LINEERR text). end is the index after the address.
    int ReadAddress(const std::string& text, int start, int& end, std::string& error);
    // end becomes the index of the value's last character; expression 1 for an expression.
    int FindValueEnd(const std::string& text, const std::string& address, int start, int& end, int& expression) const;
    // 0 with m_strMessage set for a G, M or LCYC number outside its table.
    int StoreWord(const std::string& address, double value);
    // "R12=1.5;R1=20" for every R parameter the text names, highest number first; each value
    // written so that it reads back exactly.
    std::string ListRParameters(const std::string& text) const;
    // A check of the words that stores nothing: message "OK" and position -1 (-2 for an empty
    // line) when the block is sound; otherwise shown, with the position of the offending character.
    int CheckBlockSyntax(const std::string& line, std::string& message, int& errorPosition);
    static int SkipComparisonOperator(const std::string& text, const std::string& second, int start, int& end);

    // The parse options taken from the controller state at construction.
    int m_bSkipBlocks = 0;
    int m_bM6StopsSpindle = 0;

    std::string m_strMessage;
    SiemensRParams m_dR;
    uint8_t m_cCycle = 0;
    double m_dChamfer = kNoChamfer;
    double m_dRounding = kNoChamfer;
    int32_t m_nProgram = 0;
    int32_t m_nLine = 0;
    uint8_t m_nEdge = 0;
    uint8_t m_nPrevEdge = 0;
    int32_t m_bCutCompSet = 0;
    int32_t m_nBlockNo = 0;
    int32_t m_nPrevTool = 0;
    int32_t m_nTool = 0;
    int32_t m_bCoordSysSet = 0;
    int32_t m_nArcDir = 0;
    double m_dSpeed = 0;
    uint8_t m_nSpindle = 0;
    double m_dFeed = 0;
    int32_t m_bFeedProgrammed = 0;  // modal: an F word has set m_dFeed in this translation
    double m_dAxis[3] = {0, 0, 0};
    double m_dCentre[3] = {0, 0, 0};
    double m_dCipPoint[3] = {0, 0, 0};
    double m_dRadius = 0;
    double m_dOpenAngle = 0;
    double m_dZeroOffset[3] = {0, 0, 0};
    double m_dTarget[3] = {0, 0, 0};
    double m_dPrevZeroOffset[3] = {0, 0, 0};
    int32_t m_bAxisSet[3] = {0, 0, 0};
    uint8_t m_nMotion = 1;
    int32_t m_bOpenAngleSet = 0;
    int32_t m_nTapping = -1;
    int32_t m_nNonModal = -1;
    double m_dDwell = 0;
    int32_t m_nFrameCode = -1;
    uint8_t m_nPlane = 17;
    uint8_t m_nCutComp = 40;
    int32_t m_nCoordSys = 500;
    int32_t m_nSuppressOffset = -1;
    uint8_t m_nPathMode = 60;
    int32_t m_nExactStopBlock = -1;
    int32_t m_nStopWindow = 601;
    uint8_t m_nUnits = 71;
    uint8_t m_nDistMode = 90;
    uint8_t m_nFeedMode = 94;
    int32_t m_nG900 = 0;
    int32_t m_nCornerMode = 450;
    int32_t m_nMCode = -1;
    double m_dProgOffset[3] = {0, 0, 0};
    uint8_t m_nPrevMotion = 1;
    uint8_t m_nPrevPlane = 17;
    uint8_t m_nPrevCutComp = 40;
    int32_t m_nPrevCoordSys = 500;
    uint8_t m_nPrevPathMode = 60;
    int32_t m_nPrevStopWindow = 601;
    uint8_t m_nPrevUnits = 71;
    uint8_t m_nPrevDistMode = 90;
    int32_t m_nPrevFeedMode = 95;
    int32_t m_nPrevCornerMode = 450;
    uint8_t m_nCoolant = 9;
    int32_t m_bReturn = 0;
    double m_dRotation = 0;
    double m_dRotationTotal = 0;
    double m_dSpeedLimit = 0;       // S beside G25 (lower) or G26 (upper limit)
    uint16_t m_nLengthWords = 0;    // the length words written in this block (kLength bits)

    // Lengths are stored in millimetres: under G70 a length word is multiplied by 25.4.
    double UnitFactor() const { return m_nUnits == 70 ? 25.4 : 1.0; }

private:
    enum : int {
        kLengthX = 1, kLengthY = 2, kLengthZ = 4, kLengthI = 8, kLengthJ = 16, kLengthK = 32, kLengthCR = 64,
        kLengthF = 128, kLengthCHF = 256, kLengthRND = 512, kLengthIX = 1024, kLengthJY = 2048, kLengthKZ = 4096
    };
    double* LengthWord(int bit);
    void ScaleLengthWords(double ratio);
    double StoreLength(int bit, double value);
    SiemensCodeClass(const SiemensCodeClass&) = default;
    // Shows the text as an error of the block (output list and message box) and keeps the key.
    void Report(const char* key, const std::string& text);
    int StoreG(long long g);
    int StoreM(long long m);
    int RejectWord(const char* format, long long number);

    std::string m_strErrorKey;
    std::string m_strAddress;  // the address that ReadAddress collected last
};
