// Workpiece grading: the two score rules, the dimension standards as read, the library's grading
// runs and the web exam's grading of one examinee.
#include "server/grading/WorkpieceGrading.h"

#include "platform/MessageBox.h"
#include "server/core/ServerDoc.h"
#include "server/core/ServerGlobals.h"
#include "server/core/tests/ServerFixture.h"
#include "server/grading/gui/WPUploadedDlg.h"
#include "server/grading/tests/MeshShapes.h"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// A turned standard: one line along the radius-10 mantle (x given as a diameter) and an arc.
constexpr const char* kLatheStandard =
    "[Count]\nCount=2\nREFX=0\nREFZ=0\n"
    "[Measure0]\nPtnum=2\nptx0=20\nptz0=2\nptx1=20\nptz1=18\nItemnum=1\n"
    "itemxd0=-0.1\nitemxu0=0.1\nitemzd0=-0.1\nitemzu0=0.1\nmark0=12.5\n"
    "[Measure1]\nPtnum=3\nptx0=0\nptz0=0\nptx1=0\nptz1=20\nrdus=12.5\ndct=1\nItemnum=0\n";

// The library with the settings windows answered by the test.
class SettingsLibrary : public CWPUploadedDlg {
public:
    using CWPUploadedDlg::CWPUploadedDlg;
    bool RunDeductionSettings(std::array<double, 4>& scales, int fullMark) override {
        seenFullMark = fullMark;
        scales = {1, 2, 3, 4};
        return answer;
    }
    bool RunStandardEditor(const std::string&) override {
        ++editorRuns;
        return answer;
    }
    bool answer = true;
    int seenFullMark = -1, editorRuns = 0;
};

class WorkpieceGradingTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        g_LangIni.Reset();
        for (const char* key : {"MSG_NOSTDKIND", "MSG_IMPORTERR", "MSG_CHECKSCORE"}) g_LangIni.SetValue("CWPUploadedDlg", key, key);
        m_previous = kt::SetMessageBoxSink(&m_boxes);
        fs::create_directories(Folder());
    }
    void TearDown() override {
        kt::SetMessageBoxSink(m_previous);
        ServerFixture::TearDown();
    }
    std::string Folder() const { return m_root + "/Exam/Workpiece"; }
    std::string Write(const std::string& name, const std::string& text) const {
        const std::string path = m_root + "/" + name;
        std::ofstream(path) << text;
        return path;
    }
    // A turned part of radius r, length 20, uploaded at the minute.
    std::string Turned(const std::string& leaf, const std::string& name, double r, int minute, int kind = 1) const {
        CWPBaseInfor wp;
        wp.m_nVersion = 2;
        wp.m_nKind = kind;
        wp.m_sName = name;
        wp.m_tUpload.year = 2024;
        wp.m_tUpload.minute = uint16_t(minute);
        wp.m_dLength = 20;
        wp.m_dTurnA = 2 * r;
        if (kind == 1) {
            wp.m_pProfile.contours.push_back({0, {{0, 0}, {20, 0}, {20, r}, {0, r}}});
            wp.m_pProfileRecords.assign(4, {});
        }
        const std::string path = Folder() + "/" + leaf;
        EXPECT_EQ(wp.SaveScore(path), 1);
        return path;
    }
    // A milled block 100 x 80 x 30 as a mesh, with round pockets of depth 5 from the top (none:
    // a plain block), its curved walls within the deflection.
    std::string Milled(const std::string& leaf, const std::string& name, int pockets, double deflection) const {
        TopoDS_Shape part = BRepPrimAPI_MakeBox(100, 80, 30).Shape();
        for (int i = 0; i < pockets; ++i) {
            const gp_Ax2 axis(gp_Pnt(20 + 30 * i, 40, 25 - i), gp_Dir(0, 0, 1));
            part = BRepAlgoAPI_Cut(part, BRepPrimAPI_MakeCylinder(axis, 10 + i, 20).Shape()).Shape();
        }
        CWPBaseInfor wp;
        wp.m_nVersion = 3;
        wp.m_nKind = 0;
        wp.m_sName = name;
        wp.m_tUpload.year = 2024;
        wp.m_dLength = 100;
        wp.m_dWidth = 80;
        wp.m_dHeight = 30;
        wp.m_pMesh = std::make_shared<WorkpieceMesh>(MeshOf(part, deflection));
        const std::string path = Folder() + "/" + leaf;
        EXPECT_EQ(wp.SaveScore(path), 1);
        return path;
    }
    static CWPBaseInfor Loaded(const std::string& path) {
        CWPBaseInfor wp;
        EXPECT_EQ(wp.Load(path), 1) << path;
        return wp;
    }

    kt::RecordingMessageBoxSink m_boxes;
    kt::MessageBoxSink* m_previous = nullptr;
};

