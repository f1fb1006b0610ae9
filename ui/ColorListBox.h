#pragma once
// A list box whose every item carries its own text colour (the item's data); the output window
// shows each kind of message in its colour.
#include "platform/gui/Colors.h"
#include "platform/gui/MessageWindow.h"

#include <QListWidget>

#include <string>

constexpr unsigned LBS_USETABSTOPS = 0x0080;
constexpr unsigned LBS_NOSEL = 0x4000;

class CColorListBox : public kt::MessageWindow<QListWidget> {
public:
    explicit CColorListBox(QWidget* parent = nullptr);

    // Adds the CP936 text with its colour; returns the item's index, or -1.
    int AddColorString(const std::string& text, kt::COLORREF colour);
    kt::COLORREF GetItemColor(int index) const;

    unsigned GetStyle() const { return m_style; }
    void ModifyStyle(unsigned remove, unsigned add);

    // The colour the item's text is drawn in, for the given selection state.
    kt::COLORREF TextColorOf(int index, bool selected) const;
    bool Selectable() const { return !(m_style & LBS_NOSEL); }

private:
    unsigned m_style = 0;
};
