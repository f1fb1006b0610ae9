#pragma once
// Checks of part-program names and files that the controller screens run before they load a
// program, and the line reader of the HNC-21T program reader. Messages are texts of section
// "COMMON" of the main text file, with the name filled in where the text has a placeholder.
#include <cstddef>
#include <cstdio>
#include <string>

// Reads one line (up to a line feed or the end of the file) into buffer, without the line feed,
// zero-terminated. A line longer than size - 1 bytes is cut to fit and the rest of it skipped.
// 0 when a line was read, -1 when the file ended before any character (or size is 0).
int ReadTextLine(FILE* file, char* buffer, size_t size);

// The name is trimmed of blanks on both sides (and kept so). 1 for '%', 'O' or 'o' followed by
// one or more digits; otherwise 0 with PRGBEGIN (empty name) or PRGBEGIN1 in message.
int CheckProgramNumber(std::string& name, std::string& message);

// The start of a program file, judged by its first line that is not blank: "%O<digits>" or
// "%N<digits>" (any case) gives the number; "%" is followed by a line "O<digits>" or "N<digits>"
// giving the number or by anything else (number -1); "O<digits>" (any case, maybe followed by a
// blank or a comment) gives the number too, as programs saved without the tape start begin.
// 1 when the start is right; 0 with PRGBEGIN in message when it is not; 0 without a message when
// the file cannot be opened.
int CheckProgramStart(const std::string& path, int& number, std::string& message);

// 1 when the last character of the last line that is not blank is '%'; otherwise (also for an
// empty file) 0 with PRGBEGIN3 in message; 0 without a message when the file cannot be opened.
int CheckProgramEnd(const std::string& path, std::string& message);

// The number heading a program file, read again only when the path or the file's time changes
// (the CRT headers ask on every refresh); 0 when the file has no number or does not open.
class CProgramStartNumber {
public:
    int Of(const std::string& path);

private:
    std::string m_path;
    long long m_time = 0;
    int m_number = 0;
};
