#include "ui/CNCBaseDialog.h"

#include "platform/Paths.h"

#include <QContextMenuEvent>
#include <QImageReader>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {

struct SharedState {
    bool dockMode = false;
    bool positionLock = false;
    bool leftButtonHeld = false;
    QPointer<QMenu> menu;
};

SharedState& Shared() {
    static SharedState state;
    return state;
}

}  // namespace

CCNCBaseDialog::CCNCBaseDialog(int, QWidget* parent) : MessageWindow<QDialog>(parent) {}

CCNCBaseDialog::~CCNCBaseDialog() {
    SharedState& s = Shared();
    s.dockMode = false;
    s.positionLock = false;
    delete s.menu.data();
}

bool CCNCBaseDialog::LoadBackground(const std::string& path) {
    std::string resolved = kt::ResolvePath(kt::ToNativePath(path));
    QImageReader reader(QString::fromStdString(resolved));
    QImage image = reader.read();
    if (image.isNull()) return false;
    m_background = QPixmap::fromImage(image);
    resize(m_background.size());
    update();
    return true;
}

bool CCNCBaseDialog::LoadBackgroundFormat(std::string_view format, std::initializer_list<kt::FormatArg> args) {
    return LoadBackground(kt::FormatText(format, args));
}

bool CCNCBaseDialog::DockMode() { return Shared().dockMode; }
bool CCNCBaseDialog::PositionLock() { return Shared().positionLock; }
bool CCNCBaseDialog::LeftButtonHeld() { return Shared().leftButtonHeld; }

QMenu* CCNCBaseDialog::SharedPopupMenu() {
    SharedState& s = Shared();
    if (!s.menu) s.menu = new QMenu;
    return s.menu;
}

void CCNCBaseDialog::CheckMenuItem(int item, bool checked) {
    QMenu* menu = Shared().menu;
    if (!menu) return;
    for (QAction* action : menu->actions())
        if (action->data().toInt() == item) {
            action->setCheckable(true);
            action->setChecked(checked);
        }
}

bool CCNCBaseDialog::IsMenuItemChecked(int item) {
    QMenu* menu = Shared().menu;
    if (!menu) return false;
    for (QAction* action : menu->actions())
        if (action->data().toInt() == item) return action->isChecked();
    return false;
}

kt::LRESULT CCNCBaseDialog::OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) {
    if (message != kt::WM_COMMAND) return MessageWindow<QDialog>::OnWindowMessage(message, wParam, lParam);
    SharedState& s = Shared();
    switch (int(wParam & 0xFFFF)) {
    case kCmdDockMode:
        s.dockMode = !s.dockMode;
        if (s.dockMode) {
            s.leftButtonHeld = false;
            DockToCRT();
        }
        CheckMenuItem(kMenuDockMode, s.dockMode);
        return 0;
    case kCmdPositionLock:
        s.positionLock = !s.positionLock;
        CheckMenuItem(kMenuPositionLock, s.positionLock);
        return 0;
    default:
        return 0;
    }
}

void CCNCBaseDialog::paintEvent(QPaintEvent*) {
    if (m_background.isNull()) return;
    QPainter p(this);
    p.drawPixmap(0, 0, m_background);
}

// Dragging by the body: the window follows the pointer as if its caption had been grabbed.
void CCNCBaseDialog::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        Shared().leftButtonHeld = true;
        m_dragging = !Shared().positionLock;
        // Measured in the space move() takes: the screen for a window, the parent for a child.
        const QPoint topLeft = isWindow() ? frameGeometry().topLeft() : mapToGlobal(QPoint(0, 0));
        m_dragOffset = event->globalPosition().toPoint() - topLeft;
    }
    MessageWindow<QDialog>::mousePressEvent(event);
}

void CCNCBaseDialog::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragging && (event->buttons() & Qt::LeftButton)) {
        QPoint topLeft = event->globalPosition().toPoint() - m_dragOffset;
        move(isWindow() ? topLeft : parentWidget()->mapFromGlobal(topLeft));
        return;
    }
    MessageWindow<QDialog>::mouseMoveEvent(event);
}

void CCNCBaseDialog::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        Shared().leftButtonHeld = false;
        m_dragging = false;
    }
    MessageWindow<QDialog>::mouseReleaseEvent(event);
}

void CCNCBaseDialog::contextMenuEvent(QContextMenuEvent* event) { event->accept(); }
