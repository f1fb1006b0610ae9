/*
 * Shows the system parameters in a grid view and turns the unit's keys into cursor moves, searches
 * and value entry. Typed text comes from the key-in line owned by the unit, while the title,
 * captions and write permission go through the host callbacks. One flag, m_operation, chooses
 * between the normal soft keys and the operation set, and values reach the grid only while
 * parameterWrite() returns 1.
 */
#include "controllers/fanuc0i/Fanuc0iPageSysParam.h"

#include "common/GlobalIni.h"
#include "controllers/fanuc0i/Fanuc0iLineInputCtrl.h"
#include "controllers/fanuc0i/core/Fanuc0iKeys.h"
#include "platform/Numbers.h"

namespace {

// The CNC screens' language file, which parameter 3190 bit 6 switches.
std::string Text(const char* key) { return g_LangCnc.GetValueNoMark("CFanuc0iPageSysParam", key); }

}  // namespace

CFanuc0iPageSysParam::CFanuc0iPageSysParam(Host host, CFanuc0iLineInputCtrl& keyIn, QWidget* parent)
    : QWidget(parent), m_host(std::move(host)), m_keyIn(keyIn), m_view(new CXMLOperateClass(this)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_view->SetData(&m_data);
    SetColorScheme(false);
    // If the data is not ready yet, the grid stays without its page set until LoadParams is
    // called.
    if (m_data.Ready()) LoadParams();
}

void CFanuc0iPageSysParam::LoadParams() { m_view->LoadPageSet("systemParams", 0); }

void CFanuc0iPageSysParam::SetColorScheme(bool light) {
    if (light) m_view->SetColors(QColor(192, 195, 203), Qt::black, Qt::black, QColor(255, 255, 0), QColor(120, 120, 120));
    else m_view->SetColors(QColor(64, 64, 64), Qt::white, QColor(64, 64, 64), Qt::white, QColor(255, 255, 0));
}

void CFanuc0iPageSysParam::SetPageFont(const QFont& font) { m_view->SetGridFont(font); }

void CFanuc0iPageSysParam::resizeEvent(QResizeEvent*) { m_view->setGeometry(0, 0, width(), height()); }

void CFanuc0iPageSysParam::ResetCursor() {
    // Leaves the operation set; the captions follow at the next ShowSoftKeys call.
    m_operation = false;
    Grid().ResetCursor();
}

std::string CFanuc0iPageSysParam::NormalCaption(int n) {
    static constexpr std::array<const char*, 5> kNormal = {"PARAM", "DGNOS", nullptr, "SYSTEM", "OTHER4"};
    if (n < 1 || n > 5) return {};
    const char* key = kNormal[size_t(n - 1)];
    // A null entry marks a fixed caption that is not looked up in the language file: key 3 gives
    // "PMC". Numbers outside 1 to 5 give an empty text.
    return key ? Text(key) : "PMC";
}

void CFanuc0iPageSysParam::ShowSoftKeys() {
    static constexpr std::array<const char*, 5> kOperation = {"SEACH", nullptr, nullptr, "INPUTP", "INPUT"};
    for (int n = 1; n <= 5; ++n) {
        const size_t i = size_t(n - 1);
        std::string caption;
        // Keys 2 and 3 have null entries here and take the fixed ON and OFF captions.
        if (m_operation) caption = kOperation[i] ? Text(kOperation[i]) : n == 2 ? "(ON:1)" : "(OFF:0)";
        else caption = NormalCaption(n);
        m_host.setCaption(n, caption);
    }
}

// Sets the title alone, with the current group in brackets; repainting the grid is a separate
// m_view->update().
void CFanuc0iPageSysParam::RefreshList() { m_host.setTitle(Text("PARAM") + "(" + Grid().GroupName() + ")"); }

void CFanuc0iPageSysParam::Write(const std::string& text) {
    // Any value other than 1 drops the entry silently.
    if (m_host.parameterWrite() != 1) return;
    m_view->InputValue(text);
}

// Returns false in one case, key 0 with the operation set closed, so the caller can tell that
// nothing was left to close. Keys without an action still return true and redraw the captions.
bool CFanuc0iPageSysParam::OnSoftKey(int n) {
    switch (n) {
    case 0:
        if (!m_operation) return false;
        m_operation = false;
        break;
    case 1:
        if (!m_operation) break;
        // The leading digits of the key-in line, 0 when there are none.
        Grid().SearchNumber(kt::AtoI(m_keyIn.Text()));
        m_keyIn.Clear();
        RefreshList();
        m_view->update();
        break;
    case 2:
        // Writes the fixed value and leaves the key-in text alone, as key 3 does.
        if (m_operation) Write("1");
        break;
    case 3:
        if (m_operation) Write("0");
        break;
    case 5:
        // Outside the operation set this key is "(OPRT)": it opens the set, as "+" does.
        if (!m_operation) {
            m_operation = true;
        } else if (m_host.parameterWrite() == 1) {
            // Write tests the permission again; the test before it keeps the typed text in the
            // line when writing is off.
            Write(m_keyIn.Text());
            m_keyIn.Clear();
        }
        break;
    case 6: m_operation = true; break;
    default: break;
    }
    ShowSoftKeys();
    return true;
}

// Works the same in both soft key sets. A handled key ends by rebuilding the title, since a move
// can land in another group; an unknown key returns early and changes nothing.
void CFanuc0iPageSysParam::OnKey(int key) {
    using namespace fanuc0i;
    switch (key) {
    case kKeyPageUp: Grid().PrevPage(); break;
    case kKeyPageDown: Grid().NextPage(); break;
    case kKeyLeft: Grid().MoveLeft(); break;
    case kKeyRight: Grid().MoveRight(); break;
    case kKeyUp: Grid().CursorUp(); break;
    case kKeyDown: Grid().CursorDown(); break;
    case kKeyInput:
    case kKeyAlter:
        // The unit hands the key-in text to the grid only while parameter write is 1.
        if (m_host.parameterWrite() == 1) {
            m_view->InputValue(m_keyIn.Text());
            m_keyIn.Clear();
        }
        break;
    case kKeyCan: m_keyIn.Backspace(); break;
    case kKeyDel: m_keyIn.Clear(); break;
    default: return;
    }
    RefreshList();
    m_view->update();
}
