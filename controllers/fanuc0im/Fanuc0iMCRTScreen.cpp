// The FANUC 0i-M unit's looks and screen: the variant's picture and layout, the texts of the
// language, the title and captions, the active page and its refresh, the mode status.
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
#include "common/AppGlobals.h"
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
#include "nc/LumoCFLBuffer_M.h"
#include "state/ProgramLink.h"
#include "lab/model/EDeviceLabModel.h"
#include "machining/document/MachiningDocument.h"
#include "platform/Codepage.h"
#include "platform/DiagnosticLog.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/gui/FontMap.h"
#include "platform/gui/Resources.h"
#include "state/ControllerGlobals.h"
#include "state/OutputMessages.h"
#include "state/StateParams.h"
#include "ui/BitmapButton.h"
#include "ui/CNCFuntionKey.h"
#include "ui/ColorStaticST.h"

#include <algorithm>
#include <filesystem>

using namespace fanuc0im;
using fanuc0im::CWordEditor;

namespace {

// Looks the global up on each call and may yield null; code that has not passed IsCncOn() tests
// the result before using it.
CStateParams* State() { return g_pStateParams; }

// The layout tables give position and size, not two corners, which is the order QRect's
// four-argument constructor takes.
QRect ToQRect(const Rect& r) { return QRect(r.x, r.y, r.w, r.h); }

}  // namespace

// ---- looks -------------------------------------------------------------------------------------

void CFanuc0iMCRT::SetVariant(int variant) {
    // Setting the screen starts the position page from its absolute form.
    m_pagePos.State().Reset();
    // Stored before the rest, because ApplyLayout, LoadBackground and RefreshPages take the
    // variant from this member and not from the argument.
    m_variant = variant;
    SetupKeyboard(variant);
    // Shift is released once the new keyboard is set up, so a variant does not start with a shift
    // carried over from the last one.
    SetShift(false);
    ApplyLayout();
    LoadBackground();
    RefreshPages();
}

// Picks the picture by variant, power and boot monitor, so it has to run again after a change to
// one of them. On false nothing has been moved and m_backgroundName still names the last picture
// that loaded; only an unreadable file is logged, an empty name is not.
bool CFanuc0iMCRT::LoadBackground() {
    const bool on = IsCncOn();
    const char* file = BackgroundFile(m_variant, on, on, m_pages.BootMonitor());
    if (!*file) return false;
    // The unit's place is noted before the base class loads the picture and is put back
    // afterwards, so a change of picture cannot shift the unit on its parent.
    const QPoint at = pos();
    if (!CCNCBaseDialog::LoadBackground(kt::JoinPath(GetAppDirectory(), kPictureFolder, file))) {
        kt::WriteDiagnostic(std::string("FANUC 0i-M unit: background ") + kPictureFolder + "/" + file + " cannot be read");
        return false;
    }
    move(at);
    m_backgroundName = file;
    return true;
}

