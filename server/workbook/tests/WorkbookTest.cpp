// Workbooks written by our writer and read back by our reader and by python3-xlrd, an outside
// reader; a workbook of python3-xlwt read by ours; damaged files never crash the reader.
#include "server/workbook/Workbook.h"

#include "platform/Codepage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Deletes any leftover of that name before handing out the path, so a save starts with no old file
// and the "missing" case below really is missing. Calling it twice with one name would remove a
// file just written, so callers keep the returned path.
std::string Temp(const std::string& name) {
    const fs::path folder = fs::path(testing::TempDir()) / "workbook";
    fs::create_directories(folder);
    fs::remove(folder / name);
    return (folder / name).string();
}

// The literals here are UTF-8 while the narrow names and texts of a workbook are CP936, so
// expected and stored values both go through this.
std::string C(const char* utf8) { return kt::Utf8ToCp936(utf8); }

// Goes by way of CP936, so it suits only characters that code page holds, and at most 255 code
// units since the terminator needs one of the 256. The resize drops the unused zeros, which would
// otherwise count in comparisons.
std::u16string W(const char* utf8) {
    std::u16string wide(256, u'\0');
    EXPECT_EQ(kt::AnsiToWide(C(utf8).c_str(), wide.data(), wide.size()), 1);
    wide.resize(std::char_traits<char16_t>::length(wide.data()));
    return wide;
}

