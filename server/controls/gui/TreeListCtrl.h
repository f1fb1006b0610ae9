#pragma once
// A tree whose items carry several columns of text under a header with captions, widths and
// alignments: the grading pages' tables of measurement items. Each item's texts are one CTLItem
// record the control owns; a column text cannot hold a blank (the fields' separator).
#include "server/controls/ListRules.h"

#include <QTreeWidget>

#include <map>
#include <memory>
#include <string>

class CTreeListCtrl : public QTreeWidget {
    Q_OBJECT
public:
    explicit CTreeListCtrl(QWidget* parent = nullptr);
    ~CTreeListCtrl() override;

    // alignment: 0 left, 1 right, 2 centre; width -1 keeps the header's default. Returns the position.
    int InsertColumn(int position, const std::string& caption, int alignment = 0, int width = -1);
    // A new item with its column 0 text (CP936) as the last child of parent (the top level when
    // none), after insertAfter when given.
    QTreeWidgetItem* InsertItem(const std::string& text, QTreeWidgetItem* parent = nullptr,
                                QTreeWidgetItem* insertAfter = nullptr);
    QTreeWidgetItem* InsertItem(const std::string& text, int image, int selectedImage, QTreeWidgetItem* parent = nullptr,
                                QTreeWidgetItem* insertAfter = nullptr);
    void SetItemText(QTreeWidgetItem* item, int column, const std::string& text);
    std::string GetItemText(QTreeWidgetItem* item, int column) const;
    void SetItemBold(QTreeWidgetItem* item, bool bold, bool redraw = true);
    bool DeleteItem(QTreeWidgetItem* item);
    // Removes every item under the wait cursor; the item count stays, as the grading page numbers
    // new rows after it.
    bool DeleteAllItems();
    void SortChildren(int column, bool ascending, QTreeWidgetItem* parent = nullptr);
    int ChildCount(QTreeWidgetItem* item) const;
    QTreeWidgetItem* FirstLeaf(QTreeWidgetItem* item) const;
    int CountSiblingsFrom(QTreeWidgetItem* item) const;
    int GetColumnWidth(int column) const;
    int GetColumnAlign(int column) const;  // 0 left, 1 right, 2 centre
    // An image of the header's column, from the images the owner sets.
    void SetColumnImage(int column, const QIcon& image);

    int columnCount() const { return m_columnCount; }
    int itemCount() const { return m_itemCount; }
    const CTLItem* Record(const QTreeWidgetItem* item) const;

    static constexpr QRgb kBackground = qRgb(250, 254, 218);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void ForgetSubtree(QTreeWidgetItem* item);

    int m_columnCount = 0;
    int m_itemCount = 0;
    std::map<const QTreeWidgetItem*, std::unique_ptr<CTLItem>> m_records;
    std::vector<int> m_align;
};
