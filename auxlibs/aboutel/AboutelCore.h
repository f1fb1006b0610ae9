#pragma once
// What the exports of libAboutel.so do, by the folders and the flag they are given.
#include "auxlibs/aboutel/Aboutel.h"
#include "sharedlib/dialogs/TipDlg.h"

#include <string>

namespace aboutel {

int Language();
void SetLanguage(int flag);

// The help the library opens: "help/ktcncbuilder.htm" of the program folder when it exists, else
// "help/ktcnc_cn.htm" (flag 0) or "help/ktcnc_en.htm" of the common folder when that exists;
// empty when there is neither.
ABOUTEL_API std::string HelpFileFor(const std::string& programFolder, const std::string& commonFolder, int flag);
// The library's own profile: "KTMAC/Aboutel.ini" of the user's configuration folder.
ABOUTEL_API std::string ProfilePath();
// The tip dialog's source: that profile, "help/tips.tip" of the program folder, else of the
// common folder, and the built-in captions of the flag.
ABOUTEL_API CTipDlg::Source TipSourceFor(const std::string& programFolder, const std::string& commonFolder, int flag);

void ShowAbout(const char* caption, const char* text);
void OpenHelp();
void ShowTipOfDay(const int* force);

}  // namespace aboutel
