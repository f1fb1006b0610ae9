/*
 * Runs the diagnosis area of the control's screen: the alarm list, the machine data list and the
 * start-up menu with its steps. m_nSubScreen selects the screen, m_nState the step within the
 * start-up menu, and two flags the extended soft-key bars. Key handlers change these values or
 * hand the key to the dialog in front; Refresh, UpdateSoftKeys and UpdateTipLine then derive
 * windows, captions and tip from them. CreateControls has to run before anything can be shown. The
 * last function registers the factory that builds the pages of all five areas.
 */
#include "controllers/sinumerik802s/pages/SIEMENS802SDGPage.h"

#include "common/GlobalIni.h"
#include "controllers/sinumerik802s/SIEMENS802SCRTDlg.h"
#include "controllers/sinumerik802s/SinumerikPanelLayout.h"
#include "controllers/sinumerik802s/dialogs/C802SDebugSwitchDlg.h"
#include "controllers/sinumerik802s/dialogs/C802SEnterPSWD.h"
#include "controllers/sinumerik802s/dialogs/C802SLatheData.h"
#include "controllers/sinumerik802s/dialogs/C802SPLCStateDlg.h"
#include "controllers/sinumerik802s/pages/SIEMENS802SDIPage.h"
#include "controllers/sinumerik802s/pages/SIEMENS802SParamPage.h"
#include "controllers/sinumerik802s/pages/SIEMENS802SMachinePage.h"
#include "controllers/sinumerik802s/dialogs/gui/SinumerikDialogWindows.h"
#include "controllers/sinumerik802s/dialogs/gui/SinumerikProgramWindows.h"
#include "controllers/sinumerik802s/pages/SIEMENS802SPRGPage.h"
#include "state/StateParams.h"
#include "ui/ColorStaticST.h"

#include <QLabel>
#include <QTimer>

namespace {

using namespace screen_colours;
constexpr kt::COLORREF kDarkBlue = kt::RGB(10, 30, 50);

constexpr int kFrameId = 1624;
constexpr int kTitleId = 1614;
// The ids are handed out in runs of four: rows 1615-1618, icons 1619-1622, then the hint and the
// frame, then the texts. A fifth row would run into the first icon's id.
constexpr int kFirstRowId = 1615;
constexpr int kFirstIconId = 1619;
constexpr int kHintId = 1623;
constexpr int kFirstAlarmTextId = 1625;  // 1625-1628: the texts beside the alarm numbers
// The two start-up alarms the screen lists, by row.
constexpr const char* kAlarmNumbers[2] = {"700000", "700016"};

// The screen windows this area shows and hides.
constexpr int kAreaDialogs[] = {C802SDebugSwitchDlg::kTemplateId, C802SPLCStateDlg::kTemplateId,
                                C802SLatheData::kTemplateId, C802SEnterPSWD::kTemplateId,
                                CSIEMENS802SDGPage::kSaveDialog};

std::string Text(const char* key) { return CSIEMENS802SCRTDlg::Text(key); }

}  // namespace

CSIEMENS802SDGPage::CSIEMENS802SDGPage(CSIEMENS802SCRTDlg& window) : m_window(window) {}

// Deleting the timer also drops a timeout still pending, whose handler would otherwise call into a
// destroyed page.
CSIEMENS802SDGPage::~CSIEMENS802SDGPage() {
    // The controls are children of the window and go with it; the timer is the page's own.
    delete m_saveTimer;
}

