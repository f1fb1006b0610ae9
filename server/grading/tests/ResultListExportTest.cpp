// The result-list export: the form by extension, the text table's lines and fields, and the
// workbook's sheet, cells and their kinds, read back through the workbook reader and python3-xlrd.
#include "server/grading/ResultListExport.h"

#include "common/IniFile.h"
#include "platform/Codepage.h"
#include "server/core/ServerGlobals.h"
#include "server/workbook/Workbook.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

using grading::ExportFields;

// The literals in this source are UTF-8, while the list cells and export fields are code page 936
// bytes.
std::string C(const char* utf8) { return kt::Utf8ToCp936(utf8); }

// Removes what an earlier run or case left under the name. WriteWorkbook adds to a workbook it
// finds, so a leftover file would bring its old sheets into the counts below.
std::string Temp(const std::string& name) {
    const fs::path folder = fs::path(testing::TempDir()) / "result_export";
    fs::create_directories(folder);
    fs::remove(folder / name);
    return (folder / name).string();
}

// Binary, so the expected texts can spell out each \r\n and each bare \n.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ResultListExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_LangIni.Reset();
        const std::pair<const char*, const char*> texts[] = {{"sName", "Name"},   {"sUnit", "Unit"},   {"sNb", "No."},
                                                             {"sDate", "Date"},   {"sTime", "Time"},   {"sCount", "Count"},
                                                             {"sScore", "Score"}, {"sAu", "Author"}, {"sRemark", "Remark"}};
        for (const auto& [key, text] : texts) g_LangIni.SetValue("CPaperAnsLibDlg", key, text);
        g_LangIni.SetValue("CUserManagement", "FieldName0", "User");
        g_LangIni.SetValue("CPaperAnsLibDlg", "sFullScore", "Full");
        // Must come after the captions are set: the column titles are taken from the language
        // table when the list is built.
        columns = grading::PaperListColumns();
    }
    // The table is a global shared with other tests, so the captions set here are taken out again.
    void TearDown() override { g_LangIni.Reset(); }

    grading::ExportColumns columns;
    // Column 0 is the row number, which the workbook leaves out. The blanks around u2 show whether
    // a form trims its cells, and the last cell joins score and full score with a slash.
    const grading::Rows rows = {
        {"1", "u1", C("张三"), C("一车间"), "A01", "2026-12-28 09:00:00", C("30分/60分"), "20", "88.5/100.0"},
        {"2", " u2 ", "Li", "Works", "A02", "2026-12-28 09:05:00", "31/60", "20", "90.0/100.0"},
    };
};

TEST_F(ResultListExportTest, TheFormFollowsTheLowerCasedExtension) {
    // Only xls and txt have a form of their own. Other extensions, and a path without one, become
    // a web page.
    const std::pair<const char*, grading::ExportForm> cases[] = {
        {"/a/list.xls", grading::ExportForm::Workbook}, {"/a/list.XLS", grading::ExportForm::Workbook},
        {"/a/list.txt", grading::ExportForm::Text},     {"/a/list.Txt", grading::ExportForm::Text},
        {"/a/list.htm", grading::ExportForm::Web},      {"/a/list.html", grading::ExportForm::Web},
        {"/a/list", grading::ExportForm::Web},
    };
    for (const auto& [path, form] : cases) EXPECT_EQ(grading::FormOf(path), form) << path;
    EXPECT_EQ(grading::ExportFilter("Result list"),
              "Result list (*.xls)|*.xls|Result list (*.txt)|*.txt|Result list (*.htm)|*.htm||");
    std::tm now{};
    // std::tm counts years from 1900 and months from 0, so 126 and 11 mean December 2026. The
    // one-digit day, hour and minute show the padding with zeros.
    now.tm_year = 126, now.tm_mon = 11, now.tm_mday = 8, now.tm_hour = 9, now.tm_min = 5;
    EXPECT_EQ(grading::ExportSheetName({}, now), "KTCNC09:05,2026/12/08");
    // The fields are author, title and remark. The title names the sheet with the author behind
    // it, and the time stands in only when both are empty.
    EXPECT_EQ(grading::ExportSheetName({"", "Final", ""}, now), "Final");
    EXPECT_EQ(grading::ExportSheetName({"Wang", "Final", ""}, now), "Final Wang");
}