TEST(WorkpieceGrading, TheStandardWorkpieceRule) {
    grading::GradingSettings g;  // full mark 100, factor 1, two percent a point
    grading::GradingSettings off = g;
    off.scales = {0, -1, 0, 0};
    const struct {
        const char* what;
        const grading::GradingSettings& settings;
        double oa, ov, ua, uv, score;
    } cases[] = {
        {"never cut", g, 1, 1, 1, 1, 0},
        {"the standard itself", g, 0, 0, 0, 0, 100},
        {"every scale off", off, 0.3, 0.2, 0.1, 0.4, 100},
        {"cut, not rounded", g, 0.25088, 0, 0, 0, 87.45},
        {"a whole hundredth stays whole (100 - 18.4)", g, 0.368, 0, 0, 0, 81.6},
        {"below 0 (100 - 100.5)", g, 0, 2.01, 0, 0, 0},
        {"each deduction", g, 0.02, 0.04, 0.06, 0.08, 90},
    };
    for (const auto& c : cases)
        EXPECT_EQ(grading::StandardWorkpieceScore(c.settings, c.oa, c.ov, c.ua, c.uv), c.score) << c.what;
    g.wpFactor = 2;
    EXPECT_EQ(grading::StandardWorkpieceScore(g, 0.02, 0, 0, 0), 98);

    EXPECT_EQ(grading::DimensionScore(grading::GradingSettings {}, 12.5), 87.5);
    EXPECT_EQ(grading::DimensionScore(grading::GradingSettings {}, 18.4), 81.6);
    grading::GradingSettings ten;
    ten.dimFactor = 10;
    EXPECT_EQ(grading::DimensionScore(ten, 12.5), 0);
    EXPECT_EQ(grading::DimensionScore(ten, 0), 100);
}

TEST_F(WorkpieceGradingTest, DimensionStandardsAreReadAsTheFilesCarryThem) {
    grading::GradingStandards s;
    ASSERT_TRUE(grading::LoadGradingStandards(s, "", Write("lathe.ini", kLatheStandard), true));
    ASSERT_EQ(s.turning.size(), 2u);
    EXPECT_TRUE(s.loadedTurning);
    EXPECT_FALSE(s.loadedMilling);
    const std::vector<MarkPoint> line = s.turning[0].SamplePoints(-1);
    ASSERT_FALSE(line.empty());
    EXPECT_DOUBLE_EQ(line.front().x, 10) << "a diameter halved";
    EXPECT_EQ(s.turning[0].GetLargestMark(), 12.5);
    // The arc over a chord of 20: a radius of 12.5 (not 12) bulges 5; dct 1 and 0 bend opposite ways.
    auto bulge = [](const CMarkPtInfo& arc) {
        double far = 0;
        for (const MarkPoint& p : arc.SamplePoints(0.01)) far = std::fabs(p.x) > std::fabs(far) ? p.x : far;
        return far;
    };
    const double clockwise = bulge(s.turning[1]);
    EXPECT_NEAR(std::fabs(clockwise), 5, 0.01);
    std::string counter = kLatheStandard;
    counter.replace(counter.find("dct=1"), 5, "dct=0");
    ASSERT_TRUE(grading::LoadGradingStandards(s, "", Write("ccw.ini", counter), true));
    EXPECT_NEAR(bulge(s.turning[1]), -clockwise, 0.01);
    counter.replace(counter.find("dct=0\n"), 6, "");
    ASSERT_TRUE(grading::LoadGradingStandards(s, "", Write("nodct.ini", counter), true));
    EXPECT_NEAR(bulge(s.turning[1]), -clockwise, 0.01) << "no direction: counter-clockwise";

    // An empty name keeps the list; a file that does not read fails the load.
    ASSERT_TRUE(grading::LoadGradingStandards(s, "", "  ", true));
    EXPECT_EQ(s.turning.size(), 2u);
    EXPECT_FALSE(grading::LoadGradingStandards(s, "", m_root + "/missing.ini", true));
    EXPECT_FALSE(grading::LoadGradingStandards(s, "../x", "", false)) << "a standard name is one file name";
}

