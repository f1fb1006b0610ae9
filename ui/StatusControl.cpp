/*
 * Finds panes by id and places controls on them. CreateInPane stores the id as a property of the
 * control and Reposition reads it back, so Reposition returns false for a control without one.
 */
#include "ui/StatusControl.h"

bool CStatusControl::Create(CStatusPanes& bar, int paneId) { return CreateInPane(this, bar, paneId, false); }

bool CStatusControl::PaneRect(CStatusPanes& bar, int paneId, QRect& rect) {
    const int index = bar.CommandToIndex(paneId);
    if (index < 0 || !bar.Bar()) return false;
    rect = bar.GetItemRect(index);
    bar.SetPaneText(index, QString());
    if (rect.isEmpty()) rect = QRect(bar.Bar()->width(), 0, 1, bar.Bar()->height());
    return true;
}

bool CStatusControl::Reposition(QWidget* control, CStatusPanes& bar) {
    if (!control) return false;
    const QVariant pane = control->property(kPaneProperty);
    if (!pane.isValid()) return false;
    const int index = bar.CommandToIndex(pane.toInt());
    if (index < 0) return false;
    // Unlike PaneRect, this passes on a hidden pane's empty rectangle and leaves the pane's text
    // alone.
    control->setGeometry(bar.GetItemRect(index));
    control->raise();
    return true;
}
