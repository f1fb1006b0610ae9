// The window side of the FANUC operator panel base: the template's font, the background colour,
// the cursors over the keys, docking below the CRT unit of the machine kind and dragging it along,
// the bitmap arrays, bitmap buttons, jog keys and the hand wheel.
#include "controllers/fanuc0i/panels/FanucBasePanel.h"

#include "common/AppGlobals.h"
#include "controllers/fanuc0i/Fanuc0iCRT.h"
#include "controllers/fanuc0im/Fanuc0iMCRT.h"
#include "machining/gui/LumoHandWheel.h"
#include "platform/gui/Resources.h"
#include "state/ControllerGlobals.h"
#include "state/FanucPanelSwitches.h"
#include "ui/BitmapButton.h"
#include "ui/EkcncJogButton.h"

#include <QCursor>
#include <QImageReader>
#include <QMoveEvent>

#include <algorithm>

namespace {

constexpr int kKeyCursor = 3010, kHandCursor = 3013, kFingerCursor = 3008;
// Jog buttons post this message to the panel. AttachJogButton hands it to them and OnWindowMessage
// passes it on to OnJogButtonMessage, with the button's control id in wParam.
constexpr unsigned kJogButtonMessage = 1037;

// A window's outer rectangle in global coordinates.
QRect GlobalFrame(const QWidget* w) {
    // A top-level window is measured with its title bar and border. A child widget has neither,
    // and its position is relative to the parent, so it has to be mapped to global coordinates.
    if (w->isWindow()) return w->frameGeometry();
    return QRect(w->parentWidget()->mapToGlobal(w->geometry().topLeft()), w->size());
}

// A global point in the coordinates a window's move() takes.
QPoint ToMoveSpace(const QWidget* w, const QPoint& global) {
    if (w->isWindow() || !w->parentWidget()) return global;
    return w->parentWidget()->mapFromGlobal(global);
}

}  // namespace

QWidget* CFanucBasePanel::DockCrt() {
    // Each family's panels dock to the unit of their own kind.
    const int kind = GetCurrentMachineKind();
    if (kind == MACHINE_FANUC_TC || kind == MACHINE_FANUC_TD) return CFanuc0iCRT::Instance();
    if (kind == MACHINE_FANUC_MC || kind == MACHINE_FANUC_MD) return CFanuc0iMCRT::Instance();
    // Other machine kinds have no unit to dock to. DockToCRT and moveEvent then leave both windows
    // where they are.
    return nullptr;
}

void CFanucBasePanel::InitPanel() {
    // A template id of 0 leaves the font unchanged.
    if (m_templateId) m_fontChanger.Apply(this, m_templateId, 96.0);
}

void CFanucBasePanel::SetBackgroundColor(const QColor& colour) {
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
    // Without this Qt does not paint the palette's window colour for a child widget, and the
    // parent would show through.
    setAutoFillBackground(true);
}

int CFanucBasePanel::SetCursorIdList(const std::vector<int>& ids) {
    m_cursorIds1 = ids;
    ApplyCursors();
    return int(ids.size());
}

int CFanucBasePanel::SetCursorIdList2(const std::vector<int>& ids) {
    // Keeps the first ten ids at most and returns how many were kept: a list of 12 gives 10.
    m_cursorIds2.assign(ids.begin(), ids.begin() + std::min<size_t>(ids.size(), 10));
    ApplyCursors();
    return int(m_cursorIds2.size());
}

// Sets the cursor of each registered button from the two lists. With list 1 as {5, 6} and list 2
// as {9}, buttons 5 and 9 get the hand, 6 the finger and the rest the key cursor. The hand is
// tested first, so an id in both lists gets the hand.
void CFanucBasePanel::ApplyCursors() {
    auto in = [](const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); };
    for (auto& [id, button] : m_buttons) {
        if (!button) continue;
        int cursor = kKeyCursor;
        // The milling base knows one list and one cursor.
        const bool hand = in(m_cursorIds2, id) || (!m_cursorIds1.empty() && m_cursorIds1.front() == id);
        if (!m_millingBase && hand) cursor = kHandCursor;
        else if (!m_millingBase && in(m_cursorIds1, id)) cursor = kFingerCursor;
        button->setCursor(kt::LoadCursorResource(cursor));
        // QCursor does not tell which resource it came from, so the id is kept as a property of
        // the button.
        button->setProperty("ktCursorId", cursor);
    }
}

