/*
 * Writes a displayed result list as a workbook, a text table or a web page. A caller takes an
 * ExportColumns from one of the three column functions, adds the dialog's fields and the rows, and
 * WriteExport hands them to the writer that the path's extension selects. The widths index list
 * columns from 0, while headings, wide and scoreColumn index exported columns, which begin at list
 * column 1 in a numbered list; each writer has to keep that shift. Cells missing from a short row
 * come out empty in all three forms.
 */
#include "server/grading/ResultListExport.h"

#include "platform/Codepage.h"
#include "platform/TextFormat.h"
#include "server/core/HtmlEdit.h"
#include "server/core/ServerApp.h"
#include "server/core/ServerGlobals.h"
#include "server/workbook/Workbook.h"

#include <QString>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace grading {

namespace {

std::string Blanks(int n) { return std::string(size_t(n), ' '); }

// A cell's UTF-16 text through the conversion buffer of 1024 wide characters; a longer text is cut
// to what a cell holds rather than left as the previous cell's.
std::u16string WideText(const std::string& cp936) {
    std::u16string buffer(1024, u'\0');
    if (kt::AnsiToWide(cp936.c_str(), buffer.data(), buffer.size())) {
        buffer.resize(std::char_traits<char16_t>::length(buffer.data()));
        return buffer;
    }
    // The buffer conversion reported failure, so the whole text goes through Qt. The pointer from
    // utf16() is valid only while text lives, hence the copy into the returned string.
    const QString text = kt::FromCp936(cp936);
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
}

}  // namespace

ExportForm FormOf(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    // std::tolower needs a value in the range of unsigned char, and CP936 bytes can be negative as
    // plain char, so the lambda takes unsigned char. "List.XLS" gives ".xls"; a path without an
    // extension gives an empty string and so a web page.
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (extension == ".xls") return ExportForm::Workbook;
    if (extension == ".txt") return ExportForm::Text;
    return ExportForm::Web;
}

std::string ExportFilter(const std::string& typeText) {
    return kt::FormatText("%s (*.xls)|*.xls|%s (*.txt)|*.txt|%s (*.htm)|*.htm||", {typeText, typeText, typeText});
}

ExportColumns PaperListColumns() {
    ExportColumns columns;
    auto text = [](const char* key) { return ServerText("CPaperAnsLibDlg", key); };
    columns.headings = {ServerText("CUserManagement", "FieldName0"), text("sName"), text("sUnit"), text("sNb"),
                        text("sDate"), text("sTime"), text("sCount"), text("sScore")};
    // Nine widths for eight headings: the first belongs to the row number in list column 0, so
    // headings[c] is laid out with widths[c + 1].
    columns.widths = {4, 4, 12, 12, 12, 24, 14, 12, 12};
    columns.wide = {true, true, true, true, false, true, false, false};
    columns.authorLabel = text("sAu");
    columns.remarkLabel = text("sRemark");
    // A spreadsheet adds up scores that are numbers.
    columns.scoreColumn = 7;
    columns.fullHeading = text("sFullScore");
    const std::vector<std::string>& h = columns.headings;
    // Spelled out by hand, not computed from widths, so a changed width or column order needs this
    // line changed as well.
    columns.headingLine = Blanks(4) + Blanks(4) + h[0] + Blanks(4) + Blanks(4) + h[1] + Blanks(4) + Blanks(6) + h[2] + Blanks(6) +
                          h[3] + Blanks(1) + Blanks(10) + h[4] + Blanks(10) + h[5] + Blanks(1) + h[6] + Blanks(1) + Blanks(1) +
                          h[7] + Blanks(1);
    return columns;
}

ExportColumns FaultFileListColumns() {
    ExportColumns columns;
    // Without a row number all indexes agree: headings, widths and wide have eight entries each
    // and start at list column 0.
    columns.numbered = false;
    auto paper = [](const char* key) { return ServerText("CPaperAnsLibDlg", key); };
    auto fault = [](const char* key) { return ServerText("CFaultTempLibDialog", key); };
    columns.headings = {paper("sNb"),   paper("sName"),     fault("sGender"), fault("sClassNo"),
                        paper("sUnit"), fault("sFileName"), fault("sClaimedScore"), ServerText("CUserManagement", "FieldName0")};
    columns.widths = {12, 12, 12, 24, 14, 12, 12, 12};
    columns.wide = {true, true, true, true, true, true, false, true};
    columns.authorLabel = paper("sAu");
    columns.remarkLabel = paper("sRemark");
    const std::vector<std::string>& h = columns.headings;
    columns.headingLine = h[0] + "\t" + Blanks(4) + h[1] + "\t" + Blanks(4) + h[2] + "\t" + Blanks(6) + h[3] + "\t" + "\t" +
                          h[4] + "\t\t" + "\t" + h[5] + "\t" + "\t" + h[6] + "\t" + "\t" + h[7] + "\t";
    return columns;
}