// Builds the controls once; a second call returns at the frame check, so neither controls nor
// timer are created twice. All of them start hidden and stay so until Refresh finds the page
// visible.
void CSIEMENS802SDGPage::CreateControls() {
    if (m_frame) return;
    const QFont* font = &m_window.m_fontA;
    auto cell = [this, font](int id, kt::COLORREF bk, kt::COLORREF text) {
        auto* c = new CColorStaticST(&m_window);
        c->setObjectName(QStringLiteral("dg%1").arg(id));
        c->SetDlgCtrlID(id);
        c->SetColorsAndFont(bk, text, font);
        c->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Mouse clicks pass through the labels to the window below.
        c->setAttribute(Qt::WA_TransparentForMouseEvents);
        c->hide();
        return c;
    };
    m_frame = cell(kFrameId, kWhite, kBlue);
    m_title = cell(kTitleId, kGrey, kGreen);
    for (int k = 0; k < 4; ++k) {
        m_alarmRows[size_t(k)] = cell(kFirstRowId + k, kGrey, kGreen);
        auto* icon = new QLabel(&m_window);
        icon->setObjectName(QStringLiteral("dg%1").arg(kFirstIconId + k));
        icon->hide();
        m_alarmIcons[size_t(k)] = icon;
        m_alarmTexts[size_t(k)] = cell(kFirstAlarmTextId + k, kGrey, kGreen);
        // Same colours as the other cells, but with the window's font D in place of font A.
        m_alarmTexts[size_t(k)]->SetColorsAndFont(kGrey, kGreen, &m_window.m_fontD);
    }
    // The first row stands out permanently. The cursor keys do not move this marking, as the alarm
    // list has no selection.
    m_alarmRows[0]->SetColors(kDarkBlue, kGrey);
    m_hint = cell(kHintId, kGrey, kGreen);
    m_hint->setWordWrap(true);
    m_hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Created without a parent, so the window does not delete it and the destructor has to. It
    // fires once per start, so each confirmed save leads to at most one FinishSave.
    m_saveTimer = new QTimer();
    m_saveTimer->setSingleShot(true);
    m_saveTimer->setInterval(kSaveMs);
    QObject::connect(m_saveTimer, &QTimer::timeout, [this] { FinishSave(); });
    RefreshTexts();
}

// Places the controls in fixed window coordinates. Rows are 20 apart and 16 high, so the fourth
// ends at 153 + 60 + 16 = 229, and the hint starts below it at 233.
void CSIEMENS802SDGPage::LayoutControls() {
    if (!m_frame) return;
    m_frame->setGeometry(110, 133, 300, 144);
    m_title->setGeometry(110, 133, 300, 16);
    for (int k = 0; k < 4; ++k) {
        m_alarmRows[size_t(k)]->setGeometry(115, 153 + 20 * k, 60, 16);
        m_alarmIcons[size_t(k)]->setGeometry(280, 153 + 20 * k, 16, 16);
        m_alarmTexts[size_t(k)]->setGeometry(177, 153 + 20 * k, 101, 16);
    }
    m_hint->setGeometry(115, 233, 290, 39);
    // All controls are siblings and the frame spans the whole block, so it is raised first and the
    // rest after it. Raised last, it would cover the list.
    m_frame->raise();
    m_title->raise();
    for (int k = 0; k < 4; ++k) {
        m_alarmRows[size_t(k)]->raise();
        m_alarmIcons[size_t(k)]->raise();
        m_alarmTexts[size_t(k)]->raise();
    }
    m_hint->raise();
    UpdateTipLine();
}

// Fills in the texts that depend on the language, so it has to be called again after a language
// change. Two of the four rows get an alarm; the others stay empty. The hint is not touched here
// but in UpdateCommissioningHint.
void CSIEMENS802SDGPage::RefreshTexts() {
    if (!m_title) return;
    // Both column titles share one label, and the run of blanks sets the second apart from the
    // first.
    m_title->SetText(Text("TITLEALARMNO") + std::string(15, ' ') + Text("TITLECLEARCON"));
    for (int k = 0; k < 2; ++k) {
        m_alarmRows[size_t(k)]->SetText(kAlarmNumbers[k]);
        // The language key is the alarm number with a prefix, for example "ALARM700000". A new
        // entry in the number table needs a matching key.
        m_alarmTexts[size_t(k)]->SetText(Text((std::string("ALARM") + kAlarmNumbers[k]).c_str()));
    }
}

// The state pointer is tested first, since the screen may be asked before a controller state
// exists. After that, power, the page's own active flag, the window's current area and its screen
// must all agree.
bool CSIEMENS802SDGPage::Visible() const {
    return g_pStateParams && g_pStateParams->IsPowerOn() && m_nActive && m_window.m_nArea == kDiagnosis &&
           m_window.m_bScreenShown;
}

void CSIEMENS802SDGPage::ShowAlarmControls(bool show) {
    if (!m_frame) return;
    for (QWidget* w : {static_cast<QWidget*>(m_frame), static_cast<QWidget*>(m_title), static_cast<QWidget*>(m_hint)})
        w->setVisible(show);
    for (int k = 0; k < 4; ++k) {
        m_alarmRows[size_t(k)]->setVisible(show);
        m_alarmIcons[size_t(k)]->setVisible(show);
        m_alarmTexts[size_t(k)]->setVisible(show);
    }
}

