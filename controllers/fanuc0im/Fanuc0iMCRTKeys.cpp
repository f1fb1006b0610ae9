// The FANUC 0i-M unit's keys: the pad's places and faces, each key's road to its page, the
// program keys and edits, the SYSTEM group's keys, the PC keyboard, the tips, and READ of an
// outside program.
#include "controllers/fanuc0im/Fanuc0iMCRT.h"

#include "controllers/fanuc0im/Fanuc0iMBlockPage.h"
#include "controllers/fanuc0im/Fanuc0iMCheckPage.h"
#include "controllers/fanuc0im/Fanuc0iMPageGraph.h"
#include "controllers/fanuc0im/Fanuc0iMPageOft.h"
#include "controllers/fanuc0i/Fanuc0iPageSysParam.h"
#include "controllers/fanuc0i/Fanuc0iPageDGNOSCommon.h"
#include "controllers/fanuc0i/pmcscreens/PmcCrt.h"
#include "controllers/fanuc0i/pmcscreens/gui/Fanuc0iPagePLCCtrlSys.h"
#include "controllers/fanuc0i/Fanuc0iPageDGNOSMenu.h"
#include "controllers/fanuc0i/ladder/Fanuc0iMPagePLCLadder.h"
#include "controllers/fanuc0im/Fanuc0iMLibPage.h"
#include "common/GlobalIni.h"
#include "common/IniFile.h"
#include "state/ProgramChecks.h"
#include "controllers/fanuc0i/Fanuc0iLineInputCtrl.h"
#include "controllers/fanuc0i/FanucInfoBar.h"
#include "controllers/fanuc0i/Fanuc0iPageSysMonitorMenu.h"
#include "controllers/fanuc0im/core/Fanuc0iMModes.h"
#include "controllers/fanuc0im/core/Fanuc0iMVariants.h"
#include "controllers/fanuc0im/core/MillKeys.h"
#include "controllers/fanuc0im/core/PadImages.h"
#include "controllers/fanuc0im/core/PanelKeys.h"
#include "controllers/fanuc0im/core/PosFormats.h"
#include "lab/core/LibElem.h"
#include "machining/run/ProgramRun.h"
#include "lab/model/EDeviceLabModel.h"
#include "machining/document/MachiningDocument.h"
#include "platform/Codepage.h"
#include "platform/DiagnosticLog.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/gui/FontMap.h"
#include "platform/gui/Resources.h"
#include "state/ControllerGlobals.h"
#include "state/FanucPanelSwitches.h"
#include "state/MachiningLink.h"
#include "state/OutputMessages.h"
#include "state/StateParams.h"
#include "ui/BitmapButton.h"
#include "ui/CNCFuntionKey.h"
#include "ui/ColorStaticST.h"
#include "ui/OpenFileDialog.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QHelpEvent>

#include <algorithm>
#include <filesystem>

using namespace fanuc0im;
using fanuc0im::CWordEditor;

namespace {

// May be null; the key handler's save and the tool tips test it before they use it.
CStateParams* State() { return g_pStateParams; }

// The key places of the picture: the pad's keys 34 x 34 (SHIFT 36 x 36), the soft keys 31 x 23
// under the screen.
struct KeyPlace {
    int key, x, y, w, h;
};
constexpr KeyPlace Pad(int key, int x, int y) { return {key, x, y, 34, 34}; }
// The soft keys sit 51 pixels apart, from k = 0, the return key, to k = 6, the right arrow. For k
// = 6 the id is kSoftReturn + 6, which is kSoftRight, and x is 19 + 51 * 6 = 325.
constexpr KeyPlace Soft(int k) { return {fanuc0i::kSoftReturn + k, 19 + 51 * k, 311, 31, 23}; }
namespace pad {
using namespace fanuc0i;
// One table serves both the hit test in KeyAt and the buttons made in SubclassKeys, so a key moved
// here moves for both. The rectangles must not overlap, as KeyAt takes the first that holds the
// point.
constexpr KeyPlace kKeyPlaces[] = {
    Pad(kKeyO, 409, 33),     Pad(kKeyN, 446, 33),     Pad(kKeyG, 483, 33),       Pad(kKeyX, 409, 70),
    Pad(kKeyY, 446, 70),     Pad(kKeyZ, 483, 70),     Pad(kKeyM, 409, 107),      Pad(kKeyS, 446, 107),
    Pad(kKeyT, 483, 107),    Pad(kKeyF, 409, 144),    Pad(kKeyH, 446, 144),      Pad(kKeyEOB, 483, 144),
    Pad(kKey7, 520, 33),     Pad(kKey8, 557, 33),     Pad(kKey9, 594, 33),       Pad(kKey4, 520, 70),
    Pad(kKey5, 557, 70),     Pad(kKey6, 594, 70),     Pad(kKey1, 520, 107),      Pad(kKey2, 557, 107),
    Pad(kKey3, 594, 107),    Pad(kKeyMinus, 520, 144), Pad(kKey0, 557, 144),     Pad(kKeyDot, 594, 144),
    Pad(kKeyPos, 409, 181),  Pad(kKeyProg, 446, 181), Pad(kKeyOfs, 483, 181),    {kKeyShift, 520, 181, 36, 36},
    Pad(kKeyCan, 557, 181),  Pad(kKeyInput, 594, 181), Pad(kKeySys, 409, 218),   Pad(kKeyMsg, 446, 218),
    Pad(kKeyGraph, 483, 218), Pad(kKeyAlter, 520, 218), Pad(kKeyInsert, 557, 218), Pad(kKeyDel, 594, 218),
    Pad(kKeyPageUp, 409, 255), Pad(kKeyPageDown, 409, 292), Pad(kKeyLeft, 446, 273), Pad(kKeyRight, 520, 273),
    Pad(kKeyUp, 483, 255),   Pad(kKeyDown, 483, 292), Pad(kKeyHelp, 594, 255),   Pad(kKeyReset, 594, 292),
    Soft(0), Soft(1), Soft(2), Soft(3), Soft(4), Soft(5), Soft(6),
};
}  // namespace pad
using pad::kKeyPlaces;

// Shared by the whole program, not held per unit. While it is empty, READ asks with the open-file
// dialog.
CFanuc0iMCRT::FileChooser g_fileChooser;

}  // namespace