TEST_F(ResultListExportTest, TheTextTableHasItsLinesAndFields) {
    const std::string heading = "        User        Name          Unit      No.           Date          Time Count  Score \r\n";
    const struct {
        const char* what;
        ExportFields fields;
        grading::Rows rows;
        std::string text;
    } cases[] = {
        {"nothing", {}, {}, "\r\n" + heading},
        {"title and author", {"Wang", "Final", ""}, {}, "Final\r\nAuthor: Wang\r\n\r\n" + heading},
        {"a row", {}, {{" 1 ", "u1", "Li", "Works", "A01", "2026-12-28 09:00:00", "31/60", "20", "90"}},
         "\r\n" + heading + "   1  u1          Li       Works         A01     2026-12-28 09:00:00         31/60          20          90\r\n"},
        {"a long cell", {}, {{"1", "u1", "Somebody-Long-Name", "W", "A", "d", "t", "c", "s"}},
         "\r\n" + heading + "   1  u1Somebody-Long-Name           W           A                       d             t           c           s\r\n"},
        {"a remark of two lines", {"", "", "first\nsecond"}, {}, "\r\n" + heading + "\r\nRemark:\r\nfirst\nsecond\r\n"},
    };
    for (const auto& c : cases) {
        // Temp deletes the file from the previous case, so each comparison sees only what this
        // call wrote.
        const std::string path = Temp("list.txt");
        ASSERT_TRUE(grading::WriteTextTable(path, columns, c.fields, c.rows)) << c.what;
        EXPECT_EQ(Read(path), c.text) << c.what;
    }
    EXPECT_FALSE(grading::WriteTextTable("/nonexistent-folder/list.txt", columns, {}, rows));
}

TEST_F(ResultListExportTest, TheWorkbookSheetHoldsTheHeadingsRowsAndRemark) {
    CWorksheet sheet("s");
    // Puts a cell well below the new list, to show that FillSheet clears what an earlier export
    // left in the list's columns.
    sheet.Cell(9, 0)->SetString("an earlier, longer export");
    grading::FillSheet(sheet, columns, {"", "", C("备注一行")}, rows);
    // One heading line, two rows and the remark make four; the old cell in row 9 no longer counts.
    EXPECT_EQ(sheet.GetTotalRows(), 4);
    EXPECT_EQ(sheet.Cell(0, 0)->GetType(), CWorkbookCell::WSTRING);
    EXPECT_EQ(sheet.Cell(0, 0)->GetWString(), u"User");
    EXPECT_EQ(sheet.Cell(0, 7)->GetWString(), u"Score");
    EXPECT_EQ(sheet.Cell(0, 8)->GetWString(), u"Full");
    for (int c = 0; c < 9; ++c) {
        // Names, unit, number and time are wide strings, date and count are byte strings, and the
        // two score columns are numbers. Sheet column 0 is list column 1, as the row number is
        // left out.
        const bool wide = c <= 3 || c == 5, number = c >= 7;
        EXPECT_EQ(sheet.Cell(1, c)->GetType(),
                  number ? CWorkbookCell::DOUBLE : wide ? CWorkbookCell::WSTRING : CWorkbookCell::STRING)
            << c;
    }
    EXPECT_EQ(sheet.Cell(1, 1)->GetWString(), u"张三");
    EXPECT_EQ(sheet.Cell(2, 0)->GetWString(), u" u2 ");  // as displayed, not trimmed
    EXPECT_EQ(sheet.Cell(1, 4)->GetString(), "2026-12-28 09:00:00");
    // The score a spreadsheet can add, its full score beside it.
    EXPECT_DOUBLE_EQ(sheet.Cell(1, 7)->GetDouble(), 88.5);
    // "88.5/100.0" is split at the slash into two cells, which is why the sheet has a ninth title,
    // Full, that the text table lacks.
    EXPECT_DOUBLE_EQ(sheet.Cell(1, 8)->GetDouble(), 100.0);
    EXPECT_EQ(sheet.Cell(3, 0)->GetWString(), u"备注一行");
    // The const overload gives a null pointer for a cell that is not there. The other one, used
    // above to fill row 9, would hand out a cell to write to and could not show its absence.
    EXPECT_EQ(static_cast<const CWorksheet&>(sheet).Cell(9, 0), nullptr);
}

