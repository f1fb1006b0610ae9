#pragma once
// The teacher's question files: a library type file, a paper (".pap") and a paper export share
// one layout, int32 1, int32 count, then the questions in the question form. The reader is
// bounded and takes a file whole or not at all; the writer writes beside the file and renames.
// Papers sent to students are published as copies under a random folder of "Exam/Send", the one
// folder the download server gives out.
#include "exam/paper/EkcncQElem.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using QuestionList = std::vector<std::unique_ptr<CEkcncQElem>>;

// Appends the file's questions. False, and the list unchanged, when the file cannot be opened or
// is short or damaged anywhere.
bool ReadQuestionFile(const std::string& path, QuestionList& list);
// Writes the questions in the given order. False, and an existing file untouched, on failure.
bool WriteQuestionFile(const std::string& path, const std::vector<const CEkcncQElem*>& questions);
// Writes through the body into "<path>.new" and renames it over the path; false, and an existing
// file untouched, when the body or any write fails.
bool WriteFileBeside(const std::string& path, const std::function<bool(std::FILE*)>& body);
// The paper's order regrouped by type: 0 to 9 in ascending order, the paper's order within a type,
// questions of any other type after type 9 in the paper's order.
std::vector<const CEkcncQElem*> GroupedByType(const QuestionList& paper);

// A paper name is a file name: a safe name (no separators, no "..", no control bytes) without
// ":" either, and not ending in a blank.
bool IsSafePaperName(std::string_view name);
// Case-blind comparison of two CP936 names (ASCII letters only fold).
bool SameNameNoCase(std::string_view a, std::string_view b);

// Copies the file to "<exam folder>/Send/<32 random hex digits>/<leaf>" and gives the path to
// send, "Exam/Send/<hex>/<leaf>" (relative to the file servers' root). Entries of Send older than a
// day are removed first. False when the copy cannot be made or the leaf is not a safe name.
bool PublishForDownload(const std::string& examFolder, const std::string& file, const std::string& leaf,
                        std::string& sendPath);
// The paper as the students get it: no reference answer in it; a choice question carries in its
// answer field the letters to offer (ChoiceOptions.h), and the list's version is
// CEkcncPaper::kStudentCopyVersion. False, and an existing file untouched, on failure.
bool WriteStudentCopy(const std::string& path, const QuestionList& paper);
// Publishes the students' copy of the paper file (as PublishForDownload places its copy); false
// when the paper does not read whole or the copy cannot be written.
bool PublishStudentPaper(const std::string& examFolder, const std::string& paperFile, const std::string& leaf,
                         std::string& sendPath);
// Empties "<exam folder>/Send" (at start and exit).
void ClearPublished(const std::string& examFolder);
