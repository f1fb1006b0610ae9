// The FANUC 0i T unit's screen: the pages shown by the active key, the title and number cells,
// the soft-key captions, the prompt line, the mode status and the key-in line's values.
#include "controllers/fanuc0i/Fanuc0iCRT.h"

#include "controllers/fanuc0i/Fanuc0iCRTParts.h"
#include "controllers/fanuc0i/Fanuc0iPrgCtrl.h"
#include "controllers/fanuc0i/FanucInfoBar.h"
#include "controllers/fanuc0i/Fanuc0iLineInputCtrl.h"
#include "controllers/fanuc0i/core/Fanuc0iLibrary.h"
#include "controllers/fanuc0i/core/Fanuc0iLooks.h"
#include "controllers/fanuc0i/core/Fanuc0iModeNames.h"
#include "controllers/fanuc0i/pmcscreens/gui/Fanuc0iPagePLCCtrlSys.h"
#include "platform/Paths.h"
#include "state/ControllerGlobals.h"
#include "state/ProgramLink.h"
#include "ui/CNCFuntionKey.h"
#include "ui/ColorStaticST.h"

#include <QFontMetrics>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <initializer_list>

using namespace fanuc0i;
using namespace fanuc0i::crt;

namespace {

// The number in a directory file's name "O<4 digits>.cnc" (any case); 0 for any other name.
int DirectoryFileNumber(const std::string& name) {
    if (name.size() != 9 || (name[0] != 'O' && name[0] != 'o')) return 0;
    for (size_t i = 5; i < 9; ++i)
        if (char(std::tolower(static_cast<unsigned char>(name[i]))) != ".cnc"[i - 5]) return 0;
    int number = 0;
    for (size_t i = 1; i < 5; ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        number = number * 10 + (name[i] - '0');
    }
    return number;
}

}  // namespace

void CFanuc0iCRT::RefreshPages() {
    if (!m_created) return;
    if (State()) State()->ApplyLanguageParam(0);
    UpdateTitleLine();
    UpdateSoftKeyLine();
    const bool on = IsCncOn();
    for (int index : {CFanuc0iCrtKeys::kMonitor, CFanuc0iCrtKeys::kPos, CFanuc0iCrtKeys::kProg, CFanuc0iCrtKeys::kOfs,
                      CFanuc0iCrtKeys::kGraph, CFanuc0iCrtKeys::kAlarm, CFanuc0iCrtKeys::kSystem}) {
        CFanuc0iScreenPage* page = PageOfIndex(index);
        if (!page) continue;
        if (on && index == ActivePage()) {
            ShowChildWindow(page, 1);
            page->Refresh();
        } else {
            ShowChildWindow(page, 0);
        }
    }
    // Only the SYSTEM group's PMC screen hides the info bar.
    if (on && ActivePage() != CFanuc0iCrtKeys::kSystem) ShowInfoBar(true);
}

void CFanuc0iCRT::ShowInfoBar(bool show) { ShowChildWindow(m_statusLine, show && IsCncOn() ? 1 : 0); }

int CFanuc0iCRT::ParameterWrite() const { return State() ? State()->m_parameterWrite : 0; }

void CFanuc0iCRT::UpdateTitleLine() {
    if (!IsCncOn()) {
        m_title->SetText("");
        m_programNumberText->SetText("");
        m_sequenceNumberText->SetText("");
        return;
    }
    // The PMC screens write MONIT/RUN and their own numbers into the number cells.
    const bool pmc = ActivePage() == CFanuc0iCrtKeys::kSystem && m_pageSystem.PmcPage() &&
                     m_pageSystem.Group().Active() == fanuc0i::CSystemGroup::kPmc;
    if (pmc) m_pageSystem.PmcPage()->UpdateHeader();
    if (IFanuc0iPage* page = m_keys.PageAt(ActivePage())) page->UpdateTitle();
    if (pmc) return;
    char number[16];
    std::snprintf(number, sizeof number, "O%04d", std::clamp(ShownProgramNumber(), 0, 9999));
    m_programNumberText->SetText(number);
    m_sequenceNumberText->SetText(m_pagePrg.ProgramText().Editor().FormatSequenceNumber());
}

int CFanuc0iCRT::ShownProgramNumber() {
    // File > Open loads a file without the directory choosing it: the header names the program
    // of the working file, a directory program by its number, any other by the O heading it.
    const std::string work = kt::ResolvePath(g_WorkFilePath);
    if (work.empty()) return m_programNumber;
    // A directory file is named by its number ("O0001.cnc"); the page refreshes on every move, so
    // only that one name is looked up on disk.
    const std::string name = std::filesystem::path(work).filename().string();
    const int number = DirectoryFileNumber(name);
    if (const CStateParams* state = State(); number > 0 && state)
        for (int i = 0; i < state->m_fanucSlotCount && i < int(state->m_fanucProgramNumbers.size()); ++i)
            if (state->m_fanucProgramNumbers[size_t(i)] == number && CFanuc0iLibrary::ProgramFile(number) == work) return number;
    const int opened = m_opened.Of(work);
    return opened > 0 ? opened : m_programNumber;
}