// Places and colours all parts from the variant and the boot monitor flag alone, so it can be
// repeated at will and must be repeated when either changes. It also wipes the status line at its
// end, so a caller that wants its own status texts writes them after this call, as SetPower does.
void CFanuc0iMCRT::ApplyLayout() {
    const PageLayout pages = LayoutPagesFor(m_variant, m_pages.BootMonitor());
    const SoftKeyRow keys = LayoutSoftKeysFor(m_variant, m_pages.BootMonitor());
    const HeaderLayout header = LayoutHeaderFor(m_variant);
    const Rect& p = pages.pages;
    m_pagePos.setGeometry(ToQRect(p));
    m_pagePos.SetVariant(m_variant);
    m_pagePrg->setGeometry(ToQRect(p));
    m_pageMdi->setGeometry(ToQRect(p));
    m_pageBlock->setGeometry(ToQRect(p));
    m_pageBlock->ApplyColors(m_variant);
    m_pageCheck->setGeometry(ToQRect(p));
    m_pageCheck->ApplyColors(m_variant);
    // The monitor has a rectangle of its own; the other pages share one and are told apart only by
    // which of them ShowActivePage makes visible.
    m_pageMonitor->setGeometry(ToQRect(pages.monitor));
    m_pageLib->setGeometry(ToQRect(p));
    m_pageLib->Layout();
    m_pageLib->RefreshPage();
    m_pagePrg->Layout();
    m_pageMdi->Layout();
    m_pageMdi->ApplyColors();
    m_pageAlarm.LayoutPage(p.x, p.y, p.w, p.h);
    m_title->setGeometry(ToQRect(header.title));
    m_programNumber->setGeometry(ToQRect(header.programNumber));
    m_sequenceNumber->setGeometry(ToQRect(header.sequenceNumber));
    m_statusLine->setGeometry(ToQRect(header.status));
    m_prompt->setGeometry(ToQRect(header.prompt));
    // The key-in line lies exactly on the prompt, and so does m_sysKeyIn further down.
    // ShowActivePage keeps them apart: the key-in line needs the PROG page, m_sysKeyIn the SYSTEM
    // page, and the prompt needs neither.
    m_keyIn->SetWindowPos(header.prompt.x, header.prompt.y, header.prompt.w, header.prompt.h);
    m_spindle->setGeometry(ToQRect(header.spindle));
    const HeaderLook colours = HeaderLookFor(m_variant);
    m_title->SetColors(colours.titleBack, colours.titleText);
    for (CColorStaticST* number : {m_programNumber, m_sequenceNumber}) number->SetColors(colours.numberBack, colours.numberText);
    for (CColorStaticST* line : {m_prompt, m_spindle}) line->SetColors(colours.promptBack, colours.promptText);
    m_keyIn->SetColorsAndFont(colours.promptBack, colours.promptText, &m_fontSmall);
    // The offset and graph pages are given the prompt's rectangle as well, since the unit's own
    // prompt is hidden while one of them is up.
    m_pageOft->Layout(ToQRect(p), ToQRect(header.prompt));
    m_pageOft->SetVariant(m_variant);
    m_pageGraph->Layout(ToQRect(p), ToQRect(header.prompt));
    m_pageGraph->SetVariant(m_variant);
    m_pageSysParam->setGeometry(ToQRect(p));
    m_pageDgnos->setGeometry(ToQRect(p));
    m_pagePmc->setGeometry(ToQRect(p));
    m_pageLadder->Layout(p.x, p.y, p.w, p.h);
    m_pageMenu->setGeometry(ToQRect(p));
    // Variants 3, 4 and 5 switch the scheme on; 2 and 6, for example, switch it off. The menu page
    // below must get the same answer to match.
    m_pageSysParam->SetColorScheme(m_variant >= 3 && m_variant <= 5);
    m_pageMenu->SetColorScheme(m_variant >= 3 && m_variant <= 5);
    m_sysKeyIn->SetWindowPos(header.prompt.x, header.prompt.y, header.prompt.w, header.prompt.h);
    ApplyKeyInLook(*m_sysKeyIn, m_variant, m_fontSmall);
    m_statusLine->SetColors(colours.status[0], colours.status[1], colours.status[2], colours.status[3], colours.status[4], colours.status[5]);
    for (int n = 0; n < 5; ++n) m_captions[size_t(n)]->setGeometry(ToQRect(keys.labels[n]));
    const SoftKeyLook look = SoftKeyLookFor(m_variant, m_pages.BootMonitor());
    for (CCNCFuntionKey* label : m_captions) {
        label->SetColors(look.text, look.face, look.light, look.shadow);
        label->SetFramed(look.raised);
    }
    for (CCNCFuntionKey* side : m_sideLabels) {
        side->SetColors(look.text, look.face, look.light, look.shadow);
        side->SetFramed(look.raised);
    }
    // Without side labels in the layout they keep their former rectangles, which does no harm as
    // long as ShowActivePage hides them for that screen.
    if (keys.sideLabels) {
        m_sideLabels[0]->setGeometry(ToQRect(keys.left));
        m_sideLabels[1]->setGeometry(ToQRect(keys.right));
    }
    // A layout starts the status cells from their plain texts; the mode comes back with the next
    // mode redraw.
    m_statusLine->ClearItems();
    for (const auto& [cell, text] : {std::pair{0, "JOG"}, {1, "****"}, {2, "***"}, {3, "***"}, {4, ""}, {5, ""}})
        m_statusLine->SetItemText(cell, text, 0);
}

