#pragma once
// The TSDA servo drive's keypad window: the drive's front as skin, the five-cell LED display, the
// keys M, U, D and S and a close button, laid out from the keypad's dialog template. It feeds the
// drive's key machine presses, releases and clock ticks and paints its display.
#include "lab/devices/axes/ServoDrivesTSDA.h"
#include "lab/multimeter/gui/EDevicePopUpDlg.h"

#include <array>
#include <functional>

class CCLedCtrl;
class CCustomButtonST;
class CTecoTsdaKeypad;

class CEDeviceDriverTECOTSDADlg : public CEDevicePopUpDlg, public ITsdaKeypadWindow {
    Q_OBJECT
public:
    static constexpr int kTickTimer = 3;
    static constexpr int kTickMs = 50;

    CEDeviceDriverTECOTSDADlg(CTecoTsdaKeypad& keypad, QWidget* parent);
    ~CEDeviceDriverTECOTSDADlg() override;

    // Makes every new TSDA drive's keypad window, as a child of the window the function gives.
    static void Install(std::function<QWidget*()> parent);

    void ShowAt(int x, int y) override;
    void Refresh() override;

    // Keys in the keypad's order M, U, D, S; 4 is the close button.
    CCustomButtonST* Key(int index) const;
    CCLedCtrl* Led() const { return m_led; }

protected:
    void OnTimer(int id) override;
    // Enter does nothing; Escape hides the keypad as its close button does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    CTecoTsdaKeypad& m_keypad;
    CCLedCtrl* m_led = nullptr;
    std::array<CCustomButtonST*, 4> m_keys{};
    CCustomButtonST* m_close = nullptr;
    unsigned m_shownRevision = ~0u;
};
