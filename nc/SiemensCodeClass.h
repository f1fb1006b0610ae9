#pragma once
// One SINUMERIK program block as the translator understands it: the words of the block, the modal
// state that holds after it, the R parameters R0 .. R249 and the values the translator computes
// for it (zero offset, end point in machine coordinates). The translator parses every line into
// one working record and appends copies of it to its block list.
//
// Not-programmed markers: -1 for CHF and RND, -1e100 for CR and RPL, -1e10 for IX, JY, KZ.
#include "nc/NcEnvironment.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class SiemensCodeClass {
public:
    static constexpr int kRParams = 250;
    static constexpr double kNoChamfer = -1.0;   // CHF and RND
    static constexpr double kNoRadius = -1e100;  // CR and RPL
    static constexpr double kNoCipPoint = -1e10; // IX, JY, KZ

    // A record from the controller state (ReadNcEnvironment).
    SiemensCodeClass();
    explicit SiemensCodeClass(const NcEnvironment& environment);
    // Copies every field except the message, which starts empty.
    explicit SiemensCodeClass(const SiemensCodeClass* other);
    SiemensCodeClass& operator=(const SiemensCodeClass&) = delete;
    virtual ~SiemensCodeClass();

    // Prepares the record for the next block: per-block words back to their markers, the modal
    // state saved as the previous values.
    void StartBlock();

    const std::string& GetMessage() const { return m_strMessage; }
    const char* GetMessageText() const { return m_strMessage.c_str(); }

    std::string m_strMessage;
    std::array<double, kRParams> m_dR{};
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
    uint8_t m_nFeedMode = 95;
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

private:
    SiemensCodeClass(const SiemensCodeClass&) = default;
};
