/*
 * Turns the words of lathe program blocks into modal and per-block state. CheckBlock reads a line
 * from left to right and hands its words to SetWord, which passes them to the setter for their
 * address. The setters choose the target field by the last G code, the active canned cycle and the
 * one-shot code, so a G word has to stand before the words that depend on it. The last G code
 * survives from block to block, so a line without one is read under the earlier code. CheckBlock
 * itself clears only m_blockKind; the other per-block fields are cleared by ResetBlock, which it
 * does not call.
 */
#include "nc/FanucCodeClass.h"

#include "nc/FanucParserState.h"
#include "nc/FanucWordReader.h"
#include "state/ProgramNames.h"

// Static, so all instances share one value, and constructing another object resets it for those
// already in use.
int FanucCodeClass::s_lastG = 0;

namespace {

int IntPart(double v) { return FanucWordReader::IntPart(v); }

// The last G codes after which X and Z are the block's move: the motion codes and the codes that
// leave the motion group as it stands.
bool InMoveSet(int g) {
    switch (g) {
    case 0: case 1: case 2: case 3: case 28: case 32: case 33: case 34:
    case 17: case 18: case 19: case 20: case 21: case 22: case 23: case 25: case 26:
    case 40: case 41: case 42: case 43: case 44: case 49: case 50:
        return true;
    default:
        return g >= 53 && g <= 59;
    }
}

bool IsSingleCycle(int g) { return g == 90 || g == 92 || g == 94; }

}  // namespace

FanucCodeClass::FanucCodeClass() {
    FanucRecordSeeds seeds = ReadFanucRecordSeeds();
    m_toolNo = seeds.tool;
    m_s = seeds.spindleSpeed;
    m_f = seeds.feed;
    m_spindle = seeds.spindleState;
    m_coolant = seeds.coolant;
    m_gear = seeds.gear;
    s_lastG = 0;
}

void FanucCodeClass::ResetBlock() {
    m_hasT = 0;
    m_compChanged = 0;
    m_blockKind = 0;
    m_callP = 0;
    m_r = 0.0;
    // An arc's centre words are its own: one that leaves out I or K has 0 there.
    m_i = m_k = 0.0;
    m_c = 0.0;
    m_a = kNoA;
    // G90, G92 and G94 stay in force over several blocks, so the absolute or incremental choice
    // made by their X, Z, U or W is kept for the next one.
    if (!IsSingleCycle(m_motionG)) m_absX = m_absZ = true;
    m_hasX = m_hasZ = m_hasY = false;
    m_dwell = 0.0;
    m_oneShotG = 0;
    m_workG = 0;
    // -1 stands for no M word, since 0 is a real M code.
    m_m = -1;
    m_mirror = 0;
    m_callParams.clear();
}

// Ends an active canned cycle: with m_cycleG back at 80 the setters take Z, W, R and K as plain
// words again. The code that was active stays in m_prevCycleG.
void FanucCodeClass::ResetWord() {
    m_prevCycleG = m_cycleG;
    m_cycleG = 80;
    m_oneShotG = 0;
    // Under any other state, such as an active G66, the L count is kept across the motion code.
    if (m_macroModalG == 67) m_repeatL = 0;
    m_repeatK = 1;
    m_cycleZ = 0.0;
}