// Opens the one window that belongs to the current step and closes the others. Two steps can share
// a window: setting and changing a password use the same box, confirming and saving the same
// notice. In the menu and while cancelling a password the id stays -1, so all of them close.
void CSIEMENS802SDGPage::UpdateDialogs() {
    int shown = -1;
    switch (m_nState) {
    case kDebugSwitch: shown = C802SDebugSwitchDlg::kTemplateId; break;
    case kPlcStatus: shown = C802SPLCStateDlg::kTemplateId; break;
    case kSetPassword: case kChangePassword: shown = C802SEnterPSWD::kTemplateId; break;
    case kSaveConfirm: case kSaving: shown = kSaveDialog; break;
    default: break;
    }
    for (int id : {C802SDebugSwitchDlg::kTemplateId, C802SPLCStateDlg::kTemplateId, C802SEnterPSWD::kTemplateId, kSaveDialog})
        m_window.ShowOrHideWindow(id, id == shown);
    m_window.ShowOrHideWindow(C802SLatheData::kTemplateId, 0);
}

void CSIEMENS802SDGPage::SetActive(int active) {
    m_nActive = active;
    Refresh();
}

// Brings windows and indicators in line with the current state. It changes none of the page's
// state values, so it can be called after any change, and as often as needed. When the page is not
// visible it also closes the area's dialogs, which would otherwise stay over another area.
void CSIEMENS802SDGPage::Refresh() {
    if (!m_frame) return;
    if (!Visible()) {
        ShowAlarmControls(false);
        for (int id : kAreaDialogs) m_window.ShowOrHideWindow(id, 0);
        return;
    }
    switch (m_nSubScreen) {
    case kAlarmScreen:
        ShowAlarmControls(true);
        for (int id : kAreaDialogs) m_window.ShowOrHideWindow(id, 0);
        m_window.ShowRecallIndicator(0);
        m_window.ShowContinueIndicator(1);
        break;
    case kMachineData: {
        ShowAlarmControls(false);
        for (int id : {C802SDebugSwitchDlg::kTemplateId, C802SPLCStateDlg::kTemplateId, kSaveDialog}) m_window.ShowOrHideWindow(id, 0);
        m_window.ShowOrHideWindow(C802SLatheData::kTemplateId, 1);
        C802SLatheData& data = m_window.MachineData();
        // The password box doubles as the number entry box of the machine data list and is open
        // while the list is in mode 4.
        m_window.ShowOrHideWindow(C802SEnterPSWD::kTemplateId, data.m_nMode == 4);
        // The list window may not exist yet, in which case there is nothing to reread.
        if (CSinumerikScreenDialog* list = m_window.ScreenDialog(C802SLatheData::kTemplateId)) list->RefreshFromModel();
        break;
    }
    default:
        // The alarm list stays visible behind the menu and the small boxes, but not behind the
        // start-up switch and the PLC status. The comparison depends on the order of the state
        // values: a new state numbered from kSetPassword up keeps the list on screen.
        ShowAlarmControls(m_nState == kMenu || m_nState >= kSetPassword);
        UpdateDialogs();
        if (m_nState != kMenu) {
            m_window.ShowRecallIndicator(1);
            const bool extend = m_nState == kDebugSwitch || m_nState == kSetPassword || m_nState == kSaveConfirm ||
                                m_nState == kSaving || m_nState == kChangePassword;
            m_window.ShowContinueIndicator(extend);
        }
        break;
    }
}

// Array index 0 is soft key 1. A null entry blanks its key, so no caption of the previous bar is
// left behind.
void CSIEMENS802SDGPage::SetCaptions(const char* const keys[5]) {
    for (int i = 0; i < 5; ++i) m_window.SetSoftKeyText(i + 1, keys[i] ? Text(keys[i]) : "");
}

