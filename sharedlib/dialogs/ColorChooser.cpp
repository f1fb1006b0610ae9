#include "sharedlib/dialogs/ColorChooser.h"

#include <QColorDialog>

namespace lumo {
namespace {

ColorChooser& Installed() {
    static ColorChooser chooser;
    return chooser;
}

}  // namespace

ColorChooser SetColorChooser(ColorChooser chooser) {
    std::swap(chooser, Installed());
    return chooser;
}

bool ChooseColor(QWidget* parent, kt::COLORREF initial, kt::COLORREF& chosen) {
    if (Installed()) return Installed()(parent, initial, chosen);
    QColor colour = QColorDialog::getColor(kt::ToQColor(initial), parent);
    if (!colour.isValid()) return false;
    chosen = kt::FromQColor(colour);
    return true;
}

}  // namespace lumo
