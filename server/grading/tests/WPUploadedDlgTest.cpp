// The uploaded-workpiece library: rows and their layouts, sorting, viewing with write-back,
// deleting, the score bands, and rows that stay with their own files.
#include "server/grading/gui/WPUploadedDlg.h"

#include "common/IniFile.h"
#include "platform/MessageBox.h"
#include "server/core/ServerDoc.h"
#include "server/core/ServerGlobals.h"
#include "server/core/tests/ServerFixture.h"
#include "server/grading/DimFeature.h"
#include "server/grading/gui/WPDispDlg.h"

#include <QLayout>
#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// The dialog with its windows answered by the test.
class TestLibrary : public CWPUploadedDlg {
public:
    using CWPUploadedDlg::CWPUploadedDlg;
    // Acts as a teacher who corrects the score, marks the workpiece graded and presses OK; the
    // true result is what leads the library to write the record back.
    bool RunDisplay(CWPBaseInfor& wp, int mode) override {
        shownMode = mode;
        wp.m_dScore = 87.5;
        wp.m_bGraded = 1;
        return true;
    }
    void RunAnalysis(const std::array<int, 10>& c) override { counts = c; }
    bool RunSearch(grading::SearchCriteria&) override { return true; }  // the defaults
    bool AskExport(std::string& path, grading::ExportFields& fields) override {
        path = exportPath;
        fields = {"Ms Lin", "", "checked"};
        return true;
    }
    void OpenExported(const std::string&) override {}
    std::string AskOpenPath() override { return openPath; }
    std::string AskSavePath() override { return savePath; }
    // Returns the scales the test has put in the member, whatever values the library passes in.
    bool RunDeductionSettings(std::array<double, 4>& s, int) override {
        s = scales;
        return true;
    }
    std::string exportPath, openPath, savePath;
    std::array<double, 4> scales {};
    // Stays at -1 until the display is opened, so a test can prove that it never was.
    int shownMode = -1;
    std::array<int, 10> counts {};
};

// Builds an exam folder of uploads and opens the library on it. Files have to be in place before a
// TestLibrary is constructed, because the constructor fills the list; a later change on disk shows
// up only when the rows are built again or acted on.
class WPUploadedDlgTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        g_LangIni.Reset();
        for (const char* key : {"sTp1", "sTp2", "sTp3", "sTp4", "OVERCUT", "UNDERCUT", "pszText6", "pszText8", "pszText9", "pszText10",
                                "MSG_SELWP", "MSG_FAILSEL", "MSG_DELWP"})
            g_LangIni.SetValue("CWPUploadedDlg", key, key);
        m_previous = kt::SetMessageBoxSink(&m_boxes);
        fs::create_directories(Folder());
        g_nLanguage = 0;
        for (const char* kind : {"Standard_turn", "Standard_mill"}) fs::create_directories(Program() + "/" + kind + "/chs");
    }
    void TearDown() override {
        kt::SetMessageBoxSink(m_previous);
        // The sort column and direction are shared by all dialogs, so a test that clicks a header
        // would change the starting order of the next one. The expectations assume column 1,
        // ascending.
        CWPUploadedDlg::SortColumn() = 1;
        CWPUploadedDlg::SortAscending() = true;
        ServerFixture::TearDown();
    }
    std::string Exam() const { return m_root + "/Exam"; }
    std::string Folder() const { return Exam() + "/Workpiece"; }
    // A version-5 upload (the user name is in its header block) with an empty mesh or a profile.
    void Put(const std::string& leaf, const std::string& user, const std::string& name, int minute, double score = 0,
             int kind = 0) {
        CWPBaseInfor wp;
        wp.m_nVersion = 5;
        wp.m_nKind = kind;
        wp.m_sUserName = user;
        wp.m_sName = name;
        wp.m_tUpload.year = 2024;
        wp.m_tUpload.month = 5;
        wp.m_tUpload.day = 17;
        wp.m_tUpload.hour = 10;
        wp.m_tUpload.minute = uint16_t(minute);
        wp.m_dScore = score;
        wp.m_dFullScore = 100;
        wp.m_dLength = wp.m_dWidth = 2;
        wp.m_dHeight = 1;
        if (kind == 1) {
            // A rectangle 2 long and 1 high, matching the length and height above, with one record
            // for each of its four points.
            wp.m_pProfile.contours.push_back({0, {{0, 0}, {2, 0}, {2, 1}, {0, 1}}});
            wp.m_pProfileRecords.assign(4, {});
        }
        // A failed ASSERT leaves only this helper; the calling test goes on and reports its own
        // failures as well.
        ASSERT_EQ(wp.SaveScore(Folder() + "/" + leaf), 1);
    }
    static std::vector<std::string> Column(const CWPUploadedDlg& dlg, int c) {
        std::vector<std::string> out;
        for (int i = 0; i < dlg.List()->topLevelItemCount(); ++i) out.push_back(dlg.List()->topLevelItem(i)->text(c).toStdString());
        return out;
    }
    static void Select(CWPUploadedDlg& dlg, int row) { dlg.List()->setCurrentItem(dlg.List()->topLevelItem(row)); }
    // Returns the texts shown so far and forgets them, so the next check sees only newer boxes.
    // Tests also call it just to discard what came before.
    std::vector<std::string> Texts() {
        std::vector<std::string> out;
        for (const auto& b : m_boxes.Shown()) out.push_back(b.text);
        m_boxes.Clear();
        return out;
    }

    kt::RecordingMessageBoxSink m_boxes;
    kt::MessageBoxSink* m_previous = nullptr;
};

