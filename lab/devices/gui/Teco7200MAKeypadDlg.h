#pragma once
// The TECO 7200MA digital operator's window: the keypad skin with its ten keys, the two-line
// display and the five lamps, at the places the D700 panel's template gives, so both share the
// 7200ma pictures. It shows what the keypad machine composes and hands it the key presses and
// timer ticks; the converter owns both and routes the machine's timer hooks here.
#include "lab/devices/converters/Teco7200MAKeypadMachine.h"
#include "lab/devices/gui/KeypadSkin.h"
#include "lab/multimeter/gui/EDevicePopUpDlg.h"

#include <functional>

class CEDeviceSpeeconTECO7200MADlg : public CEDevicePopUpDlg {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 31;
    static constexpr int kDisplayId = 7209;
    static constexpr int kCloseId = 2;
    static constexpr std::array<int, KeypadSkin::kLampCount> kLampIds = {7211, 7212, 7213, 7214, 7215};

    CEDeviceSpeeconTECO7200MADlg(CTeco7200MAKeypadMachine& keypad, QWidget* parent);
    ~CEDeviceSpeeconTECO7200MADlg() override;

    // Makes every new 7200MA's keypad window, as a child of the window the function gives (the
    // lab view).
    static void Install(std::function<QWidget*()> parent);

    void ShowAt(int x, int y) { MoveTo(x, y); }
    // Display, lamps and held keys from the machine.
    void Refresh();
    void StartTimer(int id, int periodMs) { SetTimer(id, periodMs); }
    void StopTimer(int id) { KillTimer(id); }

    // The controls by their template ids (null for any other id); lamps 0-4.
    CCustomButtonST* Key(int id) const { return m_skin.Key(id); }
    CColorStaticST* Display() const { return m_skin.display; }
    bool IsLampLit(int lamp) const { return m_skin.IsLampLit(lamp); }

protected:
    void OnTimer(int id) override {
        m_keypad.OnTimer(id);
        Refresh();
    }
    // Enter does nothing; Escape hides the keypad as its close button does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    CTeco7200MAKeypadMachine& m_keypad;
    KeypadSkin m_skin;
};
