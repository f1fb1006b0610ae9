/*
 * Sends a key press of the unit to the page or host call it belongs to. OnKey drops ids it does
 * not serve, applies the power test, then hands the key to the character, function, INSERT, soft
 * key or page key method, which work on the page at m_page. OnPcKey translates a PC key and
 * normally goes through OnKey too, with SHIFT and the legend swapped for the length of that call.
 * Pages are plain pointers that may be null, so they are tested before use.
 */
#include "controllers/fanuc0i/core/Fanuc0iCrtKeys.h"

#include "controllers/fanuc0i/core/Fanuc0iKeys.h"

using namespace fanuc0i;

namespace {

bool IsMdiMode(int mode) { return mode == 7 || mode == 13 || mode == 14 || mode == 15; }
constexpr int kEditMode = 25;

// The keys that leave the boot soft keys as they are.
bool KeepsBootKeys(int id) {
    switch (id) {
    case kKeyShift: case kKeyCan: case kKeyInsert: case kKeyAlter:
    case kKeyPos: case kKeyProg: case kKeyOfs: case kKeySys: case kKeyMsg: case kKeyGraph:
    case kSoft5: case kSoftReturn: case kSoftNext: return true;
    default: return false;
    }
}

// Which pages a typed character reaches (the POS page selects axes instead).
bool PageTakesChar(int page, int id, bool shifted) {
    using K = CFanuc0iCrtKeys;
    // SHIFT matters on two pages. OFS takes EOB only as its shifted "E", not as ";", while GRAPH
    // takes the minus key in both states but digits and the dot only unshifted.
    const bool typing = page == K::kProg || page == K::kSystem;
    if (IsAddressKey(id)) return typing || page == K::kOfs;
    if (id == kKeyEOB) return typing || (page == K::kOfs && shifted);
    if (id == kKeyMinus) return typing || page == K::kOfs || page == K::kGraph;
    // Number keys and DOT.
    return typing || page == K::kOfs || (page == K::kGraph && !shifted);
}

}  // namespace

void CFanuc0iCrtKeys::SetPage(int index, IFanuc0iPage* page) {
    if (index >= 0 && index < kPages) m_pages[size_t(index)] = page;
}

IFanuc0iPage* CFanuc0iCrtKeys::PageAt(int index) const {
    // An index out of range gives null like an empty slot, so SetActivePage may store any number
    // and the keys then find no page.
    return index >= 0 && index < kPages ? m_pages[size_t(index)] : nullptr;
}

void CFanuc0iCrtKeys::SetShift(bool on) {
    m_shift = on;
    m_host.ShowShiftState(on);
}

bool CFanuc0iCrtKeys::ActsWithoutPower(int id) const {
    return id == kKeyReset || id == kKeyDel || id == kSoftNext || id == kSoft5;
}

void CFanuc0iCrtKeys::OnKey(int id) {
    if (id < kFirstKey || id > kLastKey || id == kKeyHelp) return;
    // This comes before the power test, so a key that does nothing else while the CNC is off still
    // restores the boot soft keys.
    if (!KeepsBootKeys(id)) m_host.RestoreBootKeys();
    if (!m_host.IsCncOn()) {
        if (!ActsWithoutPower(id)) return;
        if (id == kKeyReset) m_host.OnResetKey();
        else if (id == kKeyDel) m_host.OnDeleteWhileOff();
        else m_host.OnBootSoftKey(id);
        return;
    }
    if (IsCharacterKey(id)) return OnCharacterKey(id);
    switch (id) {
    case kKeyShift: SetShift(!m_shift); return;
    case kKeyPos: case kKeyProg: case kKeyOfs: case kKeySys: case kKeyMsg: case kKeyGraph: return OnFunctionKey(id);
    case kKeyReset: m_host.OnResetKey(); return;
    case kKeyInsert: return OnInsert();
    default: break;
    }
    // The range test needs the soft key ids to lie together between kSoftReturn and kSoftNext.
    if (id >= kSoftReturn && id <= kSoftNext) return OnSoftKey(id);
    OnPageKey(id);
}

void CFanuc0iCrtKeys::OnCharacterKey(int id) {
    // SHIFT is read first because SetShift(false) below clears m_shift, and both the character and
    // the page test need the state at the press.
    const bool shifted = m_shift;
    const char c = TypedChar(id, m_legend, shifted);
    // A shifted key turns SHIFT off, as pressing SHIFT again would.
    if (shifted) SetShift(false);
    IFanuc0iPage* page = Active();
    if (m_page == kPos) {
        if (!shifted && page) {
            // The key is chosen by its plain face in the legend: U and W sit on the F and H keys
            // of the lathe legend. With the standard legend, X then 1 selects the first axis and
            // types "1".
            const bool lathe = IsLatheLegend(m_legend);
            if (!lathe && id == kKeyX) page->SelectFirstAxis("X");
            if (!lathe && id == kKeyZ) page->SelectSecondAxis("Z");
            if (lathe && id == kKeyF) page->SelectFirstAxis("U");
            if (lathe && id == kKeyH) page->SelectSecondAxis("W");
            // The value of a preset follows its axis letter.
            if (c && !IsAddressKey(id) && id != kKeyEOB) page->TypeChar(c);
        }
    } else if (c && page && PageTakesChar(m_page, id, shifted)) {
        page->TypeChar(c);
    }
    // The POS page shows its operation at once, whichever key legend chose the axis.
    if (m_page == kPos || id == kKeyX || id == kKeyY || id == kKeyZ) m_host.RefreshPages();
}

