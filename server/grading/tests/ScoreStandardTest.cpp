// The grading-standard editor driven as the teacher drives it: standards, measurements, bands,
// the band checks, the machine tabs and unsaved changes.
#include "server/grading/gui/ScoreStandard.h"

#include "platform/MessageBox.h"
#include "server/controls/RoundButton.h"
#include "server/controls/gui/TreeListCtrl.h"
#include "server/core/tests/ServerFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Drives the grading-standard page by filling its edit fields and calling its handlers directly,
// then reads the outcome from the tree, the list, the dirty flag and the last message box. The
// fixture swaps in a recording message-box sink, so a handler that asks a question gets a queued
// answer instead of waiting for a user. Fields keep their text between calls, so steps that set
// just a few of them build on what earlier steps left. Standards, measurements and bands nest: a
// band goes under a measurement, and a measurement belongs to the standard that is current.
class ScoreStandardTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        // Language 1 goes with the enu folders created at the end of this method.
        g_nLanguage = 1;
        g_LangIni.Reset();
        // Each key is its own text, so a test can tell from the box which check fired, whatever
        // the real wording is.
        for (const char* key : {"MSG_EMPTY", "MSG_WPEXIST", "MSG_NOWP", "MSG_SELWP", "MSG_TOLNULL", "MSG_TOL1", "MSG_TOL2",
                                "MSG_TOL3", "MSG_TOL4", "MSG_SAVESTD", "MSG_DELALLSTD", "MSG_BADNAME"})
            g_LangIni.SetValue("CScoreOptionsPage", key, key);
        // The %s carries the name into the question: deleting s3 gives "MSG_DELSTD s3".
        g_LangIni.SetValue("CScoreOptionsPage", "MSG_DELSTD", "MSG_DELSTD %s");
        g_LangIni.SetValue("CScoreOptionsPage", "m_sLanStr[TLRNC]", "Band");
        g_LangIni.SetValue("CKtcncDimFeature", "Tolerance", "Band");
        g_LangIni.SetValue("CKtcncDimFeature", "Penalty", "Marks");
        g_LangIni.SetValue("CScoreOptionsPage", "m_sLanStr[SCORE]", "Marks");
        g_LangIni.SetValue("CScoreOptionsPage", "m_sLanStr[LINEM]", "Line");
        g_LangIni.SetValue("CScoreOptionsPage", "m_sLanStr[ARCM]", "Arc");
        g_LangIni.SetValue("CScoreOptionsPage", "m_sLanStr[POINTM]", "Point");
        for (const char* kind : {"Standard_turn", "Standard_mill"}) fs::create_directories(Program() + "/" + kind + "/enu");
        m_previous = kt::SetMessageBoxSink(&m_boxes);
    }
    void TearDown() override {
        // The installed sink points at m_boxes, a member of this fixture, so it has to be replaced
        // before the fixture is destroyed.
        kt::SetMessageBoxSink(m_previous);
        ServerFixture::TearDown();
    }
    // A text stays the last one until another box appears, so expecting the same message twice in
    // a row would not prove that a second box was shown.
    std::string LastBox() const { return m_boxes.Shown().empty() ? std::string() : m_boxes.Shown().back().text; }
    // setText bypasses any validator of the edit, so these values reach the handlers even where
    // typing them would be blocked. The names must be ones Field knows, since its result is used
    // directly.
    static void Set(CScoreOptionsPage& page, std::initializer_list<std::pair<const char*, const char*>> values) {
        for (const auto& [name, value] : values) page.Field(name)->setText(value);
    }
    // Reference Y is filled for the lathe too; its edit is disabled there, but setText still works
    // on it.
    static void NewStandard(CScoreOptionsPage& page, const char* name) {
        Set(page, {{"name", name}, {"refx", "0"}, {"refy", "0"}, {"refz", "0"}});
        page.OnNewStandard();
    }
    kt::RecordingMessageBoxSink m_boxes;
    kt::MessageBoxSink* m_previous = nullptr;
};