void CFanucBasePanel::DockToCRT() {
    QWidget* crt = DockCrt();
    if (!crt) return;
    const QRect r = GlobalFrame(crt);
    const QPoint topLeft = ToMoveSpace(this, r.topLeft());
    // Right and bottom are built from width and height because QRect::right() and bottom() give
    // the last pixel inside, one less than the edge needed here.
    MoveBeside(topLeft.x(), topLeft.y(), topLeft.x() + r.width(), topLeft.y() + r.height());
}

// Docked left, the panel ends where the CRT begins, one pixel below its top; otherwise it hangs
// under the CRT with right edges flush. For a CRT at 100, 50 of 640 by 480 and a panel 300 wide,
// that gives -200, 51 or 440, 530.
bool CFanucBasePanel::MoveBeside(int left, int top, int right, int bottom) {
    const int w = GlobalFrame(this).width();
    if (m_dockLeft) move(left - w, top + 1);
    else move(right - w, bottom);
    // Must be set before show(), so that the panel appears without taking the keyboard focus from
    // the active window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    show();
    return true;
}

void CFanucBasePanel::moveEvent(QMoveEvent* event) {
    CCNCBaseDialog::moveEvent(event);
    QWidget* crt = DockCrt();
    // The CRT follows when the user drags the panel. Moves made by code, such as those of
    // DockToCRT, normally come without a held button over the panel and must not push the CRT
    // around.
    if (!crt || !DockMode() || !LeftButtonHeld()) return;
    const QRect panel = GlobalFrame(this);
    if (!panel.contains(QCursor::pos())) return;
    // The CRT rides on top of the panel, right edges together (beside it when docked left).
    const QPoint global = m_dockLeft ? QPoint(panel.x() + panel.width(), panel.y())
                                     : QPoint(panel.x() + panel.width() - crt->width(), panel.y() - crt->height());
    // The target is a global point, but move() on a child widget expects parent coordinates, hence
    // the conversion.
    crt->move(ToMoveSpace(crt, global));
    crt->setAttribute(Qt::WA_ShowWithoutActivating);
    crt->show();
}

// Fills one picture array from consecutive resource ids. Arrays are numbered from 1, up to 5 on
// the milling base and 4 otherwise. Arguments out of range leave the old pictures in place; valid
// ones replace the whole array.
void CFanucBasePanel::LoadResourceBitmaps(int array, int firstId, int count) {
    if (count <= 0 || array < 1 || array > (m_millingBase ? 5 : 4)) return;
    std::vector<QPixmap> pictures;
    for (int i = 0; i < count; ++i) pictures.push_back(kt::LoadBitmapResource(firstId + i));
    m_bitmaps[size_t(array - 1)] = std::move(pictures);
}

// The file names count from 1: the prefix "key" with a count of 2 reads key1.bmp and key2.bmp. A
// file that cannot be read leaves a null picture at its place, so the positions of the others do
// not shift.
void CFanucBasePanel::LoadFileBitmaps(int array, int count, const std::string& prefix) {
    if (count <= 0 || array < 1 || array > 2) return;
    std::vector<QPixmap> pictures;
    for (int i = 0; i < count; ++i) {
        QImageReader reader(QString::fromStdString(prefix + std::to_string(i + 1) + ".bmp"));
        pictures.push_back(QPixmap::fromImage(reader.read()));
    }
    m_bitmaps[size_t(array - 1)] = std::move(pictures);
}

void CFanucBasePanel::AttachButton(CBitmapButton* button, int upId, int downId, int controlId) {
    if (!button) return;
    LoadPair(button, upId, downId);
    // Without a control id the button just gets its pictures; it is not registered, so Button()
    // cannot find it and ApplyCursors passes it by.
    if (!controlId) return;
    button->SetDlgCtrlID(controlId);
    m_buttons[controlId] = button;
    button->SizeToContent();
    // The cursor lists may have been set before this button was registered, so they are applied
    // again.
    ApplyCursors();
}

