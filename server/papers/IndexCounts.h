#pragma once
// The entry counts of the exam and exercise trees' index files (LIBNUM of Exam.ini and
// Paper.ini): a missing or negative count is 0, and one above kMaxIndexEntries (a hand-edited or
// damaged file) is cut to it with a log line, so that no list is read and held for hours.
#include <string>

class CIniFile;

constexpr int kMaxIndexEntries = 10000;
int IndexCount(CIniFile& ini, const std::string& section, const std::string& key);
