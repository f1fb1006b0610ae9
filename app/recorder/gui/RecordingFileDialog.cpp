#include "app/recorder/gui/RecordingFileDialog.h"

#include <QFileDialog>

std::string AskRecordingFile(bool save, const QString& title, const QString& folder, const QString& filter,
                             const QString& suffix) {
    QFileDialog dialog(nullptr, title, folder, filter);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (!save) dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first().toStdString();
}
