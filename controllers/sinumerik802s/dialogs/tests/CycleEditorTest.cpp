// The 802S cycle form: its rows, typing and scrolling over the cycle's table, the values it hands
// to the program editor, locale-free numbers.
#include "common/GlobalIni.h"
#include "controllers/sinumerik802s/controls/CycleCallText.h"
#include "controllers/sinumerik802s/dialogs/C802SCycleEditor.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace {

// Drives the form model without a window. GoogleTest builds a new fixture for each test, so the
// form starts fresh, while the language table is global and is loaded and reset around each one.
class CycleForm : public ::testing::Test {
protected:
    void SetUp() override {
        g_LangMain.SetPath(KT_SOURCE_DIR "/data/common/lang/lang_en_main.ini");
        // A failed read stops the test here, before the title and help comparisons could fail for
        // the wrong reason.
        ASSERT_TRUE(g_LangMain.ReadFile());
    }
    void TearDown() override { g_LangMain.Reset(); }

    void Type(const std::string& keys) {
        for (char c : keys) form.InputChar(c);
    }
    void Down(int n) {
        for (int i = 0; i < n; ++i) form.MoveDown();
    }
    std::vector<std::string> Labels() const { return {form.m_labels.begin(), form.m_labels.end()}; }
    // Counts the visible fields that are not inactive; the tests expect exactly one.
    int SelectedRows() const {
        int n = 0;
        for (const auto& f : form.m_fields) n += f.m_nState != f.kInactive;
        return n;
    }

    C802SCycleEditor form;
};

TEST_F(CycleForm, EachCycleOpensOnItsTableWithZerosAndTheFirstRowSelected) {
    struct Case {
        int code;
        std::vector<std::string> labels;
        // Index of the last table row, not the number of rows: 10 for cycle 83 means eleven
        // parameters, six of them visible.
        int scrollMax;
        const char* title;
        const char* help;
        int picture;
    } cases[] = {
        {75, {"R101", "R102", "R103", "R104", "R116", "R117"}, 15, "Slot and pocket milling", "Retraction plane (absolute)", 6673},
        {83, {"R101", "R102", "R103", "R104", "R105", "R107"}, 10, "Deep-hole drilling", "Retraction plane (absolute)", 6670},
        {84, {"R101", "R102", "R103", "R104", "R105", "R106"}, 7, "Tapping without compensating chuck", "Retraction plane (absolute)", 6671},
        {60, {"R115", "R116", "R117", "R118", "R119", "R120"}, 6, "Row of holes", "Number of the drilling cycle", 6672},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // A leftover value, so that the 0.0 expected below proves that SetupCycle clears it, even
        // for cycle 60, whose rows begin at R115.
        form.m_dR[101] = 7.0;
        form.SetupCycle(c.code);
        EXPECT_EQ(form.m_nCycle, c.code);
        EXPECT_EQ(Labels(), c.labels);
        for (const auto& f : form.m_fields) EXPECT_EQ(f.m_strText, "0.000");
        EXPECT_EQ(form.m_fields[0].m_nState, form.m_fields[0].kActive);
        EXPECT_EQ(SelectedRows(), 1);
        EXPECT_EQ(form.m_nScrollMax, c.scrollMax);
        EXPECT_EQ(form.m_strTitle, c.title);
        EXPECT_EQ(form.m_strHelp, c.help);
        EXPECT_EQ(form.m_nPicture, c.picture);
        EXPECT_EQ(form.m_dR[101], 0.0);
    }
    // Any other code leaves the open form alone.
    form.SetupCycle(82);
    // 60 is the last case of the loop above, so it is the form that must still be open.
    EXPECT_EQ(form.m_nCycle, 60);
}

TEST_F(CycleForm, TypedKeysStoreTheValueAtOnceAndLeavingTheRowNormalisesIt) {
    form.SetupCycle(83);
    Down(3);  // R104
    ASSERT_EQ(form.m_labels[3], "R104");
    // "12." reads as 12, so the unfinished decimal already leaves a usable value in the model.
    const std::vector<std::pair<char, double>> steps = {{'1', 1.0}, {'2', 12.0}, {'.', 12.0}, {'5', 12.5}};
    for (auto [key, stored] : steps) {
        form.InputChar(key);
        EXPECT_EQ(form.m_dR[104], stored) << key;
    }
    EXPECT_EQ(form.m_fields[3].m_strText, "12.5");
    form.MoveDown();
    // Leaving the row rewrites the text with three decimals; while typing it stayed "12.5".
    EXPECT_EQ(form.m_fields[3].m_strText, "12.500");
    EXPECT_EQ(form.m_fields[3].m_nState, form.m_fields[3].kInactive);

    // Delete on a selected row empties it and stores 0; a text without a number counts 0.
    form.DeleteChar();
    EXPECT_EQ(form.m_fields[4].m_strText, "");
    EXPECT_EQ(form.m_dR[105], 0.0);
    Type("-");
    // A lone minus sign holds no number, so leaving the row turns it into 0. R104 above keeps its
    // 12.5.
    form.MoveUp();
    EXPECT_EQ(form.m_fields[4].m_strText, "0.000");
    EXPECT_EQ(form.m_dR[104], 12.5);
}

