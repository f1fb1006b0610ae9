#pragma once
// Where the SINUMERIK panel's cycle start in MDA mode hands the machine page's MDA text: the
// machining view's MDI executor once it registers itself. Without one no text is accepted.
#include <functional>
#include <string>

// 1 when the whole text was executed, 0 when a line was refused (the text then stays).
using MdaExecutor = std::function<int(const std::string& text)>;
void SetMdaExecutor(MdaExecutor executor);
int ExecuteMdaText(const std::string& text);
