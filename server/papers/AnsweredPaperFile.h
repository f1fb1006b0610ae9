#pragma once
// The answered-paper file (".ans") on the teacher's side, in the student program's byte layout:
//   version (int32, 0-100) | seat text (version 2 and above) | the pairs "USERNAME" user name
//   "ENDINFOR" (version 3 and above) | name | unit | examination number | exam time (SYSTEMTIME) |
//   time limit (minutes) | time used (seconds) | full score | score (doubles) | reviewed (int32) |
//   count | the answered questions.
// A file is taken whole or not at all, so that marking never writes back a paper cut short.
#include "exam/paper/EkcncPaper.h"

#include <string>

constexpr int32_t kMaxPaperVersion = 100;

// Every answered question deleted, the texts emptied, version 2, limit, time used and the
// reviewed flag 0.
void ResetPaper(CEkcncPaper& paper);
// Deletes the paper's answered questions (and its display order).
void DeleteElements(CEkcncPaper& paper);

// Reads the file's header and appends every answered question it counts. 1, or 0 with the paper
// unchanged when the file cannot be opened, its version is outside 0-100, or any part of it is
// short or damaged.
int ReadPaperFile(CEkcncPaper& paper, const std::string& path);
// ResetPaper, then ReadPaperFile.
int LoadPaperFile(CEkcncPaper& paper, const std::string& path);
// The paper in the form of its version with the fields as they stand (nothing trimmed or
// marked again) and the count of its list; written beside the file and renamed over it. False,
// and an existing file untouched, when any write fails.
bool WritePaperFile(const CEkcncPaper& paper, const std::string& path);

// Marks one stored answered paper and writes it back; a file that does not read is left as it
// is. False when it did not read or could not be written.
bool AutoMarkFile(const std::string& path);
