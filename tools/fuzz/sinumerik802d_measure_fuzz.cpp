// LINK: sinumerik802d_pages sinumerik802d_controls
// The 802D tool and workpiece measuring on arbitrary typed values: the input cut at line breaks
// into the texts of the tool number, edge, the two values and the workpiece position, each typed
// key by key into its field as on the measuring pages, then read as the pages read them and
// measured with the choices the first byte picks. A measurement that is stored leaves finite
// values in the tool table and the zero offsets; one that is refused changes nothing.
#include "FuzzFile.h"
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "controllers/sinumerik802d/controls/InputField802D.h"
#include "controllers/sinumerik802d/pages/Measure802D.h"
#include "controllers/sinumerik802s/controls/SinumerikValueText.h"
#include "state/StateParams.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The machine state with a tool T1 of two edges and T5 of one, made once over a scratch program
// folder.
CStateParams& State() {
    static CStateParams* state = [] {
        SetAppDirectory(FuzzScratchFolder("802dmeasure"));
        g_LangMain.SetValue("TOOL", "NOTOOL", "T%d is no tool");
        g_LangMain.SetValue("802DDLG", "TIPMEASUREEDGE", "no such edge");
        auto* made = new CStateParams;
        std::string message;
        made->m_siemensOffsets.AddTool(1, 120, message);
        made->m_siemensOffsets.AddEdge(1, message);
        made->m_siemensOffsets.AddTool(5, 120, message);
        return made;
    }();
    return *state;
}

std::string Typed(const std::string& keys) {
    sinumerik::InputField802D field;
    field.m_strText = "0.000";
    field.Activate();
    for (const char c : keys) {
        if (c == '\b') field.Backspace();
        else if (c == 0x7f) field.DeleteChar();
        else if (c == '\t') field.CursorLeft();
        else field.TypeChar(c);
    }
    return field.m_strText;
}

void Check(bool condition) {
    if (!condition) std::abort();
}

bool TablesFinite(const CStateParams& state) {
    const CSIMENS802SOffset& t = state.m_siemensOffsets;
    for (const auto& tool : t.m_dLength)
        for (const auto& edge : tool)
            for (const double v : edge)
                if (!std::isfinite(v)) return false;
    for (const auto& tool : t.m_dRadius)
        for (const auto& edge : tool)
            for (const double v : edge)
                if (!std::isfinite(v)) return false;
    for (int k = 0; k <= 7; ++k)
        for (int a = 0; a < 3; ++a)
            if (!std::isfinite(sinumerik802d::ReferenceOffset(state, k, a))) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    CStateParams& state = State();
    // Each input measures on the tables as the program starts with them.
    static const CSIMENS802SOffset tools = state.m_siemensOffsets;
    static const CLumoWorkCoord frames = state.m_workCoord;
    state.m_siemensOffsets = tools;
    state.m_workCoord = frames;
    const uint8_t pick = data[0];
    std::vector<std::string> lines;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    for (size_t from = 0; lines.size() < 5;) {
        const size_t end = text.find('\n', from);
        lines.push_back(text.substr(std::min(from, text.size()), end == std::string::npos ? std::string::npos : end - from));
        if (end == std::string::npos) break;
        from = end + 1;
    }
    lines.resize(5);

    sinumerik802d::ToolMeasurement m;
    m.tool = sinumerik::LeadingIntOrZero(Typed(lines[0]));
    m.edge = sinumerik::LeadingIntOrZero(Typed(lines[1]));
    m.mode = pick & 1;
    m.value1 = sinumerik::LeadingDouble(Typed(lines[2]));
    m.value2 = sinumerik::LeadingDouble(Typed(lines[3]));
    m.reference1 = (pick >> 1) % 8;
    m.reference2 = (pick >> 4) % 8;
    m.machine = {-250.0, 120.0, -380.5};
    Check(std::isfinite(m.value1) && std::isfinite(m.value2));
    const CSIMENS802SOffset before = state.m_siemensOffsets;
    double shown = 0;
    std::string error;
    const int measured = sinumerik802d::MeasureTool(state, m, shown, error);
    if (measured < 0) {
        Check(!error.empty());
        Check(state.m_siemensOffsets.m_dLength == before.m_dLength && state.m_siemensOffsets.m_dRadius == before.m_dRadius);
    } else {
        Check(std::isfinite(shown));
        (void)sinumerik::Formatted("%9.3lf", shown);
    }

    const double position = sinumerik::LeadingDouble(Typed(lines[4]));
    Check(std::isfinite(position));
    double offset = 0;
    const int axis = (pick >> 2) % 4;
    if (sinumerik802d::WorkpieceOffset(axis, (pick >> 3) & 1, position, m.machine, offset)) {
        Check(axis <= 2 && std::isfinite(offset));
        (void)sinumerik::Formatted("%9.3lf mm", offset);
        sinumerik802d::StoreZeroOffset(state, (pick >> 5) % 7, axis, offset);
    } else {
        Check(axis == 3);
    }
    Check(TablesFinite(state));
    return 0;
}
