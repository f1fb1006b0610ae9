#pragma once
// A text cell (created empty) over one pane of a status bar.
#include "ui/StatusControl.h"

#include <QLabel>

class CStatusStatic : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    bool Create(CStatusPanes& bar, int paneId) { return CStatusControl::CreateInPane(this, bar, paneId, true); }
    bool Reposition(CStatusPanes& bar) { return CStatusControl::Reposition(this, bar); }
};
