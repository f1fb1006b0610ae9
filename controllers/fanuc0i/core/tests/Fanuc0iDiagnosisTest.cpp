/*
 * Follows diagnosis records from file text to the screen. Entry builds the text of one record,
 * ParseDiagnosisText turns such text into records, CDiagnosisList loads them from a file, and
 * DiagnosisPaging moves a cursor over the loaded list in pages of eight rows. The loading tests
 * write a temporary file that carries the process id in its name and remove it again, and a
 * message box sink collects what the loader would tell the user.
 */
#include "controllers/fanuc0i/core/Fanuc0iDiagnosis.h"

#include "common/IniStore.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace fanuc0i;

namespace {

// With separator false the fifth line is left out, which gives the four-line tail a file may end
// with. Lines here end in CRLF while the tests' "HEAD" line mostly ends in LF, so the parser has
// to take both in one text.
std::string Entry(const std::string& number, const std::string& english, const std::string& name, const std::string& value,
                  bool separator = true) {
    return number + "\r\n" + english + "\r\n" + name + "\r\n" + value + "\r\n" + (separator ? "----\r\n" : "");
}

TEST(DiagnosisFile, EntriesByTheirFiveLines) {
    struct Case {
        const char* what;
        std::string text;
        size_t count;
    } cases[] = {
        {"header only", "HEAD\r\n", 0},
        {"empty", "", 0},
        {"last entry without its separator", "HEAD\n" + Entry("000", "A", "a", "0") + Entry("300", "B", "b", "7", false), 2},
        {"last entry with three lines", "HEAD\n" + Entry("000", "A", "a", "0") + "301\nC\nc\n", 1},
        // A long line is one line: the entries after it stay in place.
        {"long line", "HEAD\n" + Entry("000", std::string(300, 'L'), "a", "0") + Entry("001", "B", "b", "1"), 2},
    };
    for (const Case& c : cases) {
        const auto records = ParseDiagnosisText(c.text);
        ASSERT_EQ(records.size(), c.count) << c.what;
        // Below two records there is no records[1] to look at.
        if (c.count < 2) continue;
        EXPECT_EQ(records[1].info2, c.what == std::string("long line") ? "1" : "7") << c.what;
    }
    const auto records = ParseDiagnosisText("HEAD\n" + Entry("300", "POSITION ERROR", "pos-cn", "12"));
    // The number is padded to four digits: "300" becomes "0300".
    EXPECT_EQ(records[0].name1, "0300");
    EXPECT_EQ(records[0].name2, ":");
    EXPECT_EQ(records[0].Name(0), "pos-cn");
    EXPECT_EQ(records[0].Name(1), "POSITION ERROR");  // English screens show the second line
}

// Answers every box with OK and keeps its text, so a test can count the boxes. It has to outlive
// the scoped sink that points to it, hence its place before the sink in the test.
struct Boxes : kt::MessageBoxSink {
    int Show(const kt::MessageBoxRequest& r) override {
        texts.push_back(r.text);
        return kt::IDOK;
    }
    std::vector<std::string> texts;
};

// Both units' pages load the list: it is read once, and a missing file is told once.
TEST(DiagnosisFile, TheListIsReadOnceForEveryUnit) {
    Boxes boxes;
    kt::ScopedMessageBoxSink sink(&boxes);
    const std::string path = "/tmp/kt-dgnos-" + std::to_string(getpid()) + ".ini";
    ASSERT_TRUE(kt::WriteWholeFile(path, "HEAD\n" + Entry("000", "A", "a", "0")));
    CDiagnosisList list;
    list.LoadOnce(path, " missing");
    list.LoadOnce(path, " missing");
    EXPECT_EQ(list.Count(), 1);
    std::filesystem::remove(path);
    // A second list is needed because the first has already loaded; the file at the same path is
    // gone by now.
    CDiagnosisList absent;
    absent.LoadOnce(path, " does not exist.");
    absent.LoadOnce(path, " does not exist.");
    EXPECT_EQ(absent.Count(), 0);
    EXPECT_EQ(boxes.texts, std::vector<std::string>{path + " does not exist."});
}

// Thirty records: four pages of eight, every record on one of them.
TEST(DiagnosisFile, EveryRecordIsOnAPage) {
    std::string text = "HEAD\n";
    for (int i = 0; i < 30; ++i) text += Entry(std::to_string(i), "E", "n", std::to_string(i));
    const std::string path = "/tmp/kt-dgnos30-" + std::to_string(getpid()) + ".ini";
    ASSERT_TRUE(kt::WriteWholeFile(path, text));
    CDiagnosisList list;
    list.LoadOnce(path, "");
    std::filesystem::remove(path);
    DiagnosisPaging paging(list);
    EXPECT_EQ(paging.PageCount(), 4);
    std::vector<std::string> seen;
    // Forty steps are more than the list needs: 31 moves lead from record 0 to row 7 of page 4,
    // and the rest must leave the cursor there. Rows without a record add nothing to seen.
    for (int step = 0; step < 40; ++step) {
        if (const DGNOSMENU* r = paging.RowRecord(paging.CursorRow())) {
            if (seen.empty() || seen.back() != r->info2) seen.push_back(r->info2);
        }
        paging.CursorDown();
    }
    ASSERT_EQ(seen.size(), 30u);
    EXPECT_EQ(seen[9], "9");
    EXPECT_EQ(paging.Page(), 4);
    EXPECT_EQ(paging.CursorRow(), 7);  // DOWN on the last page's last row stays
    EXPECT_EQ(paging.RowRecord(6), nullptr);  // the last page holds 24-29
    paging.PrevPage();
    EXPECT_EQ(paging.Page(), 3);
    EXPECT_EQ(paging.CursorRow(), 7);
    // From row 7 of page 3, 23 steps reach the first record; the last two must stay on it.
    for (int i = 0; i < 8 + 8 + 8 + 1; ++i) paging.CursorUp();
    EXPECT_EQ(paging.Page(), 1);
    EXPECT_EQ(paging.CursorRow(), 0);
    EXPECT_EQ(paging.CursorColumn(), 3);
}

}  // namespace
