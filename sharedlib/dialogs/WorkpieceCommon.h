#pragma once
// What the lathe blank dialogs share: the material list, the workpiece-file choice with its path
// bound, and the display unit of the lengths read from workpiece files (millimetres in the file).
#include <string>

class CLumoDialog;
class QComboBox;

namespace lumo {

void FillMaterialList(QComboBox* list, int selected);
// The open-file dialog for ".wp" files; false when cancelled or when the path does not fit a
// caller's path buffer (then a message names it).
bool ChooseWorkpieceFile(CLumoDialog& dialog, std::string& path);
// The message of a workpiece file that is not what the dialog reads.
void ShowWorkpieceFileFailure();

}  // namespace lumo