// The cells of every sheet as xlrd reads them: "sheet|row|col|type|value" lines.
std::string ReadWithXlrd(const std::string& path) {
    // One script per test process: tests run side by side.
    const std::string script = Temp("xlrd_" + std::to_string(::getpid()) + ".py");
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the interpreter starts. Type 0 is an empty cell and is skipped, 1 is text, 2 is a
    // number. xlrd returns numbers as floats, so an integer 7 is printed as 7.0.
    std::ofstream(script) << "import sys, xlrd\n"
                             "book = xlrd.open_workbook(sys.argv[1])\n"
                             "for s in book.sheets():\n"
                             "    for r in range(s.nrows):\n"
                             "        for c in range(s.ncols):\n"
                             "            cell = s.cell(r, c)\n"
                             "            if cell.ctype == 0: continue\n"
                             "            v = cell.value if cell.ctype != 2 else repr(cell.value)\n"
                             "            sys.stdout.buffer.write(('%s|%d|%d|%d|%s\\n' % (s.name, r, c, cell.ctype, v)).encode('utf-8'))\n";
    // The system interpreter: Debian's python3-xlrd belongs to it.
    const std::string command = "/usr/bin/python3 " + script + " '" + path + "' 2>&1";
    std::string out;
    // The exit status is not looked at: a script that fails leaves its error text in the result,
    // where the expected lines are then not found. With no pipe the result is empty.
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

TEST(Workbook, CellsRoundTripThroughOurWriterOurReaderAndXlrd) {
    CWorkbook book;
    CWorksheet* sheet = book.AddWorksheet(C("成绩表"), 0);
    ASSERT_NE(sheet, nullptr);
    sheet->Cell(0, 0)->SetInteger(7);
    sheet->Cell(0, 1)->SetDouble(42.5);
    sheet->Cell(0, 2)->SetString("plain");
    sheet->Cell(0, 3)->SetString(C("张三"));
    sheet->Cell(0, 4)->SetWString(W("李四"));
    sheet->Cell(1, 19)->SetInteger(-3);  // 20 columns
    sheet->Cell(2, 0)->SetString(std::string(2000, 'x'));
    // 1022 single bytes and a double-byte character make 1024, one over kMaxText. Half a character
    // may not be kept, so 1022 bytes remain rather than 1023.
    sheet->Cell(3, 0)->SetString(std::string(1022, 'y') + C("中"));  // the last character does not fit
    const std::string path = Temp("round.xls");
    ASSERT_TRUE(book.SaveAs(path));

    CWorkbook read;
    ASSERT_TRUE(read.Load(path));
    ASSERT_EQ(read.GetTotalWorkSheets(), 1);
    EXPECT_EQ(read.GetAnsiSheetName(0), C("成绩表"));
    CWorksheet* back = read.GetWorksheet(C("成绩表"));
    ASSERT_NE(back, nullptr);
    // Indexes count from 0: the last row used is 3 and the last column 19, giving 4 and 20.
    EXPECT_EQ(back->GetTotalRows(), 4);
    EXPECT_EQ(back->GetTotalCols(), 20);
    EXPECT_EQ(back->Cell(0, 0)->GetType(), CWorkbookCell::INT);
    EXPECT_EQ(back->Cell(0, 0)->GetInteger(), 7);
    EXPECT_EQ(back->Cell(0, 1)->GetType(), CWorkbookCell::DOUBLE);
    EXPECT_EQ(back->Cell(0, 1)->GetDouble(), 42.5);
    EXPECT_EQ(back->Cell(0, 2)->GetString(), "plain");
    EXPECT_EQ(back->Cell(0, 3)->GetString(), C("张三"));
    // Stored as wide text, yet expected back through the CP936 getter.
    EXPECT_EQ(back->Cell(0, 4)->GetString(), C("李四"));
    EXPECT_EQ(back->Cell(1, 19)->GetInteger(), -3);
    EXPECT_EQ(back->Cell(2, 0)->GetString(), std::string(1023, 'x'));
    EXPECT_EQ(back->Cell(3, 0)->GetString(), std::string(1022, 'y'));
    // The cast picks the const overload, which returns null for a cell never set. The other
    // overload is the one that makes cells, so it could not show the gap. Row 1, column 0 lies
    // inside the 4 by 20 sheet.
    EXPECT_EQ(static_cast<const CWorksheet*>(back)->Cell(1, 0), nullptr);

    const std::string xlrd = ReadWithXlrd(path);
    // Each line is looked for on its own, so their order does not matter. The message shows only
    // the first 300 bytes because the long texts would swamp it.
    for (const char* line : {"成绩表|0|0|2|7.0\n", "成绩表|0|1|2|42.5\n", "成绩表|0|2|1|plain\n", "成绩表|0|3|1|张三\n",
                             "成绩表|0|4|1|李四\n", "成绩表|1|19|2|-3.0\n"})
        EXPECT_NE(xlrd.find(line), std::string::npos) << line << xlrd.substr(0, 300);
    EXPECT_NE(xlrd.find("成绩表|2|0|1|" + std::string(1023, 'x') + "\n"), std::string::npos);
}

TEST(Workbook, SheetsKeepTheirCellsAndNamesAreMadeAcceptable) {
    const std::string path = Temp("sheets.xls");
    {
        CWorkbook book;
        book.AddWorksheet("first", 0)->Cell(0, 0)->SetString("kept");
        ASSERT_TRUE(book.SaveAs(path));
    }
    CWorkbook book;
    ASSERT_TRUE(book.Load(path));
    const std::string stamp = "KTCNC09:05,2026/12/28";
    // An index equal to the sheet count puts the new sheet last, which is why it is found at index
    // 1 below.
    ASSERT_NE(book.AddWorksheet(stamp, book.GetTotalWorkSheets()), nullptr);
    EXPECT_EQ(book.AddWorksheet(stamp, 0), nullptr);  // that name exists
    EXPECT_EQ(book.GetAnsiSheetName(1), "KTCNC09_05,2026_12_28");
    EXPECT_EQ(CWorkbook::SheetName(std::string(40, 'a') + "?"), std::string(31, 'a'));
    // The limit counts characters, not bytes: the five leading characters take 8 bytes, and 26
    // more letters reach 31 characters in 34 bytes.
    EXPECT_EQ(CWorkbook::SheetName(C("成绩[一]") + std::string(40, 'b')), C("成绩_一_") + std::string(26, 'b'));
    EXPECT_EQ(CWorkbook::SheetName(""), "Sheet");
    // The raw stamp still finds the sheet, since lookup changes the name the same way as adding
    // does.
    CWorksheet* second = book.GetWorksheet(stamp);
    ASSERT_NE(second, nullptr);
    for (int r = 0; r < 5; ++r) second->Cell(r, 0)->SetInteger(r);
    ASSERT_TRUE(book.SaveAs(path));

    CWorkbook again;
    ASSERT_TRUE(again.Load(path));
    ASSERT_EQ(again.GetTotalWorkSheets(), 2);
    EXPECT_EQ(again.GetWorksheet("first")->Cell(0, 0)->GetString(), "kept");
    EXPECT_EQ(again.GetWorksheet(stamp)->GetTotalRows(), 5);
    // Written again under that name with three rows: the sheet is replaced whole.
    CWorksheet* rewritten = again.GetWorksheet(stamp);
    // Without this, rows 3 and 4 of the earlier five would survive and the total would stay 5.
    rewritten->Clear();
    for (int r = 0; r < 3; ++r) rewritten->Cell(r, 0)->SetInteger(10 + r);
    ASSERT_TRUE(again.SaveAs(path));
    CWorkbook last;
    ASSERT_TRUE(last.Load(path));
    EXPECT_EQ(last.GetWorksheet(stamp)->GetTotalRows(), 3);
    EXPECT_EQ(last.GetWorksheet(stamp)->Cell(2, 0)->GetInteger(), 12);
    EXPECT_NE(ReadWithXlrd(path).find("KTCNC09_05,2026_12_28|2|0|2|12.0"), std::string::npos);
}

// A workbook another writer made (python3-xlwt: shared strings across CONTINUE records, RK and
// NUMBER cells) reads with every value.
TEST(Workbook, AWorkbookOfAnotherWriterReadsWhole) {
    const std::string path = Temp("xlwt.xls");
    const std::string script = Temp("xlwt_" + std::to_string(::getpid()) + ".py");
    // Each of the 30 long texts has 1 + 998 + 2 = 1001 characters. The number at the end makes
    // them distinct, so the shared table cannot fold them into one, and together they far exceed
    // the 8224 bytes a BIFF8 record can hold. The leading Chinese character rules out one-byte
    // storage.
    std::ofstream(script) << "import sys, xlwt\n"
                             "book = xlwt.Workbook(encoding='utf-8')\n"
                             "s = book.add_sheet(u'外部')\n"
                             "s.write(0, 0, 5)\n"
                             "s.write(0, 1, 3.25)\n"
                             "s.write(0, 2, -1234567)\n"
                             "s.write(0, 3, 12345678901.5)\n"
                             "s.write(0, 4, u'张三')\n"
                             "s.write(0, 5, 'plain')\n"
                             "for r in range(1, 31):\n"
                             "    s.write(r, 0, (u'长' + 'x' * 998 + '%02d') % r)\n"
                             "t = book.add_sheet('second')\n"
                             "t.write(2, 3, 'c')\n"
                             "book.save(sys.argv[1])\n";
    // Stops here if the script fails, as it does when xlwt is not installed, since there would be
    // no file to load.
    ASSERT_EQ(std::system(("/usr/bin/python3 " + script + " '" + path + "'").c_str()), 0);
    CWorkbook book;
    ASSERT_TRUE(book.Load(path));
    ASSERT_EQ(book.GetTotalWorkSheets(), 2);
    CWorksheet* sheet = book.GetWorksheet(C("外部"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetTotalRows(), 31);
    EXPECT_EQ(sheet->Cell(0, 0)->GetInteger(), 5);
    EXPECT_EQ(sheet->Cell(0, 1)->GetDouble(), 3.25);
    // Either numeric type is accepted for this value, as only the number matters here.
    EXPECT_EQ(sheet->Cell(0, 2)->GetType() == CWorkbookCell::INT ? double(sheet->Cell(0, 2)->GetInteger()) : sheet->Cell(0, 2)->GetDouble(),
              -1234567.0);
    // Too large for an int and with a half, but exactly representable as a double, so plain
    // equality holds.
    EXPECT_EQ(sheet->Cell(0, 3)->GetDouble(), 12345678901.5);
    EXPECT_EQ(sheet->Cell(0, 4)->GetString(), C("张三"));
    EXPECT_EQ(sheet->Cell(0, 5)->GetString(), "plain");
    // The two-digit tail tells the rows apart, so a text lost, shifted or broken at a record
    // boundary shows up at its row.
    for (int r = 1; r <= 30; ++r) {
        char tail[8];
        std::snprintf(tail, sizeof tail, "%02d", r);
        EXPECT_EQ(sheet->Cell(r, 0)->GetString(), C("长") + std::string(998, 'x') + tail) << r;
    }
    EXPECT_EQ(book.GetWorksheet("second")->Cell(2, 3)->GetString(), "c");
}

TEST(Workbook, DamagedInputGivesAnEmptyWorkbook) {
    const std::string whole = Temp("whole.xls");
    {
        CWorkbook book;
        book.AddWorksheet("s", 0)->Cell(0, 0)->SetString("text");
        ASSERT_TRUE(book.SaveAs(whole));
    }
    std::ifstream in(whole, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // A fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 random(178);
    std::string noise(4096, '\0');
    for (char& c : noise) c = char(random());
    // Begins with the bytes of a real workbook, then seeks to 64 + 1 MiB and writes one byte,
    // which puts the file over kMaxFileBytes without writing the gap out.
    const std::string big = Temp("big.xls");
    {
        std::ofstream out(big, std::ios::binary);
        out << bytes;
        out.seekp(CWorkbook::kMaxFileBytes + (1 << 20));
        out.put('x');
    }
    const struct {
        const char* what;
        std::string path;
    } cases[] = {{"cut", Temp("cut.xls")}, {"noise", Temp("noise.xls")}, {"folder", fs::path(whole).parent_path().string()},
                 {"missing", Temp("missing.xls")}, {"65 MiB", big}};
    // The first two cases are filled by position, so their order in the table matters. "missing"
    // is deliberately never created.
    std::ofstream(cases[0].path, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    std::ofstream(cases[1].path, std::ios::binary) << noise;
    for (const auto& c : cases) {
        CWorkbook book;
        // A sheet present beforehand makes the zero count below prove that a failed load empties
        // the workbook, not merely that it adds nothing.
        book.AddWorksheet("before", 0);
        EXPECT_FALSE(book.Load(c.path)) << c.what;
        EXPECT_EQ(book.GetTotalWorkSheets(), 0) << c.what;
    }
}

TEST(Workbook, TheWideConversionsKeepEveryCharacterOrRefuse) {
    char16_t small[3] = {u'z', u'z', u'z'};
    // Three units are just enough: two characters and the terminator.
    EXPECT_EQ(kt::AnsiToWide(C("中文").c_str(), small, 3), 1);
    EXPECT_EQ(std::u16string(small), u"中文");
    char16_t tiny[2] = {u'z', u'z'};
    EXPECT_EQ(kt::AnsiToWide(C("中文").c_str(), tiny, 2), 0);  // needs three with the terminator
    // A refused conversion leaves the buffer as it was, with no partial text.
    EXPECT_EQ(tiny[0], u'z');
    // The old content shows that the result replaces the string instead of being appended to it.
    std::string oem = "old";
    kt::WideToOemText(u"数控", oem);
    EXPECT_EQ(oem, C("数控"));
}

}  // namespace