// ---- keys --------------------------------------------------------------------------------------

int CFanuc0iMCRT::KeyAt(int x, int y) {
    // The left and top edges belong to a key, the right and bottom ones do not. POS at 409, 181
    // covers x 409 to 442 and y 181 to 214; x = 443 is in the gap before PROG at 446.
    for (const KeyPlace& k : kKeyPlaces)
        if (x >= k.x && x < k.x + k.w && y >= k.y && y < k.y + k.h) return k.key;
    return 0;
}

// A press that reaches the window itself is resolved by its position; the pad's buttons come to
// OnKey through their clicked signal instead. Points outside the keys go to the base dialog.
void CFanuc0iMCRT::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (const int key = KeyAt(at.x(), at.y())) {
        OnKey(key);
        event->accept();
        return;
    }
    CCNCBaseDialog::mousePressEvent(event);
}

// The one entry for keys from the buttons, the window and the PC keyboard. The tests run from
// general to particular: power, SHIFT, characters, function keys, RESET, the boot monitor, then
// the soft keys of the active page. What is left goes to OnEditingKey.
void CFanuc0iMCRT::OnKey(int key) {
    // A parameter a key changed is on the disk at once.
    struct SaveParameters {
        // Being a destructor, this runs on every return below, after the key has done its work,
        // also while the controller is off.
        ~SaveParameters() {
            if (State()) State()->SaveDeviceData();
        }
    } saveParameters;
    const bool on = IsCncOn();
    // SHIFT and the two right soft keys leave the start-up sequences alone.
    if (key != fanuc0i::kKeyShift && key != kSoftRight && key != kSoft5) m_startup.Cancel();
    // With the power off only four keys advance a sequence. The others have cancelled it above,
    // except SHIFT, which does nothing here. No page sees a key.
    if (!on) {
        // The start-up sequences are pressed while the controller is off.
        switch (key) {
        case kSoftRight: m_startup.OnRightSoftKey(); break;
        case kSoft5: m_startup.OnSoftKey5(); break;
        case kKeyReset: m_startup.OnReset(); break;
        case kKeyDel: m_startup.OnDel(); break;
        default: break;
        }
        ShowPadFaces();
        return;
    }
    // There is no return here: after the start-up sequence has been told, the same press still
    // acts as a soft key of the active page.
    if (key == kSoftRight || key == kSoft5) {
        m_startup.OnPoweredSoftKey(key == kSoft5);
        ShowPadFaces();
    }
    // SHIFT is a latch: one press sets it, the next releases it, and typing a character may
    // release it too.
    if (key == fanuc0i::kKeyShift) {
        SetShift(!m_shift);
        return;
    }
    if (fanuc0i::IsCharacterKey(key)) {
        OnCharacterKey(key);
        return;
    }
    static const std::pair<int, int> kFunctionKeys[] = {{kKeyPos, kPagePos},   {kKeyProg, kPageProg}, {kKeyOfs, kPageOfs},
                                                        {kKeySys, kPageSystem}, {kKeyMsg, kPageMsg},  {kKeyGraph, kPageGraph}};
    for (const auto& [k, page] : kFunctionKeys) {
        if (k != key) continue;
        // A page not built yet is absent: its key does nothing.
        if (page != kPagePos && page != kPageMsg && page != kPageProg && page != kPageOfs && page != kPageGraph && page != kPageSystem) return;
        // SYS walks the group's sub-pages; entering SYSTEM starts with the parameters.
        if (page == kPageSystem) {
            // Coming from another page the cycle starts anew; on SYSTEM a further press moves on
            // to the next sub-page. The active page has to be asked here, before
            // m_pages.OnFunctionKey below can change it.
            if (ActivePage() != kPageSystem || !on) m_sysGroup.ResetSystemKeyCycle();
            m_sysGroup.OnSystemKey();
            m_pageSysParam->ResetCursor();
            // SYS takes the group to its top: PMCDGN starts again from the title data.
            m_pagePmc->ResetCursor();
            m_pagePmc->Menu().Title().Reset();
            m_pageMenu->Reset();
            m_menuShow = true;
        }
        if (page == kPageProg) m_prgViews.Reset();
        // The page switch reports back what the position page has to do: step to its next form, as
        // PAGE DOWN does, or drop the operation it had open.
        switch (m_pages.OnFunctionKey(page, on)) {
        case CScreenPages::kPosNextForm: m_pagePos.State().OnPageDown(); break;
        case CScreenPages::kPosLeave: m_pagePos.State().LeaveOperation(); break;
        default: break;
        }
        RefreshPages();
        return;
    }
    // Stands before the page tests so that RESET works on every page, the boot monitor included.
    if (key == kKeyReset) {
        OnResetKey();
        return;
    }
    // The monitor takes all keys that are left, so none of them reaches the normal soft-key and
    // editing roads below.
    if (ActivePage() == kPageMonitor) {
        OnMonitorKey(key);
        return;
    }
    // The difference gives the page a plain number: 0 for the return key, 1 to 5 for the labelled
    // keys, 6 for the right arrow. kSoft3, for example, arrives as 3. This rests on the ids being
    // consecutive.
    if (key >= kSoftLeft && key <= kSoftRight && ActivePage() == kPagePos) {
        m_pagePos.OnSoftKey(key - kSoftLeft);
        RefreshPages();
    } else if (key >= kSoftLeft && key <= kSoftRight && ActivePage() == kPageProg) {
        // The operating mode goes along because the program views keep a separate state for each
        // group of modes.
        m_prgViews.OnSoftKey(g_OperatingMode.load(), key - kSoftLeft);
        RefreshPages();
    } else if (key >= kSoftLeft && key <= kSoftRight && ActivePage() == kPageOfs) {
        m_pageOft->OnSoftKey(key - kSoftLeft);
        RefreshPages();
    } else if (key >= kSoftLeft && key <= kSoftRight && ActivePage() == kPageSystem) {
        OnSystemSoftKey(key - kSoftLeft);
        RefreshPages();
    } else if (key >= kSoftLeft && key <= kSoftRight && ActivePage() == kPageGraph) {
        // The graph page's soft keys only label it.
    } else if (key >= kSoft1 && key <= kSoft5 && ActivePage() == kPageMsg) {
        // Only the five labelled keys come here. On the message page the two outer soft keys fall
        // through to OnEditingKey, which has no action for them there.
        m_pageAlarm.SoftKey(key - kSoftLeft);
        RefreshPages();
    } else {
        OnEditingKey(key);
    }
}

