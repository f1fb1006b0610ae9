#pragma once
// The selection field of the SINUMERIK dialogs: one line showing the chosen entry of a fixed list,
// with a small dark button at its right end. The owning dialog steps the choice and tells the
// field whether it has the dialog's focus (Activate: yellow on grey, Deactivate: dark on teal).
#include "controllers/sinumerik802s/controls/SinumerikSelectionList.h"
#include "ui/ColorStaticST.h"

class CSIEMENS802SComboBox : public CColorStaticST, public sinumerik::SinumerikSelectionList {
public:
    explicit CSIEMENS802SComboBox(QWidget* parent = nullptr);
    ~CSIEMENS802SComboBox() override;

    void SetWindowPosSize(int x, int y, int cx, int cy);
    void Activate();
    void Deactivate();
    void Redraw() override { update(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_nWidth = 0;
    int m_nHeight = 0;
};