TEST_F(WPUploadedDlgTest, RowsSortByTheirColumnAndKeepTheirOrderOtherwise) {
    Put("a.wpi", "bob", "Bob", 5, 10);
    Put("b.wpi", "ann", "Ann", 3, 90, 1);
    Put("c.wpi", "cid", "Cid", 4, 50);
    TestLibrary dlg(nullptr, Exam());
    // Filling does not apply the stored sort: the rows come in file order, so they are bob, ann,
    // cid and not ann first.
    EXPECT_EQ(Column(dlg, 0), (std::vector<std::string> {"1", "2", "3"}));
    EXPECT_EQ(Column(dlg, 6)[0], "2024-05-17 10:05");
    EXPECT_EQ(Column(dlg, 9)[1], "90.0/100.0");
    EXPECT_EQ(Column(dlg, 11), (std::vector<std::string> {"sTp3", "sTp4", "sTp3"}));
    // A click on the current sort column reverses it. Column 1 ascending is the starting state, so
    // this first click already gives descending.
    dlg.OnColumnClick(1);
    EXPECT_EQ(Column(dlg, 1), (std::vector<std::string> {"cid", "bob", "ann"})) << "first click on column 1: descending";
    // Since the times compare equal, the sort has to be stable to leave the rows as the previous
    // click put them.
    dlg.OnColumnClick(6);
    EXPECT_EQ(Column(dlg, 1), (std::vector<std::string> {"cid", "bob", "ann"})) << "upload times compare equal";
    dlg.OnColumnClick(0);
    EXPECT_EQ(Column(dlg, 1), (std::vector<std::string> {"bob", "ann", "cid"})) << "by row number";
    // A click on a different column starts ascending, whatever the direction was before.
    dlg.OnColumnClick(2);
    EXPECT_EQ(Column(dlg, 2), (std::vector<std::string> {"Ann", "Bob", "Cid"}));
}

TEST_F(WPUploadedDlgTest, TheModeSwitchDropsAndRestoresTheCutColumns) {
    Put("a.wpi", "bob", "Bob", 5, 10);
    TestLibrary dlg(nullptr, Exam());
    // Every command has a button of its own place.
    dlg.layout()->activate();
    const int buttons[] = {1122, 1068, 1129, 1125, 1130, 1126, 1127, 1123, 1092, 1128, 1139, 1137, 1};
    for (int a : buttons)
        for (int b : buttons)
            if (a < b) {
                EXPECT_FALSE(dlg.Control(a)->geometry().intersects(dlg.Control(b)->geometry())) << a << " " << b;
            }
    // Choosing the current mode must not rebuild the columns: column 7 keeps its opening caption
    // pszText6, while a real return to mode 0 sets OVERCUT.
    dlg.SetGradingMode(0);
    EXPECT_EQ(dlg.List()->columnCount(), 12) << "mode 0 again changes nothing";
    EXPECT_EQ(dlg.List()->headerItem()->text(7).toStdString(), "pszText6");
    dlg.SetGradingMode(1);
    // Two cut columns go, so the score moves from column 9 to 7 and column 9 now holds the result
    // against the chosen standard.
    EXPECT_EQ(dlg.List()->columnCount(), 10);
    EXPECT_EQ(dlg.List()->headerItem()->text(7).toStdString(), "pszText8");
    EXPECT_EQ(Column(dlg, 7)[0], "10.0/100.0");
    EXPECT_EQ(Column(dlg, 9)[0], "**") << "no milling standard chosen";
    EXPECT_FALSE(dlg.Control(1128)->isVisibleTo(&dlg));
    EXPECT_TRUE(dlg.Control(1181)->isVisibleTo(&dlg));
    dlg.SetGradingMode(0);
    EXPECT_EQ(dlg.List()->columnCount(), 12);
    EXPECT_EQ(dlg.List()->headerItem()->text(7).toStdString(), "OVERCUT");
    EXPECT_EQ(dlg.List()->headerItem()->text(8).toStdString(), "UNDERCUT");
    // The cells of the restored columns are filled again from the records, not just their headers.
    EXPECT_EQ(Column(dlg, 7)[0], "0.0%   0.0%");
}