TEST_F(WorkpieceGradingTest, TheWebExamGradesTheExamineesLatestUpload) {
    const std::string standard = Write("lathe.ini", kLatheStandard);
    grading::GradingSettings g;
    std::string result, message;
    // Whatever order the folder lists them in, the later upload of the two is graded.
    for (const auto& [older, newer] : {std::pair<std::string, std::string> {"a.wpi", "b.wpi"}, {"d.wpi", "c.wpi"}}) {
        Turned(older, "Li", 9, 5);
        Turned(newer, "li", 9, 6);
        result = "untouched";
        ASSERT_TRUE(grading::GradeExamWorkpiece(Folder() + "/*.wpi", "LI", "", standard, g, result, message));
        EXPECT_EQ(result, "12.500000");
        EXPECT_EQ(Loaded(Folder() + "/" + newer).m_dScore, 87.5) << newer;
        EXPECT_EQ(Loaded(Folder() + "/" + older).m_dScore, 0) << older << ": the older upload stays";
        EXPECT_NE(Loaded(Folder() + "/" + newer).m_strRemark.find(":"), std::string::npos) << "the report is stored";
        fs::remove(Folder() + "/" + older);
        fs::remove(Folder() + "/" + newer);
    }
    Turned("c.wpi", "Wang", 10, 7);

    // A workpiece of the other kind, or no file of the name: no result.
    Turned("e.wpi", "Zhao", 10, 8, 0);
    for (const char* name : {"Zhao", "Nobody"}) {
        result = "untouched";
        EXPECT_FALSE(grading::GradeExamWorkpiece(Folder() + "/*.wpi", name, "", standard, g, result, message)) << name;
        EXPECT_EQ(result, "untouched") << name;
    }
    result = "untouched";
    ASSERT_TRUE(grading::GradeExamWorkpiece(Folder() + "/*.wpi", "Wang", "", standard, g, result, message));
    EXPECT_EQ(result, "0.000000");

    // A score that cannot be written is no success: the file is named and keeps its values, while
    // the platform still gets the points lost.
    g_LangIni.SetValue("CWPUploadedDlg", "MSG_FAILWRITE", "unwritten %s");
    const std::string sun = Turned("f.wpi", "Sun", 9, 9);
    fs::create_directory(sun + ".saving");
    result = "untouched";
    EXPECT_FALSE(grading::GradeExamWorkpiece(Folder() + "/*.wpi", "Sun", "", standard, g, result, message));
    EXPECT_EQ(message, "unwritten " + sun);
    EXPECT_EQ(result, "12.500000");
    EXPECT_EQ(Loaded(sun).m_dFullScore, 0);
}