TEST_F(CycleForm, TheSixthRowScrollsAndTheEndsChangeNothing) {
    form.SetupCycle(83);
    form.MoveUp();
    EXPECT_EQ(form.m_nCurRow, 0);
    EXPECT_EQ(form.m_strHelp, "Retraction plane (absolute)");
    Down(5);
    // Goes into screen row 5, R107. After the scroll the same parameter stands in field 4, where
    // "3.000" is expected.
    Type("3");
    form.MoveDown();  // row 5 -> 6 scrolls
    EXPECT_EQ(form.m_nTopRow, 1);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"R102", "R103", "R104", "R105", "R107", "R108"}));
    EXPECT_EQ(form.m_fields[4].m_strText, "3.000");
    EXPECT_EQ(form.m_fields[5].m_strText, "0.000");
    EXPECT_EQ(form.m_fields[5].m_nState, form.m_fields[5].kActive);
    EXPECT_EQ(form.m_strHelp, "Feed for the first drilling depth");
    // Ten moves from row 6 would reach 16 but stop at 10, the last row. The top row is then 5,
    // which puts R127 in the last field.
    Down(10);
    EXPECT_EQ(form.m_nCurRow, 10);
    EXPECT_EQ(form.m_labels[5], "R127");
    const std::string help = form.m_strHelp;
    form.MoveDown();
    EXPECT_EQ(form.m_nCurRow, 10);
    EXPECT_EQ(form.m_strHelp, help);
    // Back up to the top: each row shows its stored value again.
    for (int i = 0; i < 10; ++i) form.MoveUp();
    EXPECT_EQ(form.m_nTopRow, 0);
    EXPECT_EQ(form.m_labels[0], "R101");
    // The field showed other parameters in between, so this text must have come back from the
    // stored value of R107.
    EXPECT_EQ(form.m_fields[5].m_strText, "3.000");
    EXPECT_EQ(SelectedRows(), 1);
}

TEST_F(CycleForm, TheCaretMovesOnlyWhileTyping) {
    form.SetupCycle(60);
    form.CursorLeft();
    EXPECT_EQ(form.m_fields[0].m_nCursor, 0);
    Type("82");
    form.CursorLeft();
    form.CursorLeft();
    form.CursorLeft();
    // Three steps left over two characters: the third has no effect.
    EXPECT_EQ(form.m_fields[0].m_nCursor, 0);
    // Inserted at the caret in front of "82", which makes 182 and leaves the caret at 1.
    Type("1");
    EXPECT_EQ(form.m_dR[115], 182.0);
    form.CursorRight();
    form.CursorRight();
    form.CursorRight();
    // Three steps right from 1 stop at 3, the length of "182".
    EXPECT_EQ(form.m_fields[0].m_nCursor, 3);
}

TEST_F(CycleForm, ALanguageChangeKeepsWhatWasTypedAndChangesOnlyTheTexts) {
    form.SetupCycle(75);
    Type("40");
    Down(6);  // scrolled: row 6 (R118) is the last visible one
    // The trailing point is the sensitive part: normalising the field during the reload would turn
    // it into "12.000".
    Type("12.");
    // Copies taken before the reload, to compare with afterwards.
    const auto fields = form.m_fields;
    const auto values = form.m_dR;
    const auto labels = Labels();

    g_LangMain.SetPath(KT_SOURCE_DIR "/data/common/lang/lang_cn_main.ini");
    ASSERT_TRUE(g_LangMain.ReadFile());
    form.ReloadTexts();

    EXPECT_EQ(form.m_nCycle, 75);
    EXPECT_EQ(form.m_dR, values);
    EXPECT_EQ(form.m_dR[101], 40.0);
    EXPECT_EQ(form.m_dR[118], 12.0);
    EXPECT_EQ(Labels(), labels);
    EXPECT_EQ(form.m_nCurRow, 6);
    EXPECT_EQ(form.m_nTopRow, 1);
    for (size_t i = 0; i < fields.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(form.m_fields[i].m_strText, fields[i].m_strText);
        EXPECT_EQ(form.m_fields[i].m_nState, fields[i].m_nState);
        EXPECT_EQ(form.m_fields[i].m_nCursor, fields[i].m_nCursor);
    }
    EXPECT_EQ(form.m_strTitle, "铣槽");
    EXPECT_EQ(form.m_strHelp, "长度");  // the help of the current row, not the form's first one
    // Typing carries on behind the kept point, so "12." becomes 12.5.
    Type("5");
    EXPECT_EQ(form.m_dR[118], 12.5);
}

TEST_F(CycleForm, TappingTakesItsRetractionPlaneLikeTheOtherForms) {
    form.SetupCycle(84);
    Type("50");
    form.MoveDown();
    EXPECT_EQ(form.m_fields[0].m_strText, "50.000");
    Type("2");
    const std::string call = sinumerik::CycleCallText802S(form.m_nCycle, form.m_dR);
    // rfind with position 0 can match just at the start, so this tests the beginning of the call
    // text and leaves the rest open.
    EXPECT_EQ(call.rfind("R101=50.000 R102=2.000", 0), 0u) << call;
}

TEST_F(CycleForm, NumbersDoNotFollowTheProcessLocale) {
    // German writes a decimal comma; number code that follows the locale would stop reading "12.5"
    // at the point. Two names are tried because systems spell the locale differently.
    const char* german = std::setlocale(LC_ALL, "de_DE.UTF-8");
    if (!german) german = std::setlocale(LC_ALL, "de_DE");
    form.SetupCycle(83);
    Type("12.5");
    EXPECT_EQ(form.m_dR[101], 12.5);
    form.MoveDown();
    EXPECT_EQ(form.m_fields[0].m_strText, "12.500");
    // The locale belongs to the whole process and has to be put back for the tests that follow.
    std::setlocale(LC_ALL, "C");
    if (!german) GTEST_SKIP() << "no German locale here; the C locale was checked";
}

}  // namespace
