#pragma once
// An executor the SINUMERIK panel's cycle start in MDA mode hands the machine page's MDA text to
// in place of the machining simulation's run (tests install one). Without one the panel queues
// the text on the program run.
#include <functional>
#include <string>

// 1 when the whole text was executed, 0 when a line was refused (the text then stays).
using MdaExecutor = std::function<int(const std::string& text)>;
void SetMdaExecutor(MdaExecutor executor);
int ExecuteMdaText(const std::string& text);
bool HasMdaExecutor();