// Language index 0 takes the Chinese file and every other value the English one. The alarm page
// reloads last, after the new file has been read. Nothing is redrawn here, so a caller follows up
// with RefreshPages, as changeEvent does.
void CFanuc0iMCRT::LoadLanguageTexts() {
    const std::string file = g_LanguageIndex != 0 ? "fanuc0im_lan_en.ini" : "fanuc0im_lan_cn.ini";
    g_LangFanucPages.SetPath(kt::ResolvePath(kt::JoinPath(GetAppDirectory(), "lang", file)));
    g_LangFanucPages.ReadFile();
    m_pageAlarm.ReloadTexts();
}

void CFanuc0iMCRT::changeEvent(QEvent* event) {
    // Qt can deliver change events before the unit's pages exist; m_created keeps those from
    // reaching RefreshPages, which uses the pages without testing them.
    if (event->type() == QEvent::LanguageChange && m_created) {
        // The screens' texts in the session's new language: the controller-text file (which the
        // language parameter holds to until it is applied again) and the unit's own.
        if (State()) State()->ApplyLanguageParam(1);
        // The texts must be read before the refresh, because the program titles and captions are
        // fetched from g_LangFanucPages while the pages are drawn.
        LoadLanguageTexts();
        RefreshPages();
    }
    // The base class gets every change event, including a language change already dealt with
    // above.
    CCNCBaseDialog::changeEvent(event);
}

kt::COLORREF CFanuc0iMCRT::ScreenColour() const { return PageBrushFor(m_variant, m_pages.BootMonitor()); }

void CFanuc0iMCRT::SetTitleText(const std::string& text) {
    m_titleText = text;
    m_title->SetText(text);
}

// Keys count from 1 to 5 and the arrays from 0, so key 5 is entry 4; other numbers are ignored.
// Setting a text also takes the key's picture away with -1, so a caption that needs a picture
// calls SetCaptionPicture after this, not before.
void CFanuc0iMCRT::SetCaptionText(int n, const std::string& text) {
    if (n < 1 || n > 5) return;
    m_captionTexts[size_t(n - 1)] = text;
    m_captions[size_t(n - 1)]->SetKeyText(text);
    m_captions[size_t(n - 1)]->SetPicture(-1);
}

void CFanuc0iMCRT::SetCaptionPicture(int n, int picture) {
    if (n >= 1 && n <= 5) m_captions[size_t(n - 1)]->SetPicture(picture);
}

// ---- screen ------------------------------------------------------------------------------------

const std::string& CFanuc0iMCRT::ProgramNumberText() const { return m_programNumber->GetText(); }
const std::string& CFanuc0iMCRT::SequenceNumberText() const { return m_sequenceNumber->GetText(); }
const std::string& CFanuc0iMCRT::SpindleText() const { return m_spindle->GetText(); }

// False also when there is no state object, so code behind this test may use State() without
// checking it again; RefreshPages relies on that.
bool CFanuc0iMCRT::IsCncOn() const { return State() && State()->IsPowerOn(); }

int CFanuc0iMCRT::IsPowered() const { return IsCncOn() ? 1 : 0; }

void CFanuc0iMCRT::UpdateCaptions() {
    if (ActivePage() != kPagePos) return;
    // The main menu shows the form's key pressed; the operation menus none.
    const CPosPageState& pos = m_pagePos.State();
    // In the main menu, form 1 presses key 2, because forms count from 0 and keys from 1. Any
    // other level or submenu passes 0, which releases all five.
    HighlightSoftKey(pos.Level() == 0 && pos.Submenu() == 0 ? pos.Form() + 1 : 0);
    // The table has one entry for each of the five keys; an entry marked keep leaves that key's
    // present caption alone.
    const CPosPageState::Caption* captions = m_pagePos.State().Captions();
    for (int n = 1; n <= 5; ++n)
        if (!captions[n - 1].keep) SetCaptionText(n, m_pagePos.CaptionText(n));
}

