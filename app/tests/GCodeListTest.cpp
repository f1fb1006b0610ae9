// The G-code list's rows: blank lines dropped, row numbers, files found in the nc folder, the
// selection commands and their copy text, the marked row and the syntax classes.
#include "app/documents/GCodeList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(GCodeList, LinesRowsAndSourceLines) {
    CGCodeList list;
    list.LoadText("%\r\nN10 G0 X0\r\n\r\n\nN20 G1 Y5 ;cut\nM30");
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Line(1), "N10 G0 X0");
    EXPECT_EQ(list.Line(3), "M30") << "the last line needs no end";
    EXPECT_EQ(CGCodeList::RowNumber(2), "000003");
    EXPECT_EQ(list.SourceLine(2), 4);
    EXPECT_EQ(list.RowOfLine(4), 2);
    EXPECT_EQ(list.RowOfLine(2), -1) << "a blank line has no row";
    EXPECT_EQ(list.RowOfLine(99), -1);
    EXPECT_EQ(list.Selection(), std::vector<int>{0});
    list.LoadText("");
    EXPECT_EQ(list.Count(), 0);
}

TEST(GCodeList, FilesAreFoundInTheNcFolderWithOrWithoutTheirExtension) {
    // mkdtemp writes the folder's name over the X's, so this must be a writable array.
    char pattern[] = "/tmp/kt-gcode-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path root = pattern;
    fs::create_directories(root / "nc");
    std::ofstream(root / "nc" / "O0001.cnc") << "O0001\nG0 X1\n";
    std::ofstream(root / "plain.txt") << "G1 X2";
    CGCodeList list;
    struct Case {
        std::string name;
        CGCodeList::OpenError error;
        int rows;
    } cases[] = {{"O0001", CGCodeList::OpenError::None, 2},
                 {"O0001.cnc", CGCodeList::OpenError::None, 2},
                 {(root / "plain.txt").string(), CGCodeList::OpenError::None, 1},
                 {"O0002", CGCodeList::OpenError::NotFound, 0}};
    // One list serves all cases, so the 0 rows after "O0002" show that a failed load also drops
    // the rows of the file before it.
    for (const Case& c : cases) {
        EXPECT_EQ(list.LoadFile(c.name, root.string()), c.error) << c.name;
        EXPECT_EQ(list.Count(), c.rows) << c.name;
    }
    fs::remove_all(root);
}

TEST(GCodeList, SelectionCommandsAndTheCopyText) {
    CGCodeList list;
    list.LoadText("A1\nB2\nC3\nD4\n");
    // Rows clicked in reverse order are kept in row order.
    list.SetClickedSelection({3, 1}, 1);
    EXPECT_EQ(list.CopyText(), "B2\r\nD4\r\n");
    list.InvertSelection();
    EXPECT_EQ(list.Selection(), (std::vector<int>{0, 2}));
    // Both range commands run from row 1, the second argument of SetClickedSelection, although
    // InvertSelection has just deselected it.
    list.SelectToLastLine();
    EXPECT_EQ(list.Selection(), (std::vector<int>{1, 2, 3}));
    list.SelectToFirstLine();
    EXPECT_EQ(list.Selection(), (std::vector<int>{0, 1}));
    EXPECT_FALSE(list.IsSelected(3));
    list.SelectAll();
    EXPECT_EQ(list.CopyText(), "A1\r\nB2\r\nC3\r\nD4\r\n");
    list.ClearSelection();
    EXPECT_EQ(list.CopyText(), "");

    // A long selection is copied whole.
    std::string text;
    for (int i = 0; i < 30000; ++i) text += "N" + std::to_string(i) + " G1 X1.000 Y2.000\n";
    list.LoadText(text);
    list.SelectAll();
    // Each of the 30000 rows ends in one byte in the text and in two, CR and LF, in the copy.
    EXPECT_EQ(list.CopyText().size(), text.size() + 30000);

    // Rows run from 0 to 29999, so 30000 and -1 are refused and the mark stays on 5.
    list.MarkRow(5);
    list.MarkRow(30000);
    list.MarkRow(-1);
    EXPECT_EQ(list.MarkedRow(), 5);
}

TEST(GCodeList, SyntaxClasses) {
    struct Case {
        std::string line, classes;
    } cases[] = {
        {"G01 X-1.5", "LOOOLOOOO"},
        {"/N5 ;X1 a", "SLOOCCCCC"},
        {"M3 \xD6\xF7", "LOOSS"},
        {"\xD6", "O"},
    };
    // One class letter stands for each byte: the pair D6 F7 gives "SS", a lead byte with nothing
    // after it gives "O".
    for (const Case& c : cases) EXPECT_EQ(CGCodeList::Classes(c.line), c.classes) << c.line;
}

}  // namespace
