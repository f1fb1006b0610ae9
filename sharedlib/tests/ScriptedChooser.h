#pragma once
// Answers the library's colour dialog in tests: a colour for OK, nothing for Cancel.
#include "sharedlib/dialogs/ColorChooser.h"

#include <optional>

namespace lumotest {

class ScriptedChooser {
public:
    ScriptedChooser() {
        m_previous = lumo::SetColorChooser([this](QWidget*, kt::COLORREF initial, kt::COLORREF& chosen) {
            ++runs;
            initialColour = initial;
            if (!answer) return false;
            chosen = *answer;
            return true;
        });
    }
    ~ScriptedChooser() { lumo::SetColorChooser(m_previous); }
    std::optional<kt::COLORREF> answer;
    int runs = 0;
    kt::COLORREF initialColour = 0xFFFFFFFF;

private:
    lumo::ColorChooser m_previous;
};

}  // namespace lumotest
