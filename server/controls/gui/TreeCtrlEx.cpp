#include "server/controls/gui/TreeCtrlEx.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTimer>

#include <vector>

CTreeCtrlEx::CTreeCtrlEx(QWidget* parent) : QTreeWidget(parent), m_editTimer(new QTimer(this)) {
    setHeaderHidden(true);
    // The control makes every selection itself.
    setSelectionMode(QAbstractItemView::MultiSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_editTimer->setSingleShot(true);
    connect(m_editTimer, &QTimer::timeout, this, [this] {
        if (m_editPending && currentItem()) {
            currentItem()->setFlags(currentItem()->flags() | Qt::ItemIsEditable);
            editItem(currentItem());
        }
        m_editPending = false;
    });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) { DeselectBranch(item); });
}

void CTreeCtrlEx::DeselectBranch(QTreeWidgetItem* item) {
    for (int i = 0; i < item->childCount(); ++i) {
        item->child(i)->setSelected(false);
        DeselectBranch(item->child(i));
    }
}

int CTreeCtrlEx::GetSelectedCount() const {
    int n = 0;
    for (QTreeWidgetItem* i = topLevelItem(0); i; i = itemBelow(i))
        if (i->isSelected()) ++n;
    return n;
}

QTreeWidgetItem* CTreeCtrlEx::GetFirstSelectedItem() const {
    for (QTreeWidgetItem* i = topLevelItem(0); i; i = itemBelow(i))
        if (i->isSelected()) return i;
    return nullptr;
}

QTreeWidgetItem* CTreeCtrlEx::GetNextSelectedItem(QTreeWidgetItem* item) const {
    for (QTreeWidgetItem* i = item ? itemBelow(item) : nullptr; i; i = itemBelow(i))
        if (i->isSelected()) return i;
    return nullptr;
}

QTreeWidgetItem* CTreeCtrlEx::GetNextItem(QTreeWidgetItem* item, int code) const {
    if (!item) return nullptr;
    if (code != kNextPreOrder) return itemBelow(item);
    if (item->childCount()) return item->child(0);
    for (QTreeWidgetItem* i = item; i; i = i->parent()) {
        QTreeWidgetItem* parent = i->parent() ? i->parent() : invisibleRootItem();
        const int at = parent->indexOfChild(i);
        if (at + 1 < parent->childCount()) return parent->child(at + 1);
    }
    return nullptr;
}

void CTreeCtrlEx::SetCaret(QTreeWidgetItem* item) {
    if (item) selectionModel()->setCurrentIndex(indexFromItem(item), QItemSelectionModel::NoUpdate);
}

bool CTreeCtrlEx::SelectItems(QTreeWidgetItem* first, QTreeWidgetItem* last) {
    std::vector<QTreeWidgetItem*> shown;
    int a = -1, b = -1;
    for (QTreeWidgetItem* i = topLevelItem(0); i; i = itemBelow(i)) {
        if (i == first) a = static_cast<int>(shown.size());
        if (i == last) b = static_cast<int>(shown.size());
        shown.push_back(i);
    }
    if (a < 0 && b < 0) return false;
    if (a < 0) a = b;
    if (b < 0) b = a;
    const int from = std::min(a, b), to = std::max(a, b);
    for (int k = 0; k < static_cast<int>(shown.size()); ++k) {
        const bool in = k >= from && k <= to;
        if (shown[k]->isSelected() != in) shown[k]->setSelected(in);
    }
    SetCaret(last);
    return true;
}

void CTreeCtrlEx::ClearSelection() {
    for (QTreeWidgetItem* i = topLevelItem(0); i; i = itemBelow(i))
        if (i->isSelected()) i->setSelected(false);
}

void CTreeCtrlEx::ClickSelect(QTreeWidgetItem* item, Qt::KeyboardModifiers keys) {
    if (!item) return;
    QTreeWidgetItem* old = currentItem();
    if (keys & Qt::ShiftModifier) {
        if (!m_anchor) m_anchor = old ? old : item;
        SelectItems(m_anchor, item);
    } else if (keys & Qt::ControlModifier) {
        if (onSelChanging) onSelChanging(item, nullptr);
        const bool oldSelected = old && old->isSelected();
        if (!item->isSelected()) {
            SetCaret(item);
            item->setSelected(true);
        } else {
            item->setSelected(false);
        }
        if (old && old != item) old->setSelected(oldSelected);
        if (!m_anchor) m_anchor = item;
        old = nullptr;
    } else {
        ClearSelection();
        SetCaret(item);
        item->setSelected(true);
        m_anchor = item;
    }
    if (onSelChanged) onSelChanged(item, old);
}

