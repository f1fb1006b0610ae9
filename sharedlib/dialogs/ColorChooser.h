#pragma once
// The standard colour dialog of the library's dialogs. Tests install their own chooser so that no
// real modal dialog opens.
#include "platform/gui/Colors.h"
#include "sharedlib/core/LumoExport.h"

#include <functional>

class QWidget;

namespace lumo {

// True with the chosen colour on OK; false (chosen untouched) on Cancel.
using ColorChooser = std::function<bool(QWidget* parent, kt::COLORREF initial, kt::COLORREF& chosen)>;
// Installs a chooser (empty: the standard dialog) and returns the previous one.
LUMO_API ColorChooser SetColorChooser(ColorChooser chooser);
LUMO_API bool ChooseColor(QWidget* parent, kt::COLORREF initial, kt::COLORREF& chosen);

}  // namespace lumo
