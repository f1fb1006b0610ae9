// The exam lists' workbook exchange: a batch as a sheet of an .xls workbook, and back.
#include "server/admin/ExamDatabase.h"
#include "server/admin/ListSheet.h"
#include "server/admin/gui/TableListDlg.h"
#include "server/admin/gui/TestClassesCommon.h"

#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"
#include "server/core/ServerGlobals.h"
#include "server/workbook/Workbook.h"
#include "ui/ComboListCtrl.h"

#include <QFileDialog>


namespace {

constexpr int kSheetColumns = 20;
const char* const kSection = "CTestDataDlg";

// Returns an empty string when the conversion fails. No CP936 byte gives more than one UTF-16
// unit, so the byte count plus a terminator is room enough; the unused tail is then cut at the
// first null.
std::u16string Wide(const std::string& cp936) {
    std::u16string wide(cp936.size() + 1, u'\0');
    if (!kt::AnsiToWide(cp936.c_str(), wide.data(), wide.size())) return {};
    wide.resize(std::char_traits<char16_t>::length(wide.c_str()));
    return wide;
}

// Returns the chosen path in UTF-8, or an empty string when the dialog is cancelled; both callers
// take an empty path as a cancelled exchange.
std::string AskFile(QWidget* parent, bool save, const std::string& caption) {
    QFileDialog dialog(parent, QString(), QString(), kt::FromCp936(caption) + " (*.xls)");
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix("xls");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front().toStdString();
}

}  // namespace

int CTestClassesCommon::FindSheetColumn(const CWorksheet& sheet, const std::string& caption) {
    return examlist::FindSheetColumn(sheet, caption);
}

std::string CTestClassesCommon::GetCellText(const CWorksheet& sheet, int row, int column) {
    return examlist::GetCellText(sheet, row, column);
}

// A given path skips the question, and an installed askFile stands in for the file dialog. False
// means that the question was cancelled, the sheet could not be had or the file could not be
// saved.
bool CTestClassesCommon::ExportWorkbook(const std::string& caption, const std::vector<std::string>& captions, int count,
                                        std::string path) {
    const std::string sheetName = CurrentBatch();
    if (path.empty()) path = askFile ? askFile(true, caption) : AskFile(dialogParent, true, caption);
    if (path.empty()) return false;
    CWorkbook book;
    book.Load(path);  // a missing or unreadable file starts an empty workbook
    // The result is not looked at: the sheet is fetched by name below, whether it was added now or
    // came with the loaded file.
    book.AddWorksheet(sheetName, book.GetTotalWorkSheets());
    CWorksheet* sheet = book.GetWorksheet(sheetName);
    if (!sheet) return false;
    // The sheet holds this export only: rows of an earlier, longer one do not stay below.
    sheet->Clear();
    // Captions take row 0, so list row r lands in sheet row r + 1. The shorter of count and
    // captions ends the loop.
    for (int i = 0; i < count && size_t(i) < captions.size(); ++i) sheet->Cell(0, i)->SetWString(Wide(captions[size_t(i)]));
    for (int r = 0; r < list->GetItemCount(); ++r)
        for (int c = 0; c < kSheetColumns; ++c)
            sheet->Cell(r + 1, c)->SetWString(c < list->ColumnCount() ? Wide(list->GetItemText(r, c)) : std::u16string());
    if (book.SaveAs(path)) return true;
    // The teacher would take the file for written.
    kt::MessageBox(kt::FormatText(ServerText(kSection, "MSG_EXPORTFAIL"), {kt::ToCp936(QString::fromStdString(path))}), {},
                   kt::MB_OK | kt::MB_ICONERROR);
    return false;
}

