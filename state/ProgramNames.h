#pragma once
// The SINUMERIK program-name rules and the small text helpers of the program directory.
// A name is BASE.EXT, split at the first dot; EXT is "MPF" (main program) or "SPF" (sub-program)
// in any case, and a name without a dot is a main program.
#include <string>
#include <string_view>

// The rule a name broke, each with its error key of section "Siemens802C".
enum class ProgramNameError {
    None,
    BadExtension,  // ERRMPRGEXTMPF
    EmptyBase,     // ERRPRGNULLNAME
    BadCharacter,  // ERRPRGBLKCHAR: a blank, or a character no file name may hold
    TooLong,       // ERRPRGNAMEOVER8
    BadStart,      // ERRBEG2CHAR
    SubprogramNotInt,  // ERRSUBPRGINT
};

const char* ProgramNameErrorKey(ProgramNameError error);

// Checks the rules on the name (no existing-name check). A base may hold only printable ASCII
// other than \ / : * ? " < > | so that it can never leave the program folder; a dot ends the base,
// so it can never hold "..".
ProgramNameError CheckProgramName(std::string_view name);

// The full name: the name as given, with ".MPF" added when it has no dot.
std::string FullProgramName(std::string_view name);

// The name the directory gives a program file that it did not create, in the form of the others:
// the file's base up to its first dot, in capitals and cut to eight characters, and its type when
// that is MPF or SPF in any case, else MPF.
std::string ProgramNameOfFile(std::string_view path);

std::string TrimText(std::string_view text);
std::string UpperText(std::string_view text);
bool EndsWithNoCase(std::string_view text, std::string_view end);