void FanucCodeClass::SetG(double value) {
    const int g = IntPart(value);
    // Recorded for every G code, even one the switch ignores, so each G word changes how the words
    // after it are read.
    s_lastG = g;
    m_lastG = g;
    switch (g) {
    case 0: case 1: case 32: case 33: case 34:
        m_arcDir = 0;
        m_motionG = g;
        ResetWord();
        break;
    case 2:
        m_arcDir = 1;
        m_motionG = 2;
        break;
    case 3:
        m_arcDir = -1;
        m_motionG = 3;
        ResetWord();
        break;
    case 4: case 9: case 10: case 11:
        m_arcDir = 0;
        m_oneShotG = g;
        break;
    case 36: case 37: case 77: case 78: case 65: case 70:
        m_oneShotG = g;
        break;
    // Plane, unit, stroke check, length and compensation codes leave the motion group alone.
    case 17: case 18: case 19: m_planeG = g; break;
    case 20: case 21: m_unitG = g; break;
    case 22: case 23: m_strokeG = g; break;
    case 25: case 26: m_lengthG = g; break;
    case 27: case 28: case 29: case 30: case 31: case 50: case 51: case 52:
        m_arcDir = 0;
        // The stored motion falls back to 0, so a G1 or G2 in force before these codes is not
        // kept.
        m_motionG = 0;
        m_oneShotG = g;
        break;
    case 40: case 41: case 42:
        m_compChanged = 1;
        m_compG = g;
        m_lengthG = g;
        break;
    case 43: case 44: case 49: m_lengthG = g; break;
    case 53: case 54: case 55: case 56: case 57: case 58: case 59:
        m_workG = g;
        break;
    case 66: case 67:
        m_macroModalG = g;
        break;
    case 71: case 72: case 73: case 74: case 75:
        // These cycles can take two blocks in which the same letter means different things. The
        // counter advances with each such G word, and the setters ask EvenCycleCount which meaning
        // applies.
        m_cycleCount += 1;
        m_blockKind = 2;
        m_oneShotG = g;
        break;
    case 76:
        m_cycleCount += 1;
        m_blockKind = 3;
        m_oneShotG = 76;
        break;
    case 80: case 81: case 82: case 83: case 84: case 85: case 86: case 87: case 88: case 89:
        // Values left by an earlier cycle must not reach the new one. R, P or Q written ahead of
        // the G code in the same block is cleared as well.
        m_cycleR = 0.0;
        m_cycleP = 0;
        m_cycleQ = 0;
        m_blockKind = 2;
        m_prevCycleG = m_cycleG;
        m_cycleG = g;
        break;
    case 90: case 92: case 94:
        m_blockKind = 4;
        // The taper belongs to one programming of the cycle: a new G90, G92 or G94 without R
        // starts from 0, while later blocks that leave out the G code keep it.
        m_taperR = 0.0;
        m_motionG = g;
        break;
    case 96: case 97:
        m_cssG = g;
        break;
    case 98: case 99:
        m_feedModeG = g;
        break;
    default:
        break;
    }
}

void FanucCodeClass::SetX(double v, double written, int noDecimalPoint) {
    const int g = s_lastG;
    // The move codes are tested before argument mode, so X after one of them is a move and no
    // macro argument.
    if (InMoveSet(g)) {
        m_blockKind = 1;
        m_endX = v;
    } else if (InArgumentMode()) {
        AddParam('X', v);
    } else if (g == 76) {
        m_blockKind = 3;
        m_endX = v;
    } else if (IsSingleCycle(g)) {
        m_blockKind = 4;
        m_endX = v;
    } else if (m_cycleG != 80) {
        m_blockKind = 2;
    }
    // Under G4 the word is a time and no position. DwellSeconds gets the number as written, with
    // the decimal point flag, and not the scaled length.
    if (m_oneShotG == 4) {
        m_dwell = FanucWordReader::DwellSeconds(written, noDecimalPoint);
    } else {
        m_x = v;
        m_absX = m_hasX = true;
    }
}

void FanucCodeClass::SetZ(double v) {
    const int g = s_lastG;
    auto store = [&] { m_hasZ = m_absZ = true; };
    if (InMoveSet(g)) {
        m_blockKind = 1;
        m_z = m_endZ = v;
        store();
    } else if (InArgumentMode()) {
        AddParam('Z', v);
    } else if (g == 76) {
        m_blockKind = 3;
        m_z = m_endZ = v;
        store();
    } else if (IsSingleCycle(g)) {
        m_blockKind = 4;
        // Only the end point is stored for a single cycle; m_z keeps its earlier value.
        m_endZ = v;
        store();
    } else if (m_cycleG == 80) {
        m_z = v;
        store();
    } else {
        // In a canned cycle Z goes to m_cycleZ, and m_z and m_hasZ stay untouched, so it does not
        // pass for a target position.
        m_blockKind = 2;
        m_cycleZ = v;
    }
}