// Stores the rows in one transaction, so the batch gets either the whole import or none of it. Of
// five rows, one without an ID and one refused by a constraint, the counts come out as stored 3,
// withoutId 1 and inBatch 1; neither of those two rows stops the import.
CTestClassesCommon::ImportCounts CTestClassesCommon::ImportSheet(const CWorksheet& sheet,
                                                                  const std::vector<std::string>& captions, int count) {
    ImportCounts counts;
    const std::string table = CurrentBatch();
    // The ID number is the batch's key: a row without one is no examinee of it.
    int idColumn = -1;
    // idColumn stays -1 when the schema index is out of range or no field is IDNum, and then no
    // row is skipped for a missing ID. The position also indexes a row's values, so the captions
    // must follow the schema's field order.
    for (int c = 0; c < count && schemaIndex >= 0 && schemaIndex < kExamSchemas; ++c)
        if (std::string_view(g_FieldNames[schemaIndex][c]) == "IDNum") idColumn = c;
    if (!database.Begin().empty()) {
        counts.failed = database.errorText;
        return counts;
    }
    for (const std::vector<std::string>& values : examlist::SheetRows(sheet, captions, count)) {
        if (idColumn >= 0 && (size_t(idColumn) >= values.size() || values[size_t(idColumn)].empty())) {
            ++counts.withoutId;
            continue;
        }
        if (database.Insert(table, values).empty()) {
            ++counts.stored;
        } else if (database.LastRefusedByConstraint()) {
            ++counts.inBatch;
        } else {
            // Any other error ends the loop, and the text kept here also keeps Commit from being
            // called below.
            counts.failed = database.errorText;
            break;
        }
    }
    if (counts.failed.empty() && database.Commit().empty()) return counts;
    // The commit's error is copied before Rollback runs, so that a later change of errorText
    // cannot hide it.
    if (counts.failed.empty()) counts.failed = database.errorText;
    database.Rollback();
    counts.stored = 0;
    return counts;
}

// True tells that the import was run, even when the database refused it and nothing was stored;
// false tells that it ended earlier, through a cancelled choice, an unreadable file or no sheet.
bool CTestClassesCommon::ImportWorkbook(const std::string& caption, const std::vector<std::string>& captions, int count,
                                        std::string path) {
    if (path.empty()) path = askFile ? askFile(false, caption) : AskFile(dialogParent, false, caption);
    if (path.empty()) return false;
    CWorkbook book;
    if (!book.Load(path)) {
        kt::MessageBox(kt::FormatText(ServerText(kSection, "MSG_FILEFAIL"), {kt::ToCp936(QString::fromStdString(path))}), {}, kt::MB_OK | kt::MB_ICONERROR);
        return false;
    }
    if (book.GetTotalWorkSheets() == 0) return false;
    int index = 0;
    if (book.GetTotalWorkSheets() > 1) {
        std::vector<std::string> names;
        for (int i = 0; i < book.GetTotalWorkSheets(); ++i) names.push_back(book.GetAnsiSheetName(i));
        if (chooseSheet) {
            if (!chooseSheet(names, index)) return false;
        } else {
            CTABLEListDlg chooser(dialogParent);
            chooser.names = names;
            if (chooser.exec() != QDialog::Accepted) return false;
            index = chooser.selectedIndex;
        }
    }
    const CWorksheet* sheet = book.GetWorksheet(index);
    if (!sheet) return false;
    const ImportCounts counts = ImportSheet(*sheet, captions, count);
    // The list shows what the table holds now.
    Refresh();
    if (!counts.failed.empty()) {
        kt::MessageBox(kt::FormatText(ServerText(kSection, "MSG_IMPORTFAIL"), {counts.failed}), {},
                       kt::MB_OK | kt::MB_ICONERROR);
        return true;
    }
    std::string told = kt::FormatText(ServerText(kSection, "MSG_IMPORTED"), {counts.stored, counts.inBatch});
    if (counts.withoutId > 0) told += "\n" + kt::FormatText(ServerText(kSection, "MSG_IMPORTNOID"), {counts.withoutId});
    kt::MessageBox(told, {}, kt::MB_OK | (counts.withoutId > 0 ? kt::MB_ICONWARNING : kt::MB_ICONINFORMATION));
    return true;
}
