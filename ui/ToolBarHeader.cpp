#include "ui/ToolBarHeader.h"

#include "platform/gui/Colors.h"
#include "platform/gui/Resources.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kClickBand = 22;
}

CToolBarHeader::CToolBarHeader(QWidget* parent) : QPushButton(parent) { setMouseTracking(true); }

void CToolBarHeader::SetIconFiles(const QString& pinnedFile, const QString& unpinnedFile) {
    m_pinnedFile = pinnedFile;
    m_unpinnedFile = unpinnedFile;
    SetPinned(false);
}

void CToolBarHeader::SetPinned(bool pinned) {
    const QString& file = pinned ? m_pinnedFile : m_unpinnedFile;
    m_icon = file.isEmpty() ? QIcon() : QIcon(file);
    update();
}

void CToolBarHeader::SetCursorId(int resourceId) {
    // Without a drawn resource the system's hand serves.
    if (kt::ResourceRegistry::Instance().Has(kt::ResourceKind::Cursor, resourceId))
        setCursor(kt::LoadCursorResource(resourceId));
    else
        setCursor(Qt::PointingHandCursor);
}

void CToolBarHeader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect().adjusted(1, 1, -1, -1), kt::ToQColor(kt::ButtonFaceColor()));
    if (!m_icon.isNull()) m_icon.paint(&p, QRect(width() - 21, 2, 17, 17));
    QFont bold = font();
    bold.setPixelSize(14);
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(kt::ToQColor(kt::ButtonTextColor()));
    p.drawText(QRect(2, 0, width() - 2, 22), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextShowMnemonic, text());
}

void CToolBarHeader::mousePressEvent(QMouseEvent* event) {
    if (event->position().y() < kClickBand) QPushButton::mousePressEvent(event);
}

void CToolBarHeader::mouseReleaseEvent(QMouseEvent* event) {
    if (event->position().y() < kClickBand) QPushButton::mouseReleaseEvent(event);
}

void CToolBarHeader::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click counts as a single click.
    if (event->position().y() < kClickBand) QPushButton::mousePressEvent(event);
}

void CToolBarHeader::mouseMoveEvent(QMouseEvent* event) {
    emit MouseMoved(event->globalPosition().toPoint());
    QPushButton::mouseMoveEvent(event);
}

void CToolBarHeader::enterEvent(QEnterEvent* event) {
    m_hovering = true;
    setToolTip(text());
    update();
    QPushButton::enterEvent(event);
}

void CToolBarHeader::leaveEvent(QEvent* event) {
    m_hovering = false;
    update();
    QPushButton::leaveEvent(event);
}