TEST_F(WPUploadedDlgTest, ViewingWritesTheCorrectedValuesBack) {
    Put("a.wpi", "bob", "Bob", 5);
    TestLibrary dlg(nullptr, Exam());
    // With no row selected the command stops at the message and opens no display.
    dlg.OnViewInfo();
    EXPECT_EQ(Texts(), (std::vector<std::string> {"MSG_SELWP"}));
    Select(dlg, 0);
    dlg.OnViewInfo();
    EXPECT_EQ(dlg.shownMode, 0);
    CWPBaseInfor stored;
    // Loads the file afresh, so the score is proved to be on disk and not just in the row.
    ASSERT_EQ(stored.Load(Folder() + "/a.wpi"), 1);
    EXPECT_EQ(stored.m_dScore, 87.5);
    EXPECT_EQ(stored.m_nCount1 + stored.m_nCount2, 0);
    EXPECT_EQ(Column(dlg, 9)[0], "87.5/100.0");
    // sTp1 marks a graded workpiece, as RunDisplay set the flag; rows whose record leaves it unset
    // show sTp2.
    EXPECT_EQ(Column(dlg, 10)[0], "sTp1");

    // A file that cannot be written again: the teacher is told, the stored values stay.
    g_LangIni.SetValue("CWPUploadedDlg", "MSG_FAILWRITE", "unwritten %s");
    // The save goes through a neighbouring file with the suffix .saving. A folder of that name
    // makes the save fail without touching the workpiece itself.
    fs::create_directory(Folder() + "/a.wpi.saving");
    Select(dlg, 0);
    Texts();
    dlg.OnViewInfo();
    EXPECT_EQ(Texts(), (std::vector<std::string> {"unwritten " + Folder() + "/a.wpi"}));
    ASSERT_EQ(stored.Load(Folder() + "/a.wpi"), 1);
    EXPECT_EQ(stored.m_dScore, 87.5);
}

TEST_F(WPUploadedDlgTest, CopyingInNamesAFileThatIsNoWorkpiece) {
    g_LangIni.SetValue("CWPUploadedDlg", "MSG_FAILREAD", "unread %s");
    Put("a.wpi", "bob", "Bob", 5);
    fs::create_directories(m_root + "/outside");
    fs::copy_file(Folder() + "/a.wpi", m_root + "/outside/b.wpi");
    // The extension is right and the content is not, so the refusal must come from reading the
    // file, before a copy lands in the exam folder.
    Write(m_root + "/outside/c.wpi", "not a workpiece");
    TestLibrary dlg(nullptr, Exam());
    dlg.openPath = m_root + "/outside/c.wpi";
    dlg.OnImportWorkpiece();
    EXPECT_EQ(Texts(), (std::vector<std::string> {"unread " + dlg.openPath}));
    EXPECT_FALSE(fs::exists(Folder() + "/c.wpi"));
    dlg.openPath = m_root + "/outside/b.wpi";
    dlg.OnImportWorkpiece();
    EXPECT_TRUE(Texts().empty());
    // One file from the start and one copied in: the list is refreshed without reopening the
    // dialog.
    EXPECT_EQ(dlg.List()->topLevelItemCount(), 2);
}

