#pragma once
// Tool tips of the frame's buttons, looked up at the moment of use: the wiring-lab bars from the
// lab text file (a range's k-th id reads "SUB_TEXT<k>" of its section) and a few lab ids from
// section TIP of the main text file; every other command from section TIP of the main text file.
#include <string>

// Macro modes of the input-macro recorder, as its combo lists them.
enum MacroMode : int { MACRO_ASSIST = 0, MACRO_TEACHIN = 1, MACRO_RECORD = 2, MACRO_REPLAY = 3 };

// The key of section TIP for a command; empty for an id of no table. Button 30180 follows the
// macro mode.
std::string CommandTipKey(int id, int macroMode);

// The tip of a lab button (CP936, "\n" already a line break); false when the id is not a lab id.
bool GetLabToolTip(int id, std::string& text);

struct CommandTip {
    std::string text;          // CP936, "\n" already a line break; empty for an unknown id
    bool showInStatus = false; // the text also goes to the status line (all but lab tips)
};
CommandTip GetCommandTip(int id, int macroMode);