// The first dialog lives in an inner block and is destroyed before the second opens, so nothing in
// its widgets can stand in for what was saved.
TEST_F(ScoreStandardTest, LatheStandardWithLineAndArcSavesAndComesBack) {
    {
        CScoreStandard dialog;
        CScoreOptionsPage& page = *dialog.Page();
        EXPECT_EQ(page.Tree()->columnCount(), 5);
        EXPECT_FALSE(page.Field("refy")->isEnabled()) << "no reference Y on the lathe";
        NewStandard(page, "shaft");
        ASSERT_EQ(page.Standards()->count(), 1);

        // Mode 2 enters a line and mode 3 an arc; the mode has to be chosen before OnAddMeasure.
        page.SetMode(2);
        Set(page, {{"ax", "12.5"}, {"az", "0"}, {"bx", "12.5"}, {"bz", "-30"}});
        page.OnAddMeasure();
        QTreeWidgetItem* line = page.Tree()->topLevelItem(0);
        // Point A is shown with three decimals, and its Y, which this test never sets, reads
        // 0.000.
        EXPECT_EQ(page.Tree()->GetItemText(line, 1), "12.500;0.000;0.000");
        Set(page, {{"ux", "0.05"}, {"lx", "-0.05"}, {"uz", "0.1"}, {"lz", "-0.1"}, {"mark", "2"}});
        page.OnAddBand();
        // Narrower than the first band: refused.
        Set(page, {{"ux", "0.01"}, {"mark", "5"}});
        // The upper X bound falls from 0.05 to 0.01 while the other three stay, so this band would
        // not contain the first. The child count of 2 below also shows that the refusal added no
        // row.
        page.OnAddBand();
        EXPECT_EQ(LastBox(), "MSG_TOL4");
        // Wider than the first band on all four sides: 0.2 against 0.05 in X and 0.1 in Z.
        Set(page, {{"ux", "0.2"}, {"lx", "-0.2"}, {"uz", "0.2"}, {"lz", "-0.2"}, {"mark", "5"}});
        page.OnAddBand();
        ASSERT_EQ(line->childCount(), 2);

        page.SetMode(3);
        // With X taken as a diameter, 12.5 to 32.5 is 10 in radius and Z also moves by 10, so
        // radius 10 gives a quarter circle.
        Set(page, {{"ax", "12.5"}, {"az", "-30"}, {"bx", "32.5"}, {"bz", "-40"}, {"radius", "10"}});
        page.Direction()->setCurrentIndex(1);
        page.OnAddMeasure();
        QTreeWidgetItem* arc = page.Tree()->topLevelItem(1);
        EXPECT_EQ(page.Tree()->GetItemText(arc, 4), "1");
        // The marks also make the bounds: "3" gives 0.03 and "6" gives 0.06. The narrow band has
        // to come first, because a later band must not be narrower.
        for (const char* mark : {"3", "6"}) {
            const std::string bound = std::string("0.0") + mark;
            Set(page, {{"ux", bound.c_str()}, {"uz", bound.c_str()}, {"mark", mark}});
            page.Field("lx")->setText(QString::fromStdString("-" + bound));
            page.Field("lz")->setText(QString::fromStdString("-" + bound));
            page.OnAddBand();
        }
        ASSERT_EQ(arc->childCount(), 2);
        EXPECT_TRUE(page.Dirty());
        page.OnSave();
        EXPECT_FALSE(page.Dirty());
    }
    CScoreStandard again;
    CScoreOptionsPage& page = *again.Page();
    ASSERT_EQ(page.Standards()->count(), 1);
    ASSERT_EQ(page.Tree()->topLevelItemCount(), 2);
    QTreeWidgetItem* arc = page.Tree()->topLevelItem(1);
    // Y of point B was never entered and comes back empty, not as zero, while X and Z get three
    // decimals. The radius in the next column stays as typed.
    EXPECT_EQ(page.Tree()->GetItemText(arc, 2), "32.500;;-40.000");
    EXPECT_EQ(page.Tree()->GetItemText(arc, 3), "10");
    ASSERT_EQ(arc->childCount(), 2);
    EXPECT_EQ(page.Tree()->GetItemText(arc->child(1), 1), "Marks:6");
    // Selecting a band fills in more than its own bounds and mark: the mode button and the arc
    // direction follow the measurement it belongs to.
    page.ShowSelection(arc->child(1));
    EXPECT_EQ(page.Field("ux")->text(), "0.06");
    EXPECT_EQ(page.Field("mark")->text(), "6");
    EXPECT_TRUE(page.ModeButton(3)->isChecked());
    EXPECT_EQ(page.Direction()->currentIndex(), 1);
}

