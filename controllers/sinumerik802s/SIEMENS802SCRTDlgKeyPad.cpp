/*
 * Turns key ids from the operator panel into actions and looks after the panel as a window. A key
 * command goes through one switch to a dedicated handler, to a cursor or edit call on the current
 * area page, or, if no case matches, to a character table. Latching keys such as SHIFT, rapid, K5
 * and the hand-wheel enable flip a member flag and then update their picture or LED from it; later
 * handlers read those flags. The rest opens the hand unit beside the panel, keeps a dragged panel
 * within its bounds and pins two dialogs to it.
 */
#include "controllers/sinumerik802s/SIEMENS802SCRTDlg.h"

#include "controllers/sinumerik802s/SIEMENS802SCRTDlgParts.h"
#include "controllers/sinumerik802s/SinumerikPanelKey.h"
#include "controllers/sinumerik802s/SinumerikPanelLayout.h"
#include "controllers/sinumerik802s/SinumerikScreenDialog.h"
#include "machining/gui/LumoHandWheel.h"
#include "state/ControllerGlobals.h"
#include "state/HandWheelState.h"
#include "state/MachiningLink.h"
#include "state/StateParams.h"
#include "ui/HandUnitPanel.h"
#include "ui/LedButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>

#include <algorithm>

using namespace sinumerik;
using crt_dlg::IsOn;
using crt_dlg::JogSlotOfKey;
using crt_dlg::State;

namespace {

constexpr QColor kBody(64, 64, 64);

constexpr int kPasswordDialog = 3404;
constexpr int kSaveDialog = 30052;

// Character keys: without and with SHIFT (0: nothing with SHIFT).
struct CharKey {
    int id;
    char plain, shifted;
};
// The declared size has to follow the list: extra rows do not compile, and missing rows would
// leave entries with id 0. Example: 6810 types G, or E while SHIFT is latched.
constexpr std::array<CharKey, 31> kCharKeys = {{
    {6809, 'N', ':'}, {6810, 'G', 'E'}, {6811, 'F', 'O'}, {6812, 'S', 'Q'}, {6813, 'M', 'H'}, {6814, 'X', 0},
    {6815, '7', '>'}, {6816, '4', '<'}, {6817, '1', ','}, {6818, '.', 0},   {6819, 'Y', 0},   {6820, '8', '/'},
    {6821, '5', '*'}, {6822, '2', 0},   {6823, '0', '$'}, {6824, 'Z', 0},   {6825, '9', '+'}, {6826, '6', '-'},
    {6827, '3', '='}, {6829, 'T', '('}, {6830, 'I', '['}, {6831, 'L', '_'}, {6832, 'A', 'U'}, {6833, 'D', ')'},
    {6834, 'J', ']'}, {6835, 'P', ';'}, {6836, 'B', 'V'}, {6837, ' ', ' '}, {6839, 'K', 0},   {6840, 'R', '"'},
    {6841, 'C', 'W'},
}};

}  // namespace

// ---- key pad -----------------------------------------------------------------------------------

void CSIEMENS802SCRTDlg::RouteToPage(const std::function<void(CSinumerikAreaPage&)>& call) {
    // Keys are dropped silently while the control is off, when the area number is outside 1 to 5,
    // or when that area has no page, so callers need no checks of their own.
    if (!IsOn() || m_nArea < 1 || m_nArea > 5) return;
    if (CSinumerikAreaPage* page = Page(m_nArea)) call(*page);
}

