#pragma once
// A tree in which several items are selected at once: a click selects one, Ctrl+click toggles one,
// Shift+click and Shift+arrows select the shown range from the anchor; a slow second click on the
// selected item edits its label. The caret is the tree's current item.
#include <QPoint>
#include <QTreeWidget>

#include <functional>

class QTimer;

class CTreeCtrlEx : public QTreeWidget {
    Q_OBJECT
public:
    explicit CTreeCtrlEx(QWidget* parent = nullptr);

    int GetSelectedCount() const;
    QTreeWidgetItem* GetFirstSelectedItem() const;
    QTreeWidgetItem* GetNextSelectedItem(QTreeWidgetItem* item) const;
    static constexpr int kNextPreOrder = 15;
    // Code 15: the next item in pre-order over the whole tree; other codes: the next shown item.
    QTreeWidgetItem* GetNextItem(QTreeWidgetItem* item, int code) const;
    // Selects the shown items from one to the other, both included, and nothing else shown; the
    // caret goes to last. False when neither is shown.
    bool SelectItems(QTreeWidgetItem* first, QTreeWidgetItem* last);
    void ClearSelection();
    // The selection a left click with these keys makes.
    void ClickSelect(QTreeWidgetItem* item, Qt::KeyboardModifiers keys);

    QTreeWidgetItem* Caret() const { return currentItem(); }
    QTreeWidgetItem* Anchor() const { return m_anchor; }
    void SetCaret(QTreeWidgetItem* item);
    // Labels edited by a slow second click on the caret.
    bool labelEditing = false;
    bool dragEnabled = true;

    // Notices to the owner.
    std::function<void(QTreeWidgetItem* item, QTreeWidgetItem* old)> onSelChanging;
    std::function<void(QTreeWidgetItem* item, QTreeWidgetItem* old)> onSelChanged;
    std::function<void(QTreeWidgetItem* item, QPoint point)> onBeginDrag;
    std::function<void(int key)> onKeyDown;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void DeselectBranch(QTreeWidgetItem* item);

    bool m_pendingSelect = false;
    Qt::KeyboardModifiers m_pressKeys;
    QPoint m_pressPoint;
    QTreeWidgetItem* m_pressed = nullptr;
    QTreeWidgetItem* m_anchor = nullptr;
    bool m_editPending = false;
    QTimer* m_editTimer;
};