void FanucCodeClass::SetU(double v, double written, int noDecimalPoint) {
    const int g = s_lastG;
    const bool even = EvenCycleCount();
    auto incremental = [&] {
        m_x = v;
        m_hasX = true;
        m_absX = false;
    };
    if (g == 71 || g == 72) {
        m_blockKind = 2;
        // The same letter fills m_depthU when EvenCycleCount holds and m_cycleU otherwise. G72 has
        // no use for U in the other case and drops it, just as SetW drops W for G71.
        if (even) m_depthU = v;
        else if (g == 71) m_cycleU = v;
    } else if (g == 73) {
        m_blockKind = 2;
        if (even) m_depthU = v;
        else m_cycleU = v;
    } else if (g == 74 || g == 75) {
        m_blockKind = 2;
        incremental();
    } else if (g == 76) {
        m_blockKind = 3;
        incremental();
    } else if (IsSingleCycle(g)) {
        // incremental() is not used here because a single cycle keeps its increment in m_endX; the
        // cleared m_absX marks the value as a distance.
        m_endX = v;
        m_blockKind = 4;
        m_hasX = true;
        m_absX = false;
    } else if (InArgumentMode()) {
        AddParam('U', v);
    } else if (m_oneShotG == 4) {
        m_dwell = FanucWordReader::DwellSeconds(written, noDecimalPoint);
    } else {
        m_blockKind = m_cycleG == 80 ? 1 : 2;
        incremental();
    }
}

void FanucCodeClass::SetW(double v) {
    const int g = s_lastG;
    const bool even = EvenCycleCount();
    auto incremental = [&] {
        m_z = v;
        m_hasZ = true;
        m_absZ = false;
    };
    if (g == 71 || g == 72) {
        m_blockKind = 2;
        // For G72 the other meaning of W is stored in m_cycleU, the field G71 fills from U, so one
        // field serves both cycles.
        if (even) m_depthW = v;
        else if (g == 72) m_cycleU = v;
    } else if (g == 73) {
        m_blockKind = 2;
        if (even) m_depthW = v;
        else m_g76P = v;
    } else if (g == 74 || g == 75) {
        m_blockKind = 2;
        incremental();
    } else if (g == 76) {
        m_blockKind = 3;
        incremental();
    } else if (IsSingleCycle(g)) {
        m_endZ = v;
        m_blockKind = 4;
        m_hasZ = true;
        m_absZ = false;
    } else if (InArgumentMode()) {
        AddParam('W', v);
    } else if (m_cycleG == 80) {
        m_blockKind = 1;
        incremental();
    } else {
        m_blockKind = 2;
        m_cycleZ = v;
    }
}

void FanucCodeClass::SetR(double v, double written, int noDecimalPoint) {
    const int g = s_lastG;
    const bool even = EvenCycleCount();
    if (g == 2 || g == 3) {
        m_blockKind = 1;
        m_r = v;
    } else if (g >= 71 && g <= 73) {
        m_r = m_cycleR = v;
    } else if (g == 74 || g == 75) {
        m_blockKind = 2;
        // R lands in different fields by block: m_cycleR when EvenCycleCount is false, and
        // m_cycleU, which G71 and G73 fill from U, when it is true.
        if (even) m_cycleU = v;
        else m_cycleR = v;
    } else if (g == 76) {
        m_blockKind = 3;
        // The finishing allowance in thousandths, or in millimetres when written with a point.
        if (even) m_threadR = v;
        else m_g76R = noDecimalPoint == 1 ? v / 1000.0 : written;
    } else if (IsSingleCycle(g)) {
        m_blockKind = 4;
        m_taperR = v;
    } else if (InArgumentMode()) {
        AddParam('R', written);
    } else if (m_oneShotG == 10 || m_cycleG == 80) {
        // Without a canned cycle, or under G10, R goes to m_r, the field that also holds an arc's
        // radius.
        m_r = v;
    } else {
        m_blockKind = 2;
        m_cycleR = v;
    }
}

