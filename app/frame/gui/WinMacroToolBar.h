#pragma once
// The input-macro recorder's tool bar: a picture bar with the macro-mode list in the place of
// its first button.
#include "ui/TrueColorToolBar.h"

class QComboBox;

class CWinMacroToolBar : public CTrueColorToolBar {
    Q_OBJECT
public:
    using CTrueColorToolBar::CTrueColorToolBar;
    QComboBox* ModeCombo() const { return m_modeCombo; }
    void SetModeCombo(QComboBox* combo) { m_modeCombo = combo; }

private:
    QComboBox* m_modeCombo = nullptr;
};
