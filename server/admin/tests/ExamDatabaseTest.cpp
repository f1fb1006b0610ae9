#include "server/admin/ExamDatabase.h"

#include "platform/DiagnosticLog.h"
#include "server/core/tests/ServerFixture.h"

#include <filesystem>

namespace {

using Strings = std::vector<std::string>;

class ExamDatabaseTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        g_nLanguage = 0;
        ASSERT_EQ(m_db.Open(ExamDatabasePath(SCHEMA_EXAMINEE)), "");
    }
    // An examinee row: the key, the name and the level, the rest empty.
    static Strings Examinee(const std::string& id, const std::string& name, const std::string& level = "1",
                            const std::string& occupation = "lathe") {
        Strings row(16);
        row[0] = id;
        row[1] = name;
        row[2] = occupation;
        row[3] = level;
        return row;
    }
    // Column 0 of every row of the latest result.
    Strings Keys() const {
        Strings keys;
        for (int r = 1; r <= m_db.rowCount; ++r) keys.push_back(m_db.CellText(0, r));
        return keys;
    }
    Strings Tables() {
        Strings names;
        m_db.GetTableNames(names);
        return names;
    }
    CSQLiteClass m_db;
};

TEST_F(ExamDatabaseTest, TheTestFolderIsMadeAndACreateOfAnExistingTableChangesNothing) {
    EXPECT_TRUE(std::filesystem::exists(InProgram("test/TestTaker.db")));
    ASSERT_EQ(m_db.CreateTable("testinfo", SCHEMA_EXAMINEE), "");
    ASSERT_EQ(m_db.Insert("testinfo", Examinee("1", "Ann")), "");
    const std::string again = m_db.CreateTable("testinfo", SCHEMA_EXAMINEE);
    EXPECT_NE(again, "");
    EXPECT_EQ(m_db.errorText, again);
    ASSERT_EQ(m_db.Select("testinfo"), "");
    EXPECT_EQ(Keys(), Strings{"1"});
    EXPECT_EQ(m_db.columnCount, 16);
    EXPECT_EQ(m_db.CellText(0, 0), "IDNum");  // row 0: the column names
    EXPECT_EQ(m_db.GetCell(15, 1), std::string());
    EXPECT_EQ(m_db.GetCell(16, 1), std::nullopt);
}

TEST_F(ExamDatabaseTest, TheFourQueryShapes) {
    ASSERT_EQ(m_db.CreateTable("b", SCHEMA_EXAMINEE), "");
    m_db.Insert("b", Examinee("1", "a", "3", "lathe"));
    m_db.Insert("b", Examinee("2", "b", "3", "mill"));
    m_db.Insert("b", Examinee("3", "c", "2", "lathe"));
    const struct {
        std::string c1, v1, c2, v2;
        Strings keys;
    } shapes[] = {
        {"", "", "", "", {"1", "2", "3"}},
        {"Occpt", "lathe", "", "", {"1", "3"}},
        {"Occpt", "lathe", "Lvl", "3", {"1"}},
        {"", "", "Occpt", "lathe", {"1", "3"}},
        {"", "", "Lvl", "3", {"1", "2"}},
        {"Occpt", "", "Lvl", "2", {"3"}},  // a filter without a choice gives no condition
    };
    for (const auto& s : shapes) {
        EXPECT_EQ(m_db.Select("b", s.c1, s.v1, s.c2, s.v2), "");
        EXPECT_EQ(Keys(), s.keys) << s.c1 << s.v1 << s.c2 << s.v2;
    }
    EXPECT_NE(m_db.Select("b", "Name; DROP TABLE b", "x"), "");  // no column outside the schemas
    EXPECT_EQ(m_db.rowCount, 0);
}

TEST_F(ExamDatabaseTest, ADuplicateIdFailsAndKeepsTheStoredRowAndOnlyFailuresAreLogged) {
    std::vector<std::string> logged;
    const kt::DiagnosticSink previous = kt::SetDiagnosticSink([&](const std::string& line) { logged.push_back(line); });
    ASSERT_EQ(m_db.CreateTable("b", SCHEMA_EXAMINEE), "");
    ASSERT_EQ(m_db.Insert("b", Examinee("7", "first")), "");
    m_db.Select("b");
    EXPECT_TRUE(logged.empty()) << "statements that run are not written anywhere";
    const std::string failed = m_db.Insert("b", Examinee("7", "second"));
    EXPECT_NE(failed.find("UNIQUE"), std::string::npos) << failed;
    EXPECT_TRUE(m_db.LastRefusedByConstraint());
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("INSERT INTO \"b\""), std::string::npos) << logged[0];
    EXPECT_EQ(logged[0].find("second"), std::string::npos) << "values are bound, never written";
    kt::SetDiagnosticSink(previous);
    m_db.Select("b");
    ASSERT_EQ(m_db.rowCount, 1);
    EXPECT_EQ(m_db.CellText(1, 1), "first");
    // A transaction rolled back stores none of its rows.
    ASSERT_EQ(m_db.Begin(), "");
    ASSERT_EQ(m_db.Insert("b", Examinee("8", "gone")), "");
    ASSERT_EQ(m_db.Rollback(), "");
    m_db.Select("b");
    EXPECT_EQ(m_db.rowCount, 1);
}

