#pragma once
// What the panel tests read back: the output list's texts and the texts of the boxes shown.
#include "platform/MessageBox.h"
#include "state/OutputMessageList.h"

#include <string>
#include <vector>

inline std::vector<std::string> OutputTexts() {
    std::vector<std::string> texts;
    for (const auto& m : g_OutputMessages.Snapshot()) texts.push_back(m.GetText());
    return texts;
}

inline std::vector<std::string> BoxTexts(const kt::RecordingMessageBoxSink& boxes) {
    std::vector<std::string> texts;
    for (const auto& b : boxes.Shown()) texts.push_back(b.text);
    return texts;
}