TEST_F(WPUploadedDlgTest, CopyingOutTellsATargetThatCannotBeWrittenAndLeavesItAsItWas) {
    g_LangIni.SetValue("CWPUploadedDlg", "MSG_FAILWRITE", "unwritten %s");
    Put("a.wpi", "bob", "Bob", 5);
    const std::string out = m_root + "/outside";
    fs::create_directories(out + "/kept.wpi.saving");  // blocks the write beside an existing copy
    Write(out + "/kept.wpi", "an older copy");
    fs::create_directories(out + "/folder.wpi");
    TestLibrary dlg(nullptr, Exam());
    Select(dlg, 0);
    // Three ways to fail: the parent folder does not exist, the target is itself a folder, and the
    // neighbouring .saving name is taken.
    for (const char* leaf : {"missing/x.wpi", "folder.wpi", "kept.wpi"}) {
        SCOPED_TRACE(leaf);
        dlg.savePath = out + "/" + leaf;
        dlg.OnExportWorkpiece();
        EXPECT_EQ(Texts(), (std::vector<std::string> {"unwritten " + dlg.savePath}));
    }
    // A failed export must not create the missing parent folder as a side effect.
    EXPECT_FALSE(fs::exists(out + "/missing"));
    EXPECT_TRUE(fs::is_directory(out + "/folder.wpi"));
    std::ifstream kept(out + "/kept.wpi");
    // The old copy survives because the new content is written beside it and takes its place only
    // once complete.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "an older copy");

    dlg.savePath = out + "/copy.wpi";
    dlg.OnExportWorkpiece();
    EXPECT_TRUE(Texts().empty());
    CWPBaseInfor copy;
    ASSERT_EQ(copy.Load(dlg.savePath), 1);
    EXPECT_EQ(copy.m_sName, "Bob");
}

TEST_F(WPUploadedDlgTest, DeletingRenumbersAndIdenticalRowsKeepTheirFiles) {
    // Two uploads with the same record: each row acts on its own file.
    Put("a.wpi", "bob", "Bob", 5);
    Put("b.wpi", "bob", "Bob", 5);
    Put("c.wpi", "STNDNAME", "STNDNAME", 6);
    CKtcncDimFeature turn;
    ASSERT_TRUE(turn.WriteIndex({"Alpha"}));
    ASSERT_TRUE(turn.CreateStandard("Alpha", "", "", ""));
    TestLibrary dlg(nullptr, Exam());
    // Rows 0 and 1 look alike, so a lookup by record content could hit a.wpi. Only b.wpi may go,
    // which means the row has to remember its own file.
    Select(dlg, 1);
    m_boxes.QueueAnswer(kt::IDYES);
    dlg.OnDelete();
    EXPECT_EQ(Texts(), (std::vector<std::string> {"MSG_DELWP"}));
    EXPECT_TRUE(fs::exists(Folder() + "/a.wpi"));
    EXPECT_FALSE(fs::exists(Folder() + "/b.wpi"));
    // The numbers are given out again after a deletion: rows 1 and 3 remain and read 1 and 2.
    EXPECT_EQ(Column(dlg, 0), (std::vector<std::string> {"1", "2"}));
    EXPECT_EQ(Column(dlg, 1), (std::vector<std::string> {"bob", "STNDNAME"}));
    // An examinee named like the index's own list takes no standard with it.
    Select(dlg, 1);
    m_boxes.QueueAnswer(kt::IDYES);
    dlg.OnDelete();
    std::string alpha;
    CKtcncDimFeature::GetStandardPath(alpha, "Alpha", 0);
    EXPECT_TRUE(fs::exists(alpha));
    EXPECT_EQ(Column(dlg, 1), (std::vector<std::string> {"bob"}));
    // A row whose file was replaced is not taken for the new one.
    Put("a.wpi", "bob", "Bob", 7);
    Select(dlg, 0);
    Texts();
    dlg.OnViewInfo();
    EXPECT_EQ(Texts(), (std::vector<std::string> {"MSG_FAILSEL"}));
    EXPECT_EQ(dlg.shownMode, -1);
}