// Sets the captions for the current screen and step. Each position has to match the key number
// handled in OnSoftKey: "ITEMDIAG" at index 3 is key 4, which opens the start-up menu. Moving a
// caption means moving its case there too. The machine data list keeps captions of its own.
void CSIEMENS802SDGPage::UpdateSoftKeys() {
    static const char* const kAlarm[5] = {"ITEMALARM", nullptr, "ITEMSERVICE", "ITEMDIAG", "ITEMMACHINEDATA"};
    static const char* const kAlarmExt[5] = {"ITEMSCREENBRIGHT", "ITEMSCREENDARKER", "ITEMSWITCHLANG", nullptr, nullptr};
    static const char* const kMenuKeys[5] = {"ITEMDEBUGSWITCH", nullptr, "ITEMEDITPLCTEXT", "ITEMCONNECTSTEP", "ITEMPLCSTATUS"};
    static const char* const kMenuExt[5] = {"ITEMSETPWD", "ITEMCLSPWD", "ITEMUDTPWD", nullptr, "ITEMDATASV"};
    static const char* const kPlc[5] = {"ITEMMODIFY", nullptr, nullptr, nullptr, "ITEMDELETE"};
    static const char* const kOk[5] = {nullptr, nullptr, nullptr, nullptr, "ITEMOK"};
    static const char* const kNewPassword[5] = {nullptr, nullptr, "ITEMMAKER", "ITEMUSER", "ITEMOK"};
    switch (m_nSubScreen) {
    case kAlarmScreen: SetCaptions(m_bMainExtended ? kAlarmExt : kAlarm); break;
    case kMachineData: m_window.MachineData().SetSoftKeys(); break;
    default:
        switch (m_nState) {
        case kMenu: SetCaptions(m_bExtended ? kMenuExt : kMenuKeys); break;
        case kDebugSwitch:
            m_window.SetSoftKeyText(1, "NC");
            m_window.SetSoftKeyText(2, "PLC");
            for (int key = 3; key <= 4; ++key) m_window.SetSoftKeyText(key, "");
            m_window.SetSoftKeyText(5, Text("ITEMOK"));
            break;
        case kPlcStatus: SetCaptions(kPlc); break;
        case kSetPassword: case kSaveConfirm: SetCaptions(kOk); break;
        case kChangePassword: SetCaptions(kNewPassword); break;
        default: break;  // saving and password cancel keep the captions they had
        }
        break;
    }
}

// Works out the tip afresh on each call, so a step without a tip clears the one before it.
void CSIEMENS802SDGPage::UpdateTipLine() {
    std::string tip;
    if (m_nSubScreen == kStartUpMenu) {
        // After a save the menu keeps the title, because FinishSave leaves kSaving as the last
        // action. It remains until Reset or PowerOff clears that value.
        if ((m_nState == kMenu && m_nLastAction == kSaving) || m_nState == kSaving) tip = Text("TITLEDATASAVE");
        else if (m_nState == kSetPassword || m_nState == kSaveConfirm) tip = Text("TITLESAVELEVELMAKER");
        else if (m_nState == kDeletePassword) tip = Text("TITLEPASSWORDCANCEL");
    } else if (m_nSubScreen == kMachineData) {
        const C802SLatheData& data = m_window.MachineData();
        if (data.m_nMode == 5) tip = Text("TITLECFGDATAACTIVE");
        else if (data.m_bNotFound) tip = data.Text("NOTFOUND");
    }
    // The indent is added to real tips only; an empty one must stay empty rather than become three
    // blanks.
    m_window.SetTipLine(tip.empty() ? tip : "   " + tip);
}

// The hint stands in the alarm list until the machine data counts as activated, then it is
// emptied. The label itself stays, so its visibility remains a matter for ShowAlarmControls.
void CSIEMENS802SDGPage::UpdateCommissioningHint() {
    if (!m_hint) return;
    if (m_window.MachineData().IsActivated()) {
        m_hint->SetText("");
        return;
    }
    m_hint->SetText(Text("TITLEFRSTDEBUG") + ":   -->MDI \n4510[16]&[26]~[30]&MDI4512[0]~[7]" + Text("TITLEPRESSSAVERESTART"));
}

// Goes back to the menu step but keeps the chosen screen, unlike PowerOff. The timer is stopped
// first: a late timeout would record a save as the last action and bring its title back.
void CSIEMENS802SDGPage::Reset() {
    if (m_saveTimer) m_saveTimer->stop();
    m_nState = kMenu;
    m_nLastAction = 0;
    m_window.MachineData().LeaveArea();
    UpdateTipLine();
}

// Returns to the alarm list with its basic soft keys and resets the machine data completely.
// m_bExtended needs no reset here, because opening the start-up menu clears it.
void CSIEMENS802SDGPage::PowerOff() {
    if (m_saveTimer) m_saveTimer->stop();
    m_nState = kMenu;
    m_nLastAction = 0;
    m_bMainExtended = 0;
    m_nSubScreen = kAlarmScreen;
    m_window.MachineData().Reset();
}

