/*
 * Checks the tests a program passes before it is accepted: its number, its first lines and its
 * closing percent sign, and the line reader for text files. Program texts are written to files of
 * their own, since the start and end checks take a path. Each check returns 1 or 0 and reports a
 * refusal through a message, taken from the language texts set up here; a file that cannot be read
 * gives 0 and no message.
 */
#include "state/ProgramChecks.h"

#include "StateFixture.h"

#include <cstring>
#include <sys/stat.h>

namespace {

class ProgramChecksTest : public StateFixture {
protected:
    void SetUp() override {
        StateFixture::SetUp();
        g_LangMain.SetValue("COMMON", "PRGBEGIN", "begin", true);
        g_LangMain.SetValue("COMMON", "PRGBEGIN1", "bad name %s (%d)", true);
        g_LangMain.SetValue("COMMON", "PRGBEGIN3", "end", true);
    }
    std::string Program(const std::string& text) {
        // The counter gives each text a new path, so cases in one test never overwrite each
        // other's file.
        std::string path = m_root + "/p" + std::to_string(++m_files) + ".txt";
        EXPECT_TRUE(kt::WriteWholeFile(path, text));
        return path;
    }
    int m_files = 0;
};

TEST_F(ProgramChecksTest, ProgramNumber) {
    struct Case {
        const char* name;
        int result;
        const char* trimmed;
        const char* message;
    };
    // The name is trimmed in place, also when it is refused. A name with nothing left gets the
    // "begin" text, any other bad one the text with the name put in for %s. The name is inserted
    // as plain data: a name of "%s%s" comes out unchanged.
    const Case cases[] = {
        {"O1234", 1, "O1234", ""},
        {"%0001", 1, "%0001", ""},
        {"  o77 \t", 1, "o77", ""},
        {"O", 0, "O", "bad name O (%d)"},  // the text is no format: a conversion without an argument stays
        {"O12A", 0, "O12A", "bad name O12A (%d)"},
        {"N100", 0, "N100", "bad name N100 (%d)"},
        {"   ", 0, "", "begin"},
        {"", 0, "", "begin"},
        {"%s%s", 0, "%s%s", "bad name %s%s (%d)"},
    };
    for (const Case& c : cases) {
        std::string name = c.name, message;
        EXPECT_EQ(CheckProgramNumber(name, message), c.result) << c.name;
        EXPECT_EQ(name, c.trimmed) << c.name;
        EXPECT_EQ(message, c.message) << c.name;
    }
}

TEST_F(ProgramChecksTest, ProgramStart) {
    struct Case {
        const char* text;
        int result, number;
        const char* message;
    };
    // After a percent sign, O or N may carry the number, on that line or the next. A start without
    // a number passes with -1, but a bare "%O" gives 0. Without the sign only O is taken, it needs
    // digits, and a blank may follow them: "o5 (part)" passes where "%O12 3" fails. Too many
    // digits stop at the largest int.
    const Case cases[] = {
        {"%O0010\nG00 X0\n", 1, 10, ""},
        {"  %n25  \r\n", 1, 25, ""},
        {"%O\n", 1, 0, ""},
        {"%\no0010\n", 1, -1, ""},  // the second line is not upper-cased
        {"%\nO0010\r\n", 1, 10, ""},
        {"%\n  N7\n", 1, 7, ""},
        {"%\nG00 X0\n", 1, -1, ""},
        {"%\n", 1, -1, ""},
        {"%\nO12X\n", 0, -1, "begin"},
        {"%X0010\n", 0, -1, "begin"},
        {"%O12 3\n", 0, -1, "begin"},
        {"\n  \r\n%O10\n", 1, 10, ""},  // blank lines before the start are passed over
        {"", 0, -1, "begin"},
        {" \n\n", 0, -1, "begin"},
        // Programs saved without the tape start begin with their number.
        {"O0010\n", 1, 10, ""},
        {"o5 (part)\nG01 X1\n", 1, 5, ""},
        {"\nO0002\tG21\n", 1, 2, ""},
        {"O\n", 0, -1, "begin"},
        {"O12A\n", 0, -1, "begin"},
        {"O12.5\n", 0, -1, "begin"},
        {"N100\n", 0, -1, "begin"},
        {"(O0001 OUTLINE)\nO0001\n", 0, -1, "begin"},
        {"G00 X0\n%\n", 0, -1, "begin"},
        {"%O99999999999999\n", 1, 2147483647, ""},
    };
    for (const Case& c : cases) {
        // The start value 99 is no expected result, so each case also proves that the number was
        // written, even on refusal.
        int number = 99;
        std::string message;
        EXPECT_EQ(CheckProgramStart(Program(c.text), number, message), c.result) << c.text;
        EXPECT_EQ(number, c.number) << c.text;
        EXPECT_EQ(message, c.message) << c.text;
    }
}

TEST_F(ProgramChecksTest, ProgramEnd) {
    struct Case {
        const char* text;
        int result;
    };
    // Blanks and empty lines after the last text are passed over; what remains must end in the
    // percent sign, so "%x" fails although its line begins with one.
    const Case cases[] = {
        {"%O1\nG00\nM30%\n", 1}, {"%O1\nM30\n%", 1}, {"%\nM30\n%\n\n  \n", 1}, {"M30 % \t\r\n", 1},
        {"%O1\nM30\n\n\n", 0},   {"", 0},            {"%\n%x\n", 0},
    };
    for (const Case& c : cases) {
        std::string message;
        EXPECT_EQ(CheckProgramEnd(Program(c.text), message), c.result) << c.text;
        EXPECT_EQ(message, c.result ? "" : "end") << c.text;
    }
}

TEST_F(ProgramChecksTest, UnreadableFilesFailWithoutAMessage) {
    std::string fifo = m_root + "/fifo";
    // Opening a FIFO for reading normally waits for a writer. None exists here, so a check that
    // opened it that way would hang instead of returning 0.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {m_root + "/missing.txt", m_root, fifo}) {
        int number = 5;
        std::string message;
        EXPECT_EQ(CheckProgramStart(path, number, message), 0) << path;
        EXPECT_EQ(CheckProgramEnd(path, message), 0) << path;
        EXPECT_EQ(message, "") << path;
        // Unlike an empty file, which sets the number to -1, an unreadable one leaves the caller's
        // value alone.
        EXPECT_EQ(number, 5) << path;
    }
}

