/*
 * Asks for an existing file through one replaceable chooser shared by the whole program.
 * ChooseOpenFile uses the installed chooser if there is one and otherwise a Qt file dialog, for
 * which the filter text is translated first.
 */
#include "sharedlib/dialogs/OpenFileChooser.h"

#include "platform/Codepage.h"

#include <QFile>
#include <QFileDialog>
#include <QStringList>

namespace lumo {

namespace {

// A local static is built on first use, so a chooser can be installed even during static
// initialisation.
OpenFileChooser& Installed() {
    static OpenFileChooser chooser;
    return chooser;
}

// "Text(*.wp)|*.wp|" -> "Text(*.wp)" for Qt, which takes the patterns from the parentheses.
QString QtFilter(const std::string& filter) {
    // The closing bar leaves an empty last part: the example splits into three, and the loop takes
    // the pair at 0 and stops at 2.
    const QStringList parts = kt::FromCp936(filter).split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty() && parts[i + 1].isEmpty()) break;
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        out << (parts[i].contains('(') ? parts[i] : parts[i] + " (" + patterns + ")");
    }
    return out.join(";;");
}

bool StandardChooser(QWidget* parent, const std::string& filter, const std::string& defaultExt, std::string& path) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QtFilter(filter));
    dialog.setDefaultSuffix(QString::fromStdString(defaultExt));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    path = QFile::encodeName(dialog.selectedFiles().first()).toStdString();
    return true;
}

}  // namespace

OpenFileChooser SetOpenFileChooser(OpenFileChooser chooser) {
    // After the swap the by-value parameter holds the previous chooser, ready to return.
    std::swap(chooser, Installed());
    return chooser;
}

bool ChooseOpenFile(QWidget* parent, const std::string& filter, const std::string& defaultExt, std::string& path) {
    if (Installed()) return Installed()(parent, filter, defaultExt, path);
    return StandardChooser(parent, filter, defaultExt, path);
}

}  // namespace lumo
