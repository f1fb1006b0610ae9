/*
 * Lets the user search and edit axis parameters in a grid held by CXMLOperateClass. Cursor and
 * page keys move within the grid and then repaint the view. Key-in text is written only when
 * m_mode is off and parameter write is on. The items are loaded in the constructor if the data is
 * ready, otherwise by a later Show.
 */
#include "controllers/fanuc0i/Fanuc0iPageDGNOSAxiSet.h"

#include "common/GlobalIni.h"
#include "controllers/fanuc0i/Fanuc0iLineInputCtrl.h"
#include "platform/Codepage.h"
#include "platform/Numbers.h"

#include <QResizeEvent>

namespace {

std::string Text(const char* key) { return g_LangFanucPages.GetValueNoMark("CFanuc0iPageDGNOSAxiSet", key); }

}  // namespace

CFanuc0iPageDGNOSAxiSet::CFanuc0iPageDGNOSAxiSet(const Fanuc0iDgnosHost& host, std::function<void()> backToMenu,
                                                 fanuc0i::IParamData* data, QWidget* parent)
    : QWidget(parent), m_host(host), m_backToMenu(std::move(backToMenu)), m_view(new CXMLOperateClass(this)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Without data from the caller the page uses its own m_stateData. This must be set before
    // Ready is asked below.
    m_view->SetData(data ? data : &m_stateData);
    SetColorScheme(false);
    if (m_view->Data()->Ready()) LoadItems();
}

void CFanuc0iPageDGNOSAxiSet::LoadItems() { m_view->LoadPageSet("dgnos_axis_set2", 1); }

void CFanuc0iPageDGNOSAxiSet::SetColorScheme(bool light) {
    if (light) m_view->SetColors(QColor(192, 195, 203), Qt::black, Qt::black, QColor(255, 255, 0), QColor(120, 120, 120));
    else m_view->SetColors(QColor(64, 64, 64), Qt::white, QColor(64, 64, 64), Qt::white, QColor(255, 255, 0));
}

void CFanuc0iPageDGNOSAxiSet::resizeEvent(QResizeEvent*) { m_view->setGeometry(0, 0, width(), height()); }

void CFanuc0iPageDGNOSAxiSet::Show() {
    // The device data may have become ready after the page was made.
    if (Grid().Groups().empty() && m_view->Data()->Ready()) LoadItems();
    SetSoftKeys();
    UpdateTitle();
    m_view->setGeometry(0, 0, width(), height());
    m_view->show();
    m_view->update();
}

void CFanuc0iPageDGNOSAxiSet::SetSoftKeys() {
    // While m_mode is set only key 1 has a caption, which matches OnInput and OnSoftKey5 doing
    // nothing then.
    if (m_mode) {
        m_host.setCaption(1, Text("ITEMMODE"));
        for (int n = 2; n <= 5; ++n) m_host.setCaption(n, "");
    } else {
        m_host.setCaption(1, Text("ITEMSEARCH"));
        m_host.setCaption(2, "INIT");
        m_host.setCaption(3, "G_INIT");
        m_host.setCaption(4, "");
        m_host.setCaption(5, "(" + Text("ITEMINPUT") + ")");
    }
    m_host.highlight(2);
}

void CFanuc0iPageDGNOSAxiSet::UpdateTitle() { m_host.setTitle(Text("TITLEAXISSET")); }

// The grid only changes its own state, so each move asks the view to repaint.
void CFanuc0iPageDGNOSAxiSet::OnCursorUp() { Grid().CursorUp(), m_view->update(); }
void CFanuc0iPageDGNOSAxiSet::OnCursorDown() { Grid().CursorDown(), m_view->update(); }
// The page keys move within the parameter's cells.
void CFanuc0iPageDGNOSAxiSet::OnPageUp() { Grid().MoveRight(), m_view->update(); }
void CFanuc0iPageDGNOSAxiSet::OnPageDown() { Grid().MoveLeft(), m_view->update(); }
void CFanuc0iPageDGNOSAxiSet::OnCursorLeft() { m_view->ZoomOut(); }
void CFanuc0iPageDGNOSAxiSet::OnCursorRight() { m_view->ZoomIn(); }

// Does not check the mode or the write permission; both callers do so first. The text is read
// before the line is cleared.
void CFanuc0iPageDGNOSAxiSet::Write() {
    m_view->InputValue(m_host.keyIn->Text());
    m_host.keyIn->Clear();
}

void CFanuc0iPageDGNOSAxiSet::OnInput() {
    // When writing is not allowed the key-in text stays in the line.
    if (!m_mode && m_host.parameterWrite() == 1) Write();
}

// Soft key 5 writes as INPUT does: parameters change only while parameter write is on.
void CFanuc0iPageDGNOSAxiSet::OnSoftKey5() {
    if (!m_mode && m_host.parameterWrite() == 1) Write();
}

// Key 1 has two roles: with m_mode set it leaves that mode and returns to the menu, otherwise it
// searches for the parameter number typed in.
void CFanuc0iPageDGNOSAxiSet::OnSoftKey1() {
    if (m_mode) {
        // Cleared before the callback, so code run from there already sees the normal mode.
        m_mode = false;
        m_backToMenu();
        return;
    }
    const std::string text = kt::Cp936Trim(m_host.keyIn->Text());
    // The line is cleared even if it held only blanks, in which case no search follows.
    m_host.keyIn->Clear();
    if (text.empty()) return;
    // A key-in of " 1020 " searches for number 1020.
    Grid().SearchNumber(kt::AtoI(text));
    m_view->update();
}