TEST_F(ScoreStandardTest, BandChecksFieldsAndTabs) {
    CScoreStandard dialog;
    CScoreOptionsPage& page = *dialog.Page();
    NewStandard(page, "a");
    // Adds a measurement with the mode the page opens in. It takes row 0, which is why the line
    // added later is item 1.
    page.OnAddMeasure();
    // The order of the checks matters: 0 and 0 are also equal bounds, so the test for two zeros
    // has to come before the one for equal bounds. An upper bound of -1 with a lower one of 1 is
    // the reversed pair.
    const struct {
        const char *ux, *lx, *message;
    } cases[] = {{"", "-1", "MSG_TOLNULL"}, {"-1", "1", "MSG_TOL1"}, {"0", "0", "MSG_TOL2"}, {"0.5", "0.5", "MSG_TOL3"}};
    for (const auto& c : cases) {
        // Z stays at the valid pair 1 and -1, so the X pair alone decides the message.
        Set(page, {{"ux", c.ux}, {"lx", c.lx}, {"uz", "1"}, {"lz", "-1"}});
        EXPECT_FALSE(page.ValidateBand()) << c.message;
        EXPECT_EQ(LastBox(), c.message);
    }
    // A letter in reference X is dropped as it is typed.
    page.Field("refx")->clear();
    // Key events pass through the edit's input filter one character at a time, which setText would
    // skip.
    QTest::keyClicks(page.Field("refx"), "1a2");
    EXPECT_EQ(page.Field("refx")->text(), "12");
    // A line break pasted into the mark or the radius is refused with the paste: each is one line of the file.
    for (const char* name : {"mark", "radius"}) {
        page.Field(name)->setText("5");
        QApplication::clipboard()->setText("0\n[Count]\nCount=99");
        page.Field(name)->paste();
        EXPECT_EQ(page.Field(name)->text(), "5") << name;
        QApplication::clipboard()->setText("0");
        page.Field(name)->paste();
        // setText leaves the cursor at the end, so pasting 0 after 5 gives 50. This shows that the
        // earlier paste was refused for its content and not because pasting is blocked.
        EXPECT_EQ(page.Field(name)->text(), "50") << name;
    }

    // Modify a line keeps its point A.
    page.SetMode(2);
    Set(page, {{"ax", "1"}, {"bx", "2"}});
    page.OnAddMeasure();
    QTreeWidgetItem* line = page.Tree()->topLevelItem(1);
    // The row is made current before the fields are set, so anything the selection loads into them
    // is overwritten by the new values.
    page.Tree()->setCurrentItem(line);
    // The 9 for point A must be ignored, while point B is taken as typed, its blank Y included.
    Set(page, {{"ax", "9"}, {"bx", "5"}, {"by", ""}, {"bz", "7"}});
    page.OnModifyMeasure();
    EXPECT_EQ(page.Tree()->GetItemText(line, 1), "1.000;0.000;0.000");
    EXPECT_EQ(page.Tree()->GetItemText(line, 2), "5;;7");

    // Switching the machine with changes asks; No drops them. The lathe keeps its five columns.
    m_boxes.QueueAnswer(kt::IDNO);
    // The question is asked inside this call, so the answer has to be queued beforehand.
    dialog.Tabs()->setCurrentIndex(1);
    EXPECT_EQ(LastBox(), "MSG_SAVESTD");
    EXPECT_EQ(page.Kind(), 1);
    EXPECT_EQ(page.Tree()->columnCount(), 3);
    EXPECT_TRUE(page.Field("refy")->isEnabled());
    dialog.Tabs()->setCurrentIndex(0);
    EXPECT_EQ(page.Tree()->columnCount(), 5);
    EXPECT_EQ(page.Tree()->topLevelItemCount(), 0) << "the unsaved measurements were dropped";

    // Names: a taken name in another case and an unsafe name are refused.
    NewStandard(page, "A");
    EXPECT_EQ(LastBox(), "MSG_WPEXIST");
    NewStandard(page, "x/y");
    EXPECT_EQ(LastBox(), "MSG_BADNAME");
}

