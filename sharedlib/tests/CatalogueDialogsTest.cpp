/*
 * Drives the catalogue, position and language dialogs through their own controls, then compares
 * the fields, list cells, caller's variables and files that result. Tests on ShippedData read the
 * data folder named by the build, while several others write small ini files into a temporary
 * folder. The modal exports run through WhenModal: its first callback acts on the dialog while it
 * is open, its second makes the blocking call, so the return value is checked once the dialog has
 * closed. Language path and language number are process-wide, so whoever sets them must put back
 * the empty path and language 0.
 */
#include "ModalDriver.h"
#include "TestSupport.h"

#include "common/IniFile.h"
#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/BuiltInEdit.h"
#include "sharedlib/dialogs/DRILLSSelDlg.h"
#include "sharedlib/dialogs/EditListCtrl.h"
#include "sharedlib/dialogs/GeneralToolParamDlg.h"
#include "sharedlib/dialogs/LanguageTool.h"
#include "sharedlib/dialogs/PositionToolDlg.h"
#include "sharedlib/dialogs/ReportList.h"
#include "sharedlib/dialogs/SRDCNToolDlg.h"

#include <gtest/gtest.h>

#include <functional>

#include <QComboBox>
#include <QLabel>
#include <QPolygonF>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <filesystem>

using lumotest::TempDir;
using lumotest::WriteFile;
namespace fs = std::filesystem;