void CFanuc0iCrtKeys::OnFunctionKey(int id) {
    switch (id) {
    case kKeyPos:
        if (IFanuc0iPage* pos = PageAt(kPos)) {
            // The page is compared before m_page changes: POS pressed on the POS page steps to the
            // next display, while coming from another page it resets the selection.
            if (m_page == kPos) pos->NextDisplay();
            else pos->ResetSelection();
        }
        m_page = m_previousPage = kPos;
        m_host.HighlightSoftKey(0);
        break;
    case kKeyProg:
        if (IFanuc0iPage* prog = PageAt(kProg)) prog->ResetScreen();
        m_page = kProg;
        break;
    case kKeyOfs:
        m_page = kOfs;
        m_host.HighlightSoftKey(0);
        break;
    case kKeyGraph:
        m_page = kGraph;
        m_host.HighlightSoftKey(0);
        break;
    // The host does the page change here, so neither m_page nor the refresh at the end is touched.
    case kKeyMsg: m_host.ShowAlarmPage(1); return;
    case kKeySys:
        // m_page is set before SysKey runs, so the system page is already the active one during
        // that call.
        m_page = m_previousPage = kSystem;
        if (IFanuc0iPage* system = PageAt(kSystem)) system->SysKey();
        m_host.HighlightSoftKey(0);
        m_host.HighlightSoftKey(1);
        break;
    default: return;
    }
    m_host.RefreshPages();
}

void CFanuc0iCrtKeys::OnInsert() {
    IFanuc0iPage* page = Active();
    if (m_page != kProg || !page) return;
    const int mode = m_host.OperatingMode();
    if (IsMdiMode(mode)) {
        page->InsertMdi();
        page->ClearKeyIn();
    } else if (mode == kEditMode) {
        // The text is fetched before the key-in line is cleared. A refused word returns early and
        // stays in the line; in the MDI modes the line is inserted without this check.
        const std::string text = page->KeyInText();
        if (!m_host.CheckProgramWord(text)) {
            m_host.ShowPromptText(0);
            return;
        }
        m_host.ShowPromptText(6);
        page->InsertEdit(text);
        page->ClearKeyIn();
    } else {
        m_host.ShowPromptText(4);
    }
}

void CFanuc0iCrtKeys::OnSoftKey(int id) {
    if (id == kSoft5 || id == kSoftNext) m_host.ClearBootKeys(id);
    IFanuc0iPage* page = Active();
    if (page) {
        const bool arrows = m_page == kPos || m_page == kProg || m_page == kOfs || m_page == kSystem || m_page == kMonitor;
        // The POS page answers only the first three numbered soft keys and GRAPH none. Pages get a
        // number from 1, so kSoft3 arrives as SoftKey(3).
        if (id == kSoftReturn && arrows) page->ReturnKey();
        else if (id == kSoftNext && arrows) page->NextMenuKey();
        else if (id >= kSoft1 && id <= kSoft5 && m_page != kGraph && (m_page != kPos || id < kSoft1 + 3))
            page->SoftKey(id - kSoft1 + 1);
    }
    m_host.RefreshPages();
}

void CFanuc0iCrtKeys::OnPageKey(int id) {
    IFanuc0iPage* page = Active();
    if (!page) return;
    const bool editing = m_page == kProg || m_page == kOfs;
    // INPUT shares this set with the cursor keys, so a page added here receives both.
    const bool cursor = editing || m_page == kGraph || m_page == kSystem;
    switch (id) {
    case kKeyCan:
        if (editing || m_page == kSystem) page->Cancel();
        break;
    case kKeyInput:
        if (cursor) page->Input();
        break;
    case kKeyAlter:
        if (m_page == kProg || m_page == kSystem) page->Alter();
        break;
    case kKeyDel:
        if (m_page == kProg || m_page == kSystem) page->Delete();
        break;
    case kKeyPageUp:
    case kKeyPageDown: {
        const bool up = id == kKeyPageUp;
        if (m_page == kPos) up ? page->PreviousDisplay() : page->NextDisplay();
        else if (m_page != kGraph) up ? page->PageUp() : page->PageDown();
        break;
    }
    case kKeyLeft:
        if (cursor || m_page == kMonitor) page->CursorLeft();
        break;
    case kKeyRight:
        if (cursor) page->CursorRight();
        break;
    case kKeyUp:
        if (cursor) page->CursorUp();
        break;
    case kKeyDown:
        if (cursor) page->CursorDown();
        break;
    default: break;
    }
}

bool CFanuc0iCrtKeys::OnPcKey(int qtKey, bool shiftHeld, bool keypad, bool runInProgress, bool autoRepeat) {
    if (runInProgress) return false;
    const PcKey mapped = MapPcKey(qtKey, shiftHeld, keypad);
    // The repeat is reported as handled, so it is not passed on and the edit is not made twice.
    if (autoRepeat && IsEditKey(mapped.key)) return true;
    if (mapped.typeC) {
        // "C" has no key of its own in the standard legend: it goes straight to the page.
        if (m_host.IsCncOn() && (m_page == kProg || m_page == kOfs))
            if (IFanuc0iPage* page = Active()) page->TypeChar('C');
        return true;
    }
    if (!mapped.key) return true;
    const int legend = m_legend;
    const bool shift = m_shift;
    // MapPcKey picks keys by their standard faces, so legend 0 must hold during the call: PC key Z
    // gives kKeyZ, which would type "F" under the lathe legend.
    m_legend = 0;
    m_shift = shiftHeld || shift;
    // A forced face wins over both Shift keys. PC key O with SHIFT on sets m_shift to false and
    // types "O"; the comparison after the call then turns SHIFT on again.
    if (mapped.shift >= 0) m_shift = mapped.shift == 1;
    OnKey(mapped.key);
    m_legend = legend;
    // PC keys leave the SHIFT key as it was.
    if (m_shift != shift) SetShift(shift);
    return true;
}
