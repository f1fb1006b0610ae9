#pragma once
// An edit field over one pane of a status bar.
#include "ui/StatusControl.h"

#include <QLineEdit>

class CStatusEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
    bool Create(CStatusPanes& bar, int paneId) { return CStatusControl::CreateInPane(this, bar, paneId, true); }
    bool Reposition(CStatusPanes& bar) { return CStatusControl::Reposition(this, bar); }
};
