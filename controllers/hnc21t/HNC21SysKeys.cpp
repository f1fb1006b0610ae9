// The HNC-21T window's keys: the menu managers by selector, the soft keys and MDI keys handed to
// the active one, the PC keyboard, and the window's own events.
#include "controllers/hnc21t/HNC21Sys.h"

#include "controllers/hnc21t/HNC21SysManagers.h"
#include "controllers/hnc21t/texts/HncScreenText.h"
#include "platform/Codepage.h"
#include "controllers/hnc21t/HncFrontLayout.h"
#include "controllers/hnc21t/menus/HNC21MngAuto.h"
#include "controllers/hnc21t/menus/HNC21MngMDI.h"
#include "controllers/hnc21t/menus/HNC21MngMain.h"
#include "controllers/hnc21t/menus/HNC21MngPLC.h"
#include "controllers/hnc21t/menus/HNC21MngParam.h"
#include "controllers/hnc21t/menus/HNC21MngPrgEdit.h"
#include "controllers/hnc21t/pages/gui/HNC21BlkCtrl.h"
#include "controllers/hnc21t/pages/HncCoordPage.h"
#include "controllers/hnc21t/pages/HncMdiRunPage.h"
#include "controllers/hnc21t/pages/gui/HNC21PageMdiWindows.h"
#include "controllers/hnc21t/pages/gui/HNC21PageMnt.h"
#include "controllers/hnc21t/pages/gui/HNC21PageToolTable.h"
#include "controllers/hnc21t/pages/gui/HNC21PrgRichEdit.h"
#include "controllers/hnc21t/pages/gui/HNC21PrgFilePage.h"
#include "controllers/hnc21t/params/gui/HncParamPagesGui.h"
#include "lab/devices/systems/SystemHNC21T.h"
#include "lab/model/EDeviceLabModel.h"
#include "machining/document/MachiningDocument.h"
#include "machining/run/ProgramRun.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"
#include "platform/gui/FontMap.h"
#include "platform/gui/Resources.h"
#include "state/OutputMessages.h"
#include "state/StateParams.h"
#include "ui/BitmapButton.h"
#include "ui/ColorStaticST.h"
#include "ui/EkcncJogButton.h"
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

using namespace hnc21t;

namespace {

// Maps a zero-based soft key index to the manager's F handler: 0 calls OnF1, 9 calls OnF10,
// anything else does nothing. As a template it works on the concrete class WithActiveManager
// passes in.
template <class M>
void PressSoftKey(M& m, int n) {
    switch (n) {
    case 0: m.OnF1(); break;
    case 1: m.OnF2(); break;
    case 2: m.OnF3(); break;
    case 3: m.OnF4(); break;
    case 4: m.OnF5(); break;
    case 5: m.OnF6(); break;
    case 6: m.OnF7(); break;
    case 7: m.OnF8(); break;
    case 8: m.OnF9(); break;
    case 9: m.OnF10(); break;
    default: break;
    }
}

}  // namespace

// ---- keys ----------------------------------------------------------------------------------------

CHNC21MenuManager* CHNC21Sys::Manager(int selector) const {
    // The selector is tested before it becomes an index, so an unknown one gives null instead of
    // reading past the slots. The slot keeps ownership of the manager; callers must also expect
    // null for a slot that is empty.
    if (!IsManagerSelector(selector)) return nullptr;
    return m_managers[size_t(selector)].get();
}

// Takes ownership and replaces whatever held the slot, so a pointer got earlier from Manager()
// must not be kept across this call. A null manager or an unknown selector changes nothing. The
// MDI case also drops m_mngMdi, because WithActiveManager asks that one before the slot.
void CHNC21Sys::SetManager(int selector, std::unique_ptr<CHNC21MenuManager> manager) {
    if (!IsManagerSelector(selector) || !manager) return;
    m_managers[size_t(selector)] = std::move(manager);
    // A manager put in for the MDI selector takes the built one's place.
    if (selector == kMdiMenu) m_mngMdi.reset();
}

void CHNC21Sys::SendCharToMenu(char c) {
    int before = 0, after = 0;
    // Taken before the character is handed over, since OnChar may switch the active menu or move
    // the same manager to another state. Either change brings the full refresh below; plain typing
    // repaints only the tool and MDI pages.
    const int selector = m_activeManager;
    WithActiveManager([&](auto& manager) {
        before = manager.State();
        manager.OnChar(c);
        after = manager.State();
    });
    for (CHNC21PageToolTable* page : m_toolPages)
        if (page && page->isVisible()) page->Refresh();
    RepaintMdiPages();
    // An answer typed to a question (Y or N) closes it: the menu and the pages follow at once.
    if (before != after || selector != m_activeManager) {
        UpdateMenu();
        RefreshScreen();
    }
}

void CHNC21Sys::UpdateMenu() {
    WithActiveManager([](auto& manager) { manager.ShowMenu(); });
}

void CHNC21Sys::ShowUpperLamp() {
    if (CBitmapButton* key = Key(kKeyUpper)) {
        // The pressed picture is expected under the resource number right after the normal one,
        // for both lamp states.
        const int picture = m_upper ? kUpperOnPicture : kUpperOffPicture;
        key->SetStateBitmap(CBitmapButton::kNormal, kt::LoadBitmapResource(picture));
        key->SetStateBitmap(CBitmapButton::kSelected, kt::LoadBitmapResource(picture + 1));
        key->update();
    }
}