// Also reached with key 5 on the extended alarm bar, where the screen does not change. The check
// then limits the call to updating the title, and the list stays closed.
void CSIEMENS802SDGPage::OpenMachineData() {
    C802SLatheData& data = m_window.MachineData();
    data.UpdateTitle();
    if (m_nSubScreen == kMachineData) {
        m_window.ShowOrHideWindow(C802SLatheData::kTemplateId, 1);
        data.ShowInputBox();
    }
}

// Follow-up to any key the machine data list has handled itself: the key may have changed the
// list's mode, on which input box, captions and tip all depend.
void CSIEMENS802SDGPage::MachineDataKeysDone() {
    C802SLatheData& data = m_window.MachineData();
    data.ShowInputBox();
    data.SetSoftKeys();
    UpdateTipLine();
}

// Runs when the save notice has stood its time. The last action is recorded before the tip is
// worked out, so the menu then shows the title for saving.
void CSIEMENS802SDGPage::FinishSave() {
    m_nLastAction = kSaving;
    m_nState = kMenu;
    Refresh();
    UpdateSoftKeys();
    UpdateTipLine();
}

// Dispatches by screen first, then by step, and redraws at the end. Saving runs through it like
// this: in the extended menu key 5 leads to kSaveConfirm, key 5 again to kSaving, and the timer
// then returns to the menu. Keys without a case in the current step change nothing.
void CSIEMENS802SDGPage::OnSoftKey(int key) {
    C802SLatheData& data = m_window.MachineData();
    C802SEnterPSWD& box = m_window.InputBox();
    C802SDebugSwitchDlg& startUp = m_window.DebugSwitch();
    switch (m_nSubScreen) {
    case kAlarmScreen:
        // Counts on the basic bar only; on the extended bar key 4 has no caption. The menu opens
        // with its own basic bar, whichever was showing when it was left.
        if (!m_bMainExtended && key == 4) {
            m_nState = kMenu;
            m_bExtended = 0;
            m_nSubScreen = kStartUpMenu;
        } else if (key == 5) {
            if (!m_bMainExtended) {
                m_nSubScreen = kMachineData;
                m_window.ShowRecallIndicator(1);
                m_window.ShowContinueIndicator(0);
            }
            OpenMachineData();
        }
        break;
    case kMachineData:
        switch (key) {
        case 1: data.OnSoftKey1(); break;
        case 2: data.OnSoftKey2(); break;
        case 3: data.OnSoftKey3(); break;
        case 4: data.OnSoftKey4(); break;
        case 5: data.OnSoftKey5(); break;
        default: break;
        }
        // The key may have switched the list into or out of number entry, so Refresh opens or
        // closes the box first. The common ending below is skipped, since the list sets its own
        // captions.
        Refresh();
        MachineDataKeysDone();
        return;
    default:
        switch (m_nState) {
        case kMenu:
            if (!m_bExtended) {
                if (key == 1) {
                    m_nState = kDebugSwitch;
                    // Each visit starts from a clean dialog, so choices left by Recall without
                    // confirming are not carried over.
                    startUp.Reset();
                } else if (key == 5) {
                    m_nState = kPlcStatus;
                }
            } else if (key == 1 || key == 3) {
                m_nState = key == 1 ? kSetPassword : kChangePassword;
                // Both password steps share the box that machine data entry uses too. It is
                // emptied and given its own prompt, so that nothing from an earlier use shows.
                box.ClearInput();
                box.SetTexts("", key == 1 ? g_LangMain.GetValueNoMark("802PWD", "INPUTPWD") : Text("TIPINPUTNEWPWD"), 0);
            } else if (key == 2) {
                // This step has no window, just its tip. Soft keys do nothing in it, and Recall
                // leads back to the menu.
                m_nState = kDeletePassword;
            } else if (key == 5) {
                m_nState = kSaveConfirm;
                // The cast gives null if the window has not been created or is of another type.
                // The step changes all the same, just without the text.
                if (auto* notice = dynamic_cast<C802SSaveWindow*>(m_window.ScreenDialog(kSaveDialog)))
                    notice->SetText(Text("ITEMDATASV"));
            }
            break;
        case kDebugSwitch:
            // Keys 1 and 2 are NC and PLC on the bar and pages 0 and 1 in the dialog.
            if (key == 1 || key == 2) startUp.ShowPage(key - 1);
            else if (key == 5) {
                // Choices are applied by this key alone; leaving through Recall does not apply
                // them.
                m_nState = kMenu;
                startUp.Apply();
            }
            break;
        case kSetPassword: case kChangePassword:
            if (key == 5) {
                m_nState = kMenu;
                box.ClearInput();
            }
            break;
        case kSaveConfirm:
            if (key == 5) {
                // Once in kSaving, key 5 has no case, so pressing it again cannot restart the
                // timer and prolong the notice.
                m_nState = kSaving;
                if (auto* notice = dynamic_cast<C802SSaveWindow*>(m_window.ScreenDialog(kSaveDialog)))
                    notice->SetText(Text("TIPDATASAVEWARNING"));
                // The notice stands for a second; the GUI keeps running meanwhile.
                if (m_saveTimer) m_saveTimer->start();
            }
            break;
        case kPlcStatus:
            if (key == 5) m_window.PlcState().ClearRow();
            break;
        default: break;
        }
        break;
    }
    // Runs after the change of step, because all three calls read the new values. Called earlier
    // they would show the step just left.
    Refresh();
    UpdateSoftKeys();
    UpdateTipLine();
}

