#pragma once
// The open-file dialog of the library's set-up dialogs (an existing file, filters in the system's
// form "Text(*.wp)|*.wp|..."). Tests install their own chooser so that no real dialog opens.
// Paths are in the file system's encoding.
#include "sharedlib/core/LumoExport.h"

#include <functional>
#include <string>

class QWidget;

namespace lumo {

// True with the chosen path; false (path untouched) when the user cancels.
using OpenFileChooser = std::function<bool(QWidget* parent, const std::string& filter, const std::string& defaultExt,
                                           std::string& path)>;
// Installs a chooser (empty: the standard dialog) and returns the previous one.
LUMO_API OpenFileChooser SetOpenFileChooser(OpenFileChooser chooser);
// filter is CP936 text.
LUMO_API bool ChooseOpenFile(QWidget* parent, const std::string& filter, const std::string& defaultExt, std::string& path);

}  // namespace lumo
