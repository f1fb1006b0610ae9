#include "lab/devices/gui/Teco7200MAKeypadDlg.h"

#include "lab/devices/converters/Converter7200MA.h"

#include <QKeyEvent>
#include <QPointer>

namespace {

using K = CTeco7200MAKeypadMachine;

// This keypad's ids for the skin's keys, in the template's order.
constexpr std::array<int, KeypadSkin::kKeyCount> kKeyIds = {K::kPrgmDrive, K::kDspl,      K::kJog,   K::kFwdRev, K::kUp,
                                                            K::kDown,      K::kEditEnter, K::kReset, K::kRun,    K::kStop};

// The converter's handle on the window; the window may go first with the view it sits on.
class KeypadWindow : public IConverterKeypadWindow {
public:
    KeypadWindow(CTeco7200MAKeypadMachine& keypad, QWidget* parent) : m_dlg(new CEDeviceSpeeconTECO7200MADlg(keypad, parent)) {}
    ~KeypadWindow() override { delete m_dlg.data(); }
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
    QPointer<CEDeviceSpeeconTECO7200MADlg> m_dlg;
};

}  // namespace

void CEDeviceSpeeconTECO7200MADlg::Install(std::function<QWidget*()> parent) {
    CEDeviceConverter7200MA::SetWindowMaker([parent](CTeco7200MAKeypadMachine& keypad) -> std::unique_ptr<IConverterKeypadWindow> {
        return std::make_unique<KeypadWindow>(keypad, parent ? parent() : nullptr);
    });
}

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
    for (size_t i = 0; i < lamps.size(); ++i) lamps[i] = m_keypad.IsLampOn(int(i));
    m_skin.Show(m_keypad.GetShownText(), lamps, m_keypad.IsRunHeld(), m_keypad.IsStopHeld());
}

void CEDeviceSpeeconTECO7200MADlg::keyPressEvent(QKeyEvent* event) {
    if (!KeypadSkin::HandleKeyPress(*this, event)) CEDevicePopUpDlg::keyPressEvent(event);
}
