/*
 * Stores the words of one milling line in the record, one address at a time, and keeps the modal
 * state that later lines build on. SetWord scales the number, picks a setter by letter and returns
 * 0 when a word is refused. The G words steer the rest: SetG leaves s_lastG, m_oneShotG and the
 * modal groups behind, and the setters for axis, arc, R, C and P words read them to choose a
 * field, so words count in the order they are written. s_lastG is shared with the lathe record, so
 * filling two records in turn mixes up their last G.
 */
#include "nc/FanucCodeClass_M.h"

#include "nc/FanucParserState.h"
#include "nc/FanucWordReader.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

int FanucCodeClass_M::s_commaFlag = 0;

namespace {

int IntPart(double v) { return FanucWordReader::IntPart(v); }
// Decimal codes such as 50.1 have no exact binary form, so they are matched within 0.001 instead
// of with ==.
bool Near(double a, double b) { return std::fabs(a - b) < 0.001; }
// Has to list the same codes as the drilling-cycle case of SetG; a code missing here would be
// stored in m_cycleG while InCycle still said no.
bool IsCycleCode(int g) { return g == 73 || g == 74 || g == 76 || (g >= 81 && g <= 89); }
bool IsArc(int motion) { return motion == 2 || motion == 3; }

}  // namespace

FanucCodeClass_M::FanucCodeClass_M() {
    FanucRecordSeeds seeds = ReadFanucRecordSeeds();
    m_prevH = m_offsetH = seeds.offsetH;
    m_toolNo = seeds.tool;
    m_spindle = seeds.spindleState;
    m_coolant = seeds.coolant;
    m_f = seeds.feed;
    m_distanceG = seeds.distance;
    // Both work-offset fields take the seed, because ResetBlock copies m_modalWorkG over m_workG
    // and would otherwise bring back the default 54.
    m_workG = m_modalWorkG = seeds.workOffset;
    FanucCodeClass::s_lastG = 0;
}

// X, Y, Z and the modal groups keep their values; m_hasX, m_hasY and m_hasZ go back to false, so a
// leftover coordinate is not taken for one written on the new line.
void FanucCodeClass_M::ResetBlock() {
    m_compChanged = 0;
    m_lengthChanged = 0;
    m_blockKind = 0;
    // While G66 is modal the repeat count lives on from line to line; otherwise an L or a cycle's
    // K counts for its own line.
    if (m_macroModalG == 67) m_repeatK = 0;
    m_callP = 0;
    m_s = kNoS;
    m_i = m_j = m_k = 0.0;
    m_r = kNoR;
    m_c = 0.0;
    m_a = kNoA;
    m_chamfer = 0.0;
    m_cornerR = 0.0;
    m_hasX = m_hasY = m_hasZ = false;
    m_workChanged = false;
    m_scalingChanged = 0;
    m_mirrorChanged = 0;
    m_rotationChanged = 0;
    m_dwell = 0.0;
    m_oneShotG = 0;
    // SetG writes a G54 to G59 word to m_modalWorkG only, so m_workG follows here, one reset
    // later.
    m_workG = m_modalWorkG;
    m_m = -1;
    m_rotR = kNoR;
    m_callParams.clear();
    // Also ends argument mode after a G66 line, since InArgumentMode looks at s_lastG and not at
    // m_macroModalG.
    FanucCodeClass::s_lastG = 0;
}

void FanucCodeClass_M::CancelCycle() {
    m_cycleZ = m_cycleR = m_cycleQ = m_cycleP = 0.0;
    m_repeatK = 0;
    m_cycleG = 80;
    FanucCodeClass::s_lastG = 0;
}

bool FanucCodeClass_M::InCycle() const { return IsCycleCode(m_cycleG); }

int FanucCodeClass_M::Refuse(int alarm) {
    g_FanucParserState.currentAlarm = alarm;
    return 0;
}