// What the teacher wrote beside an exported list stays when the list is exported again under
// its name; the list's own columns hold only the new export.
TEST_F(ResultListExportTest, ExportingAgainKeepsWhatStandsBesideTheList) {
    const std::string path = Temp("list.xls");
    const std::tm now{};
    const ExportFields fields{"Wang", "Final", ""};
    // Five rows first and two later, so the second export has three old rows to clear away.
    ASSERT_TRUE(grading::WriteWorkbook(path, columns, fields, grading::Rows(5, rows[1]), now));
    {
        CWorkbook book;
        ASSERT_TRUE(book.Load(path));
        CWorksheet* sheet = book.GetWorksheet("Final Wang");
        ASSERT_NE(sheet, nullptr);
        // The list fills columns 0 to 8. This note stands directly beside it, and the next one
        // lies below it and further right.
        sheet->Cell(1, 9)->SetString("resit");
        sheet->Cell(12, 20)->SetInteger(7);
        ASSERT_TRUE(book.SaveAs(path));
    }
    ASSERT_TRUE(grading::WriteWorkbook(path, columns, fields, grading::Rows(2, rows[0]), now));
    CWorkbook book;
    ASSERT_TRUE(book.Load(path));
    const CWorksheet& sheet = *book.GetWorksheet("Final Wang");
    ASSERT_NE(sheet.Cell(1, 9), nullptr);
    EXPECT_EQ(sheet.Cell(1, 9)->GetString(), "resit");
    ASSERT_NE(sheet.Cell(12, 20), nullptr);
    EXPECT_EQ(sheet.Cell(12, 20)->GetInteger(), 7);
    // Read back from the file, the name comes out of GetString as code page 936 bytes, although
    // FillSheet stored it as a wide string.
    EXPECT_EQ(sheet.Cell(2, 1)->GetString(), C("张三"));
    // Rows 3 to 5 held the rest of the first export. Their cells must be gone, not just empty, in
    // all nine columns.
    for (int r = 3; r <= 5; ++r)
        for (int c = 0; c < 9; ++c) EXPECT_EQ(sheet.Cell(r, c), nullptr) << r << "," << c;
}

