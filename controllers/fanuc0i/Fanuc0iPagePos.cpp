#include "controllers/fanuc0i/Fanuc0iPagePos.h"

#include "common/GlobalIni.h"

namespace {
const char* const kDisplayKeys[CFanuc0iPagePos::kDisplays] = {"ABS", "REL", "ALL"};
}

void CFanuc0iPagePos::Reset() {
    m_display = 0;
    m_axis.clear();
    ClearKeyIn();
}

void CFanuc0iPagePos::UpdateTitle() { Screen().SetTitleText(g_LangFanucPages.GetValueNoMark("CFanuc0iCRT", "TITLE")); }

int CFanuc0iPagePos::UpdateSoftKeys() {
    for (int n = 1; n <= 5; ++n)
        Screen().SetCaptionText(n, n <= kDisplays ? g_LangFanucPages.GetValueNoMark("CFanuc0iCRT", kDisplayKeys[n - 1]) : "");
    return m_display + 1;
}

void CFanuc0iPagePos::SoftKey(int n) {
    if (n >= 1 && n <= kDisplays) m_display = n - 1;
}

void CFanuc0iPagePos::NextDisplay() {
    // An axis preset being typed keeps the display.
    if (!m_axis.empty()) return;
    m_display = (m_display + 1) % kDisplays;
}

void CFanuc0iPagePos::PreviousDisplay() {
    if (!m_axis.empty()) return;
    m_display = (m_display + kDisplays - 1) % kDisplays;
}