TEST_F(WorkpieceGradingTest, AWorkpieceThatCannotBeComparedIsToldByExamineeAndUploadTime) {
    g_LangIni.SetValue("CWPUploadedDlg", "sTemp2_M", "milled %s (%s): %s");
    g_LangIni.SetValue("CWPBaseInfor", "MSG_MISMATCHSIZE_M", "other size");
    CServerDoc doc;
    Turned("std.wpi", "Teacher", 10, 1, 0);
    CWPBaseInfor longer = Loaded(Turned("m.wpi", "Zhao", 10, 0, 0));
    longer.m_dLength = 30;
    longer.m_sNumber = "E-17";
    longer.m_tUpload = {2024, 3, 2, 5, 14, 9, 30, 0};
    ASSERT_EQ(longer.SaveScore(Folder() + "/m.wpi"), 1);
    doc.m_strStdWPFileName = {"std.wpi", ""};
    g_LangIni.SetValue("CWPUploadedDlg", "MSG_UNGRADED", "ungraded:\n%s");
    CWPUploadedDlg dlg(&doc, m_root + "/Exam");
    dlg.GradeAllByStandardWorkpiece();
    // One box for the run names each with its file (the bare standard, without a surface to
    // compare, as well).
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    const std::string text = m_boxes.Shown()[0].text;
    EXPECT_EQ(text.rfind("ungraded:\n", 0), 0u) << text;
    EXPECT_NE(text.find("milled Zhao (2024-03-05 14:09): other size [" + Folder() + "/m.wpi]"), std::string::npos)
        << text;
    EXPECT_EQ(Loaded(Folder() + "/m.wpi").m_dFullScore, 0);
}

// A workpiece that cannot be graded says so in its row and in the run's one box, with why and
// which file, and keeps what it had; one that is graded is marked graded, in its file and its row.
// A truncated upload stood as "0.0/100.0 not graded" without a word, and no run marked a row.
TEST_F(WorkpieceGradingTest, ARowThatCannotBeGradedSaysWhyAndAGradedOneIsMarked) {
    for (const char* key : {"sTp1", "sTp2", "sTp5", "MSG_DAMAGEDWP", "MSG_NOSTANDARD"}) g_LangIni.SetValue("CWPUploadedDlg", key, key);
    g_LangIni.SetValue("CWPUploadedDlg", "sTemp2_T", "turned %s (%s): %s");
    g_LangIni.SetValue("CWPUploadedDlg", "sTemp2_M", "milled %s (%s): %s");
    g_LangIni.SetValue("CWPUploadedDlg", "MSG_UNGRADED", "ungraded:\n%s");
    CServerDoc doc;
    Turned("std.wpi", "Teacher", 10, 1);
    Turned("a.wpi", "Li", 9, 5);
    const std::string cut = Turned("b.wpi", "Wang", 9, 6);
    fs::resize_file(cut, fs::file_size(cut) - 40);  // the upload broke off in its profile
    Turned("m.wpi", "Zhao", 10, 8, 0);             // milled, and there is no milling standard
    doc.m_strStdWPFileName = {"", "std.wpi"};
    ASSERT_TRUE(CWPBaseInfor().LoadInfo(cut));
    ASSERT_FALSE(CWPBaseInfor().Load(cut));
    const auto row = [](const CWPUploadedDlg& dlg, const std::string& leaf) {
        for (const grading::WorkpieceRow& r : dlg.Rows())
            if (r.path.ends_with("/" + leaf)) return r;
        return grading::WorkpieceRow {};
    };
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        CWPUploadedDlg dlg(&doc, m_root + "/Exam");
        dlg.SetGradingMode(mode);
        if (mode == 1) {
            ASSERT_TRUE(dlg.LoadGradingStandards("", Write("lathe.ini", kLatheStandard), true));
        }
        m_boxes.Clear();
        const int noStandard = mode == 0 ? dlg.GradeAllByStandardWorkpiece() : dlg.GradeAllByDimensions();
        EXPECT_EQ(noStandard, 1);
        const int score = grading::ScoreColumn(mode);
        const grading::WorkpieceRow graded = row(dlg, "a.wpi"), broken = row(dlg, "b.wpi"), milled = row(dlg, "m.wpi");
        EXPECT_TRUE(Loaded(Folder() + "/a.wpi").m_bGraded);
        EXPECT_EQ(graded.cells[size_t(score + 1)], "sTp1");
        EXPECT_NE(graded.cells[size_t(score)], "");
        EXPECT_EQ(broken.problem, "MSG_DAMAGEDWP");
        EXPECT_EQ(broken.cells[size_t(score + 1)], "sTp5");
        EXPECT_EQ(broken.cells[size_t(score)], "") << "no score of 0 for a workpiece never graded";
        EXPECT_EQ(milled.problem, "MSG_NOSTANDARD");
        EXPECT_EQ(milled.cells[size_t(score + 1)], "sTp5");
        EXPECT_EQ(Loaded(Folder() + "/m.wpi").m_dFullScore, 0);
        // The row's tip names why and the file.
        for (int i = 0; i < dlg.List()->topLevelItemCount(); ++i) {
            const QString tip = dlg.List()->topLevelItem(i)->toolTip(score);
            if (dlg.Rows()[size_t(i)].path != cut) continue;
            EXPECT_EQ(tip.toStdString(), "MSG_DAMAGEDWP\n" + cut);
        }
        ASSERT_EQ(m_boxes.Shown().size(), 1u) << "the damaged one only: the missing standard is counted";
        EXPECT_EQ(m_boxes.Shown()[0].text, "ungraded:\nturned Wang (2024-00-00 00:06): MSG_DAMAGEDWP [" + cut + "]");
    }
}