TEST_F(ResultListExportTest, ExportingTwiceUnderOneTitleReplacesThatSheet) {
    const std::string path = Temp("list.xls");
    std::tm now{};
    now.tm_year = 126;
    const ExportFields fields{"Wang", "Final", ""};
    // The shorter list comes second and has different contents, so both the row count and the name
    // in the last row show which export is in the sheet.
    grading::Rows five(5, rows[1]), three(3, rows[0]);
    ASSERT_TRUE(grading::WriteWorkbook(path, columns, {}, rows, now));
    ASSERT_TRUE(grading::WriteWorkbook(path, columns, fields, five, now));
    ASSERT_TRUE(grading::WriteWorkbook(path, columns, fields, three, now));
    CWorkbook book;
    ASSERT_TRUE(book.Load(path));
    // The first export had no title and took a sheet named after the time. The other two share one
    // title and so one sheet.
    ASSERT_EQ(book.GetTotalWorkSheets(), 2);
    // A sheet name may not contain a colon or a slash, so "KTCNC00:00,2026/01/00" is stored with
    // underscores in their place.
    EXPECT_EQ(book.GetAnsiSheetName(0), "KTCNC00_00,2026_01_00");
    EXPECT_EQ(book.GetWorksheet("Final Wang")->GetTotalRows(), 4);
    EXPECT_EQ(book.GetWorksheet("Final Wang")->Cell(3, 1)->GetString(), C("张三"));

    // The outside reader sees the same.
    const std::string command = "/usr/bin/python3 -c \"import sys, xlrd; s = xlrd.open_workbook(sys.argv[1]).sheet_by_name('Final Wang');"
                                " sys.stdout.buffer.write(('%d|%s|%s|%s' % (s.nrows, s.cell_value(0, 7), s.cell_value(3, 1), s.cell_value(1, 7) + s.cell_value(2, 7))).encode())\" '" +
                                path + "'";
    // This step needs python3 with the xlrd module. If the command cannot run, the output stays
    // empty and the comparison fails.
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        ::pclose(pipe);
    }
    // 88.5 + 88.5 = 177.0 proves that the scores are numbers in the file: two text cells would
    // have been joined to "88.588.5".
    EXPECT_EQ(out, "4|Score|张三|177.0");

    // A file that is not a workbook is replaced; a folder that cannot be written fails.
    const std::string text = Temp("not_a_book.xls");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // export opens the file.
    std::ofstream(text) << "plain text";
    ASSERT_TRUE(grading::WriteWorkbook(text, columns, fields, rows, now));
    ASSERT_TRUE(book.Load(text));
    EXPECT_EQ(book.GetTotalWorkSheets(), 1);
    EXPECT_FALSE(grading::WriteWorkbook("/nonexistent-folder/list.xls", columns, fields, rows, now));
}

TEST_F(ResultListExportTest, TheWebPageHasNineHeadingsEscapedCellsAndTheRemarksLines) {
    const grading::WebTexts web{"KTCNCTest Table", "http://school.example/", "Visit the web site"};
    // The tenth cell lies past the exported columns, and the angle brackets try the escaping in
    // two different places.
    const grading::Rows list = {{" 1 ", "u1", "Li <b>", "<b>", "A01", "2026-12-28 09:00:00", "31/60", "20", "90", "yes"}};
    const std::string path = Temp("list.html");
    ASSERT_TRUE(grading::WriteExport(path, columns, {"Wang", "Final", "first\nsecond <i>"}, list, {}, web));
    const std::string html = Read(path);
    EXPECT_NE(html.find("<title>KTCNCTest Table</title>"), std::string::npos);
    EXPECT_NE(html.find("<meta name=\"author\" content=\"Wang\">"), std::string::npos);
    EXPECT_NE(html.find(">Final</font>"), std::string::npos);
    EXPECT_NE(html.find("<p><a href=\"http://school.example/\">Visit the web site</a></p>"), std::string::npos);
    size_t headings = 0;
    // Moving one character on after each find keeps the search from stopping at the same tag
    // again.
    for (size_t at = 0; (at = html.find("<th ", at)) != std::string::npos; ++at) ++headings;
    EXPECT_EQ(headings, 9u);
    // A cell that is wholly in angle brackets becomes a mail link without them, while "Li <b>" is
    // only escaped. Line breaks in the remark turn into <br>, and the blanks around the row number
    // are trimmed.
    for (const char* part : {"<big>NO<br>", "<big>User<br>", "<big>Score<br>", "colspan=\"9\">first<br>second &lt;i&gt;</td>",
                             "center\">1<br></td>", "Li &lt;b&gt;<br></td>", "<a href=\"mailto:%20b\">b</a><br></td>", "center\">90<br></td>"})
        EXPECT_NE(html.find(part), std::string::npos) << part;
    EXPECT_EQ(html.find("<b><br>"), std::string::npos);
    EXPECT_EQ(html.find("yes"), std::string::npos);  // list column 9 is not exported

    // The extension picks the form whatever its case; a file that cannot be written is told.
    const std::string book = Temp("list.XLS");
    ASSERT_TRUE(grading::WriteExport(book, columns, {}, rows, {}, web));
    CWorkbook read;
    EXPECT_TRUE(read.Load(book));
    EXPECT_FALSE(grading::WriteExport("/nonexistent-folder/list.htm", columns, {}, rows, {}, web));
}

