/*
 * Joins the 7200MA keypad skin to a key machine that the converter owns. Clicks pass through the
 * skin's callback to the machine, and Refresh then reads text, lamps and held keys back from it,
 * so the window keeps no keypad state of its own.
 */
#include "lab/devices/gui/Teco7200MAKeypadDlg.h"

#include "lab/devices/converters/Converter7200MA.h"
#include "lab/devices/gui/DialogKeypadWindow.h"

#include <QKeyEvent>

namespace {

using K = CTeco7200MAKeypadMachine;

// This keypad's ids for the skin's keys, in the template's order.
constexpr std::array<int, KeypadSkin::kKeyCount> kKeyIds = {K::kPrgmDrive, K::kDspl,      K::kJog,   K::kFwdRev, K::kUp,
                                                            K::kDown,      K::kEditEnter, K::kReset, K::kRun,    K::kStop};

}  // namespace

void CEDeviceSpeeconTECO7200MADlg::Install(std::function<QWidget*()> parent) {
    CEDeviceConverter7200MA::SetWindowMaker([parent](CTeco7200MAKeypadMachine& keypad) -> std::unique_ptr<IConverterKeypadWindow> {
        return std::make_unique<DialogKeypadWindow<CEDeviceSpeeconTECO7200MADlg>>(
            new CEDeviceSpeeconTECO7200MADlg(keypad, parent ? parent() : nullptr));
    });
}

// Only a reference to the machine is stored, so the machine must outlive the window.
CEDeviceSpeeconTECO7200MADlg::CEDeviceSpeeconTECO7200MADlg(CTeco7200MAKeypadMachine& keypad, QWidget* parent)
    : CEDevicePopUpDlg(kTemplateId, parent), m_keypad(keypad) {
    m_skin.Build(*this, kKeyIds, kDisplayId, kLampIds, [this](int id, bool ctrl) {
        m_keypad.PressKey(id, ctrl);
        Refresh();
    });
    Refresh();
}

CEDeviceSpeeconTECO7200MADlg::~CEDeviceSpeeconTECO7200MADlg() = default;

void CEDeviceSpeeconTECO7200MADlg::Refresh() {
    std::array<bool, KeypadSkin::kLampCount> lamps{};
    // Lamp numbers are the positions in kLampIds: machine lamp 0 lights the control with id 7211.
    for (size_t i = 0; i < lamps.size(); ++i) lamps[i] = m_keypad.IsLampOn(int(i));
    m_skin.Show(m_keypad.GetShownText(), lamps, m_keypad.IsRunHeld(), m_keypad.IsStopHeld());
}

// Keys that the skin's shared handler does not take go on to the base window.
void CEDeviceSpeeconTECO7200MADlg::keyPressEvent(QKeyEvent* event) {
    if (!KeypadSkin::HandleKeyPress(*this, event)) CEDevicePopUpDlg::keyPressEvent(event);
}