void FanucCodeClass::SetP(double p, double scaled) {
    const int g = s_lastG;
    // The M word must come before its P: in M98 P1000 SetM has stored 98 by the time P is read, so
    // 1000 becomes the called program and no cycle parameter.
    if (m_m == 98 || m_oneShotG == 65 || g == 66) {
        m_callP = IntPart(p);
    } else if (m_oneShotG == 4) {
        // P counts milliseconds, so P1500 is 1.5 seconds.
        m_dwell = p / 1000.0;
    } else if (m_oneShotG == 10) {
        m_cycleP = IntPart(p);
    } else if (m_cycleG == 80) {
        if (g == 76 && EvenCycleCount()) {
            m_blockKind = 3;
            m_g76P = p / 1000.0;
        } else if (g == 74 || g == 75) {
            m_blockKind = 2;
            m_cycleP = IntPart(p / 1000.0);
        } else {
            m_blockKind = 2;
            m_cycleP = IntPart(p);
        }
    } else {
        m_blockKind = 2;
        // Only in an active canned cycle does P use the scaled value; the other branches take the
        // number as written.
        m_cycleP = IntPart(scaled);
    }
}

void FanucCodeClass::SetQ(double q) {
    const int g = s_lastG;
    if (g == 76 && EvenCycleCount()) {
        m_blockKind = 3;
        m_g76Q = q / 1000.0;
    } else if (InArgumentMode()) {
        AddParam('Q', q);
    } else if (g == 74 || g == 75) {
        m_blockKind = 2;
        m_cycleQ = IntPart(q / 1000.0);
    } else {
        m_blockKind = 2;
        m_cycleQ = IntPart(q);
    }
}

void FanucCodeClass::SetM(double value) {
    const int m = IntPart(value);
    m_m = m;
    switch (m) {
    case 3: m_spindle = 1; break;
    case 4: m_spindle = 2; break;
    case 5: m_spindle = 0; break;
    case 7: case 8: case 9: m_coolant = uint8_t(m); break;
    case 30:
        m_coolant = 9;
        m_spindle = 0;
        break;
    case 41: case 42: m_gear = m; break;
    case 94: m_mirror = 94; break;
    // M95 and M97 in one block combine in either order to 192, the sum of the two codes.
    // ResetBlock clears m_mirror, so they do not combine across a reset.
    case 95: m_mirror = m_mirror == 97 ? 192 : 95; break;
    case 97: m_mirror = m_mirror == 95 ? 192 : 97; break;
    default: break;
    }
}

void FanucCodeClass::SetT(double value) {
    m_hasT = 1;
    const int t = IntPart(value);
    // The offsets in force are saved before they are overwritten, also when the new T word only
    // cancels them.
    m_prevH = m_offsetH;
    m_prevD = m_offsetD;
    // The last two digits are the offset and the rest is the tool: T0312 arrives as 312 and gives
    // tool 3 with offset 12. A number up to 99, such as T5, clears both offsets and leaves the
    // tool number alone. The remainder is at most 99 and so fits int8_t.
    if (t > 99) {
        m_toolNo = uint8_t(IntPart(value / 100.0));
        m_offsetH = m_offsetD = int8_t(t % 100);
    } else {
        m_offsetH = m_offsetD = 0;
    }
}

