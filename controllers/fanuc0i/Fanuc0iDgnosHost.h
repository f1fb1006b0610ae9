#pragma once
// What the SYSTEM group's set-up pages need of the unit hosting them: its soft-key captions,
// title line and pressed soft key, the group's key-in line and the setting page's parameter write.
#include <functional>
#include <string>

class CFanuc0iLineInputCtrl;

struct Fanuc0iDgnosHost {
    std::function<void(int, const std::string&)> setCaption;  // soft keys 1-5
    std::function<void(const std::string&)> setTitle;
    std::function<void(int)> highlight;  // 0 none
    std::function<int()> parameterWrite;
    CFanuc0iLineInputCtrl* keyIn = nullptr;
};
