#pragma once
// The documentation lists of the model view's bar: pneumatic and hydraulic components read from
// "lab\air.ini", measurement standards and their procedures from "lab\Measure.ini". Each list has
// one row per numbered section (its text from the lab language file by the section's ID) and one
// page per row, then the list's blank page. A file that cannot be read gives no rows and no blank
// page; counts are bounded and a numbered section that is missing is left out.
//
// air.ini:     [GENERAL] AIRNUM, HYDNUM; [AIR1] .. [HYD1] .. with ID and NAME (the page file).
// Measure.ini: [GENERAL] STDNUM, AVINUM; [STD1] .. [AVI1] .. with ID and NAME.
#include <functional>
#include <string>
#include <vector>

class CIniFile;

struct DocumentationList {
    std::vector<std::string> rows;   // CP936
    std::vector<std::string> pages;  // the rows' pages, then the blank page
};

enum class DocumentationKind {
    Pneumatic,   // AIR, texts of "AIR_PRESSURE", pages in lab/Air/<doc>/Air
    Hydraulic,   // HYD, texts of "HYD_PRESSURE", pages in lab/Air/<doc>/Hyd
    Standards,   // STD, texts of "MEASUREINI", pages in lab/Assembly/<doc>/Measure
    Procedures,  // AVI, as the standards
};

// More entries than this in one list are a damaged file.
constexpr int kMaxDocumentationEntries = 500;

// The text of a language section and key (the lab texts in the program).
using DocumentationText = std::function<std::string(const std::string& section, const std::string& key)>;

// The file of a kind below the program folder: "lab/air.ini" or "lab/Measure.ini".
std::string DocumentationFile(const std::string& programFolder, DocumentationKind kind);
// The folder of a kind's pages.
std::string DocumentationFolder(const std::string& programFolder, const std::string& docFolder, DocumentationKind kind);
// Fills list from the read file (ini) of the kind; the blank page "blank.html" of the kind's folder
// ends the pages.
void FillDocumentationList(CIniFile& ini, DocumentationKind kind, const std::string& programFolder,
                           const std::string& docFolder, const DocumentationText& text, DocumentationList& list);
// Reads the kind's file and fills list; false (list empty) when the file cannot be read.
bool ReadDocumentationList(DocumentationKind kind, const std::string& programFolder, const std::string& docFolder,
                           const DocumentationText& text, DocumentationList& list);