void CTreeCtrlEx::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        QTreeWidgetItem* item = itemAt(event->position().toPoint());
        if (item && GetSelectedCount() < 2) SetCaret(item);
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    QTreeWidgetItem* item = itemAt(at);
    const bool onLabel = item && visualItemRect(item).contains(at) && at.x() >= visualItemRect(item).left();
    const Qt::KeyboardModifiers keys = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    if (labelEditing && onLabel && keys == Qt::NoModifier && item == currentItem() && item->isSelected()) {
        ClearSelection();
        SetCaret(item);
        item->setSelected(true);
        m_editPending = true;
        m_editTimer->start(QApplication::styleHints()->mouseDoubleClickInterval());
        return;
    }
    m_editPending = false;
    if (onLabel) {
        setFocus();
        m_pressed = item;
        m_pressPoint = at;
        m_pressKeys = keys;
        if (item->isSelected())
            m_pendingSelect = true;
        else
            ClickSelect(item, keys);
        return;
    }
    // Buttons and lines: open or close the branch.
    QTreeWidget::mousePressEvent(event);
}

void CTreeCtrlEx::mouseReleaseEvent(QMouseEvent* event) {
    if (m_pendingSelect && m_pressed) ClickSelect(m_pressed, m_pressKeys);
    m_pendingSelect = false;
    m_pressed = nullptr;
    event->accept();
}

void CTreeCtrlEx::mouseMoveEvent(QMouseEvent* event) {
    if (m_pressed && (event->buttons() & Qt::LeftButton)) {
        const QPoint d = event->position().toPoint() - m_pressPoint;
        const int threshold = QApplication::startDragDistance();
        if (std::abs(d.x()) > threshold || std::abs(d.y()) > threshold) {
            m_pendingSelect = false;
            if (dragEnabled && onBeginDrag) onBeginDrag(m_pressed, event->position().toPoint());
            m_pressed = nullptr;
        }
    }
    event->accept();
}

void CTreeCtrlEx::mouseDoubleClickEvent(QMouseEvent* event) {
    m_editPending = false;
    m_editTimer->stop();
    if (QTreeWidgetItem* item = itemAt(event->position().toPoint())) item->setExpanded(!item->isExpanded());
    event->accept();
}

void CTreeCtrlEx::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    QTreeWidgetItem* caret = currentItem();
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && caret) {
        QTreeWidgetItem* next = key == Qt::Key_Up ? itemAbove(caret) : itemBelow(caret);
        if (!shift) {
            if (GetSelectedCount() > 1) ClearSelection();
            if (next) {
                ClickSelect(next, Qt::NoModifier);
            }
            m_anchor = currentItem();
            return;
        }
        if (next) {
            if (!m_anchor) m_anchor = caret;
            const bool wasSelected = next->isSelected();
            const bool oldStill = caret->isSelected();
            SetCaret(next);
            if (!(wasSelected && oldStill)) SelectItems(m_anchor, next);
            else caret->setSelected(false);
            if (onSelChanged) onSelChanged(next, caret);
            if (onKeyDown) onKeyDown(key);
        }
        return;
    }
    if ((key == Qt::Key_PageUp || key == Qt::Key_PageDown) && caret) {
        if (!shift) {
            if (GetSelectedCount() > 1) ClearSelection();
            QTreeWidget::keyPressEvent(event);
            if (currentItem()) {
                ClearSelection();
                currentItem()->setSelected(true);
            }
            m_anchor = currentItem();
            return;
        }
        if (!m_anchor) m_anchor = caret;
        QTreeWidget::keyPressEvent(event);
        SelectItems(m_anchor, currentItem());
        if (onSelChanged) onSelChanged(currentItem(), caret);
        return;
    }
    QTreeWidget::keyPressEvent(event);
}
