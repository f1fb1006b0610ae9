#pragma once
// A converter's handle on its keypad dialog. The dialog may go first with the view it sits on;
// the handle then does nothing.
#include "lab/devices/converters/ConverterKeypadWindow.h"

#include <QPointer>

template <class Dialog>
class DialogKeypadWindow : public IConverterKeypadWindow {
public:
    explicit DialogKeypadWindow(Dialog* dialog) : m_dlg(dialog) {}
    ~DialogKeypadWindow() override { delete m_dlg.data(); }
    void ShowAt(int x, int y) override {
        if (m_dlg) m_dlg->ShowAt(x, y);
    }
    void Hide() override {
        if (m_dlg) m_dlg->hide();
    }
    bool IsShown() const override { return m_dlg && m_dlg->isVisible(); }
    void Refresh() override {
        if (m_dlg) m_dlg->Refresh();
    }
    void StartTimer(int id, int periodMs) override {
        if (m_dlg) m_dlg->StartTimer(id, periodMs);
    }
    void StopTimer(int id) override {
        if (m_dlg) m_dlg->StopTimer(id);
    }

private:
    QPointer<Dialog> m_dlg;
};
