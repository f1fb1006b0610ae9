#pragma once
// The teacher's fault templates ("Exam/FaultTemp/*.ftlz") and the fault files students return
// ("Exam/FaultFile/<title>[<text>]/*.fclz"), headless: what the two library dialogs list,
// remove and find. Every list is sorted by name, the order the file system does not keep.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One template of Exam/FaultTemp: its title (the file name without ".ftlz"), the text its header
// names ("NONE" for none) and its size in KiB as "%6.2f".
struct FaultTemplateRow {
    std::string title, text, size;
};
std::vector<FaultTemplateRow> ListFaultTemplates(const std::string& examFolder);
// The template file whose title is the row's text (trimmed), else the first that equals it without
// case; false when none.
bool FindFaultTemplate(const std::string& examFolder, const std::string& rowText, std::string& path);
// The built-in question before a template is deleted: Chinese for language 0, else English (UTF-8).
std::string DeleteTemplateQuestion(int language);

// A template folder "<title>[<text>]" of Exam/FaultFile.
struct FaultTemplateFolder {
    std::string title, text;
};
// Sorted by title (the drop-down's order); a folder without "[" or starting with it is no template folder.
std::vector<FaultTemplateFolder> ListFaultTemplateFolders(const std::string& examFolder);

// One returned fault file: its path and the cells number, name, gender, class, unit, file name
// (without ".fclz"), score ("%4.1f/%4.1f" of score and full mark, as the student's program wrote
// it: the server cannot mark a fault file) and the login that sent it (empty when not known).
// A header that names another user of the register than the login that stored it has that
// user's login in namesAnother, and its name cell says the name is not the sender's.
struct FaultFileRow {
    std::string path;
    std::array<std::string, 8> cells;
    std::string namesAnother;
};
// The files of one template folder, or with the text "NONE" (without case) of every folder of
// the list one folder after the other. A file whose header does not read is left out.
std::vector<FaultFileRow> ListFaultFiles(const std::string& examFolder, const FaultTemplateFolder& folder,
                                         const std::vector<FaultTemplateFolder>& all);
std::string FaultScoreText(int32_t score, int32_t fullMark);

// Removing a template folder: refused for the All entry, kept while it holds a fault file
// (FILEEXIST), removed only when empty.
enum class FolderRemoval { NotATemplate, HoldsFaultFiles, Removed, Failed };
FolderRemoval RemoveFaultTemplateFolder(const std::string& examFolder, const FaultTemplateFolder& folder);
