/*
 * Turns clicks on the picture keys into calls on the screen object g802DScreen, and sizes the pad
 * as upright, wide or a folded strip. The constructor builds one button per row of kPadKeys, so
 * m_keys[i] and kPadKeys[i] describe the same key everywhere below. A click passes the row's id to
 * PressKey, which looks the row up again and runs its action. The layout flag and the program-file
 * query are shared by all pads, while shift, folding and dragging belong to each pad.
 */
#include "controllers/sinumerik802d/SIEMENS802DKeyboardDlg.h"

#include "controllers/sinumerik802d/SIEMENS802DCRTDlg.h"
#include "platform/gui/Colors.h"
#include "platform/gui/Resources.h"
#include "state/Sinumerik802DState.h"
#include "ui/BitmapButton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {

using sinumerik802d::kPadKeys;
using sinumerik802d::PadAction;
using sinumerik802d::PadKey;

// The function-local static is built on first use, so the query can be set before any pad exists.
std::function<bool()>& NcFileQuery() {
    static std::function<bool()> query;
    return query;
}

// Returned by reference so that OnLayoutButton writes the shared state itself. Only the value 1
// means wide.
int& WideLayout() { return g802DKeyPadWide; }

const PadKey* FindKey(int id) {
    for (const PadKey& key : kPadKeys)
        if (key.id == id) return &key;
    return nullptr;
}

}  // namespace

// An empty function is accepted: PressKey tests it before the call and then takes it that no
// program is open.
void CSIEMENS802DKeyboardDlg::SetNcFileQuery(std::function<bool()> query) { NcFileQuery() = std::move(query); }

CSIEMENS802DKeyboardDlg::CSIEMENS802DKeyboardDlg(QWidget* parent) : kt::MessageWindow<QDialog>(parent) {
    // The | binds tighter than ?:, so a pad with a parent is a plain child widget and only a
    // parentless one becomes a frameless window.
    setWindowFlags(parent ? Qt::Widget : Qt::Window | Qt::FramelessWindowHint);
    setFocusPolicy(Qt::StrongFocus);
    for (size_t i = 0; i < kPadKeys.size(); ++i) {
        const PadKey& spec = kPadKeys[i];
        auto* key = new CBitmapButton(this);
        key->SetStateBitmap(CBitmapButton::kNormal, kt::LoadBitmapResource(spec.up));
        key->SetStateBitmap(CBitmapButton::kSelected, kt::LoadBitmapResource(spec.down));
        key->resize(sinumerik802d::kPadKeySize, sinumerik802d::kPadKeySize);
        // Without focus on the buttons, a typed space cannot click the last key again; typed keys
        // reach keyPressEvent instead.
        key->setFocusPolicy(Qt::NoFocus);
        // The id is captured by value because spec ends with the loop pass.
        connect(key, &QAbstractButton::clicked, this, [this, id = spec.id] { PressKey(id); });
        m_keys[i] = key;
    }
    m_foldButton = new QPushButton(QStringLiteral("<<"), this);
    m_layoutButton = new QPushButton(this);
    for (QPushButton* b : {m_foldButton, m_layoutButton}) b->setFocusPolicy(Qt::NoFocus);
    connect(m_foldButton, &QPushButton::clicked, this, [this] { OnFoldButton(); });
    connect(m_layoutButton, &QPushButton::clicked, this, [this] { OnLayoutButton(); });
    PlaceFoldButtons();
    if (WideLayout() == 1) {
        m_layoutButton->setText(QStringLiteral("||"));
        ApplyWideLayout();
    } else {
        m_layoutButton->setText(QStringLiteral("="));
        ApplyUprightLayout();
    }
    resize(ExpandedSize());
}

CBitmapButton* CSIEMENS802DKeyboardDlg::Key(int id) const {
    for (size_t i = 0; i < kPadKeys.size(); ++i)
        if (kPadKeys[i].id == id) return m_keys[i];
    return nullptr;
}

QSize CSIEMENS802DKeyboardDlg::ExpandedSize() const {
    using namespace sinumerik802d;
    return WideLayout() == 1 ? QSize(kWideWidth, kWideHeight) : QSize(kUprightWidth, kUprightHeight);
}

void CSIEMENS802DKeyboardDlg::PlaceFoldButtons() {
    m_foldButton->setGeometry(0, 0, 25, 25);
    m_layoutButton->setGeometry(25, 0, 25, 25);
    m_foldButton->raise();
    m_layoutButton->raise();
}

void CSIEMENS802DKeyboardDlg::PlaceBesideScreen() {
    setGeometry(QRect(QPoint(652, 2), ExpandedSize()));
    m_expanded = 1;
    m_foldButton->setText(QStringLiteral("<<"));
    show();
    raise();
}

void CSIEMENS802DKeyboardDlg::AlignWithScreen() {
    if (g802DScreen) move(g802DScreen->pos());
    show();
}

// Unlike OnFoldButton, this also moves the pad. With an area 1000 wide, the strip's left edge
// lands at 1000 - 342 = 658.
void CSIEMENS802DKeyboardDlg::Fold() {
    const QWidget* area = parentWidget();
    // Without a parent the pad's own width stands in, read before setGeometry shrinks it.
    const int right = area ? area->width() : width();
    setGeometry(right - 342, 20, sinumerik802d::kFoldedWidth, sinumerik802d::kFoldedHeight);
    raise();
    PlaceFoldButtons();
    m_foldButton->setText(QStringLiteral(">>"));
    m_expanded = 0;
}

