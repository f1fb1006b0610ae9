#pragma once
// Whether the key-in text of a FANUC 0i Mate screen may go into the program being edited: only
// program numbers (O words) and G words are judged, and only on the FANUC 0i Mate machines
// (kinds 4 to 7); everything else is accepted. 1 accept, 0 reject.
#include <string_view>

int CheckProgramWord(std::string_view text);
