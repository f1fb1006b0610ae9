#pragma once
// The D700 operation panel's window: the keypad skin with its ten keys, the two-line display and
// the five lamps, laid out from the panel's dialog template. It shows what the panel's key
// machine composes and hands it the key presses and timer ticks; the converter owns both.
#include "lab/devices/converters/ConverterMitsubishiD700.h"
#include "lab/devices/gui/KeypadSkin.h"
#include "lab/multimeter/gui/EDevicePopUpDlg.h"

#include <functional>

class CEDeviceSpeeconMitsubishiD700Dlg : public CEDevicePopUpDlg, public ID700PanelWindow {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 33;
    static constexpr int kDisplayId = 7262;
    static constexpr int kCloseId = 2;

    CEDeviceSpeeconMitsubishiD700Dlg(CD700PanelMachine& panel, QWidget* parent);
    ~CEDeviceSpeeconMitsubishiD700Dlg() override;

    // Makes every new D700's window, as a child of the window the function gives (the lab view).
    static void Install(std::function<QWidget*()> parent);

    void ShowAt(int x, int y) override { MoveTo(x, y); }
    void Refresh() override;
    void StartTimer(int id, int periodMs) override { SetTimer(id, periodMs); }
    void StopTimer(int id) override { KillTimer(id); }

    // The controls by their template ids (null for any other id); lamps 0-4.
    CCustomButtonST* Key(int id) const { return m_skin.Key(id); }
    CColorStaticST* Display() const { return m_skin.display; }
    bool IsLampLit(int lamp) const { return m_skin.IsLampLit(lamp); }

protected:
    void OnTimer(int id) override {
        m_panel.OnTimer(id);
        Refresh();
    }
    // Enter does nothing; Escape hides the panel as its close button does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    CD700PanelMachine& m_panel;
    KeypadSkin m_skin;
};