void CSIEMENS802SCRTDlg::OnKeyCommand(int id) {
    switch (id) {
    case 6800: OnMachineAreaKey(); return;
    // Ids 6802 to 6806 become soft key numbers 1 to 5; 6804, for instance, gives 3.
    case 6802: case 6803: case 6804: case 6805: case 6806: OnSoftKey(id - 6801); return;
    case 6808: OnAreaMenuKey(); return;
    case 6848: OnSelectKey(); return;
    case 6842: OnInputKey(); return;
    case 6828: OnShiftKey(); return;
    case 6867: OnRapidKey(); return;
    case 6943: OnToolChangeKey(); return;
    case 6944: OnK5Key(); return;
    case 6950: OnHandWheelEnableKey(); return;
    case 6856: OnIncKey(); return;
    case 6857: OnJogKey(); return;
    case 6858: OnRefKey(); return;
    case 6859: OnAutoKey(); return;
    case 6860: OnSingleBlockKey(); return;
    case 6861: OnMdaKey(); return;
    case 6872: OnCycleStart(); return;
    case 6873: OnNcStop(); return;
    case 6874: OnResetKey(); return;
    case 1444: OnEmergencyStopKey(); return;
    case 6940: OnEnableKey(); return;
    case 6945: OnCoolantKey(); return;
    case 6875: OnSpindleCwKey(); return;
    case 6876: OnSpindleCcwKey(); return;
    case 6862: OnSpindleStopKey(); return;
    case 6961: OnFeedOverridePlus(); return;
    case 6962: OnFeedOverride100(); return;
    case 6963: OnFeedOverrideMinus(); return;
    case 6964: OnSpindleOverridePlus(); return;
    case 6965: OnSpindleOverride100(); return;
    case 6966: OnSpindleOverrideMinus(); return;
    case 6866: case 6868: case 6871: case 6865: case 6864: case 6870:
        // A click: pressed and released at once.
        OnJogKeyPressed(JogSlotOfKey(id));
        OnJogKeyReleased(JogSlotOfKey(id));
        return;
    case kCloseButtonId: OnCloseButton(); return;
    case 6843: RouteToPage([](CSinumerikAreaPage& p) { p.CursorLeft(); }); return;
    case 6844: RouteToPage([](CSinumerikAreaPage& p) { p.CursorRight(); }); return;
    case 6845: RouteToPage([](CSinumerikAreaPage& p) { p.CursorDown(); }); return;
    case 6846: RouteToPage([](CSinumerikAreaPage& p) { p.CursorUp(); }); return;
    case 6838: RouteToPage([](CSinumerikAreaPage& p) { p.Delete(); }); return;
    case 6801: RouteToPage([](CSinumerikAreaPage& p) { p.Recall(); }); return;
    case 6807: RouteToPage([](CSinumerikAreaPage& p) { p.Extend(); }); return;
    // This key acts in the program area alone; elsewhere it is consumed without effect.
    case 6849:
        if (m_nArea == CSinumerikAreaPage::kProgram) RouteToPage([](CSinumerikAreaPage& p) { p.VerticalMenu(); });
        return;
    // Consumed on purpose of the switch: it does nothing and skips the character search below.
    case 6847: return;
    default: break;
    }
    // Ids that are not in the table either fall out of the loop and are ignored.
    for (const CharKey& key : kCharKeys)
        if (key.id == id) {
            OnCharKey(id);
            return;
        }
}

void CSIEMENS802SCRTDlg::OnCharKey(int id) {
    for (const CharKey& key : kCharKeys) {
        if (key.id != id) continue;
        // Typing does not clear the SHIFT latch here, so it applies to every following character
        // until the key is pressed again. With SHIFT, 6814 yields 0 and types nothing rather than
        // falling back to X.
        const char c = m_bShiftKey ? key.shifted : key.plain;
        if (!c) return;
        RouteToPage([c](CSinumerikAreaPage& page) { page.TypeChar(c); });
        return;
    }
}

void CSIEMENS802SCRTDlg::OnShiftKey() {
    if (!IsOn()) return;
    m_bShiftKey = !m_bShiftKey;
    if (CSinumerikPanelKey* key = Key(6828))
        key->SetBitmaps(m_bShiftKey ? kShiftLatchedPicture : kShiftPicture, kShiftLatchedPicture);
}

void CSIEMENS802SCRTDlg::OnRapidKey() {
    if (!IsOn() || !State()->m_machineEnable) return;
    m_bRapid = !m_bRapid;
    if (CSinumerikPanelKey* key = Key(6867))
        key->SetBitmaps(m_bRapid ? kRapidLatchedPicture : kRapidPicture, kRapidLatchedPicture);
}

void CSIEMENS802SCRTDlg::OnToolChangeKey() {
    if (!IsOn() || !State()->m_machineEnable) return;
    // The LED pulses in every operating mode, but the magazine advances only in modes 0 and 3 and
    // only when a milling document exists.
    m_ledKey[3]->Pulse(250);
    const int mode = g_OperatingMode;
    if (mode == 0 || mode == 3)
        if (IMillingDocument* document = GetMillingDocument()) document->IndexMagazineOneStep();
}

void CSIEMENS802SCRTDlg::OnK5Key() {
    if (!IsOn()) return;
    m_bK5 = !m_bK5;
    // The latch is copied into the shared state, so both values must change together.
    State()->m_k5Latch = m_bK5;
    // LED state 0 goes with the latch on and 1 with it off; the hand-wheel enable key uses the
    // same order.
    m_ledKey[4]->SetState(m_bK5 ? 0 : 1);
}

void CSIEMENS802SCRTDlg::OnHandWheelEnableKey() {
    if (!IsOn()) return;
    m_bHandWheelEnable = !m_bHandWheelEnable;
    m_ledKey[11]->SetState(m_bHandWheelEnable ? 0 : 1);
    // Switching off merely hides the hand unit, so the next enable reuses the same object.
    if (m_bHandWheelEnable) OpenHandUnit();
    else if (m_handUnit) m_handUnit->hide();
}

