#pragma once
// Small text helpers of the controller pages and program files.
#include <cstdio>
#include <string>
#include <string_view>

// Reads one line without its line end (LF or CR LF) into line. Returns -1 at the end of the file
// when nothing was read, else 0. Lines of any length are read whole.
int ReadTextLine(std::FILE* file, std::string& line);

// True unless the text is exactly that one character.
bool IsNotSingleChar(std::string_view text, char c);
