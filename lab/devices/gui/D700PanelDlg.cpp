/*
 * Connects the D700's key machine to a pop-up dialog drawn with the shared keypad skin. Install
 * registers a maker that creates the dialog for a panel. A click goes to PressKey, and Refresh
 * then copies the panel's text, lamps and held keys into the skin. The panel is held by reference
 * and must outlive the dialog.
 */
#include "lab/devices/gui/D700PanelDlg.h"

#include "lab/devices/converters/D700PanelLayout.h"

#include <QKeyEvent>

void CEDeviceSpeeconMitsubishiD700Dlg::Install(std::function<QWidget*()> parent) {
    // The parent function is asked again for each window made; an empty one gives a null parent.
    CEDeviceConverterMitsubishi_D700::SetWindowMaker([parent](CD700PanelMachine& panel) -> std::unique_ptr<ID700PanelWindow> {
        return std::make_unique<CEDeviceSpeeconMitsubishiD700Dlg>(panel, parent ? parent() : nullptr);
    });
}

CEDeviceSpeeconMitsubishiD700Dlg::CEDeviceSpeeconMitsubishiD700Dlg(CD700PanelMachine& panel, QWidget* parent)
    : CEDevicePopUpDlg(kTemplateId, parent), m_panel(panel) {
    std::array<int, KeypadSkin::kKeyCount> keyIds{};
    for (size_t i = 0; i < keyIds.size(); ++i) keyIds[i] = d700_layout::kKeys[i].id;
    std::array<int, KeypadSkin::kLampCount> lampIds{};
    std::copy(std::begin(d700_layout::kLampIds), std::end(d700_layout::kLampIds), lampIds.begin());
    m_skin.Build(*this, keyIds, kDisplayId, lampIds, [this](int id, bool ctrl) {
        m_panel.PressKey(id, ctrl);
        Refresh();
    });
    // Build must come first, because Refresh writes to the controls it creates.
    Refresh();
}

CEDeviceSpeeconMitsubishiD700Dlg::~CEDeviceSpeeconMitsubishiD700Dlg() = default;

void CEDeviceSpeeconMitsubishiD700Dlg::Refresh() {
    std::array<bool, KeypadSkin::kLampCount> lamps{};
    for (size_t i = 0; i < lamps.size(); ++i) lamps[i] = m_panel.IsLampOn(int(i));
    m_skin.Show(m_panel.GetShownText(), lamps, m_panel.IsRunHeld(), m_panel.IsStopHeld());
}

void CEDeviceSpeeconMitsubishiD700Dlg::keyPressEvent(QKeyEvent* event) {
    if (!KeypadSkin::HandleKeyPress(*this, event)) CEDevicePopUpDlg::keyPressEvent(event);
}
