// LINK: hnc21t_translator
// Any HNC-21T program line through the line preparations and the block checker, with a fixed
// variable table, one template block carried from line to line as the translator does; the same
// bytes as the byte form of the translator's record lists.
#include "controllers/hnc21t/core/LumoCLFCommand_HNC21T.h"
#include "controllers/hnc21t/translator/FanucCodeClass_HNC21T.h"
#include "QuietMessageBoxSink.h"
#include "state/OutputMessageList.h"
#include "state/OutputMessages.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietMessageBoxSink sink;
    static kt::ScopedMessageBoxSink scoped(&sink);
    static std::vector<double> vars(FanucCodeClass_HNC21T::kVariables, 0.0);
    std::string text(reinterpret_cast<const char*>(data), size);

    FanucCodeClass_HNC21T block;
    block.SetScale(size % 2 ? 0.001 : 1.0);
    size_t from = 0;
    while (from <= text.size()) {
        size_t to = text.find('\n', from);
        if (to == std::string::npos) to = text.size();
        std::string line = text.substr(from, to - from);
        from = to + 1;

        std::string msg;
        int column = 0;
        FanucCodeClass_HNC21T::IsWhileLine(line, msg);
        FanucCodeClass_HNC21T::IsIfLine(line, msg);
        FanucCodeClass_HNC21T::IsEndwLine(line, msg);
        if (FanucCodeClass_HNC21T::IsSkippedLine(line)) continue;
        if (!FanucCodeClass_HNC21T::CheckBrackets(line, msg, column)) continue;
        block.ResetLineFields();
        block.CheckBlock(line, vars);
        FanucCodeClass_HNC21T copy(block);
        copy.CancelDrillingMode();
    }
    std::vector<bHNC21TPoint> outline;
    std::vector<WhileLabelId_HNC21> loops;
    std::vector<IfThenLabelId_HNC21T> conditions;
    if (DeserializeRecords(text, outline)) {
        std::string again;
        SerializeRecords(outline, again);
        std::vector<bHNC21TPoint> back;
        if (!DeserializeRecords(again, back) || back.size() != outline.size()) std::abort();
    }
    DeserializeRecords(text, loops);
    DeserializeRecords(text, conditions);
    g_OutputMessages.Clear();
    return 0;
}