// Swaps the basic and extended soft keys. Within the start-up area this works in the menu only,
// because its steps have a single bar. Windows do not depend on the bar, so new captions are
// enough and Refresh is not needed.
void CSIEMENS802SDGPage::Extend() {
    if (m_nSubScreen == kAlarmScreen) {
        m_bMainExtended = !m_bMainExtended;
    } else if (m_nSubScreen == kStartUpMenu) {
        if (m_nState == kMenu) m_bExtended = !m_bExtended;
    } else {
        m_window.MachineData().ToggleSoftKeyBar();
        MachineDataKeysDone();
        return;
    }
    UpdateSoftKeys();
}

// Goes back one level per press. From the PLC status, the first press leads to the menu and the
// second to the alarm list. On the alarm list itself the display is just refreshed.
void CSIEMENS802SDGPage::Recall() {
    if (m_nSubScreen == kMachineData) {
        C802SLatheData& data = m_window.MachineData();
        // A number entry or an activation request is left first; then the list itself.
        if (data.m_nMode == 4 || data.m_nMode == 5) {
            data.CancelInput();
            MachineDataKeysDone();
            return;
        }
        m_nSubScreen = kAlarmScreen;
        // Done while leaving, so that the list is not found half-way through an entry when it is
        // opened again.
        data.LeaveArea();
        m_window.ShowOrHideWindow(C802SLatheData::kTemplateId, 0);
        m_window.ShowRecallIndicator(0);
        m_window.ShowContinueIndicator(1);
    } else if (m_nSubScreen == kStartUpMenu) {
        // Recall also works while the save notice is up. Without the stop, FinishSave would still
        // run afterwards and reset a step the user may have opened in the meantime.
        if (m_saveTimer) m_saveTimer->stop();
        if (m_nState != kMenu) m_nState = kMenu;
        else m_nSubScreen = kAlarmScreen;
    }
    Refresh();
    UpdateSoftKeys();
    UpdateTipLine();
}

// The cursor goes to whichever dialog has rows in the current step; elsewhere it has no effect.
// The machine data list also receives the shift key's state. The tip follows, since it depends on
// the list's mode and search result.
void CSIEMENS802SDGPage::CursorUp() {
    if (m_nSubScreen == kMachineData) m_window.MachineData().MoveUp(m_window.m_bShiftKey);
    else if (m_nSubScreen == kStartUpMenu && m_nState == kDebugSwitch) m_window.DebugSwitch().MoveUp();
    else if (m_nSubScreen == kStartUpMenu && m_nState == kPlcStatus) m_window.PlcState().MoveUp();
    UpdateTipLine();
}

void CSIEMENS802SDGPage::CursorDown() {
    if (m_nSubScreen == kMachineData) m_window.MachineData().MoveDown(m_window.m_bShiftKey);
    else if (m_nSubScreen == kStartUpMenu && m_nState == kDebugSwitch) m_window.DebugSwitch().MoveDown();
    else if (m_nSubScreen == kStartUpMenu && m_nState == kPlcStatus) m_window.PlcState().MoveDown();
    UpdateTipLine();
}

