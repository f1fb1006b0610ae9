#pragma once
// The notice of a newer program version, from the update description "tmp/update.ini" of the
// program folder (section GENERAL: VERSION the latest version, UPDATE a general description;
// section UPDATE: one description per version, keyed "%5.3lf"; ";" separates lines).
#include <string>

// 1 with the notice in text when the file reads and names this version or a newer one; 0 when
// the file cannot be read or the installed version is newer. currentVersion is the program's
// version text ("6.103"). At most four per-version descriptions are collected, newest first,
// stepping down in thousandths from the latest version and never below 4.001.
int ComposeUpdateNotice(const std::string& path, const std::string& currentVersion, std::string& text);

// The path of the update description: "<program folder>/tmp/update.ini".
std::string UpdateDescriptionPath();
