#pragma once
// The export of a result list (answered papers, received fault files, uploaded workpieces): the
// rows as the list shows them, into a workbook (.xls), a text table (.txt) or a web page (.htm);
// texts are CP936.
#include <ctime>
#include <string>
#include <vector>

class CWorksheet;

namespace grading {

enum class ExportForm { Workbook, Text, Web };
// By the lower-cased extension: "xls" a workbook, "txt" a text table, anything else a web page.
ExportForm FormOf(const std::string& path);

// The file dialog's filter: each of the three types described by typeText.
std::string ExportFilter(const std::string& typeText);

// The three fields of the export file dialog.
struct ExportFields {
    std::string author, title, remark;
};

// A member's columns: unless `numbered` is false the list's row number is list column 0 and the
// exported columns follow it.
struct ExportColumns {
    bool numbered = true;
    std::vector<std::string> headings;  // one per exported column (list columns 1 on)
    std::vector<int> widths;            // text form: the field of list columns 0 on
    std::vector<bool> wide;             // workbook form: UTF-16 (true) or 8-bit per exported column
    std::string authorLabel, remarkLabel;
    // What follows each label in the text form.
    std::string authorSeparator = ": ", remarkSeparator = ":";
    // Text form: the heading line as the member lays it out, without its line end.
    std::string headingLine;
    // Workbook form: the exported column whose cells read "obtained/full" goes into the sheet as
    // the number obtained, with the full score as a number in a column of its own beside it,
    // headed fullHeading (-1: none).
    int scoreColumn = -1;
    std::string fullHeading;
};

// The answered-paper member, its texts from the server's language file.
ExportColumns PaperListColumns();
// The received fault-file member: the list's seven columns, no row number.
ExportColumns FaultFileListColumns();
// The uploaded-workpiece member: the list's columns 1 to 6 and the score, no row number.
ExportColumns WorkpieceListColumns();

// The sheet of an export: the title (and a blank and the author when there is one), else
// "KTCNC%02d:%02d,%04d/%02d/%02d" of the local time.
std::string ExportSheetName(const ExportFields& fields, const std::tm& now);

using Rows = std::vector<std::vector<std::string>>;
// False when the file could not be written.
bool WriteTextTable(const std::string& path, const ExportColumns& columns, const ExportFields& fields, const Rows& rows);
// Row 0 the headings, row r + 1 the list's row r, the remark below: every cell UTF-16 or 8-bit as
// its column says, the score as two numbers; the sheet's columns of the list are replaced whole.
void FillSheet(CWorksheet& sheet, const ExportColumns& columns, const ExportFields& fields, const Rows& rows);
// The workbook at path keeps its other sheets; a sheet of the same name is replaced whole.
bool WriteWorkbook(const std::string& path, const ExportColumns& columns, const ExportFields& fields, const Rows& rows,
                   const std::tm& now);

// The web page's own texts: its title and the link at its foot.
struct WebTexts {
    std::string pageTitle, link, linkText;
};
// The answered-paper member's: the application's title followed by "Test Table", its web address
// and the text sMem.
WebTexts PaperListWebTexts();
// The uploaded-workpiece member's: "KTCNC Test Table", the web address and the text KTCNC.
WebTexts WorkpieceListWebTexts();
// A table of "NO" and the headings, one row per list row (list columns 0 on, trimmed), the remark's
// lines joined by "<br>"; false when the file could not be written.
bool WriteWebPage(const std::string& path, const ExportColumns& columns, const ExportFields& fields, const Rows& rows,
                  const WebTexts& web);
// The form that the path's extension chooses; false when the file could not be written.
bool WriteExport(const std::string& path, const ExportColumns& columns, const ExportFields& fields, const Rows& rows,
                 const std::tm& now, const WebTexts& web);

}  // namespace grading