TEST_F(WorkpieceGradingTest, TheLibraryGradesByStandardWorkpieceAndByDimensions) {
    CServerDoc doc;
    Turned("std.wpi", "Teacher", 10, 1);
    Turned("a.wpi", "Li", 9, 5);
    Turned("m.wpi", "Zhao", 10, 8, 0);
    doc.m_strStdWPFileName = {"", "std.wpi"};
    doc.m_WPDeduction = {2, 2, 2, 2};
    CWPUploadedDlg dlg(&doc, m_root + "/Exam");
    auto* total = qobject_cast<QLineEdit*>(dlg.Control(1329));
    total->setText("99.9");
    dlg.OnAutoGrade();
    EXPECT_EQ(doc.m_nFullMarkForWP, 99) << "the fraction cut";
    const CWPBaseInfor graded = Loaded(Folder() + "/a.wpi");
    EXPECT_EQ(graded.m_dFullScore, 99);
    EXPECT_GT(graded.m_dUnderCutVolume + graded.m_dOverCutVolume, 0.15);
    EXPECT_LT(graded.m_dScore, 99);
    EXPECT_EQ(Loaded(Folder() + "/std.wpi").m_dScore, 99) << "the standard itself";
    EXPECT_EQ(Loaded(Folder() + "/m.wpi").m_dFullScore, 0) << "no milling standard: left as it was";

    // Mode 1 with a turning standard only: the milled workpiece is left and counted once.
    grading::GradingStandards s;
    ASSERT_TRUE(dlg.LoadGradingStandards("", Write("lathe.ini", kLatheStandard), true));
    m_boxes.Clear();
    EXPECT_EQ(dlg.GradeAllByDimensions(), 1);
    EXPECT_EQ(Loaded(Folder() + "/a.wpi").m_dScore, 86.5);
    EXPECT_EQ(Loaded(Folder() + "/m.wpi").m_dFullScore, 0);
    dlg.ClearMeasurements(0);
    EXPECT_TRUE(dlg.Standards().turning.empty());

    total->setText("101");
    dlg.OnAutoGrade();
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, "MSG_CHECKSCORE");
}