// Works out afresh what is visible from power, active page, sub-page and variant, so it may be
// called repeatedly; RefreshPages does so twice for SYSTEM. With the power off all pages are
// hidden, while the header, status and labels follow what ScreenTextsFor answers for that state.
void CFanuc0iMCRT::ShowActivePage() {
    const bool on = IsCncOn();
    m_pagePos.setVisible(on && ActivePage() == kPagePos);
    m_pageAlarm.setVisible(on && ActivePage() == kPageMsg);
    // In Qt a raised widget becomes the last of its parent's children, so the test below skips the
    // raise when the monitor is already on top. isVisible() is also false while the unit itself is
    // hidden.
    m_pageMonitor->setVisible(on && ActivePage() == kPageMonitor);
    // The prompt line of the small screens reaches into the monitor's last message line.
    if (m_pageMonitor->isVisible() && children().last() != m_pageMonitor) m_pageMonitor->raise();
    const bool prog = on && ActivePage() == kPageProg;
    // The mode is atomic and is read once, so all program sub-pages are judged by the same value
    // and no more than one of them can show, even if the mode changes meanwhile.
    const int mode = g_OperatingMode.load();
    m_pagePrg->setVisible(prog && m_prgViews.Shown(mode) == fanuc0im::PrgSubPage::kText);
    m_pageMdi->setVisible(prog && m_prgViews.Shown(mode) == fanuc0im::PrgSubPage::kMdi);
    m_pageBlock->setVisible(prog && m_prgViews.Shown(mode) == fanuc0im::PrgSubPage::kBlock);
    m_pageCheck->setVisible(prog && m_prgViews.Shown(mode) == fanuc0im::PrgSubPage::kCheck);
    m_pageLib->setVisible(prog && m_prgViews.Shown(mode) == fanuc0im::PrgSubPage::kLibrary);
    const ScreenTexts shown = ScreenTextsFor(m_variant, on, m_pages.BootMonitor());
    for (QWidget* item : std::initializer_list<QWidget*>{m_title, m_programNumber, m_sequenceNumber}) item->setVisible(shown.header);
    // The SYSTEM group's PMC screen hides the info bar.
    m_statusLine->setVisible(shown.status && !(on && ActivePage() == kPageSystem && m_sysGroup.Active() == fanuc0i::CSystemGroup::kPmc));
    // These two pages are handed the flag through Refresh instead of setVisible, so they are
    // called on every pass, also when they are to be hidden.
    const bool ofs = on && ActivePage() == kPageOfs, graph = on && ActivePage() == kPageGraph;
    m_pageOft->Refresh(ofs);
    m_pageGraph->Refresh(graph);
    const bool sys = on && ActivePage() == kPageSystem;
    // The comparison is "<=", so group values below kParam also put the parameter page up, not
    // only kParam itself.
    m_pageSysParam->setVisible(sys && m_sysGroup.Active() <= fanuc0i::CSystemGroup::kParam);
    m_pageDgnos->setVisible(sys && m_sysGroup.Active() == fanuc0i::CSystemGroup::kList);
    const bool pmc = sys && m_sysGroup.Active() == fanuc0i::CSystemGroup::kPmc;
    m_pagePmc->setVisible(pmc);
    if (pmc) m_statusLine->hide();
    m_pageMenu->setVisible(sys && m_sysGroup.Active() == fanuc0i::CSystemGroup::kMenu);
    m_sysKeyIn->setVisible(sys);
    m_prompt->setVisible(shown.prompt && !prog && !ofs && !graph && !sys);
    m_keyIn->setVisible(shown.prompt && prog && m_prgViews.KeyInShown(mode));
    // The PROG menus and the position page's form show their soft key pressed.
    if (!prog && !ofs && !graph && !sys && !(on && ActivePage() == kPagePos)) HighlightSoftKey(0);
    m_spindle->setVisible(shown.spindle);
    for (CCNCFuntionKey* caption : m_captions) caption->setVisible(shown.labels);
    for (CCNCFuntionKey* side : m_sideLabels) side->setVisible(shown.sideLabels);
}

