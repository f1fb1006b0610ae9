#pragma once
// The quick selection list: a small floating window listing the wires under the pointer (kind 2)
// or the wires at one terminal (kind 4), one row per wire. The pointer over a row highlights its
// wire in the lab view; a right click on a row picks it and opens the view's context menu for it.
// The lab view owns the one instance, fills it and shows it.
#include "platform/gui/MessageWindow.h"

#include <QDialog>

#include <string>

class CMouseMoveListCtrl;

class CEDeviceQuickSelectDlg : public kt::MessageWindow<QDialog> {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 30059;

    explicit CEDeviceQuickSelectDlg(QWidget* parent = nullptr);
    ~CEDeviceQuickSelectDlg() override;

    // The one instance, or null.
    static CEDeviceQuickSelectDlg* Instance();

    // 2 wires under the pointer, 4 wires at a terminal.
    void SetKind(int kind) { m_kind = kind; }
    int GetKind() const { return m_kind; }
    void ClearRows();
    // A row " n  first second" numbered from 1; the row carries the wire's id.
    void AddRow(int lineId, const std::string& first, const std::string& second);
    int GetRowCount() const { return m_rowCount; }
    std::string GetRowText(int row) const;
    int GetRowWireId(int row) const;
    // The row under a point of the list's viewport, or -1.
    int RowAt(QPoint viewportPoint) const;
    // The pointer at a point of the list's viewport: its row is selected and its wire highlighted
    // in the lab view; -1 when no row lies there.
    int HoverAt(QPoint viewportPoint);
    // A right click there: the row's wire highlighted, the window hidden and the view's context
    // menu opened at the pointer; false when no row lies there.
    bool PickAt(QPoint viewportPoint);
    CMouseMoveListCtrl* List() const { return m_list; }

    kt::LRESULT OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPoint CursorInList() const;

    CMouseMoveListCtrl* m_list = nullptr;
    int m_kind = 2;
    int m_rowCount = 0;
};