// Soft keys are numbered 1 to 5 for the monitor. A key it has no use for returns at once, without
// a redraw.
void CFanuc0iMCRT::OnMonitorKey(int key) {
    if (key >= kSoft1 && key <= kSoft5) m_pageMonitor->SoftKey(key - kSoft1 + 1);
    else if (key == kSoftLeft) m_pageMonitor->ReturnKey();
    else if (key == kSoftRight) m_pageMonitor->NextMenuKey();
    else if (key == fanuc0i::kKeyPageUp) m_pageMonitor->PageUp();
    else if (key == fanuc0i::kKeyPageDown) m_pageMonitor->PageDown();
    else if (key == fanuc0i::kKeyLeft) m_pageMonitor->CursorLeft();
    else return;
    // The key may have ended the monitor, so the page is asked again before the redraw.
    if (ActivePage() == kPageMonitor) RefreshPages();
}

// An unchanged latch returns early and spares the look at the pad's pictures.
void CFanuc0iMCRT::SetShift(bool on) {
    if (m_shift == on) return;
    m_shift = on;
    ShowPadFaces();
}

// To be run once per unit, since each call would add a further set of buttons. The window owns the
// buttons as their parent; m_padKeys only points to them.
void CFanuc0iMCRT::SubclassKeys() {
    for (const KeyPlace& place : kKeyPlaces) {
        auto* button = new CBitmapButton(this);
        button->setObjectName(QStringLiteral("key%1").arg(place.key));
        // The unit keeps the focus: the PC keyboard types on the pad, Space never clicks a key.
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(place.x, place.y, place.w, place.h);
        // The handler keeps its own copy of the key id. With the unit as the connection's context,
        // it ends when the unit does.
        connect(button, &QAbstractButton::clicked, this, [this, key = place.key] { OnKey(key); });
        m_padKeys.emplace_back(place.key, button);
    }
    // Comes after the loop because SetupKeyboard walks m_padKeys to hand out the pictures.
    SetupKeyboard(m_variant);
}

// Null before the buttons are made and for ids off the pad; ShowPadFaces relies on this to skip
// such keys.
CBitmapButton* CFanuc0iMCRT::PadKey(int key) const {
    for (const auto& [k, button] : m_padKeys)
        if (k == key) return button;
    return nullptr;
}

void CFanuc0iMCRT::SetupKeyboard(int variant) {
    // Variant 2 keeps the pictures and places the keys have.
    if (variant != 2) {
        // Remembers whose pictures are really on the keys. After a change from variant 3 to 2 this
        // stays 3, and ShowPadFaces gives a released start-up key the picture of set 3 again.
        m_keySet = variant;
        for (const auto& [key, button] : m_padKeys) {
            const KeyImages images = PadKeyImages(key, variant);
            // A key without a picture in this set keeps the one it has.
            if (!images.up) continue;
            button->SetStateBitmap(CBitmapButton::kNormal, kt::LoadBitmapResource(images.up));
            button->SetStateBitmap(CBitmapButton::kSelected, kt::LoadBitmapResource(images.down));
        }
        // The loop has just replaced the pictures behind the record's back. Were it kept,
        // ShowPadFaces could find the old number unchanged and leave a held start-up key looking
        // released.
        m_padFaces.clear();
    }
    // Needed for variant 2 as well, because SHIFT's picture follows m_variant and not m_keySet.
    ShowPadFaces();
}