TEST_F(WorkpieceGradingTest, AFileThatCannotBeWrittenIsNamedOnceAndKeepsItsValues) {
    g_LangIni.SetValue("CWPUploadedDlg", "MSG_NOTGRADED", "not graded: %s");
    CServerDoc doc;
    Turned("std.wpi", "Teacher", 10, 1);
    for (const char* leaf : {"a.wpi", "b.wpi", "c.wpi"}) Turned(leaf, leaf, 9, 5);
    doc.m_strStdWPFileName = {"", "std.wpi"};
    CWPUploadedDlg dlg(&doc, m_root + "/Exam");
    ASSERT_TRUE(dlg.LoadGradingStandards("", Write("lathe.ini", kLatheStandard), true));
    // The write beside each of two files is blocked.
    std::string blocked;
    for (const grading::WorkpieceRow& row : dlg.Rows()) {
        if (row.path.ends_with("/b.wpi") || row.path.ends_with("/std.wpi")) continue;
        fs::create_directory(row.path + ".saving");
        blocked += (blocked.empty() ? "" : "\n") + row.path;
    }
    const struct {
        const char* mode;
        void (*grade)(CWPUploadedDlg&);
        double score;
    } modes[] = {
        {"standard workpiece", [](CWPUploadedDlg& d) { d.GradeAllByStandardWorkpiece(); }, 40.5},
        {"dimensions", [](CWPUploadedDlg& d) { d.GradeAllByDimensions(); }, 87.5},
    };
    for (const auto& m : modes) {
        SCOPED_TRACE(m.mode);
        m_boxes.Clear();
        m.grade(dlg);
        ASSERT_EQ(m_boxes.Shown().size(), 1u);
        EXPECT_EQ(m_boxes.Shown()[0].text, "not graded: " + blocked);
        for (const char* leaf : {"a.wpi", "c.wpi"}) {
            const CWPBaseInfor kept = Loaded(Folder() + "/" + leaf);
            EXPECT_EQ(kept.m_dFullScore, 0) << leaf;
            EXPECT_EQ(kept.m_dScore, 0) << leaf;
        }
        const CWPBaseInfor graded = Loaded(Folder() + "/b.wpi");
        EXPECT_EQ(graded.m_dFullScore, 100);
        EXPECT_EQ(graded.m_dScore, m.score);
    }
}

TEST_F(WorkpieceGradingTest, TheGradingSettingsOfEachMode) {
    CServerDoc doc;
    doc.m_WPDeduction = {2, 2, 2, 2};
    doc.m_nFullMarkForWP = 80;
    SettingsLibrary dlg(&doc, m_root + "/Exam");
    dlg.answer = false;
    dlg.OnGradingStandard();
    EXPECT_EQ(doc.m_WPDeduction, (std::array<double, 4> {2, 2, 2, 2})) << "cancelled";
    dlg.answer = true;
    dlg.OnGradingStandard();
    EXPECT_EQ(dlg.seenFullMark, 80);
    EXPECT_EQ(doc.m_WPDeduction, (std::array<double, 4> {1, 2, 3, 4}));
    EXPECT_EQ(doc.m_nFullMarkForWP, 80) << "the full mark is not taken back";
    EXPECT_EQ(dlg.editorRuns, 0);
    dlg.SetGradingMode(1);
    dlg.OnGradingStandard();
    EXPECT_EQ(dlg.editorRuns, 1);
}

// A grading run of mesh workpieces (seconds each) works behind a progress box: the window's
// thread serves its events all along, and Cancel stops the run at the workpiece being graded,
// which keeps what it had, as do the ones the run did not reach.
TEST_F(WorkpieceGradingTest, AGradingRunLeavesTheWindowServedAndStopsAtCancel) {
    CServerDoc doc;
    Milled("std.wpi", "Teacher", 1, 0.5);
    for (const char* leaf : {"a.wpi", "b.wpi", "c.wpi"}) Milled(leaf, leaf, 3, 0.1);
    doc.m_strStdWPFileName = {"std.wpi", ""};
    CWPUploadedDlg dlg(&doc, m_root + "/Exam");
    ASSERT_EQ(dlg.Rows().size(), 4u);
    // What else the window's thread does meanwhile; Cancel once the first workpiece is done.
    int ticks = 0;
    bool cancelled = false;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        ++ticks;
        auto* progress = dlg.findChild<QProgressDialog*>();
        auto* button = progress ? progress->findChild<QPushButton*>() : nullptr;
        if (button && !cancelled && progress->value() >= 1) {
            cancelled = true;
            button->click();
        }
    });
    watch.start();
    const auto start = std::chrono::steady_clock::now();
    dlg.GradeAllByStandardWorkpiece();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    watch.stop();
    EXPECT_TRUE(cancelled);
    EXPECT_GE(ticks, 20) << "in " << seconds << " s";
    int graded = 0;
    for (const grading::WorkpieceRow& row : dlg.Rows()) graded += Loaded(row.path).m_bGraded ? 1 : 0;
    EXPECT_EQ(graded, 1) << "in " << seconds << " s";
    EXPECT_TRUE(m_boxes.Shown().empty());
}

}  // namespace
