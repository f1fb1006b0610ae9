/*
 * Builds a toolbar from a registered list of command ids and reports its clicks to an owner object
 * as WM_COMMAND messages. LoadToolBar creates one action per id and records it in m_actions,
 * through which the later calls find buttons, so it has to run before SetDropDownStyle. The bar is
 * also the event filter of its buttons: it takes over their tool tip requests and splits a press
 * on a drop-down button into arrow and face. Painting fills the background and adds a gripper
 * while the bar is docked.
 */
#include "ui/XPToolBar.h"

#include "ui/HLSTransform.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QToolButton>

#include <mutex>

namespace {

// Guards the resource map, which all toolbars share.
std::mutex g_resourceMutex;
std::map<int, std::vector<int>>& ToolBarResources() {
    static std::map<int, std::vector<int>> resources;
    return resources;
}

// An 8 x 8 pattern: set bits take the background (button face), clear bits the text colour.
QBrush PatternBrush(const unsigned char rows[8], QColor set, QColor clear) {
    QImage image(8, 8, QImage::Format_RGB32);
    // The highest bit is the leftmost pixel: 0xAA sets columns 0, 2, 4 and 6.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) image.setPixelColor(x, y, (rows[y] >> (7 - x)) & 1 ? set : clear);
    return QBrush(image);
}

}  // namespace

CXPToolBar::CXPToolBar(QWidget* parent) : QToolBar(parent) {
    // Docking at another edge changes the orientation, and the embedded controls are shown or
    // hidden with it.
    connect(this, &QToolBar::orientationChanged, this,
            [this](Qt::Orientation o) { CalcDynamicLayout(o == Qt::Vertical); });
}

void CXPToolBar::RegisterToolBarResource(int resourceId, std::vector<int> commands) {
    std::lock_guard<std::mutex> lock(g_resourceMutex);
    ToolBarResources()[resourceId] = std::move(commands);
}

QObject* CXPToolBar::Owner() const { return m_owner ? m_owner : parent(); }

bool CXPToolBar::LoadToolBar(int resourceId) {
    std::vector<int> commands;
    {
        // The list is copied under the lock, so no action is created while it is held. An unknown
        // id returns before clear(), and the bar keeps its buttons.
        std::lock_guard<std::mutex> lock(g_resourceMutex);
        auto it = ToolBarResources().find(resourceId);
        if (it == ToolBarResources().end()) return false;
        commands = it->second;
    }
    clear();
    // Emptied together with the bar, so that lookups can't return actions it no longer shows.
    m_actions.clear();
    m_controls.clear();
    setContentsMargins(2, 2, 3, 2);
    for (int id : commands) {
        if (id == 0) {
            addSeparator();
            continue;
        }
        QAction* action = addAction(QString::number(id));
        action->setData(id);
        m_actions[id] = action;
        // The bar answers its buttons' tip requests (its owner looks the texts up).
        if (QWidget* button = widgetForAction(action)) button->installEventFilter(this);
        // Owner() is asked at each click, so a SetOwner after loading still takes effect.
        connect(action, &QAction::triggered, this, [this, id] { kt::SendMessage(Owner(), kt::WM_COMMAND, kt::WPARAM(id), 0); });
    }
    return true;
}

QAction* CXPToolBar::ActionFor(int commandId) const {
    auto it = m_actions.find(commandId);
    return it == m_actions.end() ? nullptr : it->second;
}

QToolButton* CXPToolBar::ButtonFor(int commandId) const {
    QAction* action = ActionFor(commandId);
    return action ? qobject_cast<QToolButton*>(widgetForAction(action)) : nullptr;
}

void CXPToolBar::SetSeparatorControl(int commandId, QWidget* control) {
    m_controls[commandId] = addWidget(control);
    // Run at once, so a control added to a vertical bar starts hidden.
    CalcDynamicLayout(orientation() == Qt::Vertical);
}

void CXPToolBar::SetDropDownStyle(int commandId) {
    QToolButton* button = ButtonFor(commandId);
    if (!button) return;
    button->setPopupMode(QToolButton::MenuButtonPopup);
    // The filter may be installed already; Qt then keeps a single entry, and each event still
    // arrives once.
    button->installEventFilter(this);
}

void CXPToolBar::CalcDynamicLayout(bool vertical) {
    m_layoutMode = vertical ? 1 : 2;
    // A widget in a QToolBar is shown and hidden through its action; hiding the widget itself
    // would not last.
    for (auto& [id, action] : m_controls) action->setVisible(!vertical);
    m_layoutMode = 0;
}

int CXPToolBar::OnDropDown(int commandId) {
    // The negated id is cut to 16 bits: command 100 arrives as 65436. A nonzero answer means that
    // the owner dealt with the arrow.
    const kt::LRESULT answer = kt::SendMessage(Owner(), kt::WM_COMMAND, kt::WPARAM(std::uint16_t(-commandId)), 0);
    if (answer != 0) return TBDDRET_DEFAULT;
    // Treated as a press of the button itself.
    if (QAction* action = ActionFor(commandId)) action->trigger();
    return TBDDRET_TREATPRESSED;
}

bool CXPToolBar::eventFilter(QObject* watched, QEvent* event) {
    auto* button = qobject_cast<QToolButton*>(watched);
    if (button && event->type() == QEvent::ToolTip && button->parentWidget() == this) {
        auto* help = static_cast<QHelpEvent*>(event);
        // The request is passed on with its position converted to the bar's coordinates. Returning
        // true keeps the button from showing its own tip, which would be the bare command number.
        QHelpEvent forBar(QEvent::ToolTip, button->mapTo(this, help->pos()), help->globalPos());
        QCoreApplication::sendEvent(this, &forBar);
        return true;
    }
    if (button && event->type() == QEvent::MouseButtonPress && button->popupMode() == QToolButton::MenuButtonPopup) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        QStyleOptionToolButton option;
        option.initFrom(button);
        // initFrom fills in only the general state; the style needs the menu part and the feature
        // set here to work out the arrow's rectangle.
        option.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
        option.features = QStyleOptionToolButton::MenuButtonPopup;
        const QRect arrow = button->style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, button);
        if (mouse->button() == Qt::LeftButton && arrow.contains(mouse->position().toPoint())) {
            // OnDropDown is virtual, so a derived bar can open its own menu here. The press ends
            // with the arrow and doesn't push the button; a press on the face goes on to it.
            if (QAction* action = button->defaultAction()) OnDropDown(action->data().toInt());
            return true;
        }
    }
    return QToolBar::eventFilter(watched, event);
}

void CXPToolBar::CreateGripperBrushes() {
    const QColor face = kt::ToQColor(kt::ButtonFaceColor());
    // Rows alternate between face colour and black here, columns in the pattern below.
    static const unsigned char horizontal[8] = {0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00};
    static const unsigned char vertical[8] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
    m_horzBrush = PatternBrush(horizontal, face, Qt::black);
    m_vertBrush = PatternBrush(vertical, face, Qt::black);
    m_brushesMade = true;
}

void CXPToolBar::paintEvent(QPaintEvent*) {
    if (!m_brushesMade) CreateGripperBrushes();
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, kt::ToQColor(HLSTransform(kt::ButtonFaceColor(), 20, 0)));
    // A floating bar gets no gripper.
    if (IsFloating()) return;
    if (orientation() == Qt::Horizontal)
        p.fillRect(QRect(r.left() + 4, r.top() + 6, 3, r.height() - 12), m_horzBrush);
    else
        p.fillRect(QRect(r.left() + 6, r.top() + 4, r.width() - 12, 3), m_vertBrush);
}