// Tries a key in a fixed order: the upper key flips m_upper and stops here, a key with text is
// typed, then come the soft keys, then the editing and cursor keys. An id that fits none of these
// is dropped.
void CHNC21Sys::OnMdiKey(int id) {
    if (id == kKeyUpper) {
        m_upper = m_upper ? 0 : 1;
        ShowUpperLamp();
        return;
    }
    // Esc, Enter and the ten soft keys can change the menu or the page, so only they pay for a
    // full refresh. The same range gives the index: kFirstSoftKeyId + 3 becomes 3 and ends in
    // OnF4.
    const bool refresh = id == kKeyEsc || id == kKeyEnter || (id >= kFirstSoftKeyId && id < kFirstSoftKeyId + 10);
    const std::string text = MdiKeyText(id, m_upper);
    // Page up and down reach the manager only when the active selector takes them; otherwise they
    // are swallowed without a message.
    const bool pageKeys = TakesPageKeys(m_activeManager);
    WithActiveManager([&](auto& manager) {
        // Text goes first and character by character, so a key for which MdiKeyText returns
        // something never reaches the switch below.
        if (!text.empty()) {
            for (char c : text) manager.OnChar(c);
        } else if (id >= kFirstSoftKeyId && id < kFirstSoftKeyId + 10) {
            PressSoftKey(manager, id - kFirstSoftKeyId);
        } else {
            switch (id) {
            case kKeyBackspace: manager.OnBackspace(); break;
            case kKeyPageUp:
                if (pageKeys) manager.OnPageUp();
                break;
            case kKeyPageDown:
                if (pageKeys) manager.OnPageDown();
                break;
            case kKeyLeft: manager.OnLeft(); break;
            case kKeyRight: manager.OnRight(); break;
            case kKeyUp: manager.OnUp(); break;
            case kKeyDown: manager.OnDown(); break;
            case kKeyDelete: manager.OnDelete(); break;
            case kKeyEsc: manager.OnEsc(); break;
            case kKeyEnter: manager.OnEnter(); break;
            default: break;
            }
        }
    });
    // Runs after the key was handled, so that the menu and pages come from the manager the key may
    // just have made active.
    if (refresh) {
        UpdateMenu();
        RefreshScreen();
    }
    for (CHNC21PageToolTable* page : m_toolPages)
        if (page && page->isVisible()) page->Refresh();
    RepaintMdiPages();
}

void CHNC21Sys::RepaintMdiPages() {
    // The size test covers calls that come before the pages are built; hidden pages are left
    // alone.
    for (HncPage page : {kCoordinatePage, kMdiRunPage})
        if (m_pages.size() > size_t(page) && m_pages[size_t(page)]->isVisible()) m_pages[size_t(page)]->update();
}

// A command id wins over a character, and with both zero the key is ignored. Commands share the
// ids of the panel keys and so take the same path; characters skip MdiKeyText, so m_upper does not
// alter them here.
void CHNC21Sys::OnPcKey(const PcKey& key) {
    const PcKeyAction action = RoutePcKey(key);
    if (action.command) OnMdiKey(action.command);
    else if (action.character) SendCharToMenu(action.character);
}

// Looks up without inserting, so an unknown id yields null and callers such as ShowUpperLamp test
// for it.
CBitmapButton* CHNC21Sys::Key(int id) const {
    const auto it = m_keys.find(id);
    return it == m_keys.end() ? nullptr : it->second;
}

// ---- window events -------------------------------------------------------------------------------

kt::LRESULT CHNC21Sys::OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) {
    // Hidden tables are not redrawn on a change. The result 1 marks the message as handled;
    // messages not matched here go on to the base class.
    if (message == kMsgIoChanged) {
        if (m_plcPage->isVisible()) m_plcPage->RedrawTables();
        if (m_registerPage->isVisible()) m_registerPage->Fill();
        return 1;
    }
    if (message == kMsgJogRepeat) {
        m_panel->Repeat(int(wParam));
        return 1;
    }
    return MessageWindow<QDialog>::OnWindowMessage(message, wParam, lParam);
}

void CHNC21Sys::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!m_backgroundPicture.isNull()) p.drawPixmap(0, 0, m_backgroundPicture);
    else p.fillRect(rect(), QColor(176, 186, 198));
}

void CHNC21Sys::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        // Keeps the distance from the window's corner to the cursor. Pressed at (500,300) with the
        // window at (400,200) it is (100,100), so a cursor at (520,310) later moves the window to
        // (420,210).
        m_dragStart = event->globalPosition().toPoint() - pos();
    }
    setFocus();
}

void CHNC21Sys::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragging) move(event->globalPosition().toPoint() - m_dragStart);
}

void CHNC21Sys::mouseReleaseEvent(QMouseEvent*) { m_dragging = false; }

bool CHNC21Sys::event(QEvent* event) {
    // Key presses are taken before the base class sees them, because QWidget::event would use Tab
    // and Backtab to move the focus.
    if (event->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return MessageWindow<QDialog>::event(event);
}

// QDialog's own handler is not called, so Escape works as a key of the control and does not close
// the window. Accepting the event keeps it from going on to a parent.
void CHNC21Sys::keyPressEvent(QKeyEvent* event) {
    OnPcKey({event->key(), (event->modifiers() & Qt::ShiftModifier) != 0, (event->modifiers() & Qt::KeypadModifier) != 0});
    event->accept();
}
