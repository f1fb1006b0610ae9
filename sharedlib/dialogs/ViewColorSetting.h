#pragma once
// The page of the parameter tree on which the user picks the two background colours of the
// machine view (a gradient) and the colour of the G-code view. The owner fills the nine colour
// bytes before the page opens and reads them afterwards: 0..2 first background colour (R, G, B),
// 3..5 second background colour, 6..8 G-code view colour. A click on a swatch opens the colour
// dialog; Cancel there changes nothing.
#include "sharedlib/dialogs/LumoDialog.h"

#include <array>
#include <cstdint>

class CGradientStatic;
class QGroupBox;

class LUMO_API CViewColorSetting : public CLumoDialog {
public:
    static constexpr int IDD = 149;

    explicit CViewColorSetting(QWidget* parent = nullptr);

    // The press at a point of the page (page coordinates): picks the colour of the swatch half
    // under it. True when a colour dialog was run.
    bool PickAt(QPoint point);

    std::array<std::uint8_t, 9> m_byColors{};

    CGradientStatic* BackgroundSwatch() const { return m_background; }  // 1115
    CGradientStatic* GCodeSwatch() const { return m_gcode; }            // 1116

protected:
    bool OnInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Pick(int first, CGradientStatic* swatch);
    void ShowColors();

    QGroupBox* m_backgroundGroup;
    QGroupBox* m_gcodeGroup;
    CGradientStatic* m_background;
    CGradientStatic* m_gcode;
};
