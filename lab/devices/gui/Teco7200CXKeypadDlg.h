#pragma once
// The TECO 7200CX digital operator's window: the four-digit display, eight keys, six lamp labels
// and the frequency knob on the 7200cx skin. The window owns the keypad machine, shows its display
// and hands it the key presses and the check timer's ticks; the knob turns only its own dot.
#include "lab/devices/converters/Teco7200CXKeypadMachine.h"
#include "lab/multimeter/gui/EDevicePopUpDlg.h"

#include <functional>
#include <vector>

class CCLedCtrl;
class CCustomButtonST;
class CEDeviceRotaryCtrl;

class CEDeviceSpeeconTECO7200CXDlg : public CEDevicePopUpDlg {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 32;

    explicit CEDeviceSpeeconTECO7200CXDlg(QWidget* parent);
    ~CEDeviceSpeeconTECO7200CXDlg() override;

    // Makes every new 7200CX's keypad window, as a child of the window the function gives (the
    // lab view).
    static void Install(std::function<QWidget*()> parent);

    void ShowAt(int x, int y) { MoveTo(x, y); }
    void Refresh();
    // The keypad runs its own check timer; the converter asks for none.
    void StartTimer(int, int) {}
    void StopTimer(int) {}

    CTeco7200CXKeypadMachine& Keypad() { return m_keypad; }
    // The controls by their ids (keys, lamp labels, the close button); null for any other id.
    CCustomButtonST* Key(int id) const;
    CCLedCtrl* Led() const { return m_led; }
    CEDeviceRotaryCtrl* Knob() const { return m_knob; }

protected:
    void OnTimer(int id) override;
    // Enter does nothing; Escape hides the keypad as its close button does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    CTeco7200CXKeypadMachine m_keypad;
    CCLedCtrl* m_led = nullptr;
    CEDeviceRotaryCtrl* m_knob = nullptr;
    std::vector<CCustomButtonST*> m_buttons;
};