// Brings SHIFT and the four start-up keys in line with the current state. It is called after key
// presses and from every paint, so it must change nothing when the state is the same.
void CFanuc0iMCRT::ShowPadFaces() {
    auto show = [this](int key, KeyImages images) {
        CBitmapButton* button = PadKey(key);
        if (!button || !images.up) return;
        // By picture number: every load is a new pixmap, and a key repainted from the unit's paint
        // would repaint the unit again, without end.
        auto [shown, added] = m_padFaces.try_emplace(key, images.up);
        // A key not yet in the record is loaded in any case; one that is there is loaded only when
        // its up picture has another number.
        if (!added && shown->second == images.up) return;
        shown->second = images.up;
        button->SetStateBitmap(CBitmapButton::kNormal, kt::LoadBitmapResource(images.up));
        button->SetStateBitmap(CBitmapButton::kSelected, kt::LoadBitmapResource(images.down));
        button->update();
    };
    const int shift = ShiftImage(m_shift, m_variant);
    // The same picture serves for up and down, so SHIFT's look tells the latch and not the mouse
    // press.
    show(fanuc0i::kKeyShift, {shift, shift});
    // A start-up key shows pressed while its sequence holds it, else its set's pictures.
    const std::pair<int, int> startup[] = {{kSoftRight, m_startup.RightImage()}, {kSoft5, m_startup.Key5Image()},
                                           {kKeyReset, m_startup.ResetImage()}, {kKeyDel, m_startup.DelImage()}};
    for (const auto& [key, depth] : startup) {
        const KeyImages pressed = StartupImages(key, depth);
        // A zero up picture means that the sequence does not hold the key; it then shows its
        // normal face.
        show(key, pressed.up ? pressed : PadKeyImages(key, m_keySet));
    }
}

// Turns the key into a character by latch, variant and page, then hands it to the input line of
// the active page. Pages without an input line drop it.
void CFanuc0iMCRT::OnCharacterKey(int key) {
    const int page = ActivePage();
    const TypedKey typed = TypeKey(key, m_shift, m_variant, page);
    // The character has already been worked out with the latch still set, so it can be released
    // now. This happens even when the key gives no character.
    if (typed.releaseShift) SetShift(false);
    if (!typed.c) return;
    if (page == kPageProg) {
        // The program views may refuse typing in the present mode and state; the key-in line then
        // stays as it was.
        if (!m_prgViews.OnType(g_OperatingMode.load())) return;
        m_keyIn->AppendChar(typed.c);
        m_pagePrg->ShowGCodeTip(-1, false);
        RefreshPages();
        return;
    }
    if (page == kPageSystem) {
        m_sysKeyIn->AppendChar(typed.c);
        return;
    }
    if (page == kPageOfs || page == kPageGraph) {
        page == kPageOfs ? m_pageOft->TypeChar(typed.c) : m_pageGraph->TypeChar(typed.c);
        RefreshPages();
        return;
    }
    // The position page takes its axis keys and the preset's digits.
    if (page != kPagePos) return;
    CPosPageState& pos = m_pagePos.State();
    // X, Y and Z become axis 0, 1 and 2, which needs their ids to be consecutive. When the press
    // used up SHIFT, the key counts as a character and goes to TypeChar.
    if ((key == fanuc0i::kKeyX || key == fanuc0i::kKeyY || key == fanuc0i::kKeyZ) && !typed.releaseShift) pos.OnAxisKey(key - fanuc0i::kKeyX);
    else pos.TypeChar(typed.c);
    RefreshPages();
}

void CFanuc0iMCRT::OnEditingKey(int key) {
    const int page = ActivePage();
    // The page decides first whether it knows the key at all; an unwanted key changes nothing and
    // draws nothing.
    if (!PageTakesKey(key, page)) return;
    if (page == kPagePos) {
        CPosPageState& pos = m_pagePos.State();
        if (key == fanuc0i::kKeyCan) pos.Backspace();
        else if (key == fanuc0i::kKeyPageUp) pos.OnPageUp();
        else if (key == fanuc0i::kKeyPageDown) pos.OnPageDown();
        // The position page is brought up to date piece by piece, its picture, captions and title,
        // without a full RefreshPages.
        m_pagePos.update();
        UpdateCaptions();
        SetTitleText(m_pagePos.TitleText());
    } else if (page == kPageMsg) {
        if (key == fanuc0i::kKeyPageUp) m_pageAlarm.PageUp();
        else if (key == fanuc0i::kKeyPageDown) m_pageAlarm.PageDown();
    } else if (page == kPageOfs) {
        m_pageOft->OnPadKey(key);
        RefreshPages();
    } else if (page == kPageSystem) {
        OnSystemPadKey(key);
        RefreshPages();
    } else if (page == kPageProg) {
        OnProgramKey(key);
    }
}

