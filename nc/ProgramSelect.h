#pragma once
// Selecting a stored program for the SINUMERIK panels: the entry becomes the selected program,
// then its file is loaded into the shared program buffer. Both panels open and run programs
// through it, so nothing acts on a program whose text did not arrive.
#include <string>

class CStateParams;

// True when the entry was selected and its file's text is now in g_ProgramBuffer. False when the
// index names no entry (error empty) or the file could not be loaded (error says why; the
// buffer keeps the text it had).
bool SelectAndLoadProgram(CStateParams& state, int index, std::string& error);
