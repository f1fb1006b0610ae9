#pragma once
// The read-only report lists of the catalogue dialogs: columns with headings and widths, grid
// lines, whole-row single selection, rows of CP936 texts. A click reaches the owner through
// `clicked`; keyboard moves through `selectionMoved`, so that dialogs that act on clicks only can
// tell the two apart.
#include "sharedlib/core/LumoExport.h"

#include <QTreeWidget>

#include <functional>
#include <string>

class LUMO_API CReportList : public QTreeWidget {
public:
    enum Align { kLeft = 0, kRight = 1, kCentre = 2 };

    explicit CReportList(QWidget* parent = nullptr);

    void InsertColumn(int column, const std::string& heading, int width, Align align = kLeft);
    int InsertItem(int row, const std::string& text, bool selected = false);
    void SetItemText(int row, int column, const std::string& text);
    std::string GetItemText(int row, int column) const;
    int GetItemCount() const { return topLevelItemCount(); }
    void DeleteAllItems() { clear(); }
    // The first selected row, -1 when none.
    int GetFirstSelected() const;
    void SelectRow(int row);
    // The list's width for column sizes: its client area, room for a vertical scroll bar kept.
    int ListWidth() const;
    // After filling: every column at least as wide as its heading and texts need, the widths
    // scaled to the client area where they fit in it, so no horizontal scroll bar is needed.
    void FitColumns();
    // Text and background colours of every row (0x00BBGGRR).
    void SetColors(unsigned text, unsigned background);

    std::function<void()> clicked;
    std::function<void()> selectionMoved;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    bool m_colored = false;
    unsigned m_text = 0;
    unsigned m_background = 0xFFFFFF;
};