// n runs from 0, the return key, to 6, the right arrow. The return key is offered to the open
// sub-page first; the other keys go through the group, which names the sub-page that gets them.
void CFanuc0iMCRT::OnSystemSoftKey(int n) {
    using G = fanuc0i::CSystemGroup;
    m_menuShow = true;
    if (n == 0) {
        const int sub = m_sysGroup.OnReturnKey();
        if (sub == G::kGroup || sub == G::kParam) {
            // Outside the operation set the leftmost key is a SYS press, then the group level.
            if (!m_pageSysParam->OnSoftKey(0)) m_sysGroup.OnSystemKey();
            m_sysGroup.SetActive(G::kGroup);
        } else if (sub == G::kList) {
            m_pageDgnos->OnSoftKeyReturn();
        } else if (sub == G::kPmc) {
            // The PMC screens go back one level of their own at a time; only when they report true
            // does the group level open.
            if (m_pagePmc->OnGroupReturn()) m_sysGroup.SetActive(G::kGroup);
        } else if (sub == G::kMenu) {
            m_pageMenu->OnGroupReturnKey();
        } else {
            // Any other sub-page has no inner levels to leave, so the return key goes straight to
            // the group.
            m_sysGroup.SetActive(G::kGroup);
        }
        return;
    }
    // The group needs to know whether the parameter or menu page has its operation keys open
    // before it can say whose key n is.
    fanuc0i::SystemSubPages pages;
    pages.paramOperation = m_pageSysParam->Operation();
    pages.menuOperation = m_pageMenu->Operation();
    const int sub = m_sysGroup.OnSoftKey(n, pages);
    // The parameter page takes 6 like any other number, while the PMC and menu pages have a
    // separate call for the right arrow. For other results nothing more is done here.
    if (sub == G::kParam) m_pageSysParam->OnSoftKey(n);
    else if (sub == G::kPmc) n == 6 ? m_pagePmc->OnSoftKeyNext() : m_pagePmc->OnSoftKey(n);
    else if (sub == G::kMenu) n == 6 ? m_pageMenu->OnSoftKeyNext() : m_pageMenu->OnSoftKey(n);
}

void CFanuc0iMCRT::OnSystemPadKey(int key) {
    using namespace fanuc0i;
    const int sub = m_sysGroup.Active();
    // The parameter page also answers at the group level: the test takes every sub-page value up
    // to kParam, so the order of that enum matters.
    if (sub <= CSystemGroup::kParam) {
        m_pageSysParam->OnKey(key);
    } else if (sub == CSystemGroup::kList) {
        switch (key) {
        case kKeyUp: m_pageDgnos->OnCursorUp(); break;
        case kKeyDown: m_pageDgnos->OnCursorDown(); break;
        case kKeyPageUp: m_pageDgnos->PrevPage(); break;
        case kKeyPageDown: m_pageDgnos->NextPage(); break;
        case kKeyLeft: m_pageDgnos->OnCursorLeft(); break;
        case kKeyRight: m_pageDgnos->OnCursorRight(); break;
        case kKeyCan: m_sysKeyIn->Backspace(); break;
        case kKeyDel: m_sysKeyIn->Clear(); break;
        default: break;
        }
    } else if (sub == CSystemGroup::kPmc) {
        // The page sees the key while the key-in line still holds its text; CAN and DEL change the
        // line only afterwards.
        m_pagePmc->OnKey(key);
        // The search address is typed on the key-in line: CAN takes back a character.
        if (key == kKeyCan) m_sysKeyIn->Backspace();
        else if (key == kKeyDel) m_sysKeyIn->Clear();
    } else if (sub == CSystemGroup::kMenu) {
        switch (key) {
        case kKeyUp: m_pageMenu->OnCursorUp(); break;
        case kKeyDown: m_pageMenu->OnCursorDown(); break;
        case kKeyPageUp: m_pageMenu->OnPageUp(); break;
        case kKeyPageDown: m_pageMenu->OnPageDown(); break;
        case kKeyLeft: m_pageMenu->OnCursorLeft(); break;
        case kKeyRight: m_pageMenu->OnCursorRight(); break;
        case kKeyInput: m_pageMenu->OnInput(); break;
        case kKeyCan: m_pageMenu->OnCanKey(); break;
        case kKeyDel:
            // DEL acts twice here, on the menu page and on the shared key-in line, while CAN is
            // left to the page alone.
            m_pageMenu->OnDelete();
            m_sysKeyIn->Clear();
            break;
        default: break;
        }
    } else if (key == kKeyDel) {
        m_sysKeyIn->Clear();
    }
}

// The page pointer is null until the OFS page is built, so it is tested before use. A result of 0
// means that out holds no entry to use.
int CFanuc0iMCRT::GetKeyInNumber(double& out) const {
    if (!m_pageOft || ActivePage() != kPageOfs) return 0;
    return m_pageOft->KeyIn().GetDouble(out) ? 1 : 0;
}

int CFanuc0iMCRT::GetKeyInInteger(int& out) const {
    if (!m_pageOft || ActivePage() != kPageOfs) return 0;
    return m_pageOft->KeyIn().GetInteger(out) ? 1 : 0;
}

// To be called only after the parameter page has been built.
void CFanuc0iMCRT::LoadParameterSets() { m_pageSysParam->LoadParams(); }

