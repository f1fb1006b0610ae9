#pragma once
// The controls of the 7200ma keypad skin (ten keys, the two-line display, five lamps and the
// close button), built on a pop-up at the places of the D700 panel's template. The D700 panel and
// the TECO 7200MA keypad share the skin and differ only in their control ids.
#include <QPixmap>

#include <array>
#include <functional>
#include <string>

class CColorStaticST;
class CCustomButtonST;
class CEDevicePopUpDlg;
class QKeyEvent;
class QLabel;

struct KeypadSkin {
    static constexpr int kKeyCount = 10;
    static constexpr int kLampCount = 5;

    // keyIds: the keypad's ids for the template's keys in its order (Prgm, Dspl, Jog, Fwd/Rev, up,
    // down, Edit, Reset, Run, Stop). A click calls onKey with the id and whether Ctrl is held.
    void Build(CEDevicePopUpDlg& dialog, const std::array<int, kKeyCount>& keyIds, int displayId,
               const std::array<int, kLampCount>& lampIds, std::function<void(int id, bool ctrl)> onKey);
    // The key, or the close button for id 2; null for any other id.
    CCustomButtonST* Key(int id) const;
    bool IsLampLit(int lamp) const;
    // What the keypad shows: the display text, the lamps, and the held Run and Stop keys.
    void Show(const std::string& text, const std::array<bool, kLampCount>& lamps, bool runHeld, bool stopHeld);
    // Escape hides the dialog and Enter does nothing; false for other keys.
    static bool HandleKeyPress(CEDevicePopUpDlg& dialog, QKeyEvent* event);

    std::array<int, kKeyCount> ids{};
    std::array<CCustomButtonST*, kKeyCount> keys{};
    CCustomButtonST* close = nullptr;
    CColorStaticST* display = nullptr;
    std::array<QLabel*, kLampCount> lampLabels{};
    std::array<bool, kLampCount> lit{};
    QPixmap lampOn, lampOff;
};
