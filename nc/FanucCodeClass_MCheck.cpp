// The milling line check: the words of one line through SetWord, with the alarms of the milling
// control for what it refuses.
#include "nc/FanucCodeClass_M.h"

#include "nc/FanucParserState.h"
#include "nc/FanucWordReader.h"
#include "state/ProgramNames.h"

namespace {

using Kind = FanucLexer::AddressKind;

// Alarm 0 leaves currentAlarm alone, so the number a setter stored through Refuse survives.
int RefuseLine(const std::string& line, int alarm, const std::string& evalError = {}) {
    if (alarm) g_FanucParserState.currentAlarm = alarm;
    FanucWordReader::ReportLineError(line, evalError);
    return 0;
}

}  // namespace

// Reads an address, then its value, and hands the pair to SetWord until the line has no further
// address; a word is stored before the next one is read, because G words decide how later ones are
// taken.
int FanucCodeClass_M::CheckBlock(std::string line, std::span<double> macroVars) {
    m_blockKind = 0;
    line = TrimText(line);
    if (line.empty() || line == "%") return 1;
    s_commaFlag = 0;
    int pos = 0;
    FanucLexer::Address a = FanucLexer::ReadAddressEx(line, pos, FanucDialect::Milling);
    for (;;) {
        if (a.kind == Kind::Invalid) return RefuseLine(line, kAlarmAddress);
        if (a.kind != Kind::Valid) return 1;
        if (a.text == ",") {
            // The comma has no value of its own: the flag is set and the next address goes through
            // the loop's tests again.
            s_commaFlag = 1;
            a = FanucLexer::ReadAddressEx(line, a.valueStart, FanucDialect::Milling);
            if (a.kind == Kind::Invalid) return RefuseLine(line, 0);
            if (a.kind != Kind::Valid) return 1;
            continue;
        }
        if (s_commaFlag && a.text != "C" && a.text != "R" && a.text != "A") return RefuseLine(line, kAlarmAfterComma);
        std::string evalError;
        if (!FanucWordReader::ResolveIndirect(a.text, macroVars, evalError)) return RefuseLine(line, 0, evalError);
        FanucWordReader::Value v;
        switch (FanucWordReader::ReadValue(line, a.text, a.valueStart, macroVars, FanucDialect::Milling, v)) {
        case FanucWordReader::Result::BadNumber: return RefuseLine(line, kAlarmNoValue);
        case FanucWordReader::Result::EvalError: return RefuseLine(line, 0, v.evalError);
        case FanucWordReader::Result::Ok: break;
        }
        if (!SetWord(a.text, v.value, v.noDecimalPoint, macroVars)) return RefuseLine(line, 0);
        // The comma counts for one word: in X10. ,C2. Z5. the Z is read without it.
        s_commaFlag = 0;
        pos = v.end + 1;
        a = FanucLexer::ReadAddressEx(line, pos, FanucDialect::Milling);
    }
}
