#include "controllers/fanuc0i/pmcscreens/PlcTitleScreen.h"

#include "common/GlobalIni.h"
#include "controllers/fanuc0i/pmcscreens/PmcCrt.h"

namespace fanuc0i {

void PlcTitleScreen::SetSoftKeys(IPmcCrt& crt) const {
    static const char* const kKeys[] = {"TITLE", "STATUS", "ALARM", "TRACE"};
    for (int n = 1; n <= 4; ++n) crt.SetCaption(n, g_LangFanucPages.GetValueNoMark("PLC", kKeys[n - 1]));
    crt.SetCaption(5, "");
    crt.SetCaption(6, "");
    crt.SetCaption(7, "+");
    crt.HighlightSoftKey(1);
}

void PlcTitleScreen::Refresh(IPmcCrt& crt) {
    SetSoftKeys(crt);
    if (m_index == kTitle) {
        m_listShown = true;
        crt.HighlightSoftKey(1);
    } else if (m_index >= kStatus && m_index <= kTrace) {
        m_listShown = false;
        crt.HighlightSoftKey(m_index + 1);
    } else {
        crt.HighlightSoftKey(1);
    }
}

void PlcTitleScreen::SetHeader(IPmcCrt& crt) const { crt.SetTitle("PMC TITLE DATA #1(LADDER)"); }

void PlcTitleScreen::OnSoftKey(int n) {
    if (n < 1 || n > 5) return;
    if (m_index != kTitle || n == 1) {
        m_listShown = true;
        return;
    }
    // Soft key 5 has no caption and still leads to TRACE.
    m_index = n == 2 ? kStatus : n == 3 ? kAlarm : kTrace;
    m_listShown = false;
}

}  // namespace fanuc0i
