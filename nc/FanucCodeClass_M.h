#pragma once
// One parsed block of a FANUC 0i Mate milling program: the axes X, Y, Z, the milling G groups
// (plane, distance mode, length compensation, drilling cycles, scaling, programmable mirror,
// rotation, polar coordinates, work offsets), chamfer and corner-rounding words, and the alarms of
// the milling control for words it refuses. Used like the lathe record: one record per pass,
// ResetBlock between lines. A refused word sets the controller's current alarm number
// (g_FanucParserState) where the control has one; CheckBlock reports the line.
#include "nc/FanucCodeClass.h"

#include <cstdint>
#include <span>
#include <string>

class FanucCodeClass_M : public FanucLineServices<FanucDialect::Milling, FanucDialect::Lathe> {
public:
    static constexpr float kNoS = 4294967296.0f;  // S not given
    static constexpr double kNoR = -1e100;        // R not given
    static constexpr double kNoA = -1e10;         // A not given

    // Alarms of the milling control.
    static constexpr int kAlarmNoValue = 5;       // no value, or a value that is no number
    static constexpr int kAlarmAddress = 9;       // an address that is not allowed
    static constexpr int kAlarmGCode = 10;        // a G code the control does not have
    static constexpr int kAlarmPlane = 21;        // a plane change while a drilling cycle is active
    static constexpr int kAlarmCorner = 52;       // chamfer or corner R outside G01 to G03
    static constexpr int kAlarmAfterComma = 53;   // a word other than C, R or A after a comma

    // Set while the previous address of the line under check was ",": the next R or C word is a
    // corner radius or a chamfer.
    static int s_commaFlag;

    FanucCodeClass_M();
    // Copies every field but the call parameters.
    FanucCodeClass_M(const FanucCodeClass_M& other) = default;
    FanucCodeClass_M& operator=(const FanucCodeClass_M& other) = default;
    virtual ~FanucCodeClass_M() = default;

    void SetScale(double scale) { m_scale = scale; }
    // Clears the per-block words, and the last G of the pass.
    void ResetBlock();
    void CancelCycle();
    // 0 when the word is refused (with its alarm number set where there is one), 1 otherwise.
    int SetWord(const std::string& address, double value, int noDecimalPoint, std::span<double> macroVars);
    int CheckBlock(std::string line, std::span<double> macroVars);

    int m_arcDir = 0;  // -1 G02, +1 G03
    int m_spare1 = 0;
    // Offset numbers as written (the offsets go up to 400): the executor checks their range.
    int m_prevH = 0;
    int m_offsetH = 0;
    int m_offsetD = 255;
    int m_compChanged = 0;
    int m_lengthChanged = 0;
    int m_blockKind = 0;  // 0 setting only, 1 move, 2 cycle data
    int m_seqNo = 0;
    int m_progNo = 0;
    int m_toolNo = 0;
    int m_repeatK = 0;
    double m_cycleZ = 0.0;
    double m_cycleR = 0.0;
    double m_cycleQ = 0.0;
    double m_cycleP = 0.0;
    int m_callP = 0;
    int m_spare2 = 0;
    int m_spindle = 0;
    uint8_t m_coolant = 9;
    float m_s = kNoS;
    double m_f = 0.0;
    int m_hasF = 0;
    double m_x = 0.0, m_y = 0.0, m_z = 0.0;
    double m_i = 0.0, m_j = 0.0, m_k = 0.0;
    double m_r = 0.0;
    double m_c = 0.0;
    double m_a = kNoA;
    double m_polarAngle = 0.0;
    double m_chamfer = 0.0;
    double m_cornerR = 0.0;
    bool m_hasX = false, m_hasY = false, m_hasZ = false;
    bool m_workChanged = false;
    int m_scalingChanged = 0;
    int m_mirrorChanged = 0;
    int m_rotationChanged = 0;
    double m_originX = 0.0, m_originY = 0.0, m_originZ = 0.0;
    double m_targetX = 0.0, m_targetY = 0.0, m_targetZ = 0.0;
    double m_spareX = 0.0, m_spareY = 0.0, m_spareZ = 0.0;
    double m_scale = 1.0;
    double m_dwell = 0.0;
    int m_oneShotG = 4;
    int m_motionG = 0;
    int m_planeG = 17;
    int m_distanceG = 90;
    int m_strokeG = 22;
    uint8_t m_feedModeG = 94;
    int m_unitG = 21;
    int m_compG = 40;
    int m_lengthG = 49;
    int m_cycleG = 80;
    int m_returnG = 98;
    int m_scalingG = 50;
    int m_mirrorG = 501;
    int m_macroModalG = 67;
    int m_cssG = 97;
    int m_cutModeG = 64;
    int m_rotationG = 69;
    int m_polarG = 15;
    int m_workG = 54;
    int m_modalWorkG = 54;
    int m_m = -1;
    int m_mirrorM = 0;  // 0, 94, 95, 96, 191 (95 and 96), -95, -96
    double m_scaleCentreX = 0.0, m_scaleCentreY = 0.0, m_scaleCentreZ = 0.0;
    double m_scaleX = 1.0, m_scaleY = 1.0, m_scaleZ = 1.0;
    int m_hasScaleCentreX = 0, m_hasScaleCentreY = 0, m_hasScaleCentreZ = 0;
    double m_rotCentreX = 0.0, m_rotCentreY = 0.0, m_rotCentreZ = 0.0;
    double m_rotR = 0.0;
    double m_rotAngle = 0.0;
    double m_mirrorX = 0.0, m_mirrorY = 0.0, m_mirrorZ = 0.0;
    int m_hasMirrorX = 0, m_hasMirrorY = 0, m_hasMirrorZ = 0;
    CallParamList m_callParams;

    // Filled by the program executor for the blocks it keeps.
    int m_lineIndex = 0;     // program line the block came from
    int m_programIndex = 0;  // program-directory index of that program
    double m_savedOriginX = 0.0, m_savedOriginY = 0.0, m_savedOriginZ = 0.0;  // origin before the last change
    int m_transformed = 0;   // the transformation sections already applied to the block (bits)

private:
    bool InArgumentMode() const { return m_oneShotG == 65 || FanucCodeClass::s_lastG == 66; }
    bool InCycle() const;
    void AddParam(char letter, double value) { m_callParams.push_back({int32_t(letter), value}); }
    int Refuse(int alarm);
    int SetG(double value);
    void SetAxis(char axis, double value, double scaled, int noDecimalPoint);
    void SetArcWord(char letter, double value, double scaled);
    int SetR(double value, double scaled);
    int SetC(double value);
    void SetP(double value);
    int SetM(double value);
};
