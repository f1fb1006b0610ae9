#pragma once
// A button that shows a colour; a click opens the colour dialog, and a colour taken there becomes
// the button's colour.
#include "platform/gui/Colors.h"
#include "sharedlib/core/LumoExport.h"

#include <QPushButton>

class LUMO_API CColourPicker : public QPushButton {
public:
    explicit CColourPicker(QWidget* parent = nullptr);

    void SetColour(kt::COLORREF colour);
    kt::COLORREF GetColour() const { return m_colour; }
    // The colour dialog, starting from the current colour; true when a colour was taken.
    bool Pick();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    kt::COLORREF m_colour = 0;
};