TEST_F(WPUploadedDlgTest, TheAnalysisCountsTheScoreColumnOfTheLayout) {
    struct Score {
        double score, full;
        int count1, count2;
    };
    // The counts are by tenths of the full mark: 70 of 100 goes to index 7, 85 to index 8, and 100
    // as well as 120 to the last one, 9. The record with a full mark of 0 is left out, so five
    // files give four counts.
    const Score scores[] = {{85, 100, 0, 0}, {100, 100, 0, 0}, {120, 100, 0, 0}, {0.5, 0, 0, 0}, {70, 100, 3, 4}};
    int n = 0;
    for (const Score& s : scores) {
        CWPBaseInfor wp;
        wp.m_nVersion = 2;
        wp.m_sUserName = "u" + std::to_string(n);
        wp.m_dScore = s.score;
        wp.m_dFullScore = s.full;
        wp.m_nCount1 = s.count1;
        wp.m_nCount2 = s.count2;
        ASSERT_EQ(wp.SaveScore(Folder() + "/" + std::to_string(n++) + ".wpi"), 1);
    }
    TestLibrary dlg(nullptr, Exam());
    // Non-zero item counts put "3/4 -- " before the score, and the analysis has to find the score
    // behind that prefix.
    EXPECT_EQ(Column(dlg, 9)[4], "3/4 -- 70.0/100.0");
    for (int mode : {0, 1}) {
        dlg.SetGradingMode(mode);
        // Reset so that the second mode cannot pass on the counts of the first.
        dlg.counts = {};
        dlg.OnAnalyse();
        EXPECT_EQ(dlg.counts, (std::array<int, 10> {0, 0, 0, 0, 0, 0, 0, 1, 1, 2})) << mode;
    }
}

TEST_F(WPUploadedDlgTest, AFillOrSearchInDimensionModeKeepsTheScoresInTheScoreColumn) {
    Put("a.wpi", "bob", "Bob", 5, 85);
    TestLibrary dlg(nullptr, Exam());
    // Set before the fill and the search, since both must place their values by the ten-column
    // layout and not by the twelve-column one.
    dlg.SetGradingMode(1);
    for (const bool search : {false, true}) {
        if (search) dlg.OnSearch();
        else dlg.RefreshList();
        EXPECT_EQ(Column(dlg, 7)[0], "85.0/100.0") << search;
        EXPECT_EQ(Column(dlg, 8)[0], "sTp2") << search;
        EXPECT_EQ(Column(dlg, 9)[0], "**") << search;
        dlg.counts = {};
        dlg.OnAnalyse();
        // 85 of 100 falls in the ninth band, index 8; reading a wrong column would leave it at 0.
        EXPECT_EQ(dlg.counts[8], 1) << search;
    }
}

