#pragma once
// The teacher's exercise files: a library's type file and the ".lib" export share one layout,
// int32 1, int32 count, then the exercise records; an exercise sent to students is one record
// alone in "Exe/Temp". Readers take a file whole or not at all; writers write beside the file
// and rename.
#include "state/EkcncExeElem.h"

#include <memory>
#include <string>
#include <vector>

using ExerciseList = std::vector<std::unique_ptr<CEkcncExeElem>>;

// The exercise folder of the server's folder: "Exe", or the folder of that name in other case
// ("ExE") when one exists. Outside the files the download server gives out.
std::string GetExerciseFolder();
// At most this many exercise types are read from Exe/Exam.ini ([TYPE] TYPENUM); more are cut with
// a log line, a missing or negative count is 0.
constexpr int kMaxExerciseTypes = 1000;
int ExerciseTypeCount(int typeNum);

// Appends the file's exercises; false, and the list unchanged, when it cannot be opened or is
// short or damaged anywhere.
bool ReadExerciseFile(const std::string& path, ExerciseList& list);
// False, and an existing file untouched, when a write fails.
bool WriteExerciseFile(const std::string& path, const std::vector<const CEkcncExeElem*>& exercises);
// The exercise alone in "Exe/Temp/<stamp>" (made when missing); the stamp is the local time's
// unless given. False when it cannot be written.
bool WriteSingleExercise(const CEkcncExeElem& exercise, std::string& path, std::string stamp = {});