ExportColumns WorkpieceListColumns() {
    ExportColumns columns;
    columns.numbered = false;
    auto text = [](const char* key) { return ServerText("CWPUploadedDlg", key); };
    columns.headings = {ServerText("CUserManagement", "FieldName0"), text("Name"), text("Unit"), text("Number"),
                        text("Seat"), text("Upload"), text("Score")};
    columns.widths = {12, 12, 12, 12, 12, 24, 24};
    columns.wide = {true, true, true, true, true, false, true};
    columns.authorLabel = text("Author");
    columns.remarkLabel = text("Remark");
    columns.authorSeparator = " ";
    columns.remarkSeparator = "";
    const std::vector<std::string>& h = columns.headings;
    columns.headingLine = Blanks(4) + h[0] + Blanks(4) + Blanks(4) + h[1] + Blanks(4) + Blanks(6) + h[2] + Blanks(6) +
                          h[3] + Blanks(5) + Blanks(4) + h[4] + Blanks(1) + Blanks(9) + h[5] + Blanks(9) + Blanks(4) + h[6];
    return columns;
}

std::string ExportSheetName(const ExportFields& fields, const std::tm& now) {
    // Without a title the time names the sheet and an author alone is ignored. tm_year counts from
    // 1900 and tm_mon from 0, so 124 and 2 print as 2024/03. The name goes down to the minute, so
    // two untitled exports within one minute share it.
    if (fields.title.empty())
        return kt::FormatText("KTCNC%02d:%02d,%04d/%02d/%02d",
                              {now.tm_hour, now.tm_min, now.tm_year + 1900, now.tm_mon + 1, now.tm_mday});
    return fields.author.empty() ? fields.title : fields.title + " " + fields.author;
}

bool WriteTextTable(const std::string& path, const ExportColumns& columns, const ExportFields& fields, const Rows& rows) {
    std::string text;
    const std::string end = "\r\n";
    if (!fields.title.empty()) text += fields.title + end;
    if (!fields.author.empty()) text += columns.authorLabel + columns.authorSeparator + fields.author + end;
    text += end;
    text += columns.headingLine + end;
    for (const std::vector<std::string>& row : rows) {
        // Runs over widths, not headings, so a numbered list prints its row number too. Widths
        // count bytes, of which a double-byte CP936 character takes two: "85/100" in a field of 12
        // gets six blanks in front. The clamp at 0 matters because Blanks casts to size_t.
        for (size_t c = 0; c < columns.widths.size(); ++c) {
            const std::string cell = c < row.size() ? kt::Cp936Trim(row[c]) : std::string();
            // A longer text is not cut: it widens its field.
            text += Blanks(std::max(0, columns.widths[c] - int(cell.size()))) + cell;
        }
        text += end;
    }
    if (!fields.remark.empty()) text += end + columns.remarkLabel + columns.remarkSeparator + end + fields.remark + end;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes what is still buffered, so it must come before the test. A failed open,
    // write or close leaves the stream in a failed state, and one test covers all three.
    out.close();
    return bool(out);
}

bool WriteWorkbook(const std::string& path, const ExportColumns& columns, const ExportFields& fields, const Rows& rows,
                   const std::tm& now) {
    CWorkbook book;
    book.Load(path);  // a file that is not a workbook starts empty and is replaced
    const std::string name = ExportSheetName(fields, now);
    book.AddWorksheet(name, book.GetTotalWorkSheets());
    CWorksheet* sheet = book.GetWorksheet(name);
    // Without a sheet the export ends before SaveAs, so the file at path stays as it was.
    if (!sheet) return false;
    FillSheet(*sheet, columns, fields, rows);
    return book.SaveAs(path);
}

namespace {

// "obtained/full" as two numbers; false for a cell that reads otherwise.
bool ScoreParts(const std::string& cell, double& obtained, double& full) {
    const std::string text = kt::Cp936Trim(cell);
    const size_t slash = text.find('/');
    if (slash == std::string::npos) return false;
    // Succeeds only when the number fills its whole part, since from_chars stops at the first
    // character it cannot use and skips no leading blanks. "85/100" gives 85 and 100, while "85
    // /100", "85/" and "1/2/3" are refused and stay text in the sheet.
    auto number = [](std::string_view part, double& value) {
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        return error == std::errc() && end == part.data() + part.size();
    };
    return number(std::string_view(text).substr(0, slash), obtained) && number(std::string_view(text).substr(slash + 1), full);
}

}  // namespace

