/*
 * Turns operator panel key presses into controller state, lamps, lab outputs and requests to the
 * host window. Click first serves the keys that do their own power or emergency-stop checks, then
 * puts the rest behind Guard and hands them to helpers for modes, overrides, spindle, turret and
 * runs. Jog follows press and release of the axis keys, and Repeat feeds held keys back into Jog
 * or Click. The helpers share the global operating mode, run flag and spindle state with other
 * code, while lamps and selections stay in the panel object. SetNcPower must store a change of
 * power before the panel is initialised or reset, because the checks read that state.
 */
#include "controllers/hnc21t/core/HncOperatorPanel.h"

#include "common/AppGlobals.h"
#include "controllers/hnc21t/core/StateParams_HNC21T.h"
#include "controllers/hnc21t/texts/HncScreenText.h"
#include "platform/Codepage.h"
#include "platform/Random.h"
#include "state/ControllerGlobals.h"
#include "state/MachiningLink.h"
#include "state/StateParams.h"

#include <cmath>

namespace hnc21t {

namespace {

// Base of the key ids: a lamp's slot is its key id minus this number, so key 20005 uses slot 5.
// Lamp and SetLamp must subtract the same base.
constexpr int kFirstKey = 20000;

// Captions as in the dialog; picture pairs up/down with the lamp off and on (0: no lamp).
const std::vector<PanelKeyInfo> kKeys = {
    {kKeyXPlus, "+ X", 20162, 20148, 0, 0, true},
    {kKeyXMinus, "- X", 20164, 20150, 0, 0, true},
    {kKeyZPlus, "+ Z", 20166, 20152, 0, 0, true},
    {kKeyZMinus, "- Z", 20168, 20154, 0, 0, true},
    {kKeyCPlus, "+ C", 20303, 20308, 0, 0, true},
    {kKeyCMinus, "- C", 20305, 20310, 0, 0, true},
    {kKeyAux1, "", 20312, 20315, 0, 0, true},
    {kKeyAux2, "", 20312, 20315, 0, 0, true},
    {kKeyRapid, "Rapid", 20170, 20171, 20172, 20173, false},
    {kKeyInc0001, "0.001", 20182, 20183, 20190, 20191, false},
    {kKeyInc001, "0.01", 20184, 20185, 20192, 20193, false},
    {kKeyInc01, "0.1", 20186, 20187, 20194, 20195, false},
    {kKeyInc1, "1", 20188, 20189, 20196, 20197, false},
    {kKeyAuto, "AUTO", 20214, 20215, 20216, 20221, false},
    {kKeyJog, "JOG", 20217, 20218, 20219, 20220, false},
    {kKeyInc, "INC", 20222, 20223, 20224, 20225, false},
    {kKeyRef, "REF", 20202, 20203, 20204, 20205, false},
    {kKeySingleBlock, "SBK", 20242, 20243, 20244, 20245, false},
    {kKeyLock, "LOCK", 20282, 20283, 20284, 20285, false},
    {kKeyDryRun, "DRN", 20234, 20235, 20236, 20237, false},
    {kKeySkip, "SKP", 20238, 20239, 20240, 20241, false},
    {kKeyOptStop, "OPTSTOP", 20294, 20295, 20296, 20297, false},
    {kKeyCycleStart, "NCSTART", 20246, 20247, 20290, 20291, false},
    {kKeyFeedHold, "NCSTOP", 20248, 20249, 20292, 20293, false},
    {kKeySpindleMinus, "AXISM", 20254, 20255, 0, 0, true},
    {kKeySpindle100, "AXIS100", 20250, 20251, 20252, 20253, false},
    {kKeySpindlePlus, "AXISP", 20256, 20257, 0, 0, true},
    {kKeyRapidMinus, "RPDM", 20254, 20255, 0, 0, true},
    {kKeyRapid100, "RPD100", 20250, 20251, 20252, 20253, false},
    {kKeyRapidPlus, "RPDP", 20256, 20257, 0, 0, true},
    {kKeyFeedMinus, "FDM", 20254, 20255, 0, 0, true},
    {kKeyFeed100, "FDM100", 20250, 20251, 20252, 20253, false},
    {kKeyFeedPlus, "FDP", 20256, 20257, 0, 0, true},
    {kKeySpindleCw, "AXISCW", 20266, 20267, 20268, 20269, false},
    {kKeySpindleCcw, "AXISCCW", 20262, 20263, 20264, 20265, false},
    {kKeySpindleStop, "AXISSP", 20258, 20259, 20270, 20271, false},
    {kKeySpindleJog, "AXIST", 20260, 20273, 0, 0, false},
    {kKeyCoolant, "COOLANT", 20198, 20199, 20200, 20201, false},
    {kKeyToolSelect, "TLSEL", 20210, 20211, 0, 0, false},
    {kKeyTool, "TOOL", 20206, 20209, 0, 0, false},
    {kKeyTailstock, "TAILFIX", 20274, 20275, 20276, 20277, false},
    {kKeyChuck, "CHUCK", 20278, 20279, 20280, 20281, false},
    {kKeyRelease, "RELEASE", 20286, 20287, 20289, 20289, false},
    {kKeyLightness, "LIGHTNESS", 20298, 20299, 0, 0, false},
};

// The texts by PanelText, in its order.
constexpr const char* kTexts[] = {
    "请启动NC系统!",
    "请切换到自动、SBK或DNC模式!",
    "X轴方向请回参考点",
    "Z轴方向请回参考点",
    "请关上机床门！加工视图左侧工具栏最下方的“防护门”按钮可开关机床门。",
    "请切换到显示模式!",
    "请回机床参考点!",
    "MDI运行，请切换到单段模式下启动!",
    "切换模式为",
};

// May be null while no controller exists. Click, Guard, SetNcPower, ResetPanel and ShowModeLabel
// test for that, but Mode, CycleStart, EmergencyStop, Increment and Override dereference it
// directly, so a new caller has to make sure of the state first.
CStateParams_HNC21T* State() { return g_pStateParamsHNC21T; }

// Returns 0 for modes without a lamp key of their own, such as DNC and the hand wheel;
// UpdateModeLamps takes 0 as nothing to switch.
int ModeKey(int mode) {
    switch (mode) {
    case kModeJog: return kKeyJog;
    case kModeAuto: return kKeyAuto;
    case kModeSingleBlock: return kKeySingleBlock;
    case kModeInc: return kKeyInc;
    case kModeRef: return kKeyRef;
    default: return 0;
    }
}

// Reads the mode once into a local, so both comparisons judge the same value even if another
// thread changes the mode in between.
bool JogOrInc() {
    const int mode = g_OperatingMode.load();
    return mode == kModeJog || mode == kModeInc;
}

}  // namespace

const std::vector<PanelKeyInfo>& PanelKeys() { return kKeys; }

// Linear search of the key table; null means the id has no entry, so callers must test the result.
const PanelKeyInfo* FindPanelKey(int id) {
    for (const PanelKeyInfo& k : kKeys)
        if (k.id == id) return &k;
    return nullptr;
}

// The enum value is used directly as an index with no range check, so a new PanelText needs its
// entry in kTexts at the same position.
std::string PanelTextOf(PanelText id) { return ScreenText(kTexts[static_cast<int>(id)]); }

// An unknown mode gives an empty string, and NotifyModeChange would then announce the change with
// nothing after the prefix.
std::string ModeNotice(int mode) {
    switch (mode) {
    case kModeJog: return "HNC21T: JOG";
    case kModeAuto: return "HNC21T: AUTO";
    case kModeSingleBlock: return "HNC21T: SBK";
    case kModeDnc: return "HNC21T: DNC";
    case kModeInc: return "HNC21T: MPG";
    case kModeWheel: return "HNC21T: HNDL";
    case kModeRef: return "HNC21T: ZRN";
    default: return {};
    }
}

// DNC and unknown modes give an empty label, which ShowModeLabel takes as a sign to leave the
// label on screen as it is. The increment and hand wheel modes share one text.
std::string ModeLabel(int mode) {
    // The screen's own texts are Chinese in both languages.
    switch (mode) {
    case kModeJog: return ScreenText("手动");
    case kModeAuto: return ScreenText("加工方式:自动");
    case kModeSingleBlock: return ScreenText("加工方式:单段");
    case kModeInc:
    case kModeWheel: return ScreenText("增量");
    case kModeRef: return ScreenText("回零");
    default: return {};
    }
}

// ---- lamps and guards ----------------------------------------------------------------------------

bool HncOperatorPanel::Lamp(int key) const {
    // Ids below the base give a negative index and ids past the array are caught by the size test;
    // both simply read as an unlit lamp.
    const int i = key - kFirstKey;
    return i >= 0 && i < int(m_lamps.size()) && m_lamps[size_t(i)];
}

// Every call with a valid key reaches the host, even when the lamp already has that state, so
// LampChanged must cope with repeats. A key out of range is dropped before the host hears of it.
void HncOperatorPanel::SetLamp(int key, bool on) {
    const int i = key - kFirstKey;
    if (i < 0 || i >= int(m_lamps.size())) return;
    m_lamps[size_t(i)] = on;
    m_host.LampChanged(key, on);
}

// Common precondition of the keys that act on the machine: a controller exists, its power is on
// and the emergency stop is not pressed.
bool HncOperatorPanel::Guard() const {
    const CStateParams_HNC21T* s = State();
    return s && s->IsNcPowerOn() && !s->m_emergencyStop.load();
}

// ---- keys ----------------------------------------------------------------------------------------

void HncOperatorPanel::Click(int key) {
    CStateParams_HNC21T* s = State();
    if (!s) return;
    // These keys come before Guard because their handlers differ in what they need. Mode and
    // CycleStart warn when the power is off, where Guard would swallow the key silently;
    // EmergencyStop must still work while the stop is pressed, or it could never be released; the
    // spindle stop asks only for the jog or increment mode.
    switch (key) {
    case kKeyAuto: Mode(kModeAuto); return;
    case kKeyJog: Mode(kModeJog); return;
    case kKeyInc: Mode(kModeInc); return;
    case kKeyRef: Mode(kModeRef); return;
    case kKeySingleBlock: Mode(kModeSingleBlock); return;
    case kKeyCycleStart: CycleStart(); return;
    case kKeyEmergencyStop: EmergencyStop(); return;
    case kKeySpindleStop: Spindle(key); return;
    // Needs power but not a released emergency stop, so the over-travel release can be toggled
    // while the stop is pressed.
    case kKeyRelease:
        if (!s->IsNcPowerOn()) return;
        m_release = !m_release;
        SetLamp(key, m_release);
        m_host.SetLabSensor("OTREL", m_release);
        return;
    default: break;
    }
    if (!Guard()) return;
    switch (key) {
    case kKeyRapid:
        m_rapid = !m_rapid;
        SetLamp(key, m_rapid);
        break;
    case kKeyInc0001: Increment(key, 0.001); break;
    case kKeyInc001: Increment(key, 0.01); break;
    case kKeyInc01: Increment(key, 0.1); break;
    case kKeyInc1: Increment(key, 1.0); break;
    case kKeyLock:
        s->m_machineLock = !s->m_machineLock;
        SetLamp(key, s->m_machineLock);
        break;
    case kKeyDryRun:
        s->m_dryRun = !s->m_dryRun;
        SetLamp(key, s->m_dryRun);
        break;
    case kKeySkip:
        s->m_blockSkip = !s->m_blockSkip;
        // Of the toggles here only block skip also raises a recompile flag, so a change of skip is
        // not just a matter of the lamp.
        s->m_recompile[1] = 1;
        SetLamp(key, s->m_blockSkip);
        break;
    case kKeyOptStop:
        s->m_optionalStop = !s->m_optionalStop;
        SetLamp(key, s->m_optionalStop);
        break;
    case kKeyFeedHold: FeedHold(); break;
    case kKeySpindleMinus:
    case kKeySpindle100:
    case kKeySpindlePlus:
    case kKeyRapidMinus:
    case kKeyRapid100:
    case kKeyRapidPlus:
    case kKeyFeedMinus:
    case kKeyFeed100:
    case kKeyFeedPlus: Override(key); break;
    case kKeySpindleCw:
    case kKeySpindleCcw:
    case kKeySpindleJog: Spindle(key); break;
    case kKeyCoolant: {
        // The lamp itself is the memory of the coolant state. Code that ends the coolant has to
        // put the lamp out too, as EmergencyStop does, or the next press would switch the wrong
        // way.
        const bool on = !Lamp(key);
        SetLamp(key, on);
        s->m_coolantCode = on ? 8 : 9;
        // The lab is evaluated again only when the write reports that something changed there; the
        // same pattern is used for the spindle, turret and power outputs.
        if (m_host.WriteOutput(kCoolantOn, on)) m_host.UpdateLab();
        break;
    }
    case kKeyToolSelect:
    case kKeyTool: Turret(key); break;
    case kKeyTailstock:
        m_tailstock = !m_tailstock;
        SetLamp(key, m_tailstock);
        break;
    case kKeyChuck:
        m_chuck = !m_chuck;
        SetLamp(key, m_chuck);
        break;
    default: break;
    }
}

// Runs for a held key. Only the four axis keys and the minus and plus override keys act again;
// toggles are left out, since holding one would flip it back and forth.
void HncOperatorPanel::Repeat(int key) {
    m_host.ClearStatusText();
    switch (key) {
    case kKeyXPlus:
    case kKeyXMinus:
    case kKeyZPlus:
    case kKeyZMinus: Jog(key, 1); break;
    case kKeySpindleMinus:
    case kKeySpindlePlus:
    case kKeyRapidMinus:
    case kKeyRapidPlus:
    case kKeyFeedMinus:
    case kKeyFeedPlus: Click(key); break;
    default: break;
    }
}

void HncOperatorPanel::Jog(int key, int pressed) {
    // The range test and the axis choice below rely on the ids being consecutive in the order X+,
    // X-, Z+, Z-. Inserting a key between them would break both.
    if (key < kKeyXPlus || key > kKeyZMinus || !Guard()) return;
    CStateParams_HNC21T* s = State();
    // Axis numbers are 0 for X and 2 for Z, the same as in Referenced and ReturnReference; 1 is
    // not used here.
    const int axis = key <= kKeyXMinus ? 0 : 2;
    const bool plus = key == kKeyXPlus || key == kKeyZPlus;
    // The lab's direction has the opposite sign of the posted movement: X+ stores -1 for the lab
    // but posts a positive distance.
    const int direction = plus ? -1 : 1;
    const double sign = plus ? 1.0 : -1.0;
    // Random factor from 1 to 2 that varies the jog distance at each call. With the feed override
    // at 1.0 a plus key posts between 1000 and 2000, and with rapid on and its override at 1.0
    // between 10000 and 20000.
    const double f = 1.0 + double(kt::Rand()) / double(kt::kRandMax);
    int& labDirection = m_direction[size_t(axis)];
    // The axis key of a jog chooses the hand wheel's axis too, as the hand units' switches do.
    if (pressed && (g_OperatingMode.load() == kModeJog || g_OperatingMode.load() == kModeInc)) s->m_handWheelAxis = axis;
    switch (g_OperatingMode.load()) {
    case kModeJog:
        if (!pressed) {
            if (labDirection != 0) {
                labDirection = 0;
                m_host.UpdateLab();
            }
            return;
        }
        // Repeats of a held key find the direction already stored, so the lab is evaluated once
        // per press while the movement is posted every time.
        if (labDirection != direction) {
            labDirection = direction;
            m_host.UpdateLab();
        }
        // Adding 10 to the axis number marks the rapid form of the message, which the increment
        // mode uses as well; the receiver has to tell the two ranges apart.
        if (m_rapid)
            m_host.PostJog(axis + 10, long(sign * std::trunc(s->m_rapidOverride * f * 10000.0)));
        else
            m_host.PostJog(axis, long(sign * std::trunc(s->m_feedOverride.load() * f * 1000.0)));
        return;
    // The small addition keeps a product that rounding leaves just under a whole number from
    // losing a count when truncated: a step of 0.01 posts 10, never 9. No random factor here, as
    // an increment must be exact.
    case kModeInc: m_host.PostJog(axis + 10, long(sign * std::trunc(s->m_incrementFactor * 1000.0 + 1e-9))); return;
    case kModeRef:
        // Reference return starts on the press of a plus key only; minus keys and releases do
        // nothing in this mode.
        if (!pressed || !plus) return;
        m_host.ClearRunReport();
        labDirection = -1;
        m_host.UpdateLab();
        // The callback may run later, so it looks up the controller state again and the panel must
        // outlive it. The direction is cleared even when the axis did not arrive, otherwise the
        // lab would go on seeing a moving axis.
        m_host.ReturnReference(axis, [this, axis](int arrived) {
            if (arrived && State()) (axis == 0 ? State()->m_xReferenced : State()->m_zReferenced) = 1;
            m_direction[size_t(axis)] = 0;
            m_host.UpdateLab();
        });
        return;
    default: return;
    }
}

// ---- modes ---------------------------------------------------------------------------------------

void HncOperatorPanel::Mode(int mode) {
    CStateParams_HNC21T* s = State();
    if (!s->IsNcPowerOn()) {
        m_host.Warn(PanelTextOf(PanelText::SwitchOn));
        return;
    }
    if (s->m_emergencyStop.load()) return;
    // Pressing AUTO again in AUTO is ignored, so a running program is neither announced anew nor
    // compiled again. Other modes pass through even when already active.
    if (mode == kModeAuto && g_OperatingMode.load() == kModeAuto) return;
    // The previous mode has to be stored before the new one is written, because UpdateModeLamps
    // compares the two to find which lamp to put out and which to light.
    g_PreviousOperatingMode = g_OperatingMode.load();
    g_OperatingMode = mode;
    // Leaving AUTO during a run holds it. The power and stop checks above are the ones FeedHold
    // makes, so its own guard lets it through here.
    if (mode != kModeAuto && g_RunFlag.load()) FeedHold();
    UpdateModeLamps();
    // Entering AUTO compiles only if the program changed or the run point stands at index 0;
    // otherwise a program held midway keeps its place.
    if (mode == kModeAuto && (s->IsProgramChanged() || m_host.RunPointIndex() == 0)) {
        s->SetSpareWord(-1);
        m_host.Compile();
        m_host.ShowExecutingBlock(0);
        s->SetProgramChanged(0);
        m_host.RequestFrame();
    }
    NotifyModeChange(mode);
    UpdateModeLabel();
}

void HncOperatorPanel::UpdateModeLamps() {
    const int previous = g_PreviousOperatingMode.load(), mode = g_OperatingMode.load();
    // Without this test a repeated press of the same mode key would put out its lamp and light it
    // again, with two needless calls to the host.
    if (previous == mode) return;
    if (const int key = ModeKey(previous)) SetLamp(key, false);
    if (const int key = ModeKey(mode)) SetLamp(key, true);
}

void HncOperatorPanel::NotifyModeChange(int mode) {
    const std::string text = ModeNotice(mode);
    // The teacher gets the bare notice and only in run mode 1; the local message always appears
    // and carries the translated prefix.
    if (g_pStateParams && g_pStateParams->m_runMode == 1) m_host.SendToTeacher(text);
    m_host.Say(PanelTextOf(PanelText::ModeChanged) + " " + text, false);
}

void HncOperatorPanel::UpdateModeLabel() {
    m_host.ClearStatusText();
    m_host.ClearRunReport();
    ShowModeLabel();
}

void HncOperatorPanel::ShowModeLabel() {
    const CStateParams_HNC21T* s = State();
    // The emergency stop text wins over any mode, so the stop state must be stored before this is
    // called.
    if (s && s->m_emergencyStop.load()) {
        m_host.SetModeLabel(ScreenText("急停"));
        return;
    }
    const std::string label = ModeLabel(g_OperatingMode.load());
    if (!label.empty()) m_host.SetModeLabel(label);
}

void HncOperatorPanel::Increment(int key, double step) {
    State()->m_incrementFactor = step;
    // The four step keys act as one group: the chosen one is lit and the other three go dark in
    // the same pass.
    for (int k : {kKeyInc0001, kKeyInc001, kKeyInc01, kKeyInc1}) SetLamp(k, k == key);
}

// ---- overrides -----------------------------------------------------------------------------------

void HncOperatorPanel::Override(int key) {
    CStateParams_HNC21T* s = State();
    const Hnc21tSettings& c = s->m_config;
    // The configured step is in percent. The spindle override is kept in percent and uses it
    // directly, while rapid and feed are fractions: a step of 5 changes them by 0.05.
    const double step = c.rateStep / 100.0;
    switch (key) {
    case kKeySpindleMinus:
    case kKeySpindlePlus:
    case kKeySpindle100: {
        int v = s->m_spindleOverride.load();
        if (key == kKeySpindleMinus) {
            v -= c.rateStep;
            // The limits allow a small tolerance, in the fractions below 0.001, so a value that
            // rounding puts just past the limit is not treated as beyond it.
            if (v < c.spindleRateMin - 0.1) v = c.spindleRateMin;
        } else if (key == kKeySpindlePlus) {
            v += c.rateStep;
            if (v > c.spindleRateMax + 0.1) v = c.spindleRateMax;
        } else {
            v = 100;
        }
        s->m_spindleOverride = v;
        break;
    }
    case kKeyRapidMinus:
    case kKeyRapidPlus:
    case kKeyRapid100: {
        double r = s->m_rapidOverride;
        if (key == kKeyRapidMinus) {
            r -= step;
            if (r < c.rapidRateMin / 100.0 - 0.001) r = c.rapidRateMin / 100.0;
            // Rapid never falls to zero. With a step of 10 and a minimum of 0, going down from
            // 0.10 gives 0.00, which is raised to 0.01.
            if (r < 0.01) r = 0.01;
        } else if (key == kKeyRapidPlus) {
            // The floor value counts as zero on the way up, so 0.01 plus a step of 0.10 gives 0.10
            // and not 0.11, and the value stays on the grid of steps.
            r = (r < 0.011 ? 0.0 : r) + step;
            if (r > c.rapidRateMax / 100.0 + 0.001) r = c.rapidRateMax / 100.0;
        } else {
            r = 1.0;
        }
        s->m_rapidOverride = r;
        break;
    }
    // Takes the three feed keys; any id not listed above would land here too and set the feed to
    // 100 %.
    default: {
        double v = s->m_feedOverride.load();
        if (key == kKeyFeedMinus) {
            v -= step;
            if (v < c.feedRateMin / 100.0 - 0.001) v = c.feedRateMin / 100.0;
        } else if (key == kKeyFeedPlus) {
            v += step;
            if (v > c.feedRateMax / 100.0 + 0.001) v = c.feedRateMax / 100.0;
        } else {
            v = 1.0;
        }
        s->m_feedOverride = v;
        const double feed = s->m_programmedFeed * v;
        // Whole number for display use, cut off rather than rounded, except that a feed between 0
        // and 1 shows as 1 so a slow feed does not look like a standstill: 0.8 at 50 % is 0.4 and
        // gives 1, 2.5 at 50 % is 1.25 and also gives 1.
        m_effectiveFeed = feed > 0.0 && feed < 1.0 ? 1 : int(feed);
        break;
    }
    }
    ShowOverrideLamps();
    m_host.RefreshOverrides();
}

void HncOperatorPanel::ShowOverrideLamps() {
    const CStateParams_HNC21T* s = State();
    // Compared with a tolerance because repeated steps of a fraction may miss 1.0 by a rounding
    // error, and the lamp would then stay dark at 100 %.
    SetLamp(kKeySpindle100, std::abs(s->m_spindleOverride.load() - 100) < 0.000001);
    SetLamp(kKeyRapid100, std::fabs(s->m_rapidOverride - 1.0) < 0.000001);
    SetLamp(kKeyFeed100, std::fabs(s->m_feedOverride.load() - 1.0) < 0.000001);
}

// ---- spindle and turret --------------------------------------------------------------------------

void HncOperatorPanel::Spindle(int key) {
    if (!JogOrInc()) return;
    if (key == kKeySpindleStop) {
        bool changed = m_host.WriteOutput(kSpindleCw, false);
        // The write stands before the "or" on purpose: with the operands swapped, a change from
        // the first output would skip the second write and leave that output on.
        changed = m_host.WriteOutput(kSpindleCcw, false) || changed;
        if (changed) m_host.UpdateLab();
        g_SpindleState = 0;
        m_host.RequestFrame();
        m_host.ResetParticles();
        SetLamp(kKeySpindleStop, true);
        SetLamp(kKeySpindleCcw, false);
        SetLamp(kKeySpindleCw, false);
        return;
    }
    // A jog pulse: the state is set and cleared within one call, with the sound updated at both
    // ends. It is refused while the spindle turns, since the clearing would stop it.
    if (key == kKeySpindleJog) {
        if (g_SpindleState.load()) return;
        g_SpindleState = 1;
        m_host.UpdateCuttingSound();
        m_host.RequestFrame();
        g_SpindleState = 0;
        m_host.UpdateCuttingSound();
        return;
    }
    const bool cw = key == kKeySpindleCw;
    // The opposite direction is switched off before the wanted one is switched on, so the two
    // outputs are not on together.
    bool changed = m_host.WriteOutput(cw ? kSpindleCcw : kSpindleCw, false);
    changed = m_host.WriteOutput(cw ? kSpindleCw : kSpindleCcw, true) || changed;
    if (changed) m_host.UpdateLab();
    if (!g_SpindleState.load()) {
        g_SpindleState = cw ? 1 : 2;
        m_host.RequestFrame();
        m_host.ResetParticles();
    }
    SetLamp(kKeySpindleStop, false);
    SetLamp(cw ? kKeySpindleCcw : kKeySpindleCw, false);
    SetLamp(key, true);
}

void HncOperatorPanel::Turret(int key) {
    if (!JogOrInc()) return;
    if (key == kKeyToolSelect) {
        // Each press adds one station to the pending selection, running 1, 2, 3, 4 and back to 1.
        // Nothing moves until the tool key is pressed.
        m_toolSelect = m_toolSelect >= 4 ? 1 : m_toolSelect + 1;
        return;
    }
    if (m_toolSelect > 0) {
        // The selection is a number of stations to advance, not a tool number. From position 3
        // with 2 selected: (3 - 1 + 2) % 4 + 1 = 1. A selection of 4 comes back to the present
        // position.
        m_requestedTool = (m_turretPosition - 1 + m_toolSelect) % 4 + 1;
        if (m_host.WriteOutput(kMagCw, true)) {
            // Set before the lab is evaluated, so a position reported during that evaluation
            // already counts as part of the change.
            m_toolChange = 1;
            m_host.StartTurretTimer();
            m_host.UpdateLab();
        } else if (!m_host.HasLabDevice()) {
            // Without a lab the post indexes at once.
            m_turretPosition = m_requestedTool;
        }
    }
    // The selection is used up by the tool key whether or not the turret could move; a second
    // press without a new selection does nothing.
    m_toolSelect = 0;
}

// Ends the change when the time is up, or early when TurretPositionReached calls it. It has no
// Guard, so the motor output goes off even after a power loss or stop. The flag is cleared before
// the lab is evaluated, so a position reported from there does not end the change twice.
void HncOperatorPanel::TurretTimerElapsed() {
    const bool changed = m_host.WriteOutput(kMagCw, false);
    m_toolChange = 0;
    if (changed) m_host.UpdateLab();
}

void HncOperatorPanel::TurretPositionReached(int position) {
    // The position is recorded even with no change under way, so the next selection counts from
    // where the turret really stands.
    m_turretPosition = position;
    if (!m_toolChange || position != m_requestedTool) return;
    TurretTimerElapsed();
}

int HncOperatorPanel::NotifyTurretPosition(int position) const { return position == m_requestedTool ? 1 : 0; }

// ---- cycle start, feed hold, emergency stop --------------------------------------------------------

void HncOperatorPanel::CycleStart() {
    CStateParams_HNC21T* s = State();
    m_host.ClearStatusText();
    m_host.ClearRunReport();
    if (!s->IsNcPowerOn()) {
        m_host.Warn(PanelTextOf(PanelText::SwitchOn));
        return;
    }
    if (s->m_emergencyStop.load() || g_RunFlag.load()) return;
    if (m_host.AlternateDisplay()) {
        m_host.Say(PanelTextOf(PanelText::DisplayMode), true);
        return;
    }
    const int mode = g_OperatingMode.load();
    // An active MDI input takes over the start key: it runs in single block mode only and skips
    // the reference and door checks below.
    if (m_host.MdiInputActive()) {
        if (mode != kModeSingleBlock) {
            m_host.Warn(PanelTextOf(PanelText::MdiInSbk));
            return;
        }
        if (m_host.RunMdiBlock()) g_RunFlag = 1;
        return;
    }
    if (mode != kModeAuto && mode != kModeSingleBlock && mode != kModeDnc) {
        m_host.Warn(PanelTextOf(PanelText::SwitchMode));
        return;
    }
    // In DNC mode the key starts nothing here and leaves the run flag at 0; the other modes need
    // both axes referenced, X being checked first.
    if (mode != kModeDnc) {
        if (!m_host.Referenced(0)) {
            m_host.Warn(PanelTextOf(PanelText::ReferenceX));
            return;
        }
        if (!m_host.Referenced(2)) {
            m_host.Warn(PanelTextOf(PanelText::ReferenceZ));
            return;
        }
    } else {
        g_RunFlag = 0;
        return;
    }
    // The door matters in AUTO only; single block mode starts with it open.
    if (mode == kModeAuto && m_host.DoorOpen()) {
        m_host.WarnDoorOpen(PanelTextOf(PanelText::CloseDoor));
        return;
    }
    SetLamp(kKeyCycleStart, true);
    SetLamp(kKeyFeedHold, false);
    // A run that does not start (no view, a failed translation) leaves no cycle lit.
    if (!m_host.StartRun()) {
        SetLamp(kKeyCycleStart, false);
        g_RunFlag = 0;
        return;
    }
    g_RunFlag = 1;
}

void HncOperatorPanel::FeedHold() {
    if (!Guard()) return;
    g_RunFlag = 0;
    SetLamp(kKeyCycleStart, false);
    SetLamp(kKeyFeedHold, true);
}

// Unlike FeedHold this has no guard, so the lamps and the run flag are put right even if the power
// or the emergency stop changed before the run ended.
void HncOperatorPanel::RunEnded() {
    g_RunFlag = 0;
    SetLamp(kKeyCycleStart, false);
    SetLamp(kKeyFeedHold, true);
}

void HncOperatorPanel::EmergencyStop() {
    CStateParams_HNC21T* s = State();
    if (!s->IsNcPowerOn()) return;
    const bool pressed = !s->m_emergencyStop.load();
    // Stored before the rest because ShowModeLabel reads it to choose between the stop text and
    // the mode label.
    s->m_emergencyStop = pressed ? 1 : 0;
    if (pressed) {
        g_RunFlag = 0;
        SetLamp(kKeyCycleStart, false);
        m_host.ShowEmergencyStop(true);
        s->m_coolantCode = 9;
        SetLamp(kKeyCoolant, false);
        m_chuck = 0;
        SetLamp(kKeyTailstock, false);
        SetLamp(kKeyChuck, false);
        ShowModeLabel();
    } else {
        m_host.ShowEmergencyStop(false);
        UpdateModeLabel();
    }
    s->SetSpindleSpeed(0.0);
    g_SpindleState = 0;
    SetLamp(kKeySpindleStop, true);
    if (pressed) {
        // The lamps are set by hand here because FeedHold would return at its guard while the stop
        // is pressed.
        g_RunFlag = 0;
        m_host.ClearRunReport();
        m_host.StopSpindleAndReset();
        SetLamp(kKeyCycleStart, false);
        SetLamp(kKeyFeedHold, true);
        SetLamp(kKeySpindleCcw, false);
        SetLamp(kKeySpindleCw, false);
    } else {
        m_host.Compile();
        m_host.ShowExecutingBlock(g_OperatingMode.load() == kModeAuto ? 0 : -2);
        m_host.Say(PanelTextOf(PanelText::ReturnReference), true);
        g_RunFlag = 0;
    }
}

// ---- power ---------------------------------------------------------------------------------------

void HncOperatorPanel::SetNcPower(int on) {
    CStateParams_HNC21T* s = State();
    if (!s) return;
    // Made 0 or 1 first, so that any nonzero argument compares equal to a power state that is
    // already on and does not initialise the panel again.
    on = on ? 1 : 0;
    if (s->IsNcPowerOn() == on) return;
    s->SetNcPower(on);
    if (on)
        PowerOnInit();
    else
        ResetPanel();
    m_direction = {};
    m_toolChange = 0;
}

void HncOperatorPanel::PowerOnInit() {
    CStateParams_HNC21T* s = State();
    // Both modes are set alike, and UpdateModeLamps does nothing for equal modes, which is why the
    // REF lamp is lit directly below.
    g_OperatingMode = kModeRef;
    g_PreviousOperatingMode = kModeRef;
    m_rapid = m_chuck = m_tailstock = 0;
    s->m_xReferenced = s->m_zReferenced = 0;
    s->m_handWheelAxis = 0;
    m_toolSelect = m_toolChange = 0;
    // Matches the factor of 1.0 that ResetPanel stores; changing one default means changing the
    // other.
    SetLamp(kKeyInc1, true);
    SetLamp(kKeyRef, true);
    // The label says the mode the lamps say, whatever it said before the power went.
    ShowModeLabel();
    // A lamp of 100 % says what the override is, so it is lit by the value the power finds.
    ShowOverrideLamps();
    bool changed = m_host.WriteOutput(kServoEnable, true);
    changed = m_host.WriteOutput(kReset, false) || changed;
    changed = m_host.WriteOutput(kEnable, true) || changed;
    if (changed) m_host.UpdateLab();
}

void HncOperatorPanel::ResetPanel() {
    CStateParams_HNC21T* s = State();
    if (!s) return;
    FeedHold();
    g_RunFlag = 0;
    m_chuck = m_rapid = m_release = 0;
    s->m_coolantCode = 9;
    s->m_machineLock = s->m_dryRun = s->m_blockSkip = s->m_optionalStop = 0;
    s->m_handWheelAxis = 0;
    g_SpindleState = 0;
    s->m_incrementFactor = 1.0;
    // Puts out the lamps of the keys that have lamp pictures. The spindle stop lamp is among them,
    // so it has to be lit after the loop.
    for (const PanelKeyInfo& k : kKeys)
        if (k.onUp) SetLamp(k.id, false);
    SetLamp(kKeySpindleStop, true);
    s->m_xReferenced = s->m_zReferenced = 0;
}

}  // namespace hnc21t