// OFS and GRAPH own their input lines and SYSTEM has a separate one; PROG uses the unit's. A page
// whose line is not built yet gives an empty text.
std::string CFanuc0iMCRT::GetKeyInText() const {
    if (m_pageOft && ActivePage() == kPageOfs) return m_pageOft->KeyIn().Text();
    if (m_pageGraph && ActivePage() == kPageGraph) return m_pageGraph->KeyIn().Text();
    if (m_sysKeyIn && ActivePage() == kPageSystem) return m_sysKeyIn->Text();
    if (!m_keyIn || ActivePage() != kPageProg) return {};
    return m_keyIn->Text();
}

// The two flags say whether an existing program may be opened and a missing one created: (1, 0)
// only opens, (0, 1) only creates, (1, 1) does either. On failure the views stay as they are.
bool CFanuc0iMCRT::OpenOrCreate(int openExisting, int createMissing) {
    if (!m_library->OpenOrCreateProgram(openExisting, createMissing)) return false;
    // Only EDIT is switched to its text view, state 0. A program opened from MEM leaves the view
    // there alone.
    if (fanuc0im::PrgGroupOf(g_OperatingMode.load()) == fanuc0im::PrgGroup::kEdit) m_prgViews.SetState(fanuc0im::PrgGroup::kEdit, 0);
    RefreshPages();
    return true;
}

// Works out from mode group and view state what is on the screen, then lets the key act on that:
// the program text, the MDI program or the directory. In EDIT, state 3 is the directory and the
// other states count as text.
void CFanuc0iMCRT::OnProgramKey(int key) {
    using fanuc0im::PrgGroup;
    const int mode = g_OperatingMode.load();
    const PrgGroup group = fanuc0im::PrgGroupOf(mode);
    const int state = m_prgViews.State(group);
    CWordEditor& text = m_pagePrg->Editor();
    CWordEditor& mdi = m_pageMdi->Editor();
    // MDI moves the program text in its states 0 and 4, the MDI program on its MDI page.
    const bool mdiText = group == PrgGroup::kMdi && (state == 0 || state == 4);
    const bool mdiPage = group == PrgGroup::kMdi && state == 1;
    const bool editText = group == PrgGroup::kEdit && state != 3;
    const bool directory = group == PrgGroup::kEdit && state == 3;
    const bool running = g_RunFlag.load() != 0;
    const bool cursorKey = key == fanuc0i::kKeyLeft || key == fanuc0i::kKeyRight || key == fanuc0i::kKeyUp || key == fanuc0i::kKeyDown;
    // Cursor keys empty the key-in line, CAN and the PAGE keys keep it, and the edit keys and
    // INPUT decide below. The clearing waits until after the switch because a cursor key may first
    // read an O number from the line.
    bool clear = cursorKey;
    switch (key) {
    case fanuc0i::kKeyCan:
        m_keyIn->Backspace();
        m_pagePrg->ShowGCodeTip(-1, false);
        break;
    case fanuc0i::kKeyInsert:
    case fanuc0i::kKeyAlter:
    case fanuc0i::kKeyDel: clear = OnProgramEditKey(key); break;
    case fanuc0i::kKeyInput:
        // The directory creates the keyed-in number; MDI's INPUT does nothing.
        if (group == PrgGroup::kEdit) {
            // INPUT empties the line in every EDIT state but creates a program only from the
            // directory.
            if (directory) OpenOrCreate(0, 1);
            clear = true;
        }
        break;
    case fanuc0i::kKeyPageUp:
    case fanuc0i::kKeyPageDown: {
        const bool up = key == fanuc0i::kKeyPageUp;
        if (editText || mdiText) up ? text.PageUp() : text.PageDown();
        else if (mdiPage) up ? mdi.PageUp() : mdi.PageDown();
        else if (directory) up ? m_pageLib->PageBack() : m_pageLib->PageForward();
        break;
    }
    case fanuc0i::kKeyLeft:
    case fanuc0i::kKeyRight:
    case fanuc0i::kKeyUp:
    case fanuc0i::kKeyDown: {
        const bool vertical = key == fanuc0i::kKeyUp || key == fanuc0i::kKeyDown;
        const bool back = key == fanuc0i::kKeyLeft || key == fanuc0i::kKeyUp;
        if (group == PrgGroup::kMem) {
            // MEM: an O number keyed in opens that program.
            if (!running && (state == 0 || state == 4)) OpenOrCreate(1, 0);
        } else if (group == PrgGroup::kEdit) {
            // With an O number keyed in, UP and DOWN open or create that program in every EDIT
            // state. LEFT and RIGHT do so except in states 2 and 4, where they still move by a
            // word.
            if (CMillLibrary::IsProgramNumberInput(GetKeyInText()) && (vertical || (state != 2 && state != 4))) {
                OpenOrCreate(1, 1);
            } else if (!vertical && state != 3) {
                back ? text.WordLeft() : text.WordRight();
            } else if (vertical && (state == 0 || state == 1)) {
                back ? m_pagePrg->CursorUp() : m_pagePrg->CursorDown();
            }
        } else if (mdiText) {
            if (vertical) back ? m_pagePrg->CursorUp() : m_pagePrg->CursorDown();
            else back ? text.WordLeft() : text.WordRight();
        } else if (mdiPage) {
            if (vertical) back ? mdi.LineUp() : mdi.LineDown();
            else back ? mdi.WordLeft() : mdi.WordRight();
        }
        break;
    }
    default: break;
    }
    if (clear) m_keyIn->Clear();
    m_keyIn->update();
    m_pagePrg->update();
    m_pageMdi->update();
}

