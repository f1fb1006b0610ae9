/*
 * Turns uploaded workpieces into scores, by comparison with a standard workpiece or by the
 * deductions of a dimension standard. Dimension standards are read from INI files into one list
 * per kind, and grading picks the list by the workpiece's m_nKind. Scores and reports go into the
 * workpiece object in memory; the exam path alone also writes the file, after it has loaded the
 * standards, chosen the upload, loaded it whole and graded it.
 */
#include "server/grading/WorkpieceGrading.h"

#include "common/IniFile.h"
#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"
#include "server/core/ServerGlobals.h"
#include "server/grading/DimFeature.h"

#include <cmath>
#include <filesystem>
#include <strings.h>
#include <tuple>

namespace fs = std::filesystem;

namespace grading {

namespace {

std::string Text(const char* key) { return ServerText("CWPUploadedDlg", key); }

// Appends to list without emptying it, so the caller clears it first. It is false only when the
// INI file cannot be read; a count of 0 or less gives true and adds nothing.
bool LoadStandard(std::vector<CMarkPtInfo>& list, const std::string& file, bool milling) {
    CIniFile ini;
    ini.SetPath(kt::ResolvePath(file));
    if (!ini.ReadFile()) return false;
    const int count = ini.GetValueI("Count", "Count");
    const double refX = ini.GetValueF("Count", "REFX"), refZ = ini.GetValueF("Count", "REFZ");
    const double refY = milling ? ini.GetValueF("Count", "REFY") : 0;
    // Bounded like the standard editor: a damaged count must not ask for millions.
    constexpr int kMaxMeasurements = 1000, kMaxBands = 100;
    for (int i = 0; i < std::min(count, kMaxMeasurements); ++i) {
        const std::string section = kt::FormatText("Measure%d", {i});
        // Builds the numbered key: value("ptx%d", 1) reads "ptx1" of the current section.
        auto value = [&](const char* key, int index) { return ini.GetValueF(section, kt::FormatText(key, {index})); };
        CMarkPtInfo m;
        const int points = ini.GetValueI(section, "Ptnum");
        if (milling) {
            const MarkPoint a {value("ptx%d", 0) + refX, value("pty%d", 0) + refY, value("ptz%d", 0) + refZ};
            if (points == 2)
                m.InitLine(a, {value("ptx%d", 1) + refX, value("pty%d", 1) + refY, value("ptz%d", 1) + refZ}, 1);
            else
                m.InitPoint(a, 1);
        } else {
            // x is a diameter in the file.
            const MarkPoint a {0.5 * value("ptx%d", 0) + refX, 0, value("ptz%d", 0) + refZ};
            // The halving comes before the reference is added, so REFX counts as a radius: ptx1 =
            // 40 with REFX = 5 gives 25. A single point leaves b unused.
            const MarkPoint b {0.5 * value("ptx%d", 1) + refX, 0, value("ptz%d", 1) + refZ};
            if (points == 1) m.InitPoint(a, 0);
            else if (points == 2) m.InitLine(a, b, 0);
            else if (points == 3)
                m.InitArc(a, b, ini.GetValueF(section, "rdus"), ini.GetValueI(section, "dct") == 1 ? 1 : 0, 0);
        }
        const int bands = ini.GetValueI(section, "Itemnum");
        // Bands past the hundredth are dropped without an error, as are measurements past the
        // thousandth.
        for (int j = 0; j < std::min(bands, kMaxBands); ++j) {
            const BandPair x {value("itemxd%d", j), value("itemxu%d", j)};
            const BandPair y = milling ? BandPair {value("itemyd%d", j), value("itemyu%d", j)} : BandPair {};
            const BandPair z {value("itemzd%d", j), value("itemzu%d", j)};
            m.AddBand(x, y, z, value("mark%d", j));
        }
        list.push_back(std::move(m));
    }
    return true;
}

}  // namespace

// Cuts after scaling to hundredths: 87.659 becomes 8765.9, then 8765, and returns 87.65.
double CutScore(double s) {
    // Cut to hundredths, never rounded up; the small lift keeps a whole hundredth that binary
    // arithmetic left a hair below (100 - 18.4 gives 8159.999... hundredths) from losing one.
    return s < 0 ? 0 : std::trunc(s * 100 + 1e-6) / 100;
}

// Each fraction becomes a percentage, is divided by its scale and weighted by wpFactor. With
// fullMark 100, scales of 2, factor 1, overArea 0.04 and underArea 0.01, the deductions are 2 and
// 0.5, which leaves 97.5.
double StandardWorkpieceScore(const GradingSettings& g, double overArea, double overVolume, double underArea,
                              double underVolume) {
    double s = g.fullMark;
    // The parameters alternate area and volume while the scales hold both areas first; keeping the
    // parameter order here would charge underArea at the over-cut volume's scale.
    const double fractions[4] = {overArea, underArea, overVolume, underVolume};  // in the order of the scales
    for (int k = 0; k < 4; ++k)
        if (g.scales[size_t(k)] > 0) s -= std::fabs(fractions[k] * 100 / g.scales[size_t(k)]) * g.wpFactor;
    // The deductions alone need not bring an uncut block to 0: with all four scales at 50 each
    // fraction of 1 costs 2 points, and 92 would remain.
    bool untouched = true;
    for (double f : fractions) untouched = untouched && std::fabs(f - 1) <= 0.001;
    return untouched ? 0 : CutScore(s);
}

// A deduction of 7.5 with dimFactor 2 and fullMark 100 gives 85; one of 0 or less keeps the full
// mark.
double DimensionScore(const GradingSettings& g, double deduction) {
    double s = g.fullMark;
    if (deduction > 0) s = g.fullMark - deduction * g.dimFactor;
    return CutScore(s);
}

bool LoadGradingStandards(GradingStandards& standards, const std::string& milling, const std::string& turning,
                          bool namesArePaths) {
    for (int kind : {CKtcncDimFeature::Turning, CKtcncDimFeature::Milling}) {
        const std::string name = kt::Cp936Trim(kind == CKtcncDimFeature::Turning ? turning : milling);
        if (name.empty()) continue;
        std::vector<CMarkPtInfo>& list = kind == CKtcncDimFeature::Turning ? standards.turning : standards.milling;
        bool& loaded = kind == CKtcncDimFeature::Turning ? standards.loadedTurning : standards.loadedMilling;
        // The old list and its flag go before the new file is tried, so a failed load can't leave
        // the previous standard in use. A failure in turning returns before milling is touched,
        // while a failure in milling keeps the turning just loaded.
        list.clear();
        loaded = false;
        std::string file = name;
        if (!namesArePaths) {
            if (!CKtcncDimFeature::IsGoodName(name)) return false;
            CKtcncDimFeature::GetStandardPath(file, name, kind);
        }
        if (!LoadStandard(list, file, kind == CKtcncDimFeature::Milling)) return false;
        loaded = true;
    }
    return true;
}

bool GradeByStandardWorkpiece(CWPBaseInfor& wp, const CWPBaseInfor& standard, const GradingSettings& g,
                              std::string& message) {
    double oa = 0, ov = 0, ua = 0, uv = 0;
    // The outputs arrive as over-cut area and volume, then under-cut area and volume. On failure
    // the function returns before any field of wp changes.
    if (!wp.CompareWithStandard(standard, message, oa, ov, ua, uv)) return false;
    wp.m_dFullScore = g.fullMark;
    wp.m_dScore = StandardWorkpieceScore(g, oa, ov, ua, uv);
    // Stored as fractions, not percentages; the workpiece list multiplies them by 100 for display.
    wp.m_dOverCutArea = oa;
    wp.m_dUnderCutArea = ua;
    wp.m_dOverCutVolume = ov;
    wp.m_dUnderCutVolume = uv;
    wp.m_bGraded = 1;
    return true;
}

DimensionGrade GradeByDimensions(CWPBaseInfor& wp, const GradingStandards& standards, const GradingSettings& g,
                                 std::string& message) {
    if (wp.m_nKind != 0 && wp.m_nKind != 1) return DimensionGrade::NoStandard;
    const bool milling = wp.m_nKind == 0;
    // The flag decides, not the list's length: a standard that was read but holds no measurements
    // still counts as loaded.
    if (!(milling ? standards.loadedMilling : standards.loadedTurning)) return DimensionGrade::NoStandard;
    std::string textA, report;
    double deduction = 0;
    if (!wp.CheckDimensions(milling ? standards.milling : standards.turning, textA, deduction, report)) {
        message = textA;
        return DimensionGrade::Failed;
    }
    wp.m_dFullScore = g.fullMark;
    wp.m_dScore = DimensionScore(g, deduction);
    // The report replaces the remark held so far. The four cut ratios aren't touched, so those of
    // an earlier comparison stay in the record.
    wp.SetRemark(report);
    wp.m_bGraded = 1;
    return DimensionGrade::Graded;
}

std::string CannotGradeText(const CWPBaseInfor& wp, const std::string& why) {
    return kt::FormatText(Text(wp.m_nKind == 0 ? "sTemp2_M" : "sTemp2_T"), {wp.m_sName, wp.TimeText(), why});
}

bool GradeExamWorkpiece(const std::string& pattern, const std::string& name, const std::string& millingStandard,
                        const std::string& turningStandard, const GradingSettings& settings, std::string& result,
                        std::string& message) {
    message.clear();
    GradingStandards standards;
    if (!LoadGradingStandards(standards, millingStandard, turningStandard, true)) {
        message = Text("MSG_IMPORTERR");
        return false;
    }
    // Earlier runs leave files in the folder: the examinee's latest upload counts.
    const fs::path folder = kt::ResolvePath(fs::path(pattern).parent_path().string());
    std::string best;
    // Year -1 lies below any real upload year, so the first match is taken.
    std::tuple<int, int, int, int, int, int, int> latest {-1, 0, 0, 0, 0, 0, 0};
    std::error_code error;
    // With the error_code a folder that cannot be opened gives an end iterator: the loop doesn't
    // run and best stays empty.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string path = entry.path().string();
        if (strcasecmp(entry.path().extension().string().c_str(), ".wpi") != 0) continue;
        CWPBaseInfor info;
        // Just the info record is read for each candidate; the geometry, which can be large, is
        // loaded for the chosen file alone.
        if (!info.LoadInfo(path) || strcasecmp(info.m_sName.c_str(), name.c_str()) != 0) continue;
        const lumo::SystemTime& t = info.m_tUpload;
        const auto stamp = std::make_tuple(int(t.year), int(t.month), int(t.day), int(t.hour), int(t.minute),
                                           int(t.second), int(t.milliseconds));
        // Tuples compare from the year down to the milliseconds. Directory order is unspecified,
        // so equal stamps are settled by the greater path, which makes the choice repeatable.
        if (stamp > latest || (stamp == latest && path > best)) {
            latest = stamp;
            best = path;
        }
    }
    if (best.empty()) return false;
    CWPBaseInfor wp;
    if (!wp.Load(best)) return false;
    const DimensionGrade grade = GradeByDimensions(wp, standards, settings, message);
    if (grade != DimensionGrade::Graded) {
        // Wraps the reason from the dimension check in the text with name and upload time.
        if (grade == DimensionGrade::Failed) message = CannotGradeText(wp, message);
        return false;
    }
    // The platform still gets the score; the teacher learns that the upload kept its old values.
    result = kt::FormatText("%f", {double(settings.fullMark) - wp.m_dScore});
    if (wp.SaveScore(best)) return true;
    message = kt::FormatText(Text("MSG_FAILWRITE"), {best});
    return false;
}

}  // namespace grading