// The common redraw after a change: language first, then visibility, then the contents of the
// active page, and last the spindle, number and mode fields shared by all pages. With the power
// off it ends after the visibility step.
void CFanuc0iMCRT::RefreshPages() {
    // The screen language follows parameter 3190 bit 6 once it changed.
    if (State()) State()->ApplyLanguageParam(0);
    // Away from SYSTEM the PMC menu starts over.
    if (ActivePage() != kPageSystem) m_pagePmc->ResetCursor();
    // Visibility is settled before the contents are filled, because the library page below is
    // refreshed only if it is visible.
    ShowActivePage();
    if (!(ActivePage() == kPageSystem && IsCncOn())) {
        // Away from SYSTEM: the next SYS starts from the top and the parameter screen leaves its
        // operation set.
        m_sysGroup.ResetSystemKeyCycle();
        m_pageSysParam->ResetCursor();
    }
    // From here on the state object is known to exist. Leaving now also spares the DrawModeStatus
    // call at the end, which would cancel m_startup while the unit is still off.
    if (!IsCncOn()) return;
    bool pmcHeader = false;
    if (ActivePage() == kPagePos) {
        SetTitleText(m_pagePos.TitleText());
        UpdateCaptions();
        m_pagePos.update();
    } else if (ActivePage() == kPageMonitor) {
        m_pageMonitor->Refresh();
        HighlightSoftKey(m_pageMonitor->UpdateSoftKeys());
    } else if (ActivePage() == kPageMsg) {
        m_pageAlarm.UpdateTitle();
        m_pageAlarm.UpdateSoftKeys();
        m_pageAlarm.Refresh();
    } else if (ActivePage() == kPageSystem) {
        fanuc0i::PlcMenu& pmc = m_pagePmc->Menu();
        // The group decides from the parameter page's operation set and the PMC menu's position
        // which screen is shown, which key is highlighted and whether the PMC menu has to start
        // over.
        const fanuc0i::CSystemGroup::View view = m_sysGroup.Refresh(
            {m_pageSysParam->Operation(), false, pmc.Title().Index(), pmc.GetLevel(), pmc.MoreKeys() != 0, pmc.GetSubPage()});
        if (view.resetPmc) {
            m_pagePmc->ResetCursor();
            pmc.Title().Reset();
        }
        // Repeated because the group's refresh above can settle on another screen than the one the
        // first call went by.
        ShowActivePage();
        m_pageSysParam->ShowSoftKeys();
        if (view.shown == fanuc0i::CSystemGroup::kParam) {
            m_pageSysParam->RefreshList();
            m_pageSysParam->GridView().update();
        } else if (view.shown == fanuc0i::CSystemGroup::kList) {
            m_pageDgnos->Show();
            m_pageDgnos->FillList();
        } else if (view.shown == fanuc0i::CSystemGroup::kPmc) {
            m_pagePmc->Refresh();
            pmcHeader = true;
        } else if (view.shown == fanuc0i::CSystemGroup::kMenu) {
            // m_menuShow works once: the first refresh after it is set shows the menu in full,
            // later ones only renew its captions.
            if (m_menuShow) m_pageMenu->Show();
            else m_pageMenu->RefreshCaptions();
            m_menuShow = false;
        } else {
            SetTitleText("");
        }
        // While the parameter screen has its operation set open no key is shown pressed; otherwise
        // the group's own choice holds.
        HighlightSoftKey(view.shown == fanuc0i::CSystemGroup::kParam && m_pageSysParam->Operation() ? 0 : view.highlight);
        // The ladder's own captions and key only while the PMC menu shows it.
        if (view.shown == fanuc0i::CSystemGroup::kPmc && m_pagePmc->Menu().Shown().ladder) {
            m_pageLadder->Refresh();
            m_pageLadder->update();
        }
    } else if (ActivePage() == kPageProg) {
        // The MDI, block and check pages are brought up to date even while hidden, so switching
        // between sub-pages finds them current; only the library waits until it is visible.
        ShowProgramTitleAndCaptions();
        m_pageMdi->ShowModalState();
        m_pageBlock->ShowModalCodes();
        m_pageBlock->FillBlocks();
        m_pageCheck->RefreshPositions();
        m_pageCheck->ShowModalState();
        if (m_pageLib->isVisible()) m_pageLib->RefreshPage();
        m_pagePrg->update();
        m_pageMdi->update();
    }
    // The speed is padded to five places, so 1200 gives "S 1200 L 0%" and the field does not jump
    // as digits come and go. The load figure is a fixed 0.
    char line[32];
    // The speed the spindle turns at: the commanded one with its override, 0 while it stands.
    std::snprintf(line, sizeof line, "S%5d L 0%%", TruncatedInt(State()->GetRunningSpindleSpeed()));
    m_spindle->SetText(line);
    // The current program's number and the sequence number of the block played last.
    const int current = ShownProgramNumber();
    // The PMC screens keep MONIT and RUN in the number fields; the other SYSTEM pages leave the
    // numbers as they stood, but never the PMC screens' words once those are left.
    if (pmcHeader) {
        m_pagePmc->UpdateHeader();
        m_pmcNumbersShown = true;
    } else if (ActivePage() != kPageSystem || m_pmcNumbersShown) {
        // The flag lets one pass through after the PMC screens are left, even if another SYSTEM
        // page follows. That pass writes the real numbers back and clears the flag, and further
        // refreshes within SYSTEM leave them standing.
        m_pmcNumbersShown = false;
        // Clamping holds the field to four digits: 25 shows as O0025, -1 as O0000 and 12345 as
        // O9999. The sequence number is held to five digits in the same way, 120 becoming N00120.
        std::snprintf(line, sizeof line, "O%04d", std::clamp(current, 0, 9999));
        m_programNumber->SetText(line);
        std::snprintf(line, sizeof line, "N%05d", std::clamp(State()->m_fanucMill.modal.sequence, 0, 99999));
        m_sequenceNumber->SetText(line);
    }
    DrawModeStatus();
}

