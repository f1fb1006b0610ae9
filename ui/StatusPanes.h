#pragma once
// What the status-bar controls need of the status bar that holds them: its widget, its panes by
// id and their rectangles, and pane texts. The main frame's status bar implements it.
#include <QRect>
#include <QString>

class QWidget;

class CStatusPanes {
public:
    virtual ~CStatusPanes() = default;
    virtual QWidget* Bar() const = 0;
    // -1 when no pane has the id.
    virtual int CommandToIndex(int paneId) const = 0;
    // In the bar's client coordinates; empty when the pane is not visible.
    virtual QRect GetItemRect(int index) const = 0;
    virtual void SetPaneText(int index, const QString& text) = 0;
};