int FanucCodeClass_M::SetG(double value) {
    double v = value;
    for (double decimal : {50.1, 51.1, 72.1, 72.2})
        if (Near(value, decimal)) v = value * 10.0;
    const int g = IntPart(v);
    // Set ahead of the switch because InArgumentMode below needs it: a G66 counts as argument mode
    // from its own word on.
    FanucCodeClass::s_lastG = g;
    switch (g) {
    case 0: case 1:
        m_arcDir = 0;
        m_motionG = g;
        m_cycleG = 80;
        break;
    case 2: case 3:
        m_arcDir = g == 2 ? -1 : 1;
        m_motionG = g;
        m_cycleG = 80;
        break;
    case 4: case 9: case 10: case 11: case 27: case 28: case 29: case 30: case 31: case 52: case 53:
    case 92:
        m_oneShotG = g;
        m_motionG = 0;
        m_arcDir = 0;
        break;
    case 15: case 16:
        m_polarG = g;
        m_polarAngle = 0.0;
        break;
    case 17: case 18: case 19:
        // Repeating the active plane is accepted during a cycle. Word order matters: with a cycle
        // active in G17, G80 G18 passes because G80 has set m_cycleG to 80 by then, while G18 G80
        // raises the alarm.
        if (g != m_planeG && m_cycleG != 80) return Refuse(kAlarmPlane);
        m_planeG = g;
        break;
    case 20: case 21: m_unitG = g; break;
    case 22: case 23: m_strokeG = g; break;
    case 33: m_motionG = 33; break;
    case 37: case 39: case 721: case 722: m_oneShotG = g; break;
    // The compensation and length codes leave the motion group alone.
    case 40: case 41: case 42:
        m_compChanged = 1;
        m_compG = g;
        break;
    case 43: case 44:
        m_lengthChanged = 1;
        m_lengthG = g;
        break;
    case 45: case 46: case 47: case 48: m_oneShotG = 0; break;
    case 49:
        m_prevH = m_offsetH;
        m_offsetH = 0;
        m_lengthChanged = 1;
        m_lengthG = 49;
        break;
    case 50: case 51:
        if (g == 50) {
            m_hasScaleCentreX = m_hasScaleCentreY = m_hasScaleCentreZ = 0;
            m_scaleX = m_scaleY = m_scaleZ = 1.0;
        }
        m_scalingG = g;
        m_scalingChanged = 1;
        break;
    case 54: case 55: case 56: case 57: case 58: case 59:
        m_modalWorkG = g;
        m_workChanged = true;
        break;
    case 60:
        m_oneShotG = 60;
        m_cycleG = 80;
        break;
    case 61: case 62: case 63: case 64: m_cutModeG = g; break;
    case 65: m_oneShotG = 65; break;
    case 66: case 67: m_macroModalG = g; break;
    case 68: case 69:
        if (g == 69) m_rotAngle = 0.0;
        m_rotationG = g;
        m_rotationChanged = 1;
        break;
    case 73: case 74: case 76: case 81: case 82: case 83: case 84: case 85: case 86: case 87: case 88: case 89:
        m_blockKind = 2;
        m_cycleG = g;
        m_motionG = 1;
        break;
    case 80:
        m_blockKind = 1;
        m_cycleG = 80;
        break;
    case 90: case 91: m_distanceG = g; break;
    case 94: case 95: m_feedModeG = uint8_t(g); break;
    case 96: case 97: m_cssG = g; break;
    case 98: case 99: m_returnG = g; break;
    case 501: case 511:
        m_hasMirrorX = m_hasMirrorY = m_hasMirrorZ = 0;
        m_mirrorG = g;
        m_mirrorChanged = 1;
        break;
    default:
        return Refuse(kAlarmGCode);
    }
    // Runs after the switch, so G65 and G66 themselves are stored: G65 G90 leaves the parameters G
    // 65 and G 90.
    if (InArgumentMode()) AddParam('G', value);
    return 1;
}

// The tests run from the most to the least specific: settings such as G52, G51, G51.1 and G68 take
// the axis word first, then a macro call, and only what is left becomes a move or cycle data.
void FanucCodeClass_M::SetAxis(char axis, double value, double scaled, int noDecimalPoint) {
    const int o = m_oneShotG;
    const int g = FanucCodeClass::s_lastG;
    const int a = axis - 'X';
    double* scaleCentre[3] = {&m_scaleCentreX, &m_scaleCentreY, &m_scaleCentreZ};
    int* hasScaleCentre[3] = {&m_hasScaleCentreX, &m_hasScaleCentreY, &m_hasScaleCentreZ};
    double* mirror[3] = {&m_mirrorX, &m_mirrorY, &m_mirrorZ};
    int* hasMirror[3] = {&m_hasMirrorX, &m_hasMirrorY, &m_hasMirrorZ};
    double* word[3] = {&m_x, &m_y, &m_z};
    bool* has[3] = {&m_hasX, &m_hasY, &m_hasZ};
    auto setScaleCentre = [&] {
        *scaleCentre[a] = value;
        *hasScaleCentre[a] = 1;
    };

    if (o == 52 || o == 721 || g == 50 || g == 501 || g == 511) {
        if (g == 51) {
            setScaleCentre();
        } else if (g == 511) {
            *mirror[a] = value;
            *hasMirror[a] = 1;
        } else if (g == 501) {
            *hasMirror[a] = 0;
        } else {
            *word[a] = scaled;
        }
        m_blockKind = 0;
        if (g != 501) *has[a] = true;
        return;
    }
    if (g == 51) {
        setScaleCentre();
        m_blockKind = 0;
        return;
    }
    if (g == 68) {
        double* rotCentre[3] = {&m_rotCentreX, &m_rotCentreY, &m_rotCentreZ};
        *rotCentre[a] = value;
        *has[a] = true;
        m_blockKind = 0;
        return;
    }
    if (g == 69) {
        m_blockKind = 0;
        return;
    }
    if (InArgumentMode()) {
        AddParam(axis, scaled);
        return;
    }
    m_blockKind = InCycle() ? 2 : 1;
    if (axis == 'X') {
        if (o == 4) {
            // X is a time here: the number goes in unscaled, with the flag that says whether it
            // had a decimal point.
            m_dwell = FanucWordReader::DwellSeconds(value, noDecimalPoint);
        } else {
            m_x = scaled;
            m_hasX = true;
        }
    } else if (axis == 'Y') {
        m_y = scaled;
        // Under G91 the angles add up: Y30 after an angle of 45 gives 75, under G90 it gives 30.
        // G15 and G16 restart from 0.
        m_polarAngle = scaled + (m_distanceG == 91 ? m_polarAngle : 0.0);
        m_hasY = true;
    } else if (InCycle()) {
        m_cycleZ = scaled;
    } else {
        m_z = scaled;
        m_hasZ = true;
    }
}

