#pragma once
// The teacher's lists of what the server beside the program received: the students' fault files
// (".fclz", one folder "name[description]" per template) and the fault templates (".ftlz"). Only
// the headers are read; a header that is cut short or claims too long a text marks its row as
// damaged instead of failing the list.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct tag_FaultFileHeaderFields {
    std::string description, templateName, studentName, studentNumber, testNumber, gender, unit;
    int32_t total = 0, score = 0;
};

struct tag_FaultTemplateFolder {
    std::string name, description;
};

struct tag_FaultFileRow {
    std::string path, fileTitle;
    tag_FaultFileHeaderFields header;
    bool damaged = false;
};

struct tag_FaultTemplateRow {
    std::string fileName, remark, sizeText;
    bool damaged = false;
};

// Header texts longer than this are not a lab's.
constexpr int32_t kMaxFaultHeaderText = 64 * 1024;

// False when the bytes end before field 9 or a text claims more than the bound.
bool ParseFaultFileHeader(std::string_view bytes, tag_FaultFileHeaderFields& header);
// The template's description: "NONE" for a length of 0 or less, else the text up to a first zero
// byte. False when the file is shorter than its length claims or the length is beyond the bound.
bool ParseFaultTemplateRemark(std::string_view bytes, std::string& remark);

// "<parent of the program folder>/Server/Exam/FaultFile" and ".../FaultTemp".
std::string GetFaultFileRoot();
std::string GetFaultTemplateRoot();

// The template folders under the root ("name[description]", name not empty), by name, then the
// entry "All" with the description "None".
std::vector<tag_FaultTemplateFolder> ListFaultTemplateFolders(const std::string& root);
// The fault files of one template folder, by file name; with the description "NONE" (any case)
// those of every other folder in `folders`, one folder after another.
std::vector<tag_FaultFileRow> ListFaultFiles(const std::string& root, const tag_FaultTemplateFolder& folder,
                                             const std::vector<tag_FaultTemplateFolder>& folders);
// The ".ftlz" files of the folder, by file name; the size in KiB as "%6.2f".
std::vector<tag_FaultTemplateRow> ListFaultTemplates(const std::string& folder);
