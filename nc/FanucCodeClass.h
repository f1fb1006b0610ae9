#pragma once
// One parsed block (line) of a FANUC 0i Mate lathe program: the address words, the modal G
// groups, tool, feed, spindle and coolant, and the parameters of a macro call. A caller keeps one
// record for a whole pass over a program and calls ResetBlock before each further line, so that
// the modal values carry over while the per-block words are cleared. CheckBlock reports a bad line
// in the output-message list and a message box and returns 0; the record then keeps what the
// words before the error set.
//
// The lexical and editor operations are the shared FANUC line services in their lathe form.
#include "nc/FanucLineServices.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct CallParam {
    int32_t letter = 0;  // character code of the address letter
    double value = 0.0;
};

// The call parameters of a block record: a copied record starts without them.
class CallParamList : public std::vector<CallParam> {
public:
    CallParamList() = default;
    CallParamList(const CallParamList&) : std::vector<CallParam>() {}
    CallParamList& operator=(const CallParamList&) {
        clear();
        return *this;
    }
    CallParamList(CallParamList&&) = default;
    CallParamList& operator=(CallParamList&&) = default;
    ~CallParamList() = default;
};

class FanucCodeClass : public FanucLineServices<FanucDialect::Lathe> {
public:
    static constexpr int kMacroVariables = 8000;
    // "Not given" marker of the A word.
    static constexpr double kNoA = -1e10;

    // The last G number read by any FANUC block record, lathe or milling; each construction of a
    // record clears it, so that it carries the modal G of one pass from line to line.
    static int s_lastG;

    FanucCodeClass();
    // Copies every field but the call parameters.
    FanucCodeClass(const FanucCodeClass& other) = default;
    FanucCodeClass& operator=(const FanucCodeClass& other) = default;
    virtual ~FanucCodeClass() = default;

    void SetScale(double scale) { m_scale = scale; }
    void ResetBlock();
    // Ends a canned cycle.
    void ResetWord();
    // address: upper-cased ("X", "G", "#12="); noDecimalPoint 1 for a number written without '.'.
    // macroVars: #0 ... #7999 (a shorter array is only written within its size). Always 1.
    int SetWord(const std::string& address, double value, int noDecimalPoint, std::span<double> macroVars);
    // 1 when the line is valid or empty, 0 after reporting its error.
    int CheckBlock(std::string line, std::span<double> macroVars);

    int m_hasT = 0;
    int m_arcDir = 0;  // 1 G02, -1 G03
    int m_spare1 = 0;
    int8_t m_prevH = -1;
    int8_t m_prevD = -1;
    int8_t m_offsetH = -1;
    int8_t m_offsetD = -1;
    int m_compChanged = 0;
    uint8_t m_toolNo = 0;
    int m_lastG = 0;
    int m_blockKind = 0;  // 0 none, 1 move, 2 cycle data, 3 G76, 4 G90/G92/G94
    int m_seqNo = 0;
    int m_progNo = 0;
    int m_repeatK = 0;
    int m_repeatL = 0;
    double m_cycleZ = 0.0;
    double m_cycleU = 0.0;
    double m_cycleR = 0.0;
    double m_threadR = 0.0;
    int m_cycleP = 0;
    int m_cycleQ = 0;
    double m_depthU = 0.0;
    double m_depthW = 0.0;
    double m_spare2 = 0.0;
    int m_cycleCount = 0;
    int m_callP = 0;
    int m_spare3 = 0;
    double m_threadLead = 0.0;
    double m_g76P = 0.0;
    double m_g76Q = 0.0;
    double m_g76R = 0.0;
    double m_s = 0.0;
    double m_speedLimit = 0.0;  // S of a G50 block: the spindle speed limit
    double m_f = 0.0;
    int m_hasF = 0;
    double m_x = 0.0;
    double m_z = 0.0;
    double m_i = 0.0;
    double m_k = 0.0;
    double m_r = 0.0;
    double m_c = 0.0;
    double m_a = kNoA;
    double m_posX = 0.0, m_posZ = 0.0;
    double m_endX = 0.0, m_endZ = 0.0;
    double m_taperR = 0.0;
    double m_centreX = 0.0, m_centreZ = 0.0;
    bool m_absX = true, m_absZ = true;
    bool m_hasX = false, m_hasZ = false;
    // The line carries a Y word outside a macro call: a move the lathe has no axis for. The
    // record keeps no value for it; the lathe's conversion refuses the line.
    bool m_hasY = false;
    int m_spindle = 0;
    double m_scale = 1.0;
    double m_dwell = 0.0;
    int m_oneShotG = 10;
    int m_motionG = 0;
    int m_cssG = 97;
    int m_feedModeG = 99;
    int m_unitG = 21;
    int m_compG = 40;
    int m_lengthG = 25;
    int m_strokeG = 22;
    int m_prevCycleG = 80;
    int m_cycleG = 80;
    int m_macroModalG = 67;
    int m_workG = 0;
    int m_planeG = 18;
    int m_m = -1;
    int m_mirror = 0;
    uint8_t m_coolant = 9;
    int m_gear = 41;
    CallParamList m_callParams;

private:
    bool InArgumentMode() const { return m_oneShotG == 65 || s_lastG == 66; }
    // The words of a two-block cycle (G71 ... G76) go to one set of fields while the count of
    // cycle G words read so far is even (the second block), to another while it is odd.
    bool EvenCycleCount() const { return m_cycleCount % 2 == 0; }
    void AddParam(char letter, double value) { m_callParams.push_back({int32_t(letter), value}); }
    void SetG(double value);
    void SetX(double v, double written, int noDecimalPoint);
    void SetZ(double v);
    void SetU(double v, double written, int noDecimalPoint);
    void SetW(double v);
    void SetR(double v, double written, int noDecimalPoint);
    void SetP(double p, double scaled);
    void SetQ(double q);
    void SetM(double value);
    void SetT(double value);
};
