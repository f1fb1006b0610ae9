#pragma once
// Texts put into the HTML pages the program writes (the machining report and its output section).
#include <string>

// "&", "<" and ">" as entities.
std::string EscapeHtml(const std::string& text);
