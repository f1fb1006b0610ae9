/*
 * Shows nine colour bytes in two swatches and lets a left click on a swatch change one colour of
 * three bytes. The event filter catches the press, PickAt turns the point into the index of the
 * colour's first byte, and Pick runs the colour dialog, stores the choice and repaints.
 */
#include "sharedlib/dialogs/ViewColorSetting.h"

#include "sharedlib/dialogs/ColorChooser.h"
#include "ui/GradientStatic.h"

#include <QGroupBox>
#include <QMouseEvent>

CViewColorSetting::CViewColorSetting(QWidget* parent) : CLumoDialog("VIEWCOLORSETTING", IDD, parent) {
    SetTemplate(256, 160);
    m_backgroundGroup = AddControl<QGroupBox>(1120, 7, 7, 242, 92, "TXT1");
    m_background = AddControl<CGradientStatic>(1115, 17, 21, 222, 68);
    m_gcodeGroup = AddControl<QGroupBox>(1121, 7, 107, 242, 46, "TXT2");
    m_gcode = AddControl<CGradientStatic>(1116, 17, 121, 222, 22);
    for (CGradientStatic* swatch : {m_background, m_gcode}) {
        swatch->setCursor(Qt::PointingHandCursor);
        swatch->installEventFilter(this);
    }
}

bool CViewColorSetting::OnInitDialog() {
    ShowColors();
    const std::string text = Text("BTNTXT");
    m_background->SetText(text);
    m_gcode->SetText(text);
    return CLumoDialog::OnInitDialog();
}

void CViewColorSetting::ShowColors() {
    m_background->SetColorBytes(m_byColors.data(), 6);
    m_gcode->SetColorBytes(m_byColors.data() + 6, 3);
}

// The index must be 0, 3 or 6, the start of an R, G, B triple. The result is true even after
// Cancel, as it only tells that the dialog was run.
bool CViewColorSetting::Pick(int first, CGradientStatic* swatch) {
    kt::COLORREF chosen = 0;
    if (lumo::ChooseColor(this, kt::RGB(0, 0, 0), chosen)) {
        m_byColors[size_t(first)] = std::uint8_t(kt::GetRValue(chosen));
        m_byColors[size_t(first) + 1] = std::uint8_t(kt::GetGValue(chosen));
        m_byColors[size_t(first) + 2] = std::uint8_t(kt::GetBValue(chosen));
        ShowColors();
        swatch->update();
    }
    return true;
}

bool CViewColorSetting::PickAt(QPoint point) {
    const QRect background = m_background->geometry();
    // The swatch shows the first colour at its top and the second at its bottom: the half
    // clicked is the colour that changes.
    if (background.contains(point))
        return Pick(point.y() < background.top() + background.height() / 2 ? 0 : 3, m_background);
    if (m_gcode->geometry().contains(point)) return Pick(6, m_gcode);
    return false;
}

bool CViewColorSetting::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && (watched == m_background || watched == m_gcode)) {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton)
            PickAt(static_cast<QWidget*>(watched)->mapTo(this, press->position().toPoint()));
    }
    return CLumoDialog::eventFilter(watched, event);
}
