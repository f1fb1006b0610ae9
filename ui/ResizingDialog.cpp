/*
 * Keeps a dialog's child controls in place while it is resized and records its size in an ini
 * file. AddAnchor states how a control follows the edges, resizeEvent applies each size change to
 * the anchored controls, and the mouse handlers turn a drag of the corner grip into resizes. The
 * first show fixes the minimum size and runs OnInitDialog; OnDestroy, reached from done or the
 * destructor, writes the size.
 */
#include "ui/ResizingDialog.h"

#include "platform/TextFormat.h"

#include <QDir>
#include <QMouseEvent>
#include <QPainter>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOption>

namespace {
QString g_profilePath;
}

CResizingDialog::CResizingDialog(unsigned templateId, QWidget* parent) : QDialog(parent), m_templateId(templateId) {}

CResizingDialog::~CResizingDialog() { OnDestroy(); }

void CResizingDialog::SetProfilePath(const QString& path) { g_profilePath = path; }

QString CResizingDialog::ProfilePath() {
    if (!g_profilePath.isEmpty()) return g_profilePath;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath("KTMAC/KTMAC.ini");
}

void CResizingDialog::AddAnchor(int controlId, int flags) {
    // The flags go into the upper 16 bits and the control id into the lower 16: flags 2 with id
    // 1001 make 0x203E9. Higher bits of an id are lost, so ids must fit into 16 bits.
    if (flags != 0) m_anchors.push_back(std::uint32_t(flags) << 16 | (std::uint32_t(controlId) & 0xFFFF));
}

void CResizingDialog::GetProfileSection(std::string& section) const { section = kt::FormatText("%x", {m_templateId}); }

bool CResizingDialog::OnInitDialog() {
    if (m_rememberSize) {
        std::string section;
        GetProfileSection(section);
        QSettings profile(ProfilePath(), QSettings::IniFormat);
        const QString s = QString::fromStdString(section);
        m_profileSize = QSize(profile.value(s + "/CX", 0).toInt(), profile.value(s + "/CY", 0).toInt());
    }
    return false;
}

void CResizingDialog::showEvent(QShowEvent* event) {
    if (!m_created) {
        m_created = true;
        // Taken before OnInitDialog, so a size change made there does not alter the minimum.
        m_minSize = size();
        if (m_minSize.width() != 0) setMinimumSize(m_minSize);
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CResizingDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // m_lastSize stays untouched while minimized, so the next resize is measured from the size
    // before it.
    if (isMinimized()) return;
    const QSize now = size();
    const int dx = now.width() - m_lastSize.width(), dy = now.height() - m_lastSize.height();
    // A last width of 0 means there is no size to compare with; the call then only records one.
    // Otherwise dx and dy are the change since the previous event: 400 to 420 wide moves a MOVE_X
    // control by 20 or widens a STRETCH_X one by 20.
    if (m_lastSize.width() != 0) {
        m_resized = true;
        for (std::uint32_t anchor : m_anchors) {
            const int id = int(anchor & 0xFFFF), flags = int(anchor >> 16);
            QWidget* control = findChild<QWidget*>(QString::number(id));
            if (!flags || !control) continue;
            QRect r = control->geometry();
            if (flags & STRETCH_X)
                r.setRight(r.right() + dx);
            else if (flags & MOVE_X)
                r.translate(dx, 0);
            if (flags & STRETCH_Y)
                r.setBottom(r.bottom() + dy);
            else if (flags & MOVE_Y)
                r.translate(0, dy);
            control->setGeometry(r);
        }
    }
    m_lastSize = now;
    // m_gripRect still holds the place painted last, so the old grip is erased after the corner
    // has moved.
    if (m_sizeGrip) update(m_gripRect);
}

QRect CResizingDialog::GripArea() const {
    const int w = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return QRect(width() - w, height() - w, w, w);
}

void CResizingDialog::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    if (!m_sizeGrip) return;
    m_gripRect = GripArea();
    QPainter p(this);
    QStyleOptionSizeGrip option;
    option.initFrom(this);
    option.rect = m_gripRect;
    option.corner = Qt::BottomRightCorner;
    style()->drawControl(QStyle::CE_SizeGrip, &option, &p, this);
}

void CResizingDialog::mousePressEvent(QMouseEvent* event) {
    if (m_sizeGrip && event->button() == Qt::LeftButton && GripArea().contains(event->position().toPoint())) {
        m_gripDrag = true;
        m_gripStart = event->globalPosition().toPoint();
        m_gripStartSize = size();
        return;
    }
    QDialog::mousePressEvent(event);
}

void CResizingDialog::mouseMoveEvent(QMouseEvent* event) {
    if (m_gripDrag) {
        const QPoint d = event->globalPosition().toPoint() - m_gripStart;
        // Computed from the size at the start of the drag, so stopping at the minimum adds up no
        // error: 400x300 dragged by (-50, 20) with minimum 380x250 gives 380x320.
        resize((m_gripStartSize + QSize(d.x(), d.y())).expandedTo(m_minSize));
        return;
    }
    QDialog::mouseMoveEvent(event);
}

void CResizingDialog::mouseReleaseEvent(QMouseEvent* event) {
    m_gripDrag = false;
    QDialog::mouseReleaseEvent(event);
}

void CResizingDialog::done(int result) {
    OnDestroy();
    QDialog::done(result);
}

void CResizingDialog::OnDestroy() {
    // done and the destructor both come here; the flag lets only the first call save.
    if (m_destroyed) return;
    m_destroyed = true;
    if (m_rememberSize && m_resized && m_lastSize.width() != 0 && m_lastSize.height() != 0) {
        std::string section;
        GetProfileSection(section);
        QSettings profile(ProfilePath(), QSettings::IniFormat);
        const QString s = QString::fromStdString(section);
        profile.setValue(s + "/CX", width());
        profile.setValue(s + "/CY", height());
    }
    // The zero width makes a later resizeEvent leave the anchored controls alone.
    m_lastSize = m_minSize = QSize(0, 0);
    m_resized = false;
}
