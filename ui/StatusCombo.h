#pragma once
// A drop-down list over one pane of a status bar. Its list opens with room for the items (at
// least two) where that fits above or below it, else as many as fit.
#include "ui/StatusControl.h"

#include <QComboBox>

class CStatusCombo : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    bool Create(CStatusPanes& bar, int paneId) { return CStatusControl::CreateInPane(this, bar, paneId, true); }
    bool Reposition(CStatusPanes& bar) { return CStatusControl::Reposition(this, bar); }

    // Height of the combo with its open list: item height x (rows + 2), cut to what fits.
    int DropDownHeight(int itemHeight, int top, int bottom, int screenHeight) const;
    void showPopup() override;
};