void CFanuc0iCRT::UpdateSoftKeyLine() {
    if (!IsCncOn()) {
        for (CCNCFuntionKey* caption : m_captions) caption->SetKeyText("");
        HighlightSoftKey(0);
        return;
    }
    char spindle[48];
    const int speed = State() ? int(State()->GetRunningSpindleSpeed()) : 0;
    std::snprintf(spindle, sizeof spindle, "S%5d L%3d%%", speed, m_spindleLoad);
    m_spindle->SetText(spindle);
    if (IFanuc0iPage* page = m_keys.PageAt(ActivePage())) {
        const int pressed = page->UpdateSoftKeys();
        HighlightSoftKey(0);
        HighlightSoftKey(pressed);
    }
}

void CFanuc0iCRT::SetTitleText(const std::string& text) {
    m_title->SetText(text);
    FitTitleFont();
}

void CFanuc0iCRT::FitTitleFont() {
    QFont font = m_fontVerdana15;
    const int room = m_title->contentsRect().width();
    while (font.pixelSize() > 8 && QFontMetrics(font).horizontalAdvance(m_title->text()) > room) font.setPixelSize(font.pixelSize() - 1);
    if (m_title->font() != font) m_title->setFont(font);
}

void CFanuc0iCRT::SetCaptionText(int n, const std::string& text) {
    if (n < 1 || n > 5) return;
    CCNCFuntionKey& caption = *m_captions[size_t(n - 1)];
    if (caption.KeyText() != text) caption.SetKeyText(text);
    // A caption written as text shows as text: the ladder editor's symbols end with its row.
    if (caption.Picture() != -1) caption.SetPicture(-1);
}

const std::string& CFanuc0iCRT::TitleText() const { return m_title->GetText(); }

const std::string& CFanuc0iCRT::CaptionText(int n) const { return m_captions[size_t(std::clamp(n, 1, 5) - 1)]->KeyText(); }

void CFanuc0iCRT::HighlightSoftKey(int n) {
    for (int i = 1; i <= 5; ++i) {
        const int pressed = i == n ? 1 : 0;
        if (m_captionPressed[size_t(i - 1)] == pressed) continue;
        m_captionPressed[size_t(i - 1)] = pressed;
        m_captions[size_t(i - 1)]->SetPressed(pressed != 0);
    }
}

const std::string& CFanuc0iCRT::PromptText() const { return m_promptLine->GetText(); }

void CFanuc0iCRT::ShowPromptText(int index) {
    if (index < 0 || index >= kPrompts || !m_promptLine->isVisible()) return;
    m_promptLine->SetText(m_prompts[size_t(index)]);
}

void CFanuc0iCRT::OnMachineStateChanged() {
    if (StatusTextSink()) StatusTextSink()("");
    if (State()) State()->SaveRegisters();
    DrawModeStatus();
    RefreshPages();
}

void CFanuc0iCRT::DrawModeStatus() {
    if (!IsCncOn()) {
        m_statusLine->update();
        return;
    }
    const char* name = ModeName(g_OperatingMode.load());
    if (!name) return;
    m_statusLine->SetItemText(0, name, 0);
    m_statusLine->SetItemText(1, "****", 0);
    m_statusLine->SetItemText(2, "***", 0);
}

void CFanuc0iCRT::ShowScreenItems() {
    const int on = IsCncOn() ? 1 : 0;
    for (QWidget* item : std::initializer_list<QWidget*>{m_title, m_programNumberText, m_sequenceNumberText, m_statusLine, m_promptLine})
        ShowChildWindow(item, on);
    for (CCNCFuntionKey* caption : m_captions) ShowChildWindow(caption, on);
    for (CCNCFuntionKey* arrow : m_arrowCaptions) ShowChildWindow(arrow, on && IsRaisedLook(m_variant));
    ShowChildWindow(m_spindle, on && IsRaisedLook(m_variant));
}

void CFanuc0iCRT::GetKeyInText(std::string& out) const {
    if (ActivePage() == CFanuc0iCrtKeys::kProg || ActivePage() == CFanuc0iCrtKeys::kOfs) out = PageOfIndex(ActivePage())->KeyInText();
}

int CFanuc0iCRT::GetKeyInDouble(double& out) const {
    if (ActivePage() != CFanuc0iCrtKeys::kOfs) return 0;
    return m_pageOft.KeyInLine()->GetDouble(out) ? 1 : 0;
}

int CFanuc0iCRT::GetKeyInInteger(int& out) const {
    if (ActivePage() != CFanuc0iCrtKeys::kOfs) return 0;
    return m_pageOft.KeyInLine()->GetInteger(out) ? 1 : 0;
}