// If the directory's current program is 12 but the work file is another one holding program 7, the
// answer is 7. When no number above 0 is found for that file, or there is no work file, it stays
// 12.
int CFanuc0iMCRT::ShownProgramNumber() {
    // The directory's current program while it is the one that runs; File > Open puts another
    // file in its place, and the header names that file's program. The shared program list's
    // selection is no program of this unit: the lab's shipped list names O0002 whatever runs.
    const int listed = m_library->CurrentNumber();
    // Both paths go through ResolvePath before they are compared, so the same file written in two
    // ways still counts as one.
    const std::string work = kt::ResolvePath(g_WorkFilePath);
    if (work.empty() || (listed > 0 && kt::ResolvePath(fanuc0im::CMillLibrary::ProgramFile(listed)) == work)) return listed;
    const int opened = m_opened.Of(work);
    return opened > 0 ? opened : listed;
}

void CFanuc0iMCRT::ShowProgramTitleAndCaptions() {
    const int mode = g_OperatingMode.load();
    const fanuc0im::CPrgViews::Title title = m_prgViews.TitleOf(mode);
    // A title marked keep leaves the present one standing; an MDI title gets its suffix here,
    // after the text from the language file.
    if (!title.keep) SetTitleText(g_LangFanucPages.GetValueNoMark(title.section, title.key) + (title.mdi ? " (MDI)" : ""));
    const auto captions = m_prgViews.Captions(mode);
    for (int n = 1; n <= 5; ++n) {
        const fanuc0im::CPrgViews::Caption& c = captions[size_t(n - 1)];
        if (c.keep) continue;
        // A caption with a key comes from the language file; one without takes its fixed text, and
        // a null text becomes an empty caption.
        SetCaptionText(n, c.key ? g_LangFanucPages.GetValueNoMark(c.section, c.key) : std::string(c.text ? c.text : ""));
    }
    HighlightSoftKey(m_prgViews.Highlight(mode));
}

// Exactly one key or none is pressed afterwards: 3 presses the third and releases the others,
// while 0, 6 or any other number outside 1 to 5 releases all.
void CFanuc0iMCRT::HighlightSoftKey(int n) {
    m_highlighted = n >= 1 && n <= 5 ? n : 0;
    for (int k = 1; k <= 5; ++k) m_captions[size_t(k - 1)]->SetPressed(k == m_highlighted);
}

// Cancels m_startup first, whether the power is on or off, so even a call that changes no text has
// that effect. Cell 3 is not touched, so an alarm text written there by SetPower or
// ShowEmergencyState stays.
void CFanuc0iMCRT::DrawModeStatus() {
    m_startup.Cancel();
    if (!IsCncOn()) {
        m_statusLine->update();
        return;
    }
    // An unlisted mode leaves the cells as they were.
    const char* name = ModeStatusText(g_OperatingMode.load());
    if (!name) return;
    m_statusLine->SetItemText(0, name, 0);
    m_statusLine->SetItemText(1, "****", 0);
    // During an emergency stop cell 2 is left alone; otherwise the next refresh would overwrite
    // the "- -EMG- -" that SetPower or ShowEmergencyState put there.
    if (!State()->m_emergencyStop.load()) m_statusLine->SetItemText(2, "***", 0);
}
