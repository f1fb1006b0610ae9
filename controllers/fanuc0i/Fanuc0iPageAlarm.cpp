/*
 * Shows alarms, operator messages and the alarm history in one two-column list. The model decides
 * the mode, the rows, the title and the soft key captions, while the alarms themselves live in
 * g_pStateParams. Every change ends in Fill, which empties the list and rebuilds it from the
 * model. With no g_pStateParams the list stays empty and soft keys do nothing.
 */
#include "controllers/fanuc0i/Fanuc0iPageAlarm.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "platform/Paths.h"
#include "state/DataFolder.h"
#include "state/StateParams.h"
#include "ui/CNCListCtrl.h"

using fanuc0i::CFanuc0iAlarmPageModel;

namespace {

std::string AlarmListPath() { return kt::ResolvePath(kt::JoinPath(GetDataDirectory(), "alarmlist.ini")); }

}  // namespace

// The model is made before the list, and the last call fills the list from it, so the columns must
// exist by then.
CFanuc0iPageAlarm::CFanuc0iPageAlarm(IFanuc0iScreen& screen, QWidget* parent)
    : CFanuc0iScreenPage(screen, kTemplateId, parent), m_model(AlarmListPath()), m_list(new CCNCListCtrl(this)) {
    m_list->InitFlatScrollBar();
    m_list->SetColors(kt::RGB(0, 0, 0), kt::RGB(192, 195, 203), kt::RGB(192, 195, 203), kt::RGB(0, 0, 0), kt::RGB(0, 0, 0),
                      kt::RGB(255, 255, 255));
    m_list->SetWrappedSubItems(false);
    m_list->SetRowHeight(CFanuc0iAlarmPageModel::kListRowHeight);
    m_list->InsertColumn(0, "", LVCFMT_LEFT, 30);
    m_list->InsertColumn(1, "", LVCFMT_LEFT, 220);
    RefreshList();
}

void CFanuc0iPageAlarm::SetFont(const QFont& font) { m_list->SetListFont(font); }

void CFanuc0iPageAlarm::SetColorScheme(int scheme) {
    // The three accepted schemes share one set of colours, which replaces the constructor's black
    // in the first and fourth place.
    if (scheme < 0 || scheme > 2) return;
    m_list->SetColors(kt::RGB(114, 65, 59), kt::RGB(192, 195, 203), kt::RGB(192, 195, 203), kt::RGB(114, 65, 59),
                      kt::RGB(0, 0, 0), kt::RGB(255, 255, 255));
}

void CFanuc0iPageAlarm::FitList() {
    // The strip of kKeyInHeight at the bottom stays free. A page lower than that gives the list
    // height 0 rather than a negative one.
    m_list->setGeometry(0, 0, width(), std::max(0, height() - kKeyInHeight));
    m_list->show();
}

void CFanuc0iPageAlarm::LayoutPage(int x, int y, int width, int height) {
    CFanuc0iScreenPage::LayoutPage(x, y, width, height);
    FitList();
}

void CFanuc0iPageAlarm::AddAlarm(int number, int subNumber) {
    // If the model does not take the alarm, the list is left as it is.
    if (!g_pStateParams || !m_model.AddAlarm(*g_pStateParams, number, subNumber)) return;
    RefreshList();
}

void CFanuc0iPageAlarm::ClearAndRefresh() {
    if (g_pStateParams) g_pStateParams->ClearResettableAlarms();
    RefreshList();
}

bool CFanuc0iPageAlarm::HasAlarms() const { return g_pStateParams && m_model.HasAlarms(*g_pStateParams); }

// Wrapping and row height follow the requested view, so they are set even when no rows come after.
void CFanuc0iPageAlarm::Fill(bool history) {
    m_list->DeleteAllItems();
    m_list->SetWrappedSubItems(history);
    m_list->SetRowHeight(history ? CFanuc0iAlarmPageModel::kHistoryRowHeight : CFanuc0iAlarmPageModel::kListRowHeight);
    if (!g_pStateParams) return;
    // The list has already been emptied, so a request that does not fit the model's mode leaves it
    // blank.
    if (history != m_model.ShowsHistory()) return;  // the alarm lists hold nothing for the history modes
    for (const CFanuc0iAlarmPageModel::Row& row : m_model.Rows(*g_pStateParams)) {
        // Inserting at the end keeps the model's order.
        const int n = m_list->InsertItem(m_list->GetItemCount(), row.number);
        m_list->SetItemText(n, 1, row.text);
        // Going through intptr_t keeps the sign: a sub-number of -1 reads back as -1 when cast the
        // same way.
        m_list->SetItemData(n, std::uintptr_t(std::intptr_t(row.subNumber)));
    }
}

void CFanuc0iPageAlarm::RefreshList() { Fill(false); }
void CFanuc0iPageAlarm::RefreshHistory() { Fill(true); }

// In operation mode the list is left untouched.
void CFanuc0iPageAlarm::Refresh() {
    if (m_model.Mode() == CFanuc0iAlarmPageModel::kHistory) RefreshHistory();
    else if (m_model.Mode() != CFanuc0iAlarmPageModel::kOperation) RefreshList();
}

void CFanuc0iPageAlarm::UpdateTitle() { Screen().SetTitleText(g_LangCnc.GetValueNoMark("Fanuc0iPageAlarm", m_model.TitleKey())); }

std::string CFanuc0iPageAlarm::SoftKeyText(const std::string& caption) {
    // An empty caption marks a blank key; it returns here so that the bare key "KEY" is never
    // looked up.
    if (caption.empty()) return caption;
    // "(HISTORY)" is looked up as "KEYHISTORY".
    std::string key = "KEY";
    for (char c : caption)
        if (c != '(' && c != ')') key += c;
    const std::string text = g_LangCnc.GetValueNoMark("Fanuc0iPageAlarm", key);
    return text.empty() ? caption : text;
}

int CFanuc0iPageAlarm::UpdateSoftKeys() {
    std::array<std::string, 5> keys;
    std::array<std::string, 2> side;
    // Fills the captions and gives the key number that is returned to the caller. Captions count
    // from 0 and soft keys from 1.
    const int pressed = m_model.SoftKeys(keys, side);
    // The captions in the screens' language: the model's English caption names its text.
    for (int n = 1; n <= 5; ++n) Screen().SetCaptionText(n, SoftKeyText(keys[size_t(n - 1)]));
    return pressed;
}

void CFanuc0iPageAlarm::SoftKey(int n) {
    if (!g_pStateParams) return;
    // OnSoftKey may change the mode, and the branches below need to know the one before it.
    const int before = m_model.Mode();
    if (!m_model.OnSoftKey(*g_pStateParams, n)) return;
    const int mode = m_model.Mode();
    // Staying in operation mode means the history was acted on and has to be read again. Entering
    // operation mode from another one matches no branch, so the rows on screen remain.
    if (mode == CFanuc0iAlarmPageModel::kOperation && before == CFanuc0iAlarmPageModel::kOperation) RefreshHistory();  // CLEAR
    else if (mode == CFanuc0iAlarmPageModel::kHistory) RefreshHistory();
    else if (mode != CFanuc0iAlarmPageModel::kOperation) RefreshList();
}

void CFanuc0iPageAlarm::PageUp() { m_list->PageUp(-1); }
void CFanuc0iPageAlarm::PageDown() { m_list->PageDown(-1); }
