#pragma once
// A progress bar over one pane of a status bar.
#include "ui/StatusControl.h"

#include <QProgressBar>

class CStatusProgress : public QProgressBar {
    Q_OBJECT
public:
    using QProgressBar::QProgressBar;
    bool Create(CStatusPanes& bar, int paneId) { return CStatusControl::CreateInPane(this, bar, paneId, false); }
    bool Reposition(CStatusPanes& bar) { return CStatusControl::Reposition(this, bar); }
};