void FanucCodeClass_M::SetArcWord(char letter, double value, double scaled) {
    const int g = FanucCodeClass::s_lastG;
    if (letter == 'I' || letter == 'J') {
        double& centre = letter == 'I' ? m_i : m_j;
        if (g == 51) {
            (letter == 'I' ? m_scaleX : m_scaleY) = scaled / 1000.0;
        } else if (InArgumentMode()) {
            AddParam(letter, scaled);
        } else if (IsArc(m_motionG)) {
            centre = scaled;
            m_blockKind = 1;
        } else if (m_oneShotG == 722) {
            centre = scaled;
            m_blockKind = 0;
        }
        return;
    }
    if (g == 51) {
        m_scaleZ = scaled / 1000.0;
    } else if (InCycle()) {
        m_repeatK = IntPart(value);
    } else if (InArgumentMode()) {
        AddParam('K', value);
    } else if (m_oneShotG == 722) {
        m_k = value;
        m_blockKind = 0;
    } else {
        m_k = scaled;
        if (IsArc(m_motionG)) m_blockKind = 1;
    }
}

int FanucCodeClass_M::SetR(double value, double scaled) {
    if (s_commaFlag) {
        // A corner needs G01 to G03 with no cycle and no one-shot code; the radius and the chamfer
        // clear each other, so the later word wins.
        if (m_motionG < 1 || m_motionG > 3 || m_cycleG != 80 || m_oneShotG != 0) return Refuse(kAlarmCorner);
        m_cornerR = std::fabs(scaled);
        m_chamfer = 0.0;
        return 1;
    }
    if (InArgumentMode()) {
        AddParam('R', value);
        return 1;
    }
    // Under G68 R goes to m_rotR, and the chain below still runs: with G00 or G01 active m_r takes
    // the same number.
    if (FanucCodeClass::s_lastG == 68) m_rotR = scaled;
    else if (IsArc(m_motionG)) m_r = scaled;
    if (InCycle()) {
        m_blockKind = 2;
        // Under G91 the cycle Z counts from the R level as it stands: the last ordinary Z word
        // is no part of it.
        m_cycleR = scaled;
    } else if (m_motionG == 0 || m_motionG == 1 || m_oneShotG == 10 || m_oneShotG == 721) {
        m_r = scaled;
    }
    return 1;
}

int FanucCodeClass_M::SetC(double value) {
    if (s_commaFlag) {
        if (m_motionG < 1 || m_motionG > 3 || m_cycleG != 80 || m_oneShotG != 0) return Refuse(kAlarmCorner);
        m_chamfer = std::fabs(value);
        m_cornerR = 0.0;
        return 1;
    }
    if (InArgumentMode()) AddParam('C', value);
    else m_c = std::fabs(value);
    return 1;
}

void FanucCodeClass_M::SetP(double value) {
    // m_m is -1 until SetM has run, so M98 has to stand before its P: in M98 P1000 the P is a
    // program number.
    if (m_m == 98 || InArgumentMode()) {
        m_callP = IntPart(value);
    } else if (FanucCodeClass::s_lastG == 51) {
        // Factors come in thousandths: P2000 doubles all three axes.
        m_scaleX = m_scaleY = m_scaleZ = value / 1000.0;
    } else if (m_oneShotG == 4) {
        // P counts milliseconds: P1500 gives 1.5 seconds.
        m_dwell = value / 1000.0;
    } else {
        m_cycleP = value;
    }
}