// True means refused. Callers ask just before the edit itself, so the warning appears only for a
// key that would have changed something.
bool CFanuc0iMCRT::RefuseProtectedEdit() {
    if (!g_FanucPanelSwitches.programProtect.load()) return false;
    const std::string text = g_LangFanucPages.GetValueNoMark("FILE", "EDITPROTECT");
    AddOutputWarning(text, 1, 0);
    kt::MessageBox(text);
    return true;
}

// The result only says whether OnProgramKey empties the key-in line; it does not tell whether an
// edit succeeded.
bool CFanuc0iMCRT::OnProgramEditKey(int key) {
    using fanuc0im::PrgGroup;
    const PrgGroup group = fanuc0im::PrgGroupOf(g_OperatingMode.load());
    const int state = m_prgViews.State(group);
    CWordEditor& text = m_pagePrg->Editor();
    CWordEditor& mdi = m_pageMdi->Editor();
    auto edit = [key](CWordEditor& e) {
        if (key == fanuc0i::kKeyInsert) e.Insert();
        else if (key == fanuc0i::kKeyAlter) e.Alter();
        else e.Delete();
    };
    if (group == PrgGroup::kMdi) {
        if (state == 0 || state == 4) edit(text);
        else if (state == 1) edit(mdi);
        // In MDI the line is emptied in every state, also where the key edits nothing.
        return true;
    }
    if (group != PrgGroup::kEdit) return false;
    // In state 1 either the text or the directory can be on the screen, so the state alone cannot
    // tell what DELETE applies to.
    const bool directoryShown = m_pageLib->isVisible();
    if (key == fanuc0i::kKeyDel) {
        // A word of the program text, or a program of the directory; the key-in line stays but
        // for a deleted program.
        if (state == 0 || (state == 1 && !directoryShown)) {
            if (RefuseProtectedEdit()) return false;
            edit(text);
        }
        if (state == 3 || (state == 1 && directoryShown)) {
            if (RefuseProtectedEdit()) return false;
            // The line is emptied only after a successful deletion; otherwise the typed number
            // stays for another try.
            if (m_library->DeleteProgram()) {
                RefreshPages();
                return true;
            }
        }
        return false;
    }
    if (key == fanuc0i::kKeyInsert && state == 3) {
        // The directory creates the keyed-in number (it refuses itself under program protect).
        OpenOrCreate(0, 1);
        return true;
    }
    // Past this point only INSERT and ALTER on the text remain. In the other EDIT states nothing
    // happens and the line is kept.
    if (state != 0 && state != 1) return false;
    // A refused INSERT or ALTER empties the key-in line, whereas a refused DELETE above keeps it.
    if (RefuseProtectedEdit()) return true;
    // An O number creates that program, never a word of the text.
    if (key == fanuc0i::kKeyInsert && CMillLibrary::IsProgramNumberInput(GetKeyInText())) {
        OpenOrCreate(0, 1);
        return true;
    }
    edit(text);
    return true;
}

// ---- READ --------------------------------------------------------------------------------------

void CFanuc0iMCRT::SetFileChooser(FileChooser chooser) { g_fileChooser = std::move(chooser); }

// A set chooser replaces the dialog completely. False means that nothing was chosen, and Read then
// ends without a message.
bool CFanuc0iMCRT::ChooseReadFile(std::string& path) {
    if (g_fileChooser) return g_fileChooser(path);
    // The filter is a chain of label and pattern pairs parted by bars and closed by two. The
    // labels come in code page 936, hence the conversion before the dialog gets them.
    const std::string filter = g_LangFanucPages.GetValueNoMark("FILE", "NCFILE") + " (*.cnc;*.nc;*.txt)|*.cnc;*.nc;*.txt|" +
                               g_LangFanucPages.GetValueNoMark("FILE", "ALLFILE") + " (*.*)|*.*||";
    COpenFileDialog dialog(true, QString(), QString(), 4 | 2, kt::FromCp936(filter), this);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    path = dialog.selectedFiles().front().toLocal8Bit().toStdString();
    return true;
}

// Read() sets state 5 at its start and replaces it at every way out, so this holds just for the
// time of a read.
bool CFanuc0iMCRT::IsReadRunning() const {
    return g_OperatingMode.load() == 25 && m_prgViews.State(fanuc0im::PrgGroup::kEdit) == 5;
}

void CFanuc0iMCRT::FlashAlarmCell() {
    const bool reading = IsCncOn() && IsReadRunning();
    // The text is set and taken away in the same call, so the cell is always empty afterwards.
    m_statusLine->SetItemText(3, reading ? "HEAD SKP" : "ALM", 1);
    m_statusLine->SetItemText(3, "", 0);
}

