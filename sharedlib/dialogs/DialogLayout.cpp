/*
 * Helpers that convert template sizes in dialog units to pixels and build a wired button row.
 */
#include "sharedlib/dialogs/DialogLayout.h"

#include "platform/gui/DialogUnits.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace lumo {

void PlaceControl(QDialog* dialog, QWidget* control, int x, int y, int width, int height) {
    // Reparenting moves a widget to (0, 0) and hides it, so the geometry has to be set afterwards.
    control->setParent(dialog);
    control->setGeometry(kt::DluRect(x, y, width, height));
}

void SetTemplateSize(QDialog* dialog, int width, int height) {
    dialog->setFixedSize(kt::DluToPixelsX(width), kt::DluToPixelsY(height));
}

QHBoxLayout* OkCancelRow(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel) {
    ok = new QPushButton("OK", dialog);
    ok->setDefault(true);
    cancel = new QPushButton("Cancel", dialog);
    // The row has no parent yet; the caller adds it to a layout, which then owns it. The buttons
    // already belong to the dialog.
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return row;
}

}  // namespace lumo
