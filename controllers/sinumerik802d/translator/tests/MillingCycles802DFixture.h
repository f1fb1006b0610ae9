#pragma once
// The 802D cycle tests' translator over a program buffer, tool radius 5 (g_toolRadius), and the
// helpers that write a program with one cycle call on its line 2.
#include "controllers/sinumerik802d/translator/LumoCFLBuffer_802DM.h"
#include "controllers/sinumerik802d/translator/LumoCLFCommand_802DM.h"
#include "nc/tests/NcMessagesFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace millingcycles802d {

using Translator = CLumoCLFCommand_802DM;
using Block = Translator::Block;

constexpr double kPi = 3.141592653589793;

inline double g_toolRadius = 5;
inline int g_radiusAsked = 0;

inline void Tools(NcEnvironment& env) {
    env.toolRadius = [](int, int) {
        ++g_radiusAsked;
        return g_toolRadius;
    };
}

// The call on line 2, after the tool and a start above the work.
constexpr int kCallLine = 2;
inline std::string Program(const std::string& call, const std::string& spindle = "M3") {
    return "T1 D1 " + spindle + " S1000 F200\nG0 X0 Y0 Z50\n" + call + "\n";
}

inline std::string Call(const char* name, const std::vector<double>& params) {
    std::string text = std::string(name) + "(";
    for (size_t i = 0; i < params.size(); ++i) {
        char value[32] = "";
        // 1e9 and above is an empty place.
        if (params[i] < 1e9) std::snprintf(value, sizeof value, "%.10g", params[i]);
        text += (i ? "," : "") + std::string(value);
    }
    return text + ")";
}

struct XY {
    double x, y;
};

class MillingCycles802D : public NcMessagesFixture {
protected:
    void SetUp() override {
        NcMessagesFixture::SetUp();
        g_toolRadius = 5;
        g_radiusAsked = 0;
        SetNcEnvironmentHook(&Tools);
        m_translator.SetBuffer(&m_buffer);
    }
    void TearDown() override {
        SetNcEnvironmentHook(nullptr);
        NcMessagesFixture::TearDown();
    }
    int Blocks(const std::string& text) {
        m_boxes.Clear();
        m_translator.ClearBlocks();
        m_buffer.SetText(text);
        if (!m_translator.CheckProgram()) return 0;
        return m_translator.TranslateBlocks(m_translator.m_start, 0, m_translator.blocks);
    }
    // The blocks of the call on the given line.
    std::vector<const Block*> Of(int line = kCallLine) const {
        std::vector<const Block*> out;
        for (const auto& b : m_translator.blocks)
            if (b->m_lineIndex == line) out.push_back(b.get());
        return out;
    }
    std::string Shown() const { return m_boxes.Shown().empty() ? "" : m_boxes.Shown().back().text; }

    CLumoCFLBuffer_802DM m_buffer;
    Translator m_translator;
};

}  // namespace millingcycles802d