void CSIEMENS802SCRTDlg::OpenHandUnit() {
    if (!m_handUnit) {
        // A window of its own; it goes with the panel.
        m_handUnit = new CHandUnitPanel(this);
        if (!m_handUnit->Create()) {
            delete m_handUnit;
            return;
        }
        // Connected inside the creation branch, so reopening does not add a second connection. An
        // axis outside 0 to 2 leaves the global axis as it was, yet the step is still stored.
        connect(m_handUnit, &CHandUnitPanel::selectionChanged, this, [](int axis, double step) {
            if (axis >= 0 && axis <= 2) g_HandWheelAxis = axis;
            g_HandWheelIncrement = step;
        });
        if (auto* wheel = dynamic_cast<CLumoHandWheel*>(m_handUnit->HandWheel())) {
            // The wheel keeps this callback, so it holds a guarded pointer: once the panel is
            // destroyed, the callback returns the shared conditions unchanged.
            QPointer<CSIEMENS802SCRTDlg> self(this);
            // The SINUMERIK's hand-wheel mode: Jog with K12 on.
            wheel->SetConditionsSource([self] {
                CLumoHandWheel::Conditions c = CLumoHandWheel::SharedConditions();
                if (!self) return c;
                // Mode 9 replaces the shared mode only while both conditions hold; it is evaluated
                // on each call, so a mode change or the enable key takes effect without
                // reconnecting.
                if (g_OperatingMode.load() == 0 && self->m_bHandWheelEnable) c.mode = 9;
                const int axis = self->m_handUnit ? self->m_handUnit->Axis() : -1;
                // Without a valid selection on the hand unit, for example -1 when there is none,
                // the panel's own hand-wheel axis is used.
                c.axis = axis >= 0 && axis <= 2 ? axis : self->m_nHandWheelAxis;
                if (self->m_handUnit) c.increment = self->m_handUnit->Step();
                return c;
            });
        }
    }
    // Global coordinates are needed because the hand unit is a separate window. It is put 4 pixels
    // right of the panel, level with its top, on every opening, which discards any place or size
    // the user gave it.
    const QPoint corner = mapToGlobal(QPoint(width() + 4, 0));
    m_handUnit->move(corner);
    m_handUnit->resize(CHandUnitPanel::kUnfoldedSize);
    m_handUnit->show();
    m_handUnit->raise();
}

void CSIEMENS802SCRTDlg::OnCloseButton() {
    hide();
    // Hidden explicitly, since child dialogs hidden only through their parent would reappear when
    // the panel is shown again.
    for (int id : {kPasswordDialog, kSaveDialog})
        if (CSinumerikScreenDialog* dialog = ScreenDialog(id)) dialog->hide();
}

// ---- painting, dragging, the PC keyboard --------------------------------------------------------

void CSIEMENS802SCRTDlg::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kBody);
}

void CSIEMENS802SCRTDlg::mousePressEvent(QMouseEvent* event) {
    // The panel moves when dragged by its body.
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        // Stores the grab offset, not a position. Pressing at (500, 300) with the panel at (400,
        // 250) stores (100, 50); moving to (520, 310) then asks for (420, 260).
        m_dragStart = event->globalPosition().toPoint() - pos();
    }
    QDialog::mousePressEvent(event);
}

void CSIEMENS802SCRTDlg::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragging) move(KeptInArea(event->globalPosition().toPoint() - m_dragStart));
    QDialog::mouseMoveEvent(event);
}

QPoint CSIEMENS802SCRTDlg::KeptInArea(QPoint at) const {
    // In the document area when docked there, else on the screen's free part.
    const QWidget* area = parentWidget();
    // With neither a parent nor a screen the rectangle is empty, and the requested position is
    // returned unchanged.
    const QRect bounds = area ? area->rect() : screen() ? screen()->availableGeometry() : QRect();
    if (bounds.isEmpty()) return at;
    // A top-level window is moved by its frame, so title bar and borders count; a docked panel has
    // just its own size.
    const QSize extent = area ? size() : frameGeometry().size();
    // A panel larger than the area may go out on the near side only as far as brings its far
    // keys into reach.
    auto keep = [](int v, int low, int span, int length) {
        const int high = low + span - length;
        // The bounds are swapped when the panel is longer than the area, because std::clamp
        // requires low not above high. With low 0 and span 1000, length 400 allows 0 to 600, while
        // length 1200 allows -200 to 0.
        return high >= low ? std::clamp(v, low, high) : std::clamp(v, high, low);
    };
    return {keep(at.x(), bounds.left(), bounds.width(), extent.width()),
            keep(at.y(), bounds.top(), bounds.height(), extent.height())};
}

void CSIEMENS802SCRTDlg::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing any button ends the drag, not just the left one.
    m_dragging = false;
    QDialog::mouseReleaseEvent(event);
}

void CSIEMENS802SCRTDlg::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    KeepFloatingDialogsInPlace();
}

void CSIEMENS802SCRTDlg::KeepFloatingDialogsInPlace() {
    const int w = width(), h = height();
    for (int id : {kPasswordDialog, kSaveDialog}) {
        CSinumerikScreenDialog* dialog = ScreenDialog(id);
        if (!dialog) continue;
        // They are children of the panel: their place is relative to its client area.
        dialog->setGeometry(int(w * 0.135), int(h * 0.33), 300, 75);
        dialog->raise();
    }
}
