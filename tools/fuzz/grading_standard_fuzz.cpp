// LINK: server_grading
// A dimension standard of any bytes, read as the turning and as the milling standard (the web
// exam's standard comes from outside), and checked against a small turned and milled workpiece.
#include "FuzzFile.h"
#include "server/grading/WorkpieceGrading.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = FuzzWriteFile("standard.ini", data, size);
    grading::GradingStandards standards;
    if (!grading::LoadGradingStandards(standards, path, path, true)) return 0;
    if (standards.turning.size() > 1000 || standards.milling.size() > 1000) std::abort();
    CWPBaseInfor turned;
    turned.m_nKind = 1;
    turned.m_dLength = 20;
    turned.m_pProfile.contours.push_back({0, {{0, 0}, {20, 0}, {20, 10}, {0, 10}}});
    CWPBaseInfor milled;
    milled.m_dLength = milled.m_dWidth = 4;
    milled.m_dHeight = 2;
    milled.m_nCellsX = milled.m_nCellsY = 2;
    milled.m_pHeights.assign(9, 2.0);
    milled.m_pNodeMarks.assign(9, {});
    std::string message;
    grading::GradeByDimensions(turned, standards, grading::GradingSettings {}, message);
    grading::GradeByDimensions(milled, standards, grading::GradingSettings {}, message);
    return 0;
}