// The index picks the key's function in OnJogButtonMessage: 0 to 5 jog, 10 steps the magazine and
// 11 is the spare key. An index outside 0 to 11 still attaches the button, but its messages find
// no slot.
void CFanucBasePanel::AttachJogButton(CEkcncJogButton* button, int upId, int downId, int controlId, int index) {
    if (!button) return;
    if (controlId && index >= 0 && index < 12) m_jogIds[size_t(index)] = controlId;
    AttachButton(button, upId, downId, controlId);
    if (!controlId) return;
    button->SetNotify(this, kJogButtonMessage);
    // A new press tells its refusal again.
    connect(button, &QAbstractButton::pressed, this, [this] { OnJogButtonPressed(); }, Qt::UniqueConnection);
}

// Overwrites slots from the first one on, 12 at most. A shorter list leaves the later slots with
// the ids they had.
int CFanucBasePanel::SetJogButtonIds(const std::vector<int>& ids) {
    const size_t n = std::min<size_t>(ids.size(), 12);
    std::copy_n(ids.begin(), n, m_jogIds.begin());
    return int(n);
}

void CFanucBasePanel::SetRapidButtonBitmap(int button, int slot, int id) {
    if (button < 0 || button > 3 || slot < 0 || slot > 3) return;
    m_rapidBitmaps[size_t(button)][size_t(slot)] = id;
}

void CFanucBasePanel::UsePanelHandWheelSwitches(CLumoHandWheel* wheel) {
    if (!wheel) return;
    // The lambda reads the shared switches each time it is called, so a new axis or step reaches
    // the wheel without another setup. It captures nothing and so does not depend on this panel's
    // lifetime.
    wheel->SetConditionsSource([] {
        CLumoHandWheel::Conditions c = CLumoHandWheel::SharedConditions();
        c.axis = g_FanucPanelSwitches.handWheelAxis.load();
        c.increment = g_FanucPanelSwitches.handWheelStep.load();
        return c;
    });
}

void CFanucBasePanel::SetupHandWheel(CLumoHandWheel* wheel, const QPixmap& knob, int a, int b, int c) {
    if (!wheel) return;
    UsePanelHandWheelSwitches(wheel);
    wheel->SetKnobBitmap(knob);
    wheel->SetGeometry(a, b, c);
    wheel->resize(knob.size());
}

// Here a and b are distances left of and above the picture's centre, and c is taken from half the
// width. A 100 by 80 picture with 5, 3 and 10 gives 45, 37 and 40. Unlike SetupHandWheel, this
// does not resize the wheel.
void CFanucBasePanel::SetupHandWheelCentred(CLumoHandWheel* wheel, int resourceId, int a, int b, int c) {
    if (!wheel) return;
    UsePanelHandWheelSwitches(wheel);
    m_handWheelBitmap = kt::LoadBitmapResource(resourceId);
    wheel->SetKnobBitmap(m_handWheelBitmap);
    const int w = m_handWheelBitmap.width(), h = m_handWheelBitmap.height();
    wheel->SetGeometry(w / 2 - a, h / 2 - b, w / 2 - c);
}

bool CFanucBasePanel::HidePanel() {
    // Read before hide(), since afterwards it would always be false. The caller can use it to
    // decide whether to show the panel again.
    const bool wasVisible = isVisible();
    hide();
    return wasVisible;
}

kt::LRESULT CFanucBasePanel::OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) {
    if (message == kJogButtonMessage) return OnJogButtonMessage(wParam, lParam);
    return CCNCBaseDialog::OnWindowMessage(message, wParam, lParam);
}

QAbstractButton* CFanucBasePanel::Button(int controlId) const {
    // find is used because operator[] would add an empty entry for an unknown id.
    auto it = m_buttons.find(controlId);
    return it == m_buttons.end() ? nullptr : it->second.data();
}
