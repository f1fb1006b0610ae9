// The exam lists' workbook exchange: a batch as a sheet of an .xls workbook, and back.
#include "server/admin/gui/TableListDlg.h"
#include "server/admin/gui/TestClassesCommon.h"

#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"
#include "server/core/ServerGlobals.h"
#include "server/workbook/Workbook.h"
#include "ui/ComboListCtrl.h"

#include <QFileDialog>

#include <cmath>
#include <cstdio>

namespace {

constexpr int kSheetColumns = 20;
const char* const kSection = "CTestDataDlg";

std::u16string Wide(const std::string& cp936) {
    std::u16string wide(cp936.size() + 1, u'\0');
    if (!kt::AnsiToWide(cp936.c_str(), wide.data(), wide.size())) return {};
    wide.resize(std::char_traits<char16_t>::length(wide.c_str()));
    return wide;
}

std::string Narrow(const std::u16string& wide) {
    std::string text;
    kt::WideToOemText(wide.c_str(), text);
    return text;
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n\v\f") - first + 1);
}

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
    for (int i = 0; i < sheet.GetTotalCols(); ++i) {
        const CWorkbookCell* cell = sheet.Cell(0, i);
        if (!cell) continue;
        // Spreadsheet programs write plain ASCII captions as 8-bit texts: both forms count.
        std::string text;
        if (cell->GetType() == CWorkbookCell::WSTRING) text = Narrow(cell->GetWString());
        else if (cell->GetType() == CWorkbookCell::STRING) text = cell->GetString();
        else continue;
        if (kt::Cp936CompareNoCase(text, caption) == 0) return i;
    }
    return -1;
}

std::string CTestClassesCommon::GetCellText(const CWorksheet& sheet, int row, int column) {
    const CWorkbookCell* cell = sheet.Cell(row, column);
    if (!cell) return std::string(10, ' ');
    char buffer[512];
    switch (cell->GetType()) {
    case CWorkbookCell::INT: return std::to_string(cell->GetInteger());
    case CWorkbookCell::DOUBLE: {
        const double value = cell->GetDouble();
        // A whole number (an ID number typed as a number) reads as its digits.
        if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) <= 9007199254740992.0)
            std::snprintf(buffer, sizeof buffer, "%.0f", value);
        else std::snprintf(buffer, sizeof buffer, "%10.6lf", value);
        return buffer;
    }
    case CWorkbookCell::STRING: return cell->GetString();
    case CWorkbookCell::WSTRING: return Narrow(cell->GetWString());
    default: return std::string(10, ' ');
    }
}

bool CTestClassesCommon::ExportWorkbook(const std::string& caption, const std::vector<std::string>& captions, int count,
                                        std::string path) {
    const std::string sheetName = CurrentBatch();
    if (path.empty()) path = askFile ? askFile(true, caption) : AskFile(dialogParent, true, caption);
    if (path.empty()) return false;
    CWorkbook book;
    book.Load(path);  // a missing or unreadable file starts an empty workbook
    book.AddWorksheet(sheetName, book.GetTotalWorkSheets());
    CWorksheet* sheet = book.GetWorksheet(sheetName);
    if (!sheet) return false;
    // The sheet holds this export only: rows of an earlier, longer one do not stay below.
    sheet->Clear();
    for (int i = 0; i < count && size_t(i) < captions.size(); ++i) sheet->Cell(0, i)->SetWString(Wide(captions[size_t(i)]));
    for (int r = 0; r < list->GetItemCount(); ++r)
        for (int c = 0; c < kSheetColumns; ++c)
            sheet->Cell(r + 1, c)->SetWString(c < list->ColumnCount() ? Wide(list->GetItemText(r, c)) : std::u16string());
    return book.SaveAs(path);
}

void CTestClassesCommon::ImportSheet(const CWorksheet& sheet, const std::vector<std::string>& captions, int count,
                                     int& stored, int& refused) {
    stored = refused = 0;
    const std::string table = CurrentBatch();
    std::vector<int> columns;
    for (int h = 0; h < count; ++h)
        columns.push_back(size_t(h) < captions.size() ? FindSheetColumn(sheet, captions[size_t(h)]) : -1);
    for (int r = 1; r < sheet.GetTotalRows(); ++r) {
        std::vector<std::string> values;
        for (int h = 0; h < count; ++h)
            values.push_back(columns[size_t(h)] < 0 ? std::string() : Trimmed(GetCellText(sheet, r, columns[size_t(h)])));
        if (database.Insert(table, values).empty()) ++stored;
        else ++refused;
    }
}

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
    int stored = 0, refused = 0;
    ImportSheet(*sheet, captions, count, stored, refused);
    // The list shows what the table holds now.
    Refresh();
    kt::MessageBox(kt::FormatText(ServerText(kSection, "MSG_IMPORTED"), {stored, refused}), {},
                   kt::MB_OK | kt::MB_ICONINFORMATION);
    return true;
}
