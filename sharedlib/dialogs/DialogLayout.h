#pragma once
// Building the library's dialogs from their templates: controls placed in dialog units, and the
// OK and Cancel row of the small dialogs.
#include <QDialog>

class QHBoxLayout;
class QPushButton;

namespace lumo {

void PlaceControl(QDialog* dialog, QWidget* control, int x, int y, int width, int height);
void SetTemplateSize(QDialog* dialog, int width, int height);
// OK (the default button) and Cancel at the right end of a row, wired to accept and reject.
QHBoxLayout* OkCancelRow(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel);

}  // namespace lumo