TEST_F(ScoreStandardTest, DeletingTheLastOfThreeSelectsTheNewLast) {
    CScoreStandard dialog;
    CScoreOptionsPage& page = *dialog.Page();
    for (const char* name : {"s1", "s2", "s3"}) NewStandard(page, name);
    // The standard created last becomes the current one, and that is the one OnDeleteStandard
    // removes.
    ASSERT_EQ(page.Standards()->currentRow(), 2);
    m_boxes.QueueAnswer(kt::IDNO);
    page.OnDeleteStandard();
    EXPECT_EQ(LastBox(), "MSG_DELSTD s3");
    EXPECT_EQ(page.Standards()->count(), 3);
    m_boxes.QueueAnswer(kt::IDYES);
    page.OnDeleteStandard();
    ASSERT_EQ(page.Standards()->count(), 2);
    EXPECT_EQ(page.Standards()->currentRow(), 1);
    EXPECT_EQ(page.Field("name")->text(), "s2");
    // A separate object lists the names of kind 0, so the deletion is checked apart from the
    // page's own list.
    CKtcncDimFeature feature;
    std::vector<std::string> names;
    feature.GetNames(names, 0);
    EXPECT_EQ(names, (std::vector<std::string>{"s1", "s2"}));
    m_boxes.QueueAnswer(kt::IDNO);
    page.OnDeleteAllStandards();
    EXPECT_EQ(page.Standards()->count(), 2);
}

// The page's twelve action buttons are the round buttons, each with its caption.
TEST_F(ScoreStandardTest, TheActionButtonsAreRoundButtons) {
    const char* const keys[] = {"IDC_SCORE_NEW",    "IDC_SCORE_DEL",     "IDC_SCORE_DELALL",  "IDC_SCORE_ADD",
                                "IDC_SCORE_MDFSIZE", "IDC_SCORE_DELSIZE", "IDC_SCORE_DELALLSIZE", "IDC_SCORE_ADDTLRN",
                                "IDC_SCORE_MDFTLRN", "IDC_SCORE_MDFSCORE", "IDC_SCORE_DELTLRN", "IDC_SCORE_SAVE"};
    // The captions must be in place before the dialog is constructed. Each button's object name
    // doubles as its language key, which the loop below relies on.
    for (const char* key : keys) g_LangIni.SetValue("CScoreOptionsPage", key, std::string("caption of ") + key);
    CScoreStandard dialog;
    int round = 0;
    for (QPushButton* button : dialog.Page()->findChildren<QPushButton*>()) {
        if (!dynamic_cast<CRoundButton*>(button)) continue;
        ++round;
        EXPECT_EQ(button->text().toStdString(), "caption of " + button->objectName().toStdString());
    }
    // Without this count the loop would also pass if it found no round button at all.
    EXPECT_EQ(round, 12);
}

}  // namespace
