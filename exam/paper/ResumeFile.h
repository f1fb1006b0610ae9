#pragma once
// The files the paper is saved to: the resume file, a snapshot of the running exam from which the
// same user can continue after a restart, and the answered paper that is handed in.
//
// Resume file: the answered paper as CEkcncPaper::Write writes it, the display order (count and
// entries), one review byte per question, then the trailer: remaining seconds, exam seconds (the
// duration x 60), the login user name, the notice and the instructions (each an int32 length and
// bytes), then a flag word (1: the paper is marked on the teacher's side) and the exam's end as
// milliseconds since 1970 (two int32, low first; 0 when not known), all little-endian. A file
// that ends after the name or after the instructions (written before these were kept) is read all
// the same, the paper's notice texts then left as they are and no end known.
//
// Both files are written beside their name and renamed over it only when every write succeeded,
// so a failed save keeps the file there was.
#include "exam/paper/EkcncPaper.h"

#include <cstdint>
#include <string>

// The resume file of one login, in the program's folder of temporary files:
// "ktcncPaper_<the login's bytes in hex>.tmp", so that students who sign in one after the other
// on one installation each have their own; "ktcncPaper.tmp" for no login (and the one file all
// logins shared before).
inline constexpr const char* kResumeFileName = "ktcncPaper.tmp";
std::string ResumeFilePath(const std::string& tmpFolder, const std::string& login = {});
// The shared file of before, when it was written for this login, becomes the login's own (an
// exam under way when the program was updated); another's stays where it is.
void AdoptSharedResumeFile(const std::string& tmpFolder, const std::string& login);

// Writes the paper (which grades it and trims its candidate texts), its order and review marks,
// and the trailer. False when the file could not be written whole.
bool SaveResumeFile(const std::string& path, CEkcncPaper& paper, int remainingSeconds, const std::string& loginName);
// Takes the file into the paper only when it is whole, its order shows each question once, its
// remaining seconds lie within 0 and its exam seconds, and it was written for loginName (case
// ignored); remainingSeconds and the non-empty notice texts it holds are then set, and the exam's
// end when the paper knows none yet. Otherwise false and the paper stays as it was.
bool LoadResumeFile(const std::string& path, CEkcncPaper& paper, const std::string& loginName, int& remainingSeconds);
// The paper of a whole file, with its answers, whoever it was written for and whatever time it
// gives; loginName is then the name it was written for. Otherwise false and the paper stays as it was.
bool ReadResumeAnswers(const std::string& path, CEkcncPaper& paper, std::string& loginName);
// A paper that has just arrived takes the answers and review marks the file keeps, when the file
// is whole, was written for loginName (case ignored) and holds that very paper (the same questions,
// in any order): a student back in a running exam, sent its paper before the start-up offer read
// the file, keeps what he gave it. Otherwise false and the paper stays as it was.
bool RestoreResumedAnswers(const std::string& path, const std::string& loginName, CEkcncPaper& arrived);
// Removes the file; a missing file is no error.
void DeleteResumeFile(const std::string& path);

// The answered paper (".ans") with loginName in its tag list. False when it could not be written
// whole (nothing is left at path then, unless a file was there before).
bool WriteAnsweredPaperFile(const std::string& path, CEkcncPaper& paper, const std::string& loginName);