// A file whose record breaks off after the score, or one gone since the list was filled, shows
// and exports no grading, in either layout; the other rows keep theirs.
TEST_F(WPUploadedDlgTest, ARowWhoseFileCannotBeReadShowsAndExportsNoScore) {
    Put("a.wpi", "ann", "Ann", 3, 85);
    Put("b.wpi", "bob", "Bob", 4, 70);
    Put("c.wpi", "cid", "Cid", 5, 60);
    {
        // Cut before the graded mark: the record read so far holds the old score.
        CWPBaseInfor record;
        ASSERT_EQ(record.LoadInfo(Folder() + "/a.wpi"), 1);
        std::FILE* f = std::tmpfile();
        // The qualified call writes only the base-class part of the record, even if Write is
        // overridden. Its length tells where that part ends in the file, and cutting 16 bytes
        // before that point breaks off the read inside it.
        ASSERT_EQ(record.lumo::CUploadWPBaseInfor::Write(f), 1);
        const long length = std::ftell(f);
        std::fclose(f);
        fs::resize_file(Folder() + "/a.wpi", uintmax_t(length - 16));
    }
    TestLibrary dlg(nullptr, Exam());
    for (int c : {7, 8, 9}) EXPECT_EQ(Column(dlg, c)[0], "") << c;
    // Fields read before the break are still shown, so the row can be recognised although its
    // grading is blank.
    EXPECT_EQ(Column(dlg, 1)[0], "ann");
    EXPECT_EQ(Column(dlg, 9)[1], "70.0/100.0");
    // Removed after the list was filled: the row stays, and its score has to disappear when the
    // next mode switch builds the cells again.
    fs::remove(Folder() + "/c.wpi");
    // Mode 1 comes first because the dialog opens in mode 0, and choosing the current mode would
    // rebuild nothing.
    for (int mode : {1, 0}) {
        dlg.SetGradingMode(mode);
        const int score = grading::ScoreColumn(mode);
        EXPECT_EQ(Column(dlg, score), (std::vector<std::string> {"", "70.0/100.0", ""})) << mode;
        // Only the score is blanked for the vanished file; the state beside it and the user name
        // remain.
        EXPECT_EQ(Column(dlg, score + 1)[2], "sTp2") << mode;
        EXPECT_EQ(Column(dlg, 1)[2], "cid") << mode;
        dlg.exportPath = m_root + "/scores" + std::to_string(mode) + ".txt";
        dlg.OnExportScores();
        std::ifstream in(dlg.exportPath, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        EXPECT_NE(text.find("70.0/100.0"), std::string::npos) << mode;
        // 85.0 and 60.0 are the old scores of the cut and the removed file. A percent sign would
        // mean that cut values had slipped into the score column.
        for (const char* stale : {"85.0", "60.0", "%"}) EXPECT_EQ(text.find(stale), std::string::npos) << mode << stale;
    }
}

TEST_F(WPUploadedDlgTest, TheScoreExportHasSevenColumnsAndNoRowNumber) {
    for (const char* key : {"Name", "Unit", "Number", "Seat", "Upload", "Score"}) g_LangIni.SetValue("CWPUploadedDlg", key, key);
    g_LangIni.SetValue("CWPUploadedDlg", "Author", "By");
    g_LangIni.SetValue("CWPUploadedDlg", "Remark", "Note");
    g_LangIni.SetValue("CUserManagement", "FieldName0", "User");
    Put("a.wpi", "bob", "Bob", 5, 42);
    TestLibrary dlg(nullptr, Exam());
    // The score sits in column 9 in mode 0 and in column 7 in mode 1, yet the exported text must
    // be the same.
    for (int mode : {0, 1}) {
        dlg.SetGradingMode(mode);
        dlg.exportPath = m_root + "/scores" + std::to_string(mode) + ".txt";
        dlg.OnExportScores();
        // Binary mode keeps the \r\n line ends as written, so they can be compared.
        std::ifstream in(dlg.exportPath, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(text, "By Ms Lin\r\n\r\n"
                        "    User        Name          Unit      Number         Seat          Upload             Score\r\n"s
                            + std::string(9, ' ') + "bob" + std::string(9, ' ') + "Bob" + std::string(3 * 12 + 8, ' ') +
                            "2024-05-17 10:05" + std::string(14, ' ') + "42.0/100.0\r\n"  // %12s five times, %24s twice
                        + "\r\nNote\r\nchecked\r\n")
            << mode;
    }
}

}  // namespace

namespace {

// The standard workpiece, the deductions and the full mark are on disk once set, not only when the
// server ends: one ended by the system (a shutdown with the server open) kept none of them.
TEST_F(WPUploadedDlgTest, GradingSettingsAreWrittenWhenTheyAreSet) {
    Put("a.wpi", "ann", "Ann", 3);
    CServerDoc doc;
    TestLibrary dlg(&doc, Exam());
    // Reads the file from disk through a new CIniFile on each call, so a value held only in the
    // document's memory does not pass.
    auto stored = [&](const char* section, const char* key) {
        CIniFile ini(doc.m_MonitorIni.GetPath());
        return ini.ReadFile() ? ini.GetValue(section, key) : std::string("(no file)");
    };
    Select(dlg, 0);
    dlg.OnSetStandardWorkpiece();
    EXPECT_EQ(stored("OUTPUT", "STDWPFILENAME0"), "a.wpi");
    dlg.scales = {5, 6, 7, 8};
    dlg.OnGradingStandard();
    // rfind with position 0 is a prefix test: the text must begin with 8.0, and more decimals may
    // follow. The value is the last of the four scales.
    EXPECT_EQ(stored("WP", "SCALEUNDERVOL").rfind("8.0", 0), 0u) << stored("WP", "SCALEUNDERVOL");
    // The full mark is typed into the library itself, and OnAutoGrade has to store it even though
    // no row is graded by hand here.
    static_cast<QLineEdit*>(dlg.Control(1329))->setText("80");
    dlg.OnAutoGrade();
    EXPECT_EQ(stored("WP", "SCALEFULLMARKFORWP"), "80");
}

}  // namespace
