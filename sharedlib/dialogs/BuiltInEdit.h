#pragma once
// The in-place edit box of the editable list. A paste (keys, context menu or WM_PASTE) first
// posts a WM_PASTE with the same parameters to the parent window, so the owner learns of it, and
// then pastes as any edit box does.
#include "platform/gui/MessageWindow.h"
#include "sharedlib/core/LumoExport.h"

#include <QLineEdit>

constexpr unsigned WM_PASTE = 0x0302;

class LUMO_API CBuiltInEdit : public kt::MessageWindow<QLineEdit> {
public:
    explicit CBuiltInEdit(QWidget* parent = nullptr);

    void Paste(kt::WPARAM wParam = 0, kt::LPARAM lParam = 0);
    kt::LRESULT OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};
