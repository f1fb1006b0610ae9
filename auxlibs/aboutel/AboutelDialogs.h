#pragma once
// The dialog exports of libAboutel.so. Not for a file that sees the shared library's exports of
// the same names.
#include "auxlibs/aboutel/Aboutel.h"

extern "C" {
// The about box, modal and without an owner: the caption as its title (empty included), the text
// (CP936) as its body, the maker's support mail, web site and company.
ABOUTEL_API void OnCncAbout(const char* caption, const char* text);
// Opens the help through the desktop without waiting (AboutelCore's HelpFileFor); beeps when
// there is none.
ABOUTEL_API void OnOpenChmHelp(void);
// The tip of the day when *force is not 0 or tips are to show at start-up.
ABOUTEL_API void OnTipOfDay(int* force);
}