TEST_F(ExamDatabaseTest, QuotesInValuesAndTableNamesStayTexts) {
    const Strings batches = {"Class A", "day-2", "O'Neil's", "say \"hi\"", "x\"; DROP TABLE y; --"};
    ASSERT_EQ(m_db.CreateTable("y", SCHEMA_SCORE), "");
    for (const std::string& name : batches) {
        ASSERT_EQ(m_db.CreateTable(name, SCHEMA_SCORE), "") << name;
        ASSERT_EQ(m_db.Insert(name, {"O'Neil", "k1", "90", "80", "a \"quoted\" remark", "b"}), "") << name;
        ASSERT_EQ(m_db.Insert(name, {"x'); DROP TABLE y; --", "k2", "", "", "", ""}), "") << name;
        ASSERT_EQ(m_db.Select(name, "Name", "O'Neil"), "") << name;
        ASSERT_EQ(m_db.rowCount, 1) << name;
        EXPECT_EQ(m_db.CellText(4, 1), "a \"quoted\" remark");
    }
    Strings expected = {"y"};
    expected.insert(expected.end(), batches.begin(), batches.end());
    EXPECT_EQ(Tables(), expected);
    for (const std::string& name : batches) EXPECT_EQ(m_db.DropTable(name), "") << name;
    EXPECT_EQ(Tables(), Strings{"y"});
    EXPECT_EQ(m_db.CreateTable(std::string(1023, 't'), SCHEMA_SCORE), "");
    EXPECT_NE(m_db.CreateTable(std::string(1024, 't'), SCHEMA_SCORE), "");
}

TEST_F(ExamDatabaseTest, UpdatesByKeyAndForTheWholeBatch) {
    ASSERT_EQ(m_db.CreateTable("testinfo", SCHEMA_EXAMINEE), "");
    ASSERT_EQ(m_db.CreateTable("second", SCHEMA_EXAMINEE), "");
    EXPECT_EQ(Tables(), (Strings{"testinfo", "second"}));
    for (const char* id : {"1", "2", "3"}) m_db.Insert("testinfo", Examinee(id, "n", "1", "lathe"));
    ASSERT_EQ(m_db.UpdateAndReselect("testinfo", "Name", "Bea", "IDNum", "2"), "");
    ASSERT_EQ(m_db.rowCount, 3);  // reselected whole
    EXPECT_EQ(m_db.CellText(1, 2), "Bea");
    EXPECT_EQ(m_db.CellText(1, 1), "n");
    // A long value is bound, not built into the statement.
    const std::string company(5000, 'c');
    EXPECT_EQ(m_db.UpdateColumnsAllRows("testinfo", {6, 2}, g_FieldNames[SCHEMA_EXAMINEE], {company, "mill"}, 2), "");
    m_db.Select("testinfo", "Occpt", "mill");
    ASSERT_EQ(m_db.rowCount, 3);
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(m_db.CellText(6, r), company);
    EXPECT_NE(m_db.UpdateAndReselect("missing", "Name", "x", "IDNum", "1"), "");
    EXPECT_NE(m_db.DeleteRows("missing", "IDNum", "1"), "");
    EXPECT_EQ(m_db.DeleteRows("testinfo", "IDNum", "2"), "");
    m_db.Select("testinfo");
    EXPECT_EQ(Keys(), (Strings{"1", "3"}));
}

TEST_F(ExamDatabaseTest, AScoreListEditOfTheFifthColumnLandsInTheoryInfo) {
    CSQLiteClass scores;
    ASSERT_EQ(scores.Open(ExamDatabasePath(SCHEMA_SCORE)), "");
    ASSERT_EQ(scores.CreateTable("s", SCHEMA_SCORE), "");
    ASSERT_EQ(scores.Insert("s", {"Ann", "k", "1", "2", "", ""}), "");
    ASSERT_EQ(scores.UpdateAndReselect("s", g_FieldNames[SCHEMA_SCORE][4], "passed", "IDNum", "k"), "");
    EXPECT_EQ(scores.CellText(4, 0), "TheoryInfo");
    EXPECT_EQ(scores.CellText(4, 1), "passed");
    EXPECT_EQ(ExamColumnCount(SCHEMA_EXAMINEE), 16);
    EXPECT_EQ(ExamColumnCount(SCHEMA_TICKET), 19);
    EXPECT_EQ(ExamColumnCount(SCHEMA_SCORE), 6);
}

TEST_F(ExamDatabaseTest, AnotherLanguageWorksOnTheEnglishFilesOnly) {
    ASSERT_EQ(m_db.CreateTable("zh", SCHEMA_EXAMINEE), "");
    m_db.Close();
    const auto before = std::filesystem::last_write_time(InProgram("test/TestTaker.db"));
    g_nLanguage = 1;
    for (int schema : {0, 1, 2}) {
        CSQLiteClass db;
        ASSERT_EQ(db.Open(ExamDatabasePath(schema)), "");
        EXPECT_EQ(db.CreateTable("en", schema), "");
        Strings names;
        db.GetTableNames(names);
        EXPECT_EQ(names, Strings{"en"});
    }
    for (const char* file : {"TestTaker_EN.db", "TestTaker1_EN.db", "TestTaker2_EN.db"})
        EXPECT_TRUE(std::filesystem::exists(InProgram(std::string("test/") + file))) << file;
    EXPECT_FALSE(std::filesystem::exists(InProgram("test/TestTaker1.db")));
    EXPECT_EQ(std::filesystem::last_write_time(InProgram("test/TestTaker.db")), before);
}

TEST_F(ExamDatabaseTest, AClosedOrUnopenableDatabaseGivesTextsAndEmptyResults) {
    CSQLiteClass db;
    EXPECT_NE(db.Select("t"), "");
    EXPECT_EQ(db.rowCount, 0);
    Strings names;
    db.GetTableNames(names);
    EXPECT_TRUE(names.empty());
    std::filesystem::create_directories(m_root + "/folder.db");
    EXPECT_NE(db.Open(m_root + "/folder.db"), "");
    EXPECT_FALSE(db.IsOpen());
    EXPECT_NE(db.CreateTable("t", SCHEMA_EXAMINEE), "");
}

}  // namespace
