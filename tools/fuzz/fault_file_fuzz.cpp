// LINK: server_core
// Fault templates (".ftlz") and students' fault files (".fclz") as the teacher's server receives
// them: a header that reads gives back the same texts when read again; a fault file is stored
// only inside its template folder of "Exam/FaultFile", byte for byte, and a template byte for
// byte in "Exam/FaultTemp".
#include "FuzzFaultFolders.h"
#include "server/core/ReceivedFiles.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string root;
    const std::string exam = FuzzFaultFolders("faultfile", &root);
    std::error_code error;

    const std::string bytes(reinterpret_cast<const char*>(data), size);
    FaultFileHeader header;
    if (ReadFaultFileHeader(bytes, header, true)) {
        FaultFileHeader again;
        if (!ReadFaultFileHeader(bytes, again, false) || again.number != header.number || again.unit != header.unit)
            std::abort();
    }
    std::string path;
    if (SaveReceivedFaultFile(bytes, &path)) {
        const fs::path stored(path);
        if (stored.parent_path().parent_path() != fs::path(exam + "/FaultFile") || ReadAll(path) != bytes) std::abort();
    }
    // Nothing but one template folder below FaultFile, and no file beside it.
    size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(exam + "/FaultFile", error)) {
        if (!entry.is_directory()) std::abort();
        ++entries;
    }
    if (entries > 1) std::abort();
    if (!SaveReceivedTemplate(bytes, &path) || ReadAll(path) != bytes ||
        fs::path(path).parent_path() != fs::path(exam + "/FaultTemp"))
        std::abort();
    if (!fs::exists(root)) std::abort();
    return 0;
}