void FillSheet(CWorksheet& sheet, const ExportColumns& columns, const ExportFields& fields, const Rows& rows) {
    const int score = columns.scoreColumn;
    // A split score takes one sheet column more than there are headings, and ClearColumns must
    // cover that one too.
    const size_t sheetColumns = columns.headings.size() + (score >= 0 ? 1 : 0);
    // The list's own columns are replaced whole, so that rows of an earlier, longer export under
    // this name do not pass for rows of this one; what the sheet holds beside them stays.
    sheet.ClearColumns(int(sheetColumns));
    // c counts exported columns and k sheet columns; they part after the score. In the paper list
    // heading 7 goes to sheet column 7 and fullHeading to column 8.
    for (size_t c = 0, k = 0; c < columns.headings.size(); ++c, ++k) {
        sheet.Cell(0, int(k))->SetWString(WideText(columns.headings[c]));
        if (int(c) == score) sheet.Cell(0, int(++k))->SetWString(WideText(columns.fullHeading));
    }
    for (size_t r = 0; r < rows.size() && r + 1 < size_t(CWorksheet::kMaxRows); ++r)
        for (size_t c = 0, k = 0; c < columns.headings.size(); ++c, ++k) {
            // A numbered list's exported columns start at its column 1, as displayed.
            const size_t from = c + (columns.numbered ? 1 : 0);
            const std::string cell = from < rows[r].size() ? rows[r][from] : std::string();
            CWorkbookCell* target = sheet.Cell(int(r + 1), int(k));
            double obtained = 0, full = 0;
            if (int(c) == score) {
                if (ScoreParts(cell, obtained, full)) {
                    target->SetDouble(obtained);
                    sheet.Cell(int(r + 1), int(k + 1))->SetDouble(full);
                } else {
                    target->SetString(cell);
                }
                // Steps over the full score's column even when the score stayed text; otherwise
                // columns after it would shift in such rows.
                ++k;
            } else if (c < columns.wide.size() && columns.wide[c]) {
                target->SetWString(WideText(cell));
            } else {
                target->SetString(cell);
            }
        }
    // The remark stands directly below the last list row and is dropped when that row would lie
    // past the sheet's end.
    if (!fields.remark.empty() && rows.size() + 1 < size_t(CWorksheet::kMaxRows))
        sheet.Cell(int(rows.size() + 1), 0)->SetWString(WideText(fields.remark));
}

WebTexts PaperListWebTexts() {
    WebTexts web;
    const CServerApp* app = GetServerApp();
    web.pageTitle = (app ? app->m_strTitle : std::string()) + "Test Table";
    web.link = app ? app->m_strWebAddress : std::string();
    web.linkText = ServerText("CPaperAnsLibDlg", "sMem");
    return web;
}

WebTexts WorkpieceListWebTexts() {
    WebTexts web;
    const CServerApp* app = GetServerApp();
    web.pageTitle = "KTCNC Test Table";
    web.link = app ? app->m_strWebAddress : std::string();
    web.linkText = ServerText("CWPUploadedDlg", "KTCNC");
    return web;
}

bool WriteWebPage(const std::string& path, const ExportColumns& columns, const ExportFields& fields, const Rows& rows,
                  const WebTexts& web) {
    std::string remark;
    // Only the '\n' is replaced, so the '\r' of a "\r\n" stays in front of the <br>.
    for (char c : fields.remark) remark += c == '\n' ? std::string("<br>") : std::string(1, c);
    CHtmlEdit page(web.pageTitle, fields.author, fields.title, remark, "", web.link, web.linkText, "#FFFFFF", "#000000",
                   "#ff6666", "#ffffcc");
    std::vector<std::string> headings;
    // The extra heading stands for list column 0, so heading c belongs to row[c] in numbered and
    // unnumbered lists alike.
    if (columns.numbered) headings.push_back("NO");
    headings.insert(headings.end(), columns.headings.begin(), columns.headings.end());
    page.SetHeadlines(headings);
    for (const std::vector<std::string>& row : rows) {
        std::vector<std::string> cells;
        for (size_t c = 0; c < headings.size(); ++c) cells.push_back(c < row.size() ? kt::Cp936Trim(row[c]) : std::string());
        page.AddRow(cells);
    }
    return page.WriteFile(path);
}

bool WriteExport(const std::string& path, const ExportColumns& columns, const ExportFields& fields, const Rows& rows,
                 const std::tm& now, const WebTexts& web) {
    switch (FormOf(path)) {
        case ExportForm::Workbook: return WriteWorkbook(path, columns, fields, rows, now);
        case ExportForm::Text: return WriteTextTable(path, columns, fields, rows);
        case ExportForm::Web: break;
    }
    return WriteWebPage(path, columns, fields, rows, web);
}

}  // namespace grading