// Runs from start to end in one call: choose the file, check that it exists, check its start and
// end, import it. Success shows the text, state 0; every failure goes back to state 4.
void CFanuc0iMCRT::Read() {
    using fanuc0im::PrgGroup;
    // Must precede FlashAlarmCell, which asks IsReadRunning and so needs state 5 to show the
    // reading text.
    m_prgViews.SetState(PrgGroup::kEdit, 5);
    FlashAlarmCell();
    auto stop = [this] {
        m_prgViews.SetState(PrgGroup::kEdit, 4);
        // Without this the next READ would take the same file again instead of asking.
        m_readPath.clear();
        FlashAlarmCell();
    };
    auto refuse = [&stop](const std::string& message) {
        AddOutputMessage(message, 1);
        kt::MessageBox(message);
        stop();
    };
    // A path that is already set is used as it stands, without a question.
    if (m_readPath.empty() && !ChooseReadFile(m_readPath)) {
        stop();
        return;
    }
    if (!kt::PathExists(m_readPath)) {
        refuse(g_LangFanucPages.GetValueNoMark("FILE", "NCFILENOFD"));
        return;
    }
    int number = -1;
    std::string message;
    // The end is checked only when the start was accepted. The start check also supplies the
    // program number that the import needs.
    if (!CheckProgramStart(m_readPath, number, message) || !CheckProgramEnd(m_readPath, message)) {
        // A file that cannot be opened gives no message of its own.
        refuse(message.empty() ? g_LangFanucPages.GetValueNoMark("FILE", "NCFILENOFD") : message);
        return;
    }
    if (m_library->ImportProgram(m_readPath, number)) {
        m_keyIn->Clear();
        m_prgViews.SetState(PrgGroup::kEdit, 0);
    } else {
        // No box is shown here for a failed import, and the key-in line keeps its text.
        m_prgViews.SetState(PrgGroup::kEdit, 4);
    }
    m_readPath.clear();
    FlashAlarmCell();
    RefreshPages();
}

void CFanuc0iMCRT::keyPressEvent(QKeyEvent* event) {
    // While an alarm waits for its page the keys go on as they came.
    if (g_AlarmPending.load() != 0) {
        CCNCBaseDialog::keyPressEvent(event);
        return;
    }
    const bool pcShift = event->modifiers() & Qt::ShiftModifier;
    // The keypad flag goes along because the same Qt key can stand for different virtual keys on
    // the keypad and on the main keys.
    const fanuc0im::PcKey mapped = MapVirtualKey(VirtualKeyOf(event->key(), event->modifiers() & Qt::KeypadModifier), pcShift, m_variant);
    // m_shift is borrowed for this one key so that OnKey sees the shift the character needs. If a
    // character maps to shift 1 while the latch is off, OnKey runs with it on, and it is off again
    // below.
    const bool latched = m_shift;
    if (pcShift) m_shift = true;
    // A mapping of 0 or 1 overrides the PC's Shift key; a negative value leaves the state as it
    // is.
    if (mapped.shift >= 0) m_shift = mapped.shift != 0;
    if (mapped.slash) m_startup.Cancel();  // only variant 2 types it, into pages the unit lacks yet
    else if (mapped.key) OnKey(mapped.key);
    // The pad's own latch is put back, whatever the key did to it meanwhile.
    m_shift = latched;
    // The latch was written directly and not through SetShift, so the pictures have to be matched
    // here.
    ShowPadFaces();
    // Unmapped keys are accepted too, so they do not travel on to the base dialog.
    event->accept();
}

std::string CFanuc0iMCRT::ToolTipText(int key) const {
    // Character keys other than EOB and the soft keys are not listed and so have no tip.
    static constexpr std::pair<int, const char*> kTips[] = {
        {fanuc0i::kKeyPos, "TIPPOS"},       {fanuc0i::kKeyProg, "TIPPROG"},     {fanuc0i::kKeyOfs, "TIPOSF"},
        {fanuc0i::kKeyShift, "TIPSHIFT"},   {fanuc0i::kKeyCan, "TIPCAN"},       {fanuc0i::kKeyInput, "TIPINPUT"},
        {fanuc0i::kKeyEOB, "TIPEOB"},       {fanuc0i::kKeySys, "TIPSYS"},       {fanuc0i::kKeyMsg, "TIPMSG"},
        {fanuc0i::kKeyGraph, "TIPGRAPH"},   {fanuc0i::kKeyAlter, "TIPALTER"},   {fanuc0i::kKeyInsert, "TIPINSERT"},
        {fanuc0i::kKeyDel, "TIPDEL"},       {fanuc0i::kKeyPageUp, "TIPPAGEUP"}, {fanuc0i::kKeyPageDown, "TIPPAGEDOWN"},
        {fanuc0i::kKeyLeft, "TIPARRL"},     {fanuc0i::kKeyRight, "TIPARRR"},    {fanuc0i::kKeyUp, "TIPARRU"},
        {fanuc0i::kKeyDown, "TIPARRD"},     {fanuc0i::kKeyHelp, "TIPHELP"},     {fanuc0i::kKeyReset, "TIPRESET"},
    };
    if (!State() || !State()->m_controlTip) return {};
    for (const auto& [k, name] : kTips)
        if (k == key) return g_LangMain.GetValueNoMark("CFanuc0iCRT", name);
    return {};
}

bool CFanuc0iMCRT::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        const std::string text = ToolTipText(KeyAt(help->pos().x(), help->pos().y()));
        // Hiding is needed when the pointer moves on to a place without a tip, or the last key's
        // text could stay on the screen.
        if (text.empty()) QToolTip::hideText();
        else QToolTip::showText(help->globalPos(), kt::FromCp936(text), this);
        return true;
    }
    return CCNCBaseDialog::event(e);
}

void CFanuc0iMCRT::paintEvent(QPaintEvent* event) {
    CCNCBaseDialog::paintEvent(event);
    // The start-up sequences step without telling: their keys' looks follow here.
    ShowPadFaces();
}