TEST_F(ResultListExportTest, TheFaultFileMemberExportsTheListColumnsAndTheSenderWithoutARowNumber) {
    // The score is the student's own claim: the server cannot mark a fault file.
    for (const auto& [key, text] : {std::pair{"sGender", "Sex"}, std::pair{"sClassNo", "Class"}, std::pair{"sFileName", "File"},
                                    std::pair{"sClaimedScore", "Claimed"}})
        g_LangIni.SetValue("CFaultTempLibDialog", key, text);
    g_LangIni.SetValue("CUserManagement", "FieldName0", "User");
    // Built only now, because the titles come from the captions set just above.
    const grading::ExportColumns fault = grading::FaultFileListColumns();
    const grading::Rows list = {{" 12 ", "Li", C("男"), "C1", "Works", "12[Li][A]", "85.0/100.0", "ann"}};

    // The text table: the heading line of tabs and blanks, cells trimmed in fields 12/12/12/24/14/12/12/12.
    const std::string path = Temp("fault.txt");
    ASSERT_TRUE(grading::WriteTextTable(path, fault, {"Wang", "Faults", "ok"}, list));
    // Field widths count bytes, not characters: the two-byte sex cell gets ten blanks in its field
    // of 12. The heading is a fixed line of its own and does not follow these widths.
    EXPECT_EQ(Read(path), "Faults\r\nAuthor: Wang\r\n\r\n"
                          "No.\t    Name\t    Sex\t      Class\t\tUnit\t\t\tFile\t\tClaimed\t\tUser\t\r\n"
                          "          12          Li          " + C("男") +
                          "                      C1         Works   12[Li][A]  85.0/100.0         ann\r\n\r\nRemark:\r\nok\r\n");

    // The workbook: the seven titles, then the cells from list column 0 as shown.
    CWorksheet sheet("s");
    grading::FillSheet(sheet, fault, {"", "", "ok"}, list);
    EXPECT_EQ(sheet.Cell(0, 0)->GetWString(), u"No.");
    EXPECT_EQ(sheet.Cell(0, 6)->GetWString(), u"Claimed");
    EXPECT_EQ(sheet.Cell(1, 0)->GetWString(), u" 12 ");
    EXPECT_EQ(sheet.Cell(1, 2)->GetWString(), u"男");
    // Here the score stays one text cell with its slash. It is not split into two numbers as in
    // the paper list.
    EXPECT_EQ(sheet.Cell(1, 6)->GetString(), "85.0/100.0");
    EXPECT_EQ(sheet.Cell(1, 7)->GetWString(), u"ann");
    // The remark follows directly below the last row: heading in row 0, the one list row in row 1,
    // remark in row 2.
    EXPECT_EQ(sheet.Cell(2, 0)->GetWString(), u"ok");

    // The web page: seven headings, no NO, seven trimmed cells.
    const std::string page = Temp("fault.htm");
    ASSERT_TRUE(grading::WriteExport(page, fault, {}, list, {}, {"KTCNCTest Table", "", ""}));
    const std::string html = Read(page);
    size_t headings = 0;
    for (size_t at = 0; (at = html.find("<th ", at)) != std::string::npos; ++at) ++headings;
    // One heading for each of the eight list columns. The page adds no NO column of its own, since
    // this list starts with its own number.
    EXPECT_EQ(headings, 8u);
    EXPECT_EQ(html.find("<big>NO<br>"), std::string::npos);
    for (const char* part : {"<big>No.<br>", "<big>File<br>", "center\">12<br></td>", "center\">85.0/100.0<br></td>"})
        EXPECT_NE(html.find(part), std::string::npos) << part;
}

}  // namespace
