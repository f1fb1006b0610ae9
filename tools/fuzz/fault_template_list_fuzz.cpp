// LINK: server_papers
// The teacher's lists of fault templates and returned fault files on any bytes: a template's row
// shows NONE or a text held in the file, its size as the file's; a fault file is listed only when
// its header reads, with that header's texts, the login that stored it as its sender and its name
// marked when it is another registered user's; a folder name of any bytes parses within itself.
#include "FuzzFaultFolders.h"
#include "platform/Codepage.h"
#include "platform/TextFormat.h"
#include "server/admin/UserRegister.h"
#include "server/core/FileOwners.h"
#include "server/core/ReceivedFiles.h"
#include "server/papers/FaultFiles.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string exam = FuzzFaultFolders("faultlist");
    std::error_code error;

    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Write(exam + "/FaultTemp/T.ftlz", bytes);
    const std::vector<FaultTemplateRow> templates = ListFaultTemplates(exam);
    if (templates.size() != 1 || templates[0].title != "T") std::abort();
    if (templates[0].text != "NONE" && bytes.find(templates[0].text, 4) != 4) std::abort();
    if (templates[0].size != kt::FormatText("%6.2f", {double(size) / 1024.0})) std::abort();

    // The first bytes up to a line end name a folder, when they make a name at all.
    std::string name = bytes.substr(0, std::min<size_t>(bytes.find('\n'), 40));
    if (name.empty() || name == "." || name == ".." || name.find_first_of(std::string("/\0", 2)) != std::string::npos)
        name = "A[x]";
    fs::create_directories(exam + "/FaultFile/" + name, error);
    Write(exam + "/FaultFile/" + name + "/F.fclz", bytes);
    const std::vector<FaultTemplateFolder> folders = ListFaultTemplateFolders(exam);
    for (const FaultTemplateFolder& folder : folders)
        if (folder.title.empty() || name.compare(0, folder.title.size() + 1, folder.title + "[") != 0 ||
            folder.text.size() + folder.title.size() + 1 > name.size())
            std::abort();
    FaultFileHeader header;
    const bool reads = ReadFaultFileHeader(bytes, header, true);
    // Stored by "fuzzer"; the register holds him and "victim", whose full name the header gives.
    g_UserList.clear();
    for (const auto& [login, full] : {std::pair<std::string, std::string>{"fuzzer", "Fuzzer"}, {"victim", header.name}}) {
        auto user = std::make_unique<CEkcncUser>();
        user->SetText(CEkcncUser::USER_NAME, login);
        user->SetText(CEkcncUser::FULL_NAME, full);
        g_UserList.push_back(std::move(user));
    }
    std::remove(ServerOwnerListPath().c_str());
    AddOwner(ServerOwnerListPath(), exam + "/FaultFile/" + name + "/F.fclz", "fuzzer");
    const std::vector<FaultFileRow> rows = ListFaultFiles(exam, {"All", "None"}, folders);
    if (rows.size() > 1 || (rows.size() == 1 && (!reads || folders.size() != 1))) std::abort();
    if (rows.size() == 1 && (rows[0].cells[0] != header.number || rows[0].cells[4] != header.unit ||
                             rows[0].cells[5] != "F"))
        std::abort();
    if (rows.size() == 1) {
        const std::string named = kt::Cp936Trim(header.name);
        const bool sendersOwn = kt::Cp936CompareNoCase(named, "fuzzer") == 0 || kt::Cp936CompareNoCase(named, "Fuzzer") == 0;
        const bool another = !named.empty() && !sendersOwn;
        if (rows[0].cells[7] != "fuzzer" || rows[0].namesAnother != (another ? "victim" : "") ||
            (rows[0].cells[1] == header.name) == another)
            std::abort();
    }
    return 0;
}
