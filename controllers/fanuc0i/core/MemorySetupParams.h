#pragma once
// Parameters held in memory for the set-up pages: display texts by number and axis (-1 the single
// value). For the pages' tests and fuzzing.
#include "controllers/fanuc0i/core/Fanuc0iSpindleSetup.h"

#include <map>
#include <string>
#include <utility>

namespace fanuc0i {

class CMemorySetupParams : public ISetupParams {
public:
    std::string& At(int number, int axis = -1) { return values[{number, axis}]; }
    std::string DisplayText(int number, int axis) override { return At(number, axis); }
    int SetText(int number, int axis, const std::string& text) override {
        At(number, axis) = text;
        return 1;
    }
    void SetInt(int number, int value) override { At(number) = std::to_string(value); }
    void SetBit(int number, int bit, int on) override {
        std::string& text = At(number);
        if (text.size() == 8 && bit >= 0 && bit <= 7) text[size_t(7 - bit)] = on ? '1' : '0';
    }
    void CacheSpindle() override { ++caches; }
    std::map<std::pair<int, int>, std::string> values;
    int caches = 0;
};

}  // namespace fanuc0i