namespace {

// The build has to define KT_DIST_DIR as a string; the paths to the data in ShippedData and the
// drill test are built on it.
const std::string kDist = KT_DIST_DIR;

// Fixture for tests that need the real tables and texts. Expected captions such as "Centre Drill"
// are English, so they hold only while language 1 is set.
class ShippedData : public ::testing::Test {
protected:
    void SetUp() override {
        // Language numbers count from 0, so 1 is the second language of the list.
        SetLanIniPath((kDist + "/common").c_str());
        SetLUMODllLanguage(1);
    }
    void TearDown() override {
        // gtest runs TearDown even after a failed ASSERT has left the test body, so the next test
        // does not inherit this path and language.
        SetLanIniPath("");
        SetLUMODllLanguage(0);
    }
};

// Answers every box with one button and records the texts.
class Answer : public kt::MessageBoxSink {
public:
    // Registers itself for its own lifetime. m_previous is declared after texts, so the sink is
    // installed only once the vector exists. Objects may be nested, but they have to be destroyed
    // in reverse order, or an outdated sink would be put back.
    explicit Answer(int answer) : m_answer(answer), m_previous(lumo::SetMessageBoxSink(this)) {}
    ~Answer() override { lumo::SetMessageBoxSink(m_previous); }
    int Show(const kt::MessageBoxRequest& request) override {
        texts.push_back(request.text);
        return m_answer;
    }
    int m_answer;
    std::vector<std::string> texts;

private:
    // Borrowed, not owned: it must outlive this object because the destructor installs it again.
    kt::MessageBoxSink* m_previous;
};

// Three parts: the table of each tool kind from 9 to 14, the row selected for a given starting
// number, and the kinds just outside that range.
TEST_F(ShippedData, GeneralToolTablesAndTheRowChosen) {
    struct Kind { int code; int columns; const char* caption; };
    for (const Kind& kind : {Kind{9, 7, "Centre Drill"}, Kind{10, 7, "Countersink"}, Kind{11, 6, "Chamfer Mill"},
                             Kind{12, 6, "Corner-Rounding Mill"}, Kind{13, 6, "Dovetail Mill"}, Kind{14, 5, "Keyway Cutter"}}) {
        CGeneralToolParamDlg dialog;
        dialog.m_nToolKind = kind.code;
        dialog.InitDialog();
        EXPECT_EQ(dialog.List()->columnCount(), kind.columns) << kind.code;
        EXPECT_GE(dialog.List()->GetItemCount(), 5) << kind.code;
        EXPECT_EQ(dialog.List()->GetItemText(0, 0), "1");
        EXPECT_NE(dialog.List()->GetItemText(0, 1), "") << kind.code;
        // The columns share the list's width equally, so the expected width depends on the column
        // count of the kind.
        EXPECT_EQ(dialog.List()->columnWidth(1), dialog.List()->ListWidth() / kind.columns);
        EXPECT_EQ(dialog.windowTitle().toStdString(), kind.caption);
        EXPECT_FALSE(dialog.Picture()->pixmap().isNull()) << kind.code;
        if (kind.code == 14) lumotest::SaveShot(dialog, "kt_general_tool");
    }
    struct Case { int in; int row; int out; };
    // Number given, row selected, number afterwards. Zero and negative numbers become 1 and select
    // row 0; 3 selects row 2, since rows count from 0 and numbers from 1. 99 has no row, so
    // nothing is selected and the number is kept.
    const Case cases[] = {{0, 0, 1}, {-3, 0, 1}, {3, 2, 3}, {99, -1, 99}};
    for (const Case& c : cases) {
        CGeneralToolParamDlg dialog;
        dialog.m_nToolKind = 9;
        dialog.m_nToolNumber = c.in;
        dialog.InitDialog();
        EXPECT_EQ(dialog.List()->GetFirstSelected(), c.row) << c.in;
        EXPECT_EQ(dialog.m_nToolNumber, c.out) << c.in;
    }
    CGeneralToolParamDlg dialog;
    dialog.m_nToolKind = 12;
    dialog.InitDialog();
    // Row 4 gives number 5. No click handler is called here, so the dialog must react to the
    // change of selection itself, also when the selection is cleared, which gives 0.
    dialog.List()->SelectRow(4);  // keyboard or click: the number follows the selection
    EXPECT_EQ(dialog.m_nToolNumber, 5);
    dialog.List()->clearSelection();
    EXPECT_EQ(dialog.m_nToolNumber, 0);

    // The neighbours of the valid codes 9 to 14. They get no columns, yet a number of 0 is still
    // raised to 1.
    for (int code : {8, 15}) {
        CGeneralToolParamDlg outside;
        outside.m_nToolKind = code;
        outside.m_nToolNumber = 0;
        outside.InitDialog();
        EXPECT_EQ(outside.List()->columnCount(), 0);
        EXPECT_EQ(outside.m_nToolNumber, 1);
        EXPECT_EQ(outside.windowTitle(), "");  // the empty key of section TOOL
    }
}

// Opens the dialog first without a table and then, through the export, with one. It uses no
// fixture because it needs a language folder of its own.
TEST(GeneralToolParam, MissingTableAndTheExport) {
    TempDir data;
    // Language 1 goes with ICON2=en, and that leads to lang_en_dll.ini: the text Take from that
    // file is expected further down.
    WriteFile(data / "lang/LanTool.ini", "[LANNUMS]\nNUM=2\nICON1=cn\nICON2=en\n");
    WriteFile(data / "lang/lang_en_dll.ini", "[GLOBALS]\nIDOK=Take\nIDCANCEL=Leave\n");
    SetLanIniPath(data.Str().c_str());
    SetLUMODllLanguage(1);
    CGeneralToolParamDlg dialog;
    dialog.m_nToolKind = 9;
    dialog.m_nToolNumber = 4;
    dialog.InitDialog();
    EXPECT_EQ(dialog.List()->columnCount(), 7);  // the headings only
    EXPECT_EQ(dialog.List()->GetItemCount(), 0);
    // With no rows there is nothing to select, and the number passed in survives.
    EXPECT_EQ(dialog.m_nToolNumber, 4);
    EXPECT_EQ(dialog.windowTitle(), "Tool");  // template texts stay
    // InitDialog called directly leaves the button as it was built. Opened through the export
    // below, the same button reads Take, so the common button texts are not InitDialog's work.
    EXPECT_EQ(dialog.Item<QPushButton>(1)->text(), "OK");

    // The table is looked for below the folder given to SetLanIniPath. NUM gives the number of
    // rows and the sections TOOL1, TOOL2 hold them.
    WriteFile(data / "tools/mill/centerdrill/tool.ini", "[TOOL]\nNUM=2\n[TOOL1]\nd=1\n[TOOL2]\nd=2\n");
    int number = 0;
    int result = lumotest::WhenModal<CGeneralToolParamDlg>([](CGeneralToolParamDlg& shown) {
        EXPECT_EQ(shown.Item<QPushButton>(1)->text(), "Take");
        EXPECT_EQ(shown.windowTitle(), "Tool");  // no main language file
        // Row 1 is the second tool, so the export has to hand back 2.
        shown.List()->SelectRow(1);
        shown.Item<QPushButton>(1)->click();
    }, [&] { return GetGeneralToolParam(9, &number); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(number, 2);
    // Cancel must leave the caller's variable alone. 7 is not a number of the two-row table, so a
    // value written by mistake would show.
    number = 7;
    result = lumotest::WhenModal<CGeneralToolParamDlg>([](CGeneralToolParamDlg& shown) { shown.reject(); },
                                                       [&] { return GetGeneralToolParam(9, &number); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(number, 7);
    // No fixture resets the process-wide settings here. The checks above are EXPECTs, which do not
    // leave the test early, so these lines are reached after a failed check too.
    SetLanIniPath("");
    SetLUMODllLanguage(0);
}

// Walks through type, drill and OK button in the order a user does. OK is enabled only while a
// drill is chosen, and a change of type takes that choice back.
TEST_F(ShippedData, DrillsByTypeWithOkOnlyForAChosenDrill) {
    CDRILLSSelDlg dialog;
    // Has to be set before InitDialog, which fills the list of types from this folder.
    dialog.m_programFolder = kDist + "/bin";
    dialog.InitDialog();
    EXPECT_EQ(dialog.windowTitle(), "Drill");
    ASSERT_EQ(dialog.Types()->GetItemCount(), 4);
    EXPECT_FALSE(dialog.Item<QPushButton>(1)->isEnabled());
    dialog.Types()->SelectRow(0);
    // The test calls the click handler itself after setting the selection. The handler works from
    // the selected row, so the two lines must stay in this order.
    dialog.OnClickTypes();
    // An ASSERT, because row 3 is used below and must exist.
    ASSERT_GE(dialog.Drills()->GetItemCount(), 10);
    EXPECT_FALSE(dialog.Picture()->pixmap().isNull());
    dialog.Drills()->SelectRow(3);
    dialog.OnClickDrills();
    EXPECT_DOUBLE_EQ(dialog.m_dDiameter, 3.0);
    EXPECT_DOUBLE_EQ(dialog.m_dLength, 61.0);
    EXPECT_TRUE(dialog.Item<QPushButton>(1)->isEnabled());
    lumotest::SaveShot(dialog, "kt_drills");
    // The handler finds no selected row, sets the diameter back to 0 and disables OK.
    dialog.Drills()->clearSelection();  // a click beside the rows
    dialog.OnClickDrills();
    EXPECT_EQ(dialog.m_dDiameter, 0.0);
    EXPECT_FALSE(dialog.Item<QPushButton>(1)->isEnabled());
    dialog.Types()->SelectRow(3);  // a new type clears the drills and waits for a new choice
    dialog.OnClickTypes();
    EXPECT_EQ(dialog.Drills()->GetItemText(0, 1), "Tap_DIN371");
    EXPECT_FALSE(dialog.Item<QPushButton>(1)->isEnabled());
}

// Feeds the dialog an absurd count and a length that is not a number, then checks that cancelling
// the export leaves the caller's values.
TEST(Drills, DamagedCataloguesAndTheExport) {
    TempDir program;
    // The count of two thousand million must be cut to kMaxEntries, or the dialog would try to
    // list them all. Only the first entry has a name.
    WriteFile(program / "tools/Drills.ini", "[Drill]\nDrillsNUM=2000000000\n[DrillsType1]\nNAME=My Drill\n");
    // File and section are both built from the type's name: "My Drill.ini" and, for the first
    // drill, "My Drill1". The unreadable length abc ends up as 0 while the diameter 4.2 is still
    // taken.
    WriteFile(program / "tools/My Drill.ini", "[Drill]\nDrillNUM=1\n[My Drill1]\nD=4.2\nL=abc\n");
    CDRILLSSelDlg dialog;
    dialog.m_programFolder = program.Str();
    dialog.InitDialog();
    EXPECT_EQ(dialog.Types()->GetItemCount(), CDRILLSSelDlg::kMaxEntries);
    dialog.Types()->SelectRow(0);
    dialog.OnClickTypes();  // a type name with a blank names its files as it stands
    ASSERT_EQ(dialog.Drills()->GetItemCount(), 1);
    dialog.Drills()->SelectRow(0);
    dialog.OnClickDrills();
    EXPECT_DOUBLE_EQ(dialog.m_dDiameter, 4.2);
    EXPECT_EQ(dialog.m_dLength, 0.0);

    // Two different start values, so a swap or a reset to 0 would be noticed after the cancel.
    double d = 1, l = 2;
    int result = lumotest::WhenModal<CDRILLSSelDlg>([](CDRILLSSelDlg& shown) { shown.reject(); },
                                                    [&] { return GetDrillsParam(&d, &l); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(d, 1);
    EXPECT_EQ(l, 2);
}

// Runs both positioning dialogs through their exports and compares the position code with the
// radio button that was checked.
TEST_F(ShippedData, PositionToolsGiveTheChosenPoint) {
    // In choose, a value from 0 up is the button to check, -1 means OK without touching anything
    // and -2 means Cancel.
    struct Case { int mode; int choose; int result; int position; bool buttons; };
    // Plain OK gives 1, the button checked at the opening. Modes 1 and 5 hide the buttons and give
    // 1 as well. Cancel returns -1 and leaves the 42 put in beforehand, which is none of the codes
    // expected from an OK.
    const Case cases[] = {{0, -1, 1, 1, true}, {0, 0, 1, 0, true}, {0, 4, 1, 4, true}, {1, -1, 1, 1, false},
                          {5, -1, 1, 1, false}, {0, -2, -1, 42, true}};
    for (const Case& c : cases) {
        int position = 42;
        int result = lumotest::WhenModal<CMillingPositionTool>([&](CMillingPositionTool& shown) {
            EXPECT_EQ(shown.windowTitle(), "Quick Positioning");
            EXPECT_EQ(shown.Button(0)->isVisible(), c.buttons);
            if (c.mode == 0 && c.choose == -1) {
                EXPECT_TRUE(shown.Button(1)->isChecked());
                lumotest::SaveShot(shown, "kt_position_milling");
            }
            if (c.choose >= 0) shown.Button(c.choose)->setChecked(true);
            // One of the two must happen in every case, since the modal call returns only once the
            // dialog is closed.
            if (c.choose == -2) shown.reject();
            else shown.Item<QPushButton>(1)->click();
        }, [&] { return PositionToolForMilling(c.mode, &position); });
        EXPECT_EQ(result, c.result) << c.mode << "/" << c.choose;
        EXPECT_EQ(position, c.position) << c.mode << "/" << c.choose;
    }
    int position = 42;
    int result = lumotest::WhenModal<CTurningPositionTool>([](CTurningPositionTool& shown) {
        EXPECT_TRUE(shown.Button(1)->isChecked());
        lumotest::SaveShot(shown, "kt_position_turning");
        shown.Button(0)->setChecked(true);
        shown.Item<QPushButton>(1)->click();
    }, [&] { return PositionTool(&position); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(position, 0);
    result = lumotest::WhenModal<CTurningPositionTool>([](CTurningPositionTool& shown) { shown.reject(); },
                                                       [&] { return PositionTool(&position); });
    // Cancel is -1 here, while the tool and drill exports return 0 for it.
    EXPECT_EQ(result, -1);
}

// A point's distance from the segment a-b, in pixels.
double DistanceToSegment(QPointF p, QPointF a, QPointF b) {
    const QPointF d = b - a;
    // t is the place of p's foot along a-b, clamped so that points beyond an end measure to that
    // end. With a=(0,0), b=(10,0) and p=(13,4), t is 130/100, cut to 1; q becomes (-3,-4) and the
    // result 5. The ends must differ, as their squared distance is the divisor.
    const double t = std::clamp(QPointF::dotProduct(p - a, d) / QPointF::dotProduct(d, d), 0.0, 1.0);
    const QPointF q = a + t * d - p;
    return std::sqrt(QPointF::dotProduct(q, q));
}

// Checks the numbers the pictures are drawn from, without opening a dialog, so that a click target
// cannot drift away from the edge or face it stands for.
TEST(PositionToolPictures, TargetsLieOnTheEdgesAndTheEndFaceTheyName) {
    const lumo::PositionToolGeometry g = lumo::GetPositionToolGeometry();
    const QPointF* f = g.topFace;  // front left, front right, back right, back left
    // Codes 1 .. 4: the middle of the front, right, back and left edge, each on its edge and near
    // its middle.
    const std::pair<QPointF, QPointF> edges[] = {{f[0], f[1]}, {f[1], f[2]}, {f[3], f[2]}, {f[0], f[3]}};
    for (int code = 1; code <= 4; ++code) {
        // Edges are stored from 0 while their codes start at 1, since code 0 is the middle of the
        // face.
        const auto [a, b] = edges[code - 1];
        EXPECT_LT(DistanceToSegment(g.millingTargets[code], a, b), 0.5) << code;
        // A target may sit up to a fifth of the edge's length from the middle: on an edge 100
        // pixels long, up to 20 pixels.
        const QPointF middle = (a + b) / 2, off = g.millingTargets[code] - middle;
        EXPECT_LT(std::sqrt(QPointF::dotProduct(off, off)), 0.2 * std::sqrt(QPointF::dotProduct(b - a, b - a))) << code;
    }
    // Code 0 inside the face, away from its edges.
    EXPECT_TRUE(QPolygonF({f[0], f[1], f[2], f[3]}).containsPoint(g.millingTargets[0], Qt::OddEvenFill));
    // Being inside is not enough: the centre target also keeps more than 10 pixels from each edge,
    // so it is not mistaken for an edge target.
    for (const auto& [a, b] : edges) EXPECT_GT(DistanceToSegment(g.millingTargets[0], a, b), 10);
    for (const QPointF& corner : g.topFace) EXPECT_TRUE(QRectF(0, 0, 231, 208).contains(corner));
    // Turning: the centre target is the end face's centre, the other lies on its rim.
    EXPECT_EQ(g.endFaceCentre, g.turningTargets[0]);
    // The end face is drawn as an ellipse. A point lies on its rim when (x/rx)² + (y/ry)² is 1,
    // with x and y measured from the centre.
    const QPointF r = g.turningTargets[1] - g.endFaceCentre;
    EXPECT_NEAR(std::pow(r.x() / g.endFaceRx, 2) + std::pow(r.y() / g.endFaceRy, 2), 1.0, 1e-9);
    EXPECT_LE(g.endFaceCentre.x() + g.endFaceRx, 231);
}

// Covers the layout of the list, the values taken on a click and what the export hands back with
// and without one.
TEST_F(ShippedData, SrdcnHolderAndInsert) {
    CSRDCNToolDlg dialog;
    dialog.InitDialog();
    ASSERT_GE(dialog.List()->GetItemCount(), 5);
    EXPECT_EQ(dialog.List()->columnCount(), 9);
    EXPECT_EQ(dialog.windowTitle(), "SRDCN Turning Tool");
    // The list fits its client area with every name whole; the row selected at the opening
    // shows its insert, and the caller's values are kept until a click.
    CReportList* list = dialog.List();
    // Adds up the columns while checking each cell's text against its column, so the widths must
    // be large enough for the texts and still fit the list together.
    int total = 0;
    for (int c = 0; c < list->columnCount(); ++c) {
        for (int r = 0; r < list->GetItemCount(); ++r)
            EXPECT_GE(list->columnWidth(c), list->fontMetrics().horizontalAdvance(QString::fromStdString(list->GetItemText(r, c))))
                << r << "/" << c;
        total += list->columnWidth(c);
    }
    EXPECT_LE(total, list->ListWidth());
    // An ASSERT, because the next line uses the selected row as an index.
    ASSERT_GE(list->GetFirstSelected(), 0);
    EXPECT_NE(dialog.InformationText().find(": " + list->GetItemText(list->GetFirstSelected(), 0)), std::string::npos);
    // A colon followed by blanks only would mean that the insert's name is missing from the text.
    EXPECT_EQ(dialog.InformationText().find(":  \n"), std::string::npos) << dialog.InformationText();
    dialog.List()->SelectRow(1);
    dialog.OnClickList();
    EXPECT_EQ(dialog.m_a, 10);
    EXPECT_EQ(dialog.m_L, 125);
    EXPECT_EQ(dialog.m_d, 10);
    EXPECT_DOUBLE_EQ(dialog.m_s, 3.97);
    EXPECT_NE(dialog.InformationText().find("RCMT10T3MO"), std::string::npos);
    lumotest::SaveShot(dialog, "kt_srdcn");
    dialog.List()->clearSelection();
    dialog.OnClickList();  // below the rows: a section that does not exist
    EXPECT_EQ(dialog.m_a, 0);
    EXPECT_EQ(dialog.m_d1, 0);

    // Seven different values, so a mix-up among the seven pointers can be seen.
    double v[7] = {1, 2, 3, 4, 5, 6, 7};
    int result = lumotest::WhenModal<CSRDCNToolDlg>([](CSRDCNToolDlg& shown) { shown.Item<QPushButton>(1)->click(); },
                                                    [&] { return GetSRDCNToolParam(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(v[6], 7);  // no click: the caller's values come back
    result = lumotest::WhenModal<CSRDCNToolDlg>([](CSRDCNToolDlg& shown) {
        shown.List()->SelectRow(0);
        // The click changes the dialog's own fields; reject must keep them from reaching the
        // caller, so v[0] is still 1.
        shown.OnClickList();
        shown.reject();
    }, [&] { return GetSRDCNToolParam(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(v[0], 1);
}

// Builds a small translation project with three languages and two files. The German main file
// lacks SAVE and the whole section TOOLS on purpose: several tests depend on how these gaps are
// filled from English.
class LanguageToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile(data / "Lang/LanTool.ini",
                  "[LANNUMS]\nNUM=3\nNAME1=Chinese\nNAME2=English\nNAME3=Deutsch\nICON1=cn\nICON2=en\nICON3=de\n"
                  "[FILESNUMS]\nNUM=2\nFILE1=Main\nFILE2=Lab\n"
                  "[CHINESE]\nFILENAME1=cn_main.ini\nFILENAME2=cn_lab.ini\n"
                  "[ENGLISH]\nFILENAME1=en_main.ini\nFILENAME2=en_lab.ini\n"
                  "[DEUTSCH]\nFILENAME1=de_main.ini\nFILENAME2=de_lab.ini\n");
        // The keys have to be written exactly as the tool looks them up, because the tests compare
        // the boxes with these texts. %s takes the detail of the failed write.
        WriteFile(data / "Lang/lang_en_dll.ini", "[CLANGUAGETOOL]\nSAVECHAGNES=Save?\nSAVEFAILED=Not written: %s\n");
        WriteFile(data / "Lang/en_main.ini", "[MENU]\nOPEN=Open\nSAVE=Save\n[TOOLS]\nLAB=Lab\n");
        WriteFile(data / "Lang/cn_main.ini", "[MENU]\nOPEN=Dakai\nSAVE=Baocun\n[TOOLS]\nLAB=Shiyan\n");
        WriteFile(data / "Lang/de_main.ini", "[MENU]\nOPEN=Oeffnen\n");
        WriteFile(data / "Lang/en_lab.ini", "[LAB]\nWIRE=Wire\n");
        WriteFile(data / "Lang/de_lab.ini", "[LAB]\nWIRE=Draht\n");
        SetLanIniPath(data.Str().c_str());
        SetLUMODllLanguage(1);
    }
    void TearDown() override {
        SetLanIniPath("");
        SetLUMODllLanguage(0);
    }
    // Reads the file as it stands on disk, past the tool, to tell saved text from text held in
    // memory.
    std::string Disk(const char* name) { return lumotest::ReadFile(data / (std::string("Lang/") + name)); }
    // gtest builds a new fixture object for each test, so files changed or removed by one test are
    // back for the next.
    TempDir data;
};

// Columns 1, 2 and 3 of the list hold the key, the reference text and the target text.
TEST_F(LanguageToolTest, OpensOnTheSecondAndThirdLanguagesAndFillsGapsInMemoryOnly) {
    const std::string before = Disk("de_main.ini");
    CLanguageTool tool;
    tool.InitDialog();
    EXPECT_EQ(tool.ReferenceLanguage(), 1);
    EXPECT_EQ(tool.TargetLanguage(), 2);
    ASSERT_EQ(tool.Tree()->topLevelItemCount(), 2);
    EXPECT_EQ(tool.Tree()->topLevelItem(0)->childCount(), 2);  // the sections of the English file
    EXPECT_EQ(tool.SectionName(), "MENU");
    ASSERT_EQ(tool.List()->GetItemCount(), 2);
    EXPECT_EQ(tool.List()->GetItemText(0, 2), "Open");
    EXPECT_EQ(tool.List()->GetItemText(0, 3), "Oeffnen");
    EXPECT_EQ(tool.List()->GetItemText(1, 3), "Save");  // missing in the target: the English text
    EXPECT_EQ(Disk("de_main.ini"), before);              // ...shown, not yet written
    EXPECT_FALSE(tool.IsModified());
    lumotest::SaveShot(tool, "kt_language_tool");

    // The German file has no section TOOLS at all, so its target text comes from the English file
    // too.
    tool.Tree()->setCurrentItem(tool.Tree()->topLevelItem(0)->child(1));
    EXPECT_EQ(tool.SectionName(), "TOOLS");
    EXPECT_EQ(tool.List()->GetItemText(0, 3), "Lab");
}

TEST_F(LanguageToolTest, NothingIsWrittenBeforeSaveAndLeavingAsksFirst) {
    CLanguageTool tool;
    tool.show();
    // An edit: the first row is selected already, so one click opens its editor; the list
    // announces the edit and the editor's text is committed by the next press.
    tool.List()->OnClick(0, CEditListCtrl::kEditColumn);
    ASSERT_TRUE(tool.List()->EditorVisible());
    tool.List()->Editor()->setText("Oeffnen...");
    // Moves the editor's text into the target file held in memory. The check on the disk below
    // shows that nothing is written yet.
    tool.CommitEditor();
    EXPECT_TRUE(tool.IsModified());
    EXPECT_EQ(tool.TargetFile().GetValue("MENU", "OPEN"), "Oeffnen...");
    EXPECT_EQ(Disk("de_main.ini"), "[MENU]\nOPEN=Oeffnen\n");

    {
        // The block ends the sink's life, so the next block can answer differently.
        Answer cancel(kt::IDCANCEL);
        EXPECT_FALSE(tool.ConfirmLeave());
        EXPECT_EQ(cancel.texts, std::vector<std::string>{"Save?"});
        EXPECT_TRUE(tool.IsModified());
        // Changing the tree's current item triggers the question. After Cancel the file index must
        // still be 0 and the edit still in memory.
        tool.Tree()->setCurrentItem(tool.Tree()->topLevelItem(1));  // another file: asked, Cancel stays
        EXPECT_EQ(tool.FileIndex(), 0);
        EXPECT_EQ(tool.TargetFile().GetValue("MENU", "OPEN"), "Oeffnen...");
    }
    {
        Answer yes(kt::IDYES);
        EXPECT_TRUE(tool.ConfirmLeave());
        EXPECT_FALSE(tool.IsModified());
    }
    // A fresh CIniFile reads the result from disk, so the tool's own memory cannot hide a failed
    // write.
    CIniFile written(data / "Lang/de_main.ini");
    ASSERT_TRUE(written.ReadFile());
    EXPECT_EQ(written.GetValue("MENU", "OPEN"), "Oeffnen...");
    EXPECT_EQ(written.GetValue("MENU", "SAVE"), "Save");  // the gap filled at the save

    // No edits: Save does not touch the file.
    fs::remove(data / "Lang/de_main.ini");
    // The file was removed just before, so any write would bring it back. Save reports success
    // because there was nothing to save.
    EXPECT_TRUE(tool.Save());
    EXPECT_FALSE(fs::exists(data / "Lang/de_main.ini"));
}

// A failed save must neither lose the edit nor let the user leave, whichever way out is tried.
TEST_F(LanguageToolTest, AFailedWriteIsReportedAndTheEditsStay) {
    CLanguageTool tool;
    tool.show();
    // Row 1 is not selected at the opening: the first click selects it and the second opens its
    // editor.
    tool.List()->OnClick(1, CEditListCtrl::kEditColumn);
    tool.List()->OnClick(1, CEditListCtrl::kEditColumn);
    tool.List()->Editor()->setText("Speichern");
    tool.CommitEditor();
    fs::remove(data / "Lang/de_main.ini");
    // A file cannot be opened for writing where a folder has the same name, so the save is bound
    // to fail.
    fs::create_directory(data / "Lang/de_main.ini");  // a folder in the file's place
    Answer ok(kt::IDOK);
    EXPECT_FALSE(tool.Save());
    ASSERT_EQ(ok.texts.size(), 1u);
    EXPECT_NE(ok.texts[0].find("Not written:"), std::string::npos);
    EXPECT_TRUE(tool.IsModified());
    EXPECT_EQ(tool.TargetFile().GetValue("MENU", "SAVE"), "Speichern");

    // Yes to the question on every way out saves, fails again, and keeps the user where the edits are.
    const std::pair<const char*, std::function<bool()>> ways[] = {
        {"leave", [&] { return tool.ConfirmLeave(); }},
        {"close", [&] { tool.close(); return !tool.isVisible(); }},
        {"switch file", [&] { tool.Tree()->setCurrentItem(tool.Tree()->topLevelItem(1)); return tool.FileIndex() != 0; }},
        {"switch language", [&] { tool.OnTargetChanged(0); return tool.TargetLanguage() != 2; }},
    };
    // Each entry returns true if the user got away. As every way must fail, the edit is still
    // there for the next pass and the order does not matter.
    for (const auto& [way, leave] : ways) {
        // Takes over from the OK sink above for one pass and gives the boxes back to it at the
        // end.
        Answer yes(kt::IDYES);
        EXPECT_FALSE(leave()) << way;
        ASSERT_EQ(yes.texts.size(), 2u) << way;  // the question, then the failure
        EXPECT_NE(yes.texts[1].find("Not written:"), std::string::npos) << way;
        EXPECT_TRUE(tool.IsModified()) << way;
        EXPECT_EQ(tool.TargetFile().GetValue("MENU", "SAVE"), "Speichern") << way;
    }
}

TEST_F(LanguageToolTest, TwoLanguagesTranslateIntoTheFirst) {
    // Replaces the fixture's list before the tool opens. With no third language to translate into,
    // the target falls back to language 0, while English remains the reference.
    WriteFile(data / "Lang/LanTool.ini",
              "[LANNUMS]\nNUM=2\nNAME1=Chinese\nNAME2=English\n[FILESNUMS]\nNUM=1\nFILE1=Main\n"
              "[CHINESE]\nFILENAME1=cn_main.ini\n[ENGLISH]\nFILENAME1=en_main.ini\n");
    CLanguageTool tool;
    tool.InitDialog();
    EXPECT_EQ(tool.TargetLanguage(), 0);
    EXPECT_EQ(tool.List()->GetItemText(0, 3), "Dakai");
}

// Rows follow the keys of the reference. If target texts were matched by position instead, NEW
// would push each of them one row down.
TEST_F(LanguageToolTest, EachRowShowsAndTakesTheTargetTextOfItsOwnKey) {
    // A reference whose section holds a key the first file lacks, ahead of the others.
    WriteFile(data / "Lang/cn_main.ini", "[MENU]\nNEW=Xinjian\nOPEN=Dakai\nSAVE=Baocun\n");
    CLanguageTool tool;
    tool.show();
    tool.OnReferenceChanged(0);
    // NEW is in neither the German nor the English file, so its target is empty. SAVE shows
    // "Save", the gap filled from English at the opening, not the text of the new reference.
    const std::pair<const char*, const char*> rows[] = {{"NEW", ""}, {"OPEN", "Oeffnen"}, {"SAVE", "Save"}};
    ASSERT_EQ(tool.List()->GetItemCount(), 3);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(tool.List()->GetItemText(r, 1), rows[r].first);
        EXPECT_EQ(tool.List()->GetItemText(r, 3), rows[r].second) << rows[r].first;
    }
    // The translator mends the text the row of OPEN shows: it goes to OPEN, the others stay.
    tool.List()->OnClick(1, CEditListCtrl::kEditColumn);
    tool.List()->OnClick(1, CEditListCtrl::kEditColumn);
    ASSERT_TRUE(tool.List()->EditorVisible());
    tool.List()->Editor()->setText(tool.List()->Editor()->text() + "...");
    // The editor is still open and CommitEditor is not called: Save has to take in the pending
    // text itself.
    ASSERT_TRUE(tool.Save());
    CIniFile written(data / "Lang/de_main.ini");
    ASSERT_TRUE(written.ReadFile());
    EXPECT_EQ(written.GetValue("MENU", "OPEN"), "Oeffnen...");
    EXPECT_EQ(written.GetValue("MENU", "SAVE"), "Save");
}

TEST_F(LanguageToolTest, AnOverlargeLanguageCountOpensOnTheListedLanguages) {
    // A count far beyond the names the list holds: the editor opens at once, listing no more
    // languages than the list has entries.
    WriteFile(data / "Lang/LanTool.ini",
              "[LANNUMS]\nNUM=200000\nNAME1=Chinese\nNAME2=English\nNAME3=Deutsch\n[FILESNUMS]\nNUM=1\nFILE1=Main\n"
              "[CHINESE]\nFILENAME1=cn_main.ini\n[ENGLISH]\nFILENAME1=en_main.ini\n[DEUTSCH]\nFILENAME1=de_main.ini\n");
    CLanguageTool tool;
    // A count taken at its word would add 200000 entries to each of the two boxes checked below.
    tool.InitDialog();
    for (int id : {CLanguageTool::IDC_REFERENCE, CLanguageTool::IDC_TARGET}) {
        auto* languages = tool.Item<QComboBox>(id);
        EXPECT_LE(languages->count(), 4) << id;
        // An ASSERT, since the entry at index 2 is read next.
        ASSERT_GE(languages->count(), 3) << id;
        EXPECT_EQ(languages->itemText(2), "Deutsch") << id;
    }
    EXPECT_EQ(tool.TargetLanguage(), 2);
    EXPECT_EQ(tool.List()->GetItemText(0, 3), "Oeffnen");
}

// Opens the real project, so a shipped list that no longer fits the editor shows up here.
TEST_F(ShippedData, ShippedLanguageListOpensInTheEditor) {
    CLanguageTool tool;
    tool.show();
    EXPECT_EQ(tool.Tree()->topLevelItemCount(), 6);
    EXPECT_EQ(tool.windowTitle(), "Language File Editor");
    lumotest::SaveShot(tool, "kt_language_tool_shipped");
    EXPECT_GT(tool.List()->GetItemCount(), 0);
    EXPECT_NE(tool.TargetPath(), "");
    // Opening alone must not count as an edit, or the user would be asked to save at once.
    EXPECT_FALSE(tool.IsModified());
}

}  // namespace