// An unknown code returns 0 without an alarm number; m_m already holds it by then.
int FanucCodeClass_M::SetM(double value) {
    const int m = IntPart(value);
    m_m = m;
    const int mirror = m_mirrorM;
    switch (m) {
    case 0: case 1: case 2: case 10: case 11: case 12: case 13: case 14: case 15: case 16: case 17: case 18:
    case 22: case 23: case 24: case 25: case 28: case 29: case 33: case 36: case 37: case 38: case 39: case 40:
    case 41: case 45: case 48: case 49: case 50: case 51: case 52: case 53: case 54: case 55: case 56: case 58:
    case 59: case 60: case 61: case 62: case 65: case 66: case 69: case 70: case 71: case 72: case 73: case 74:
    case 75: case 76: case 77: case 78: case 79: case 83: case 84: case 85: case 86: case 87: case 88: case 89:
    case 91: case 92: case 93: case 97: case 98: case 99:
        return 1;
    case 3: m_spindle = 1; return 1;
    case 4: m_spindle = 2; return 1;
    case 5: case 19: m_spindle = 0; return 1;
    case 6:
        if (ReadFanucRecordSeeds().m06StopsSpindle) m_spindle = 0;
        return 1;
    case 7: case 8: case 9: m_coolant = uint8_t(m); return 1;
    case 30:
        m_spindle = 0;
        m_coolant = 9;
        return 1;
    // m_mirrorM works as a small state machine: M95 then M96 gives 191, and from there M34 gives
    // -96 and M35 gives -95. From any other value M34 and M35 give 94.
    case 31: case 95: case 81: m_mirrorM = mirror == 96 ? 191 : 95; return 1;
    case 32: case 96: case 82: m_mirrorM = mirror == 95 ? 191 : 96; return 1;
    case 34: m_mirrorM = mirror == 191 ? -96 : 94; return 1;
    case 35: m_mirrorM = mirror == 191 ? -95 : 94; return 1;
    case 80: case 94: m_mirrorM = 94; return 1;
    default:
        return m >= 843 && m <= 855 ? 1 : 0;
    }
}

int FanucCodeClass_M::SetWord(const std::string& address, double value, int noDecimalPoint,
                              std::span<double> macroVars) {
    if (address.empty()) return 1;
    // The scale applies to numbers without a decimal point: with m_scale 0.001, X50 is 0.05 and
    // X50. stays 50.
    const double scaled = noDecimalPoint == 1 ? value * m_scale : value;
    if (address[0] == '#') {
        FanucWordReader::SetVariable(address, value, macroVars);
        return 1;
    }
    if (address.size() != 1) return 1;
    const char letter = address[0];
    const bool arg = InArgumentMode();
    switch (letter) {
    case 'G': return SetG(value);
    case 'X': case 'Y': case 'Z': SetAxis(letter, value, scaled, noDecimalPoint); return 1;
    case 'U': case 'V': case 'W':
        if (arg) {
            AddParam(letter, scaled);
        } else {
            m_blockKind = 1;
            (letter == 'U' ? m_x : letter == 'V' ? m_y : m_z) = scaled;
        }
        return 1;
    case 'I': case 'J': case 'K': SetArcWord(letter, value, scaled); return 1;
    case 'R': return SetR(value, scaled);
    case 'C': return SetC(value);
    case 'P': SetP(value); return 1;
    case 'L': m_repeatK = IntPart(value); return 1;
    case 'N': m_seqNo = IntPart(value); return 1;
    case 'O': m_progNo = IntPart(value); return 1;
    default: break;
    }
    // Stands ahead of the second switch, so an M, S or T in a macro call is passed as an argument
    // and changes no tool, speed or spindle state.
    if (arg) {  // every other letter is a call parameter in a macro call
        AddParam(letter, value);
        return 1;
    }
    switch (letter) {
    case 'A': m_a = value; break;
    case 'D': case 'E': m_offsetD = IntPart(value); break;
    case 'F':
        m_hasF = 1;
        m_f = value;
        break;
    case 'H':
        m_prevH = m_offsetH;
        m_offsetH = IntPart(value);
        break;
    case 'Q':
        m_blockKind = 2;
        m_cycleQ = scaled;
        break;
    // Converting a double beyond the float range is undefined, so the value is clamped first.
    case 'S': m_s = float(std::clamp(value, -double(FLT_MAX), double(FLT_MAX))); break;
    case 'T': m_toolNo = IntPart(value); break;
    case 'M': return SetM(value);
    default: break;  // B
    }
    return 1;
}