int FanucCodeClass::SetWord(const std::string& address, double value, int noDecimalPoint,
                            std::span<double> macroVars) {
    if (address.empty()) return 1;
    // A number without a decimal point counts in the smallest increment and is multiplied by
    // m_scale. Setters that need the raw number receive it beside the scaled one.
    const double scaled = noDecimalPoint == 1 ? value * m_scale : value;
    if (address[0] == '#') {
        FanucWordReader::SetVariable(address, value, macroVars);
        return 1;
    }
    if (address.size() != 1) return 1;
    const bool arg = InArgumentMode();
    switch (address[0]) {
    case 'G': SetG(value); break;
    case 'X': SetX(scaled, value, noDecimalPoint); break;
    case 'Z': SetZ(scaled); break;
    case 'U': SetU(scaled, value, noDecimalPoint); break;
    case 'W': SetW(scaled); break;
    case 'R': SetR(scaled, value, noDecimalPoint); break;
    case 'P': SetP(value, scaled); break;
    case 'Q': SetQ(value); break;
    case 'A':
        if (arg) AddParam('A', value);
        else m_a = value;
        break;
    case 'B':
    case 'V':
        if (arg) AddParam(address[0], value);
        break;
    case 'C':
        if (arg) AddParam('C', value);
        else m_c = scaled;
        break;
    case 'D':
    case 'E':
        if (arg) AddParam(address[0], value);
        else m_offsetD = int8_t(IntPart(value));
        break;
    case 'F':
        if (arg) AddParam('F', value);
        else if (s_lastG == 32 || s_lastG == 76 || s_lastG == 92) m_threadLead = value;
        else {
            m_f = value;
            m_hasF = 1;
        }
        break;
    case 'H':
        if (arg) {
            AddParam('H', value);
        } else {
            m_prevH = m_offsetH;
            m_offsetH = int8_t(IntPart(value));
        }
        break;
    case 'I':
        if (arg) AddParam('I', scaled);
        else m_i = scaled;
        break;
    case 'K':
        // K is an arc centre word outside canned cycles and a repeat count inside them, where it
        // is not scaled.
        if (arg) AddParam('K', value);
        else if (m_cycleG == 80) m_k = scaled;
        else {
            m_blockKind = 2;
            m_repeatK = IntPart(value);
        }
        break;
    case 'L': m_repeatL = IntPart(value); break;
    case 'M':
        if (arg) AddParam('M', value);
        else SetM(value);
        break;
    case 'N': m_seqNo = IntPart(value); break;
    case 'O': m_progNo = IntPart(value); break;
    case 'S':
        // Beside G50, S is the spindle speed limit, no speed.
        if (arg) AddParam('S', value);
        else if (m_oneShotG == 50) m_speedLimit = value;
        else m_s = value;
        break;
    case 'T':
        if (arg) AddParam('T', value);
        else SetT(value);
        break;
    case 'Y':
        if (!arg) m_hasY = true;
        break;
    default: break;
    }
    return 1;
}

// Returns 0 at the first word that cannot be read, after reporting the line. Words handled before
// it have already changed the state and are not undone.
int FanucCodeClass::CheckBlock(std::string line, std::span<double> macroVars) {
    m_blockKind = 0;
    line = TrimText(line);
    if (line.empty() || line == "%") return 1;
    int pos = 0;
    for (;;) {
        FanucLexer::Address a = FanucLexer::ReadAddressEx(line, pos, FanucDialect::Lathe);
        if (a.kind == FanucLexer::AddressKind::Invalid) {
            FanucWordReader::ReportLineError(line);
            return 0;
        }
        // Any kind that is neither invalid nor valid ends the line normally, so this is the usual
        // way out of the loop.
        if (a.kind != FanucLexer::AddressKind::Valid) return 1;
        // A comma carries no value of its own, so reading goes on behind it without calling
        // SetWord.
        if (a.text == ",") {
            pos = a.valueStart;
            continue;
        }
        std::string evalError;
        // The address is resolved first because ReadValue and SetWord both work on the resulting
        // text.
        if (!FanucWordReader::ResolveIndirect(a.text, macroVars, evalError)) {
            FanucWordReader::ReportLineError(line, evalError);
            return 0;
        }
        FanucWordReader::Value v;
        switch (FanucWordReader::ReadValue(line, a.text, a.valueStart, macroVars, FanucDialect::Lathe, v)) {
        case FanucWordReader::Result::BadNumber:
            FanucWordReader::ReportLineError(line);
            return 0;
        case FanucWordReader::Result::EvalError:
            FanucWordReader::ReportLineError(line, v.evalError);
            return 0;
        case FanucWordReader::Result::Ok:
            break;
        }
        SetWord(a.text, v.value, v.noDecimalPoint, macroVars);
        pos = v.end + 1;
    }
}
