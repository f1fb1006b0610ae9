// LINK: models3d
// The model view's documentation lists on arbitrary bytes, read as "lab/air.ini" and
// "lab/Measure.ini": every kind's rows and pages, which must pair up (one page per row and the
// blank page last) and stay within the bound of entries.
#include "common/IniFile.h"
#include "models3d/DocumentationList.h"
#include "FuzzFile.h"

#include <cstdlib>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string program = "/tmp/kt_fuzz_docs_" + std::to_string(getpid());
    static const bool ready = [] {
        std::filesystem::create_directories(program + "/lab");
        return true;
    }();
    (void)ready;
    for (const char* name : {"/lab/air.ini", "/lab/Measure.ini"})
        if (FILE* f = std::fopen((program + name).c_str(), "wb")) {
            std::fwrite(data, 1, size, f);
            std::fclose(f);
        }
    const DocumentationText text = [](const std::string& section, const std::string& key) { return section + key; };
    for (DocumentationKind kind : {DocumentationKind::Pneumatic, DocumentationKind::Hydraulic, DocumentationKind::Standards,
                                   DocumentationKind::Procedures}) {
        DocumentationList list;
        if (!ReadDocumentationList(kind, program, "Doc", text, list)) {
            if (!list.rows.empty() || !list.pages.empty()) std::abort();
            continue;
        }
        if (list.pages.size() != list.rows.size() + 1 || list.rows.size() > size_t(kMaxDocumentationEntries)) std::abort();
        if (list.pages.back() != DocumentationFolder(program, "Doc", kind) + "/blank.html") std::abort();
    }
    return 0;
}
