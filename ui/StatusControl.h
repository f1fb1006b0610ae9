#pragma once
// A control that sits over one pane of a status bar, and the placing that all status-bar
// controls share. A control created while its pane is hidden lies one pixel right of the bar
// until Reposition.
#include "ui/StatusPanes.h"

#include <QWidget>

class CStatusControl : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // False when the bar has no such pane.
    bool Create(CStatusPanes& bar, int paneId);
    bool Reposition(CStatusPanes& bar) { return Reposition(this, bar); }

    // The pane's rectangle (its text emptied), or the substitute right of the bar.
    static bool PaneRect(CStatusPanes& bar, int paneId, QRect& rect);
    // Puts a control created over pane `paneId` in its parent bar.
    template <typename Control>
    static bool CreateInPane(Control* control, CStatusPanes& bar, int paneId, bool takeFont) {
        QRect rect;
        if (!PaneRect(bar, paneId, rect)) return false;
        control->setParent(bar.Bar());
        control->setProperty(kPaneProperty, paneId);
        control->setGeometry(rect);
        if (takeFont) control->setFont(bar.Bar()->font());
        control->show();
        return true;
    }
    // Moves the control back onto the pane its id names.
    static bool Reposition(QWidget* control, CStatusPanes& bar);

    static constexpr const char* kPaneProperty = "ktStatusPane";
};
