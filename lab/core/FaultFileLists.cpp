/*
 * Finds the fault files and fault templates under the Server/Exam folder beside the program folder
 * and builds the rows that lists show. Folder names of the form name[description] are split into
 * pairs, and ListFaultFiles joins a pair again to find its files. For each file only the head is
 * read and parsed; a head that does not parse marks the row as damaged but keeps it in the list.
 * Unreadable folders give empty results instead of exceptions.
 */
#include "lab/core/FaultFileLists.h"

#include "common/AppGlobals.h"
#include "platform/Paths.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// Reads from the front of a byte view it does not own. m_at never passes the end, so the unsigned
// size minus m_at cannot wrap.
class CByteReader {
public:
    explicit CByteReader(std::string_view bytes) : m_bytes(bytes) {}
    bool Int32(int32_t& value) {
        if (m_bytes.size() - m_at < 4) return false;
        const auto* b = reinterpret_cast<const unsigned char*>(m_bytes.data() + m_at);
        // Little-endian whatever the machine: bytes 2C 01 00 00 give 44 + 256 = 300.
        value = int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
        m_at += 4;
        return true;
    }
    bool Text(std::string& text) {
        int32_t n = 0;
        // The cap rejects an absurd length before anything is copied. A zero or negative length is
        // an empty text that takes only its four length bytes.
        if (!Int32(n) || n > kMaxFaultHeaderText) return false;
        text.clear();
        if (n <= 0) return true;
        if (m_bytes.size() - m_at < size_t(n)) return false;
        text.assign(m_bytes.substr(m_at, size_t(n)));
        m_at += size_t(n);
        return true;
    }

private:
    std::string_view m_bytes;
    size_t m_at = 0;
};

// At most what the longest header can take, so that a large packed lab is not read whole.
std::string ReadHead(const std::string& path, size_t limit) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::string bytes(limit, '\0');
    in.read(bytes.data(), std::streamsize(limit));
    // A file shorter than the limit is cut to what was read, so the parser meets its real end and
    // not filler zeros.
    bytes.resize(size_t(in.gcount()));
    return bytes;
}

std::string ServerFolder(const char* leaf) {
    std::string app = GetAppDirectory();
    while (app.size() > 1 && (app.back() == '/' || app.back() == '\\')) app.pop_back();
    // parent_path only drops a trailing slash if there is one, which is why separators were
    // stripped: /opt/lab/bin gives /opt/lab, but /opt/lab/bin/ would give /opt/lab/bin.
    const fs::path parent = fs::path(kt::ResolvePath(app)).parent_path();
    return (parent / "Server" / "Exam" / leaf).string();
}

bool IEquals(std::string_view a, std::string_view b) {
    // tolower is undefined for negative values, so bytes above 127 go through unsigned char.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The regular files of the folder with the extension, by name.
std::vector<fs::path> FilesWithExtension(const fs::path& folder, std::string_view ext) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // A separate error code lets one unreadable entry be skipped without ending the loop,
        // which stops on ec.
        std::error_code typeError;
        if (it->is_regular_file(typeError) && IEquals(it->path().extension().string(), ext)) files.push_back(it->path());
    }
    // Directory order is unspecified; sorting keeps the rows stable.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

bool ParseFaultFileHeader(std::string_view bytes, tag_FaultFileHeaderFields& header) {
    CByteReader in(bytes);
    // Filled locally so that a header cut short leaves the caller's untouched.
    tag_FaultFileHeaderFields read;
    for (std::string* s : {&read.description, &read.templateName, &read.studentName, &read.studentNumber,
                           &read.testNumber, &read.gender, &read.unit})
        if (!in.Text(*s)) return false;
    if (!in.Int32(read.total) || !in.Int32(read.score)) return false;
    header = std::move(read);
    return true;
}

bool ParseFaultTemplateRemark(std::string_view bytes, std::string& remark) {
    int32_t n = 0;
    // Each call uses a fresh reader: this one only peeks at the length, and the later one reads
    // length and text again from the first byte.
    if (!CByteReader(bytes).Int32(n)) return false;
    if (n <= 0) {
        remark = "NONE";
        return true;
    }
    std::string text;
    if (!CByteReader(bytes).Text(text)) return false;
    remark = text.substr(0, text.find('\0'));
    return true;
}

std::string GetFaultFileRoot() { return ServerFolder("FaultFile"); }
std::string GetFaultTemplateRoot() { return ServerFolder("FaultTemp"); }

std::vector<tag_FaultTemplateFolder> ListFaultTemplateFolders(const std::string& root) {
    std::vector<tag_FaultTemplateFolder> folders;
    std::error_code ec;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_directory(typeError)) continue;
        const std::string leaf = it->path().filename().string();
        const size_t p = leaf.find('[');
        // Folders without a bracket or with nothing before it are not templates. "Motor[Basic]"
        // gives the name "Motor" and, once the last character is dropped, the description "Basic".
        if (p == std::string::npos || p == 0) continue;
        std::string description = leaf.substr(p + 1);
        if (!description.empty()) description.pop_back();
        folders.push_back({leaf.substr(0, p), description});
    }
    std::sort(folders.begin(), folders.end(), [](const auto& a, const auto& b) {
        return a.name != b.name ? a.name < b.name : a.description < b.description;
    });
    // Added after the sort so that it stays last. Its description "None" is what ListFaultFiles
    // takes, in any case, as a request for every folder.
    folders.push_back({"All", "None"});
    return folders;
}

std::vector<tag_FaultFileRow> ListFaultFiles(const std::string& root, const tag_FaultTemplateFolder& folder,
                                             const std::vector<tag_FaultTemplateFolder>& folders) {
    std::vector<tag_FaultFileRow> rows;
    auto listOne = [&](const tag_FaultTemplateFolder& f) {
        const fs::path dir = fs::path(root) / (f.name + "[" + f.description + "]");
        for (const fs::path& file : FilesWithExtension(dir, ".fclz")) {
            // Files that cannot be opened are left out; ReadHead would return nothing for them and
            // they would look damaged.
            std::ifstream probe(file, std::ios::binary);
            if (!probe) continue;
            tag_FaultFileRow row;
            row.path = file.string();
            row.fileTitle = file.stem().string();
            // Seven texts, each with a 4-byte length and at most the permitted characters, plus
            // two 4-byte numbers.
            row.damaged = !ParseFaultFileHeader(ReadHead(row.path, 7 * (4 + size_t(kMaxFaultHeaderText)) + 8), row.header);
            rows.push_back(std::move(row));
        }
    };
    if (!IEquals(folder.description, "NONE")) {
        listOne(folder);
        return rows;
    }
    for (const tag_FaultTemplateFolder& f : folders)
        if (!IEquals(f.description, "NONE")) listOne(f);
    return rows;
}

std::vector<tag_FaultTemplateRow> ListFaultTemplates(const std::string& folder) {
    std::vector<tag_FaultTemplateRow> rows;
    for (const fs::path& file : FilesWithExtension(folder, ".ftlz")) {
        tag_FaultTemplateRow row;
        row.fileName = file.filename().string();
        std::error_code ec;
        const auto size = fs::file_size(file, ec);
        char text[32];
        // Kilobytes padded to six places: 1536 bytes read "  1.50". If the size cannot be found,
        // 0.00 is shown.
        std::snprintf(text, sizeof text, "%6.2f", ec ? 0.0 : double(size) / 1024.0);
        row.sizeText = text;
        row.damaged = !ParseFaultTemplateRemark(ReadHead(file.string(), 4 + size_t(kMaxFaultHeaderText)), row.remark);
        rows.push_back(std::move(row));
    }
    return rows;
}
