/*
 * Turns an INI file into the parallel rows and pages of one documentation list. A constant table,
 * looked up by kind, supplies the file, folder, count key and section prefix, so the four kinds
 * share one code path. ReadDocumentationList resets the list, reads the file and hands it to
 * FillDocumentationList, which only appends.
 */
#include "models3d/DocumentationList.h"

#include "common/IniFile.h"
#include "platform/Paths.h"

#include <algorithm>

namespace {

struct KindSpec {
    const char* count;    // key of [GENERAL]
    const char* prefix;   // numbered sections
    const char* texts;    // language section of the rows
    const char* file;     // below lab/
    const char* area;     // lab/<area>/<doc>/<folder>
    const char* folder;
};

const KindSpec& Spec(DocumentationKind kind) {
    static const KindSpec kSpecs[] = {
        {"AIRNUM", "AIR", "AIR_PRESSURE", "air.ini", "Air", "Air"},
        {"HYDNUM", "HYD", "HYD_PRESSURE", "air.ini", "Air", "Hyd"},
        {"STDNUM", "STD", "MEASUREINI", "Measure.ini", "Assembly", "Measure"},
        {"AVINUM", "AVI", "MEASUREINI", "Measure.ini", "Assembly", "Measure"},
    };
    // The enumerator's value is the row index, so the table must keep the order of
    // DocumentationKind.
    return kSpecs[int(kind)];
}

}  // namespace

std::string DocumentationFile(const std::string& programFolder, DocumentationKind kind) {
    return kt::JoinPath(programFolder, "lab", Spec(kind).file);
}

std::string DocumentationFolder(const std::string& programFolder, const std::string& docFolder, DocumentationKind kind) {
    const KindSpec& spec = Spec(kind);
    return kt::JoinPath(programFolder, "lab", spec.area, docFolder, spec.folder);
}

void FillDocumentationList(CIniFile& ini, DocumentationKind kind, const std::string& programFolder, const std::string& docFolder,
                           const DocumentationText& text, DocumentationList& list) {
    const KindSpec& spec = Spec(kind);
    const std::string folder = DocumentationFolder(programFolder, docFolder, kind);
    // The bound is an upper one only; a count of zero or less skips the loop and leaves just the
    // blank page.
    const int count = std::min(ini.GetValueI("GENERAL", spec.count), kMaxDocumentationEntries);
    for (int i = 1; i <= count; ++i) {
        const std::string section = spec.prefix + std::to_string(i);
        // A gap skips row and page together, so both keep the same index: with AIRNUM 3 and no
        // AIR2, AIR3 lands at index 1 in both.
        if (ini.FindKey(section) < 0) continue;
        const std::string id = ini.GetValue(section, "ID");
        list.rows.push_back(text ? text(spec.texts, id) : id);
        list.pages.push_back(kt::JoinPath(folder, ini.GetValue(section, "NAME")));
    }
    // Added outside the loop, so pages is one longer than rows and the index rows.size() gives the
    // blank page.
    list.pages.push_back(kt::JoinPath(folder, "blank.html"));
}

bool ReadDocumentationList(DocumentationKind kind, const std::string& programFolder, const std::string& docFolder,
                           const DocumentationText& text, DocumentationList& list) {
    list = {};
    CIniFile ini(kt::ResolvePath(DocumentationFile(programFolder, kind)));
    if (!ini.ReadFile()) return false;
    FillDocumentationList(ini, kind, programFolder, docFolder, text, list);
    return true;
}
