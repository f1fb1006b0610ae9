// LINK: nc
// The FANUC block parsers, line checks and word services on arbitrary program lines; each lathe
// block is handed to the translator as a point, as the lathe pages do.
#include "nc/FanucCodeClass.h"
#include "nc/FanucCodeClass_M.h"
#include "nc/FanucPointFill.h"
#include "nc/FanucProgramWord.h"
#include "nc/LumoCLFCommand.h"
#include "QuietMessageBoxSink.h"
#include "state/OutputMessageList.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// Puts each line through the static checks, the lathe parser, the mill parser and the word
// services. Accepted lathe blocks become points of one translator, which outlives the input and so
// is emptied first; at the end its point count must equal the length of its point list.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietMessageBoxSink sink;
    static kt::ScopedMessageBoxSink scoped(&sink);
    static std::vector<double> vars(8000, 0.0);
    static CLumoCLFCommand translator;
    translator.DeletePoints();
    std::string text(reinterpret_cast<const char*>(data), size);

    FanucCodeClass lathe;
    FanucCodeClass_M mill;
    size_t from = 0;
    int lineIndex = 0;
    // With <= an empty input still gives one empty line, and "a\n" gives "a" and then an empty
    // one.
    while (from <= text.size()) {
        size_t to = text.find('\n', from);
        if (to == std::string::npos) to = text.size();
        std::string line = text.substr(from, to - from);
        from = to + 1;

        // The checks work on a copy, so the parsers below get the line as it was typed.
        std::string copy = line, errText;
        int errPos = 0, loop = 0, start = 0, end = 0, count = 0;
        FanucCodeClass::IsSkippedBlock(copy);
        FanucCodeClass::CheckBrackets(copy, errText, errPos);
        FanucCodeClass::NormalizeMacroText(copy);
        FanucCodeClass::CheckWhileDo(copy, loop, errText);
        FanucCodeClass::CheckEnd(copy, loop, errText);
        FanucCodeClass::CheckIf(copy, errText);
        lathe.ResetBlock();
        // lineIndex advances only for accepted blocks: if the second of three lines is refused,
        // the third gets index 1.
        if (lathe.CheckBlock(line, vars))
            translator.AddFanucPoint(lathe, InitModalBlockState(lineIndex++, lathe.m_x, 0, lathe.m_z), int8_t(lathe.m_arcDir));
        mill.ResetBlock();
        mill.CheckBlock(line, vars);
        FanucCodeClass_M::CountTokens(line);
        FanucCodeClass_M::FindWordPositionEx(line, 0, "X1");

        int tokens = FanucCodeClass::CountTokens(line);
        // Numbers past the tokens are asked for too: 3 tokens give the calls 0 to 4.
        for (int n = 0; n <= tokens + 1; ++n) FanucCodeClass::GetTokenRange(line, n, start, end);
        std::string words[10];
        FanucCodeClass::GetWordLetters(line, words, count);
        FanucCodeClass::SplitWords(line, words, count);
        FanucCodeClass::FindWordPosition(line, 5, "X1");
        FanucCodeClass::FindWordPositionEx(line, 0, "#1=");
        CheckProgramWord(line);
    }
    if (translator.m_nPointCount != int(translator.m_aPoints.size())) std::abort();
    // The message list is global and would otherwise carry over into the next input.
    g_OutputMessages.Clear();
    return 0;
}
