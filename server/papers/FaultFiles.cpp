#include "server/papers/FaultFiles.h"

#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"
#include "server/admin/UserRegister.h"
#include "server/core/FileOwners.h"
#include "server/core/ReceivedFiles.h"
#include "server/core/ServerGlobals.h"
#include "server/core/ServerPaths.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The header of a fault file is at most seven texts of 1 MiB and two integers: the packed lab
// behind it is never read.
constexpr size_t kHeaderBytes = 7 * ((1u << 20) + 4) + 8;

bool ReadHead(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // No more than the file holds: a list of many small files must not clear megabytes for each.
    std::error_code error;
    const auto size = fs::file_size(path, error);
    bytes.resize(error ? 0 : size_t(std::min<uintmax_t>(size, kHeaderBytes)));
    in.read(bytes.data(), std::streamsize(bytes.size()));
    bytes.resize(size_t(in.gcount()));
    return true;
}

bool IsNone(const std::string& text) { return kt::Cp936CompareNoCase(text, "NONE") == 0; }

std::string FolderName(const FaultTemplateFolder& folder) { return folder.title + "[" + folder.text + "]"; }

}  // namespace

std::vector<FaultTemplateRow> ListFaultTemplates(const std::string& examFolder) {
    std::vector<FaultTemplateRow> rows;
    const std::string folder = kt::JoinPath(examFolder, "FaultTemp");
    for (const std::string& name : ListFolder(folder, "ftlz")) {
        const std::string path = kt::JoinPath(folder, name);
        FaultTemplateRow row{name.substr(0, name.size() - 5), "NONE", {}};
        std::string head;
        std::error_code error;
        const auto size = fs::file_size(path, error);
        // Only the first text is a template's own; none, one that breaks off or one beyond the
        // bound of a header text shows NONE.
        if (ReadHead(path, head) && head.size() >= 4) {
            uint32_t count = 0;
            for (int i = 0; i < 4; ++i) count |= uint32_t(uint8_t(head[size_t(i)])) << (8 * i);
            if (int32_t(count) > 0 && count <= (1u << 20) && count <= head.size() - 4) row.text = head.substr(4, count);
        }
        row.size = kt::FormatText("%6.2f", {error ? 0.0 : double(size) / 1024.0});
        rows.push_back(std::move(row));
    }
    return rows;
}

bool FindFaultTemplate(const std::string& examFolder, const std::string& rowText, std::string& path) {
    const std::string title = kt::Cp936Trim(rowText);
    const std::string folder = kt::JoinPath(examFolder, "FaultTemp");
    const std::vector<std::string> names = ListFolder(folder, "ftlz");
    // Here two titles may differ in case alone: the row's own spelling names its file, so that a
    // delete or a send never takes the other one.
    for (const std::string& name : names)
        if (name.substr(0, name.size() - 5) == title) {
            path = kt::JoinPath(folder, name);
            return true;
        }
    for (const std::string& name : names)
        if (kt::Cp936CompareNoCase(name.substr(0, name.size() - 5), title) == 0) {
            path = kt::JoinPath(folder, name);
            return true;
        }
    return false;
}

std::string DeleteTemplateQuestion(int language) {
    return language == 0 ? "删除故障模板?" : "Delete fault template?";
}

std::vector<FaultTemplateFolder> ListFaultTemplateFolders(const std::string& examFolder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(kt::JoinPath(examFolder, "FaultFile"), error))
        if (entry.is_directory(error)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::vector<FaultTemplateFolder> folders;
    for (const std::string& name : names) {
        const size_t open = name.find('[');
        if (open == std::string::npos || open == 0) continue;
        folders.push_back({name.substr(0, open), name.substr(open + 1, name.size() - open - 2)});
    }
    // In the drop-down's order, by title: "A[x]" before "A1[y]", which the folder names reverse.
    std::stable_sort(folders.begin(), folders.end(),
                     [](const FaultTemplateFolder& a, const FaultTemplateFolder& b) { return a.title < b.title; });
    return folders;
}

std::string FaultScoreText(int32_t score, int32_t fullMark) {
    return kt::FormatText("%4.1f/%4.1f", {double(score), double(fullMark)});
}

std::vector<FaultFileRow> ListFaultFiles(const std::string& examFolder, const FaultTemplateFolder& folder,
                                         const std::vector<FaultTemplateFolder>& all) {
    std::vector<FaultTemplateFolder> listed;
    if (IsNone(folder.text)) {
        for (const FaultTemplateFolder& each : all)
            if (!IsNone(each.text)) listed.push_back(each);
    } else {
        listed.push_back(folder);
    }
    std::vector<FaultFileRow> rows;
    for (const FaultTemplateFolder& each : listed) {
        const std::string path = kt::JoinPath(examFolder, "FaultFile", FolderName(each));
        for (const std::string& name : ListFolder(path, "fclz")) {
            FaultFileRow row;
            row.path = kt::JoinPath(path, name);
            std::string head;
            FaultFileHeader header;
            if (!ReadHead(row.path, head) || !ReadFaultFileHeader(head, header, true)) continue;
            // Who sent it is the login that stored it, whatever the header names.
            const std::string sender = StoredBy(row.path);
            row.namesAnother = sender.empty() ? std::string() : OtherUserNamed(g_UserList, header.name, sender);
            std::string shownName = header.name;
            if (!row.namesAnother.empty()) {
                const std::string format = ServerText("CFaultTempLibDialog", "sNotSender");
                shownName = kt::FormatText(format.empty() ? "%s (not the sender)" : format, {header.name});
            }
            row.cells = {header.number, shownName, header.gender, header.classNo, header.unit,
                         name.substr(0, name.size() - 5), FaultScoreText(header.score, header.fullMark), sender};
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

FolderRemoval RemoveFaultTemplateFolder(const std::string& examFolder, const FaultTemplateFolder& folder) {
    if (IsNone(folder.text) || folder.title.empty()) return FolderRemoval::NotATemplate;
    const std::string path = kt::JoinPath(examFolder, "FaultFile", FolderName(folder));
    if (!ListFolder(path, "fclz").empty()) return FolderRemoval::HoldsFaultFiles;
    std::error_code error;
    // Only an empty folder goes: other files keep it.
    return fs::remove(path, error) && !error ? FolderRemoval::Removed : FolderRemoval::Failed;
}