void CSIEMENS802DKeyboardDlg::ApplyUprightLayout() {
    for (size_t i = 0; i < kPadKeys.size(); ++i) m_keys[i]->move(kPadKeys[i].ux, kPadKeys[i].uy);
}

void CSIEMENS802DKeyboardDlg::ApplyWideLayout() {
    for (size_t i = 0; i < kPadKeys.size(); ++i) m_keys[i]->move(kPadKeys[i].wx, kPadKeys[i].wy);
}

void CSIEMENS802DKeyboardDlg::ShowShiftFace() {
    CBitmapButton* key = Key(17328);
    if (!key) return;
    // Set, the key shows its pressed face in both states.
    key->SetStateBitmap(CBitmapButton::kNormal, kt::LoadBitmapResource(m_shift ? 17036 : 17035));
    key->SetStateBitmap(CBitmapButton::kSelected, kt::LoadBitmapResource(17036));
    key->update();
}

// Shift is handled before the screen is looked up, so it works with no screen; the other actions
// are then dropped, as is an unknown id.
void CSIEMENS802DKeyboardDlg::PressKey(int id) {
    const PadKey* key = FindKey(id);
    if (!key) return;
    if (key->action == PadAction::Shift) {
        // Shift latches: 0 becomes 1 and 1 becomes 0, and typing a character does not release it.
        m_shift = 1 - m_shift;
        ShowShiftFace();
        return;
    }
    CSIEMENS802DCRTDlg* screen = g802DScreen;
    if (!screen) return;
    switch (key->action) {
    case PadAction::None:
    case PadAction::Shift: break;
    case PadAction::Char: {
        const char c = m_shift ? key->shifted : key->ch;
        // A zero entry means the key has no character in this shift state. The cast keeps codes
        // above 127 from turning negative where char is signed.
        if (c) screen->KeyChar(static_cast<unsigned char>(c));
        break;
    }
    case PadAction::Backspace: screen->KeyBackspace(); break;
    case PadAction::Delete: screen->KeyDelete(); break;
    case PadAction::Input: screen->KeyInput(); break;
    case PadAction::PageUp: screen->KeyPageUp(); break;
    case PadAction::PageDown: screen->KeyPageDown(); break;
    case PadAction::Up: screen->KeyUp(); break;
    case PadAction::Down: screen->KeyDown(); break;
    case PadAction::Left: screen->KeyLeft(); break;
    case PadAction::Right: screen->KeyRight(); break;
    case PadAction::Select: screen->KeySelect(); break;
    case PadAction::Area: {
        int area = key->area;
        // PROGRAM works on an open program file; without one it is PROGRAM MANAGER.
        if (area == C802DAreaPage::kProgram && !(NcFileQuery() && NcFileQuery()()))
            area = C802DAreaPage::kProgramManager;
        // Compared before SetActiveArea, since afterwards the areas would match; pressing the key
        // of the area already shown keeps its pages.
        if (screen->ActiveArea() != area) screen->ResetPages();
        screen->SetActiveArea(area);
        screen->RefreshArea();
        if (area == C802DAreaPage::kPosition && screen->Page(area)) screen->Page(area)->RepaintPositionDisplay();
        break;
    }
    }
}

void CSIEMENS802DKeyboardDlg::OnFoldButton() {
    if (m_expanded) {
        // The keys are not hidden, just clipped by the smaller size. The two buttons cover 50 x 25
        // at the top left, so they stay reachable in the strip.
        resize(sinumerik802d::kFoldedWidth, sinumerik802d::kFoldedHeight);
        raise();
        PlaceFoldButtons();
        m_foldButton->setText(QStringLiteral(">>"));
        m_expanded = 0;
    } else {
        resize(ExpandedSize());
        m_foldButton->setText(QStringLiteral("<<"));
        m_expanded = 1;
    }
}

void CSIEMENS802DKeyboardDlg::OnLayoutButton() {
    int& wide = WideLayout();
    // Flipped first, because ExpandedSize below reads the same flag. A folded pad is opened by
    // this too.
    wide = wide == 1 ? 0 : 1;
    if (wide == 1) {
        ApplyWideLayout();
        m_layoutButton->setText(QStringLiteral("||"));
    } else {
        ApplyUprightLayout();
        m_layoutButton->setText(QStringLiteral("="));
    }
    resize(ExpandedSize());
    m_expanded = 1;
    m_foldButton->setText(QStringLiteral("<<"));
    update();
}

void CSIEMENS802DKeyboardDlg::keyPressEvent(QKeyEvent* event) {
    // A click on a key leaves the focus here: the PC keys typed next go to the screen, as they
    // would with the focus there, so that nothing typed is lost.
    if (CSIEMENS802DCRTDlg* screen = g802DScreen) QApplication::sendEvent(screen, event);
    // Accepting stops the event from going on to the parent as well. The QDialog handler is not
    // called, so Enter and Escape do not act on the pad.
    event->accept();
}

void CSIEMENS802DKeyboardDlg::mousePressEvent(QMouseEvent* event) {
    // A press on a key goes to the key itself; this is the background.
    m_drag.Press(event);
}

void CSIEMENS802DKeyboardDlg::mouseMoveEvent(QMouseEvent* event) { m_drag.Move(*this, event); }

void CSIEMENS802DKeyboardDlg::mouseReleaseEvent(QMouseEvent* event) { m_drag.Release(*this, event); }

void CSIEMENS802DKeyboardDlg::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(60, 60, 60));
}