TEST_F(ProgramChecksTest, LinesOverALineBufferReadInPieces) {
    // A first line "%" then a line of 3000 digits after "O": its first piece decides.
    std::string longLine = "O" + std::string(3000, '1');
    int number = 0;
    std::string message;
    EXPECT_EQ(CheckProgramStart(Program("%\n" + longLine + "\n"), number, message), 1);
    EXPECT_EQ(number, 2147483647);
    // The sign comes after 5000 other characters, so the check has to follow a long line to its
    // last piece.
    EXPECT_EQ(CheckProgramEnd(Program("G00\n" + std::string(5000, 'X') + "%\n"), message), 1);
}

TEST_F(ProgramChecksTest, ReadTextLineNeverWritesPastTheBuffer) {
    FILE* f = std::fopen(Program("first\nlonger line\n\nlast").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char buf[8];
    // The fill makes a stray write visible. Size 6 leaves room for five characters and the NUL, so
    // index 6 must still hold 'Z' after the long line.
    std::memset(buf, 'Z', sizeof(buf));
    EXPECT_EQ(ReadTextLine(f, buf, 6), 0);
    EXPECT_STREQ(buf, "first");
    EXPECT_EQ(ReadTextLine(f, buf, 6), 0);
    EXPECT_STREQ(buf, "longe");  // cut, its rest skipped
    EXPECT_EQ(buf[6], 'Z');
    // An empty line returns 0 with empty text, which keeps it apart from the end of the file, -1.
    // A last line without a newline still counts as a line.
    EXPECT_EQ(ReadTextLine(f, buf, 6), 0);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(ReadTextLine(f, buf, 6), 0);
    EXPECT_STREQ(buf, "last");
    EXPECT_EQ(ReadTextLine(f, buf, 6), -1);
    EXPECT_EQ(ReadTextLine(f, buf, 0), -1);
    std::fclose(f);
}

}  // namespace