// On the alarm list the key ends here, before the step is looked at: m_nState can still hold a
// value from the start-up menu, but its dialogs are not in front.
void CSIEMENS802SDGPage::CursorLeft() {
    if (m_nSubScreen == kMachineData) m_window.MachineData().CursorLeft();
    else if (m_nSubScreen != kStartUpMenu) return;
    else if (m_nState == kDebugSwitch) m_window.DebugSwitch().MoveLeft();
    else if (m_nState == kPlcStatus) m_window.PlcState().CursorLeft();
    else if (m_nState == kSetPassword || m_nState == kChangePassword) m_window.InputBox().CursorLeft();
    // The input box serves both the machine data list and the passwords, so its window is told of
    // a change whichever of them took the key.
    m_window.DialogHost().Changed(C802SEnterPSWD::kTemplateId);
}

void CSIEMENS802SDGPage::CursorRight() {
    if (m_nSubScreen == kMachineData) m_window.MachineData().CursorRight();
    else if (m_nSubScreen != kStartUpMenu) return;
    else if (m_nState == kDebugSwitch) m_window.DebugSwitch().MoveRight();
    else if (m_nState == kPlcStatus) m_window.PlcState().CursorRight();
    else if (m_nState == kSetPassword || m_nState == kChangePassword) m_window.InputBox().CursorRight();
    m_window.DialogHost().Changed(C802SEnterPSWD::kTemplateId);
}

void CSIEMENS802SDGPage::Delete() {
    if (m_nSubScreen == kMachineData) m_window.MachineData().DeleteChar();
    else if (m_nSubScreen == kStartUpMenu && m_nState == kPlcStatus) m_window.PlcState().DeleteChar();
    else if (m_nSubScreen == kStartUpMenu && (m_nState == kSetPassword || m_nState == kChangePassword))
        m_window.InputBox().DeleteChar();
    m_window.DialogHost().Changed(C802SEnterPSWD::kTemplateId);
    UpdateTipLine();
}

// Characters reach the machine data list, the PLC status or the password box. The start-up switch
// takes none, as it is operated with the cursor and Select. Delete follows the same routing, so a
// new step with text input has to be added to both.
void CSIEMENS802SDGPage::TypeChar(char c) {
    if (m_nSubScreen == kMachineData) m_window.MachineData().InputChar(c);
    else if (m_nSubScreen == kStartUpMenu && m_nState == kPlcStatus) m_window.PlcState().InputChar(c);
    else if (m_nSubScreen == kStartUpMenu && (m_nState == kSetPassword || m_nState == kChangePassword))
        m_window.InputBox().InputChar(c);
    m_window.DialogHost().Changed(C802SEnterPSWD::kTemplateId);
    UpdateTipLine();
}

void CSIEMENS802SDGPage::Select() {
    if (m_nSubScreen == kStartUpMenu && m_nState == kDebugSwitch) m_window.DebugSwitch().Select();
}

void CSIEMENS802SDGPage::Input() {
    if (m_nSubScreen == kStartUpMenu && m_nState == kPlcStatus) m_window.PlcState().ShowRowValue();
}

// Has to be called before the first area page is requested, since the factory is what turns an
// area number into a page. The dialog and program windows are registered along with it, because
// the pages look them up by template id.
void RegisterSinumerikPages() {
    RegisterSinumerikDialogWindows();
    RegisterSinumerikProgramWindows();
    // The lambda captures nothing and can be called at any later time. The diagnosis page keeps a
    // reference to the window it is given, so that window must outlive the page.
    CSinumerikAreaPage::SetFactory([](int area, CSIEMENS802SCRTDlg& window) -> std::unique_ptr<CSinumerikAreaPage> {
        if (area == CSinumerikAreaPage::kDiagnosis) return std::make_unique<CSIEMENS802SDGPage>(window);
        if (area == CSinumerikAreaPage::kServices) return std::make_unique<CSIEMENS802SDIPage>(window);
        if (area == CSinumerikAreaPage::kParameter) return std::make_unique<CSIEMENS802SParamPage>(window);
        if (area == CSinumerikAreaPage::kMachine) return std::make_unique<CSIEMENS802SMachinePage>(window);
        if (area == CSinumerikAreaPage::kProgram) return std::make_unique<CSIEMENS802SPRGPage>(window);
        // An unknown area number gives no page, so the caller has to be ready for null.
        return nullptr;
    });
}
