/*
 * Carries out the model view's shell requests with Qt's application cursor, dialogs and the main
 * frame's status panes. Paths cross this boundary as byte strings in the local file-name encoding,
 * decoded on the way in and encoded on the way out. An empty path returned from a file dialog
 * means that the user cancelled.
 */
#include "app/documents/gui/MacViewShellWidgets.h"

#include "app/frame/gui/FrameServices.h"
#include "platform/Codepage.h"

#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace {

// "STEP Files (*.stp;*.step)|*.stp; *.step|All Files (*.*)|*.*||": Qt reads the patterns from
// the parentheses of each description, so a description without them gets its patterns added.
QString QtFilter(const std::string& filter) {
    const QStringList parts = kt::FromCp936(filter).split('|');
    QStringList out;
    // Description and pattern are taken in pairs until a description is empty or has no partner.
    // "Tools|*.a;*.b||" gives the single entry "Tools (*.a *.b)", since the third part is empty
    // and ends the loop.
    for (int i = 0; i + 1 < parts.size() && !parts[i].isEmpty(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        out << (parts[i].contains('(') ? parts[i] : parts[i] + " (" + patterns.simplified() + ")");
    }
    return out.join(";;");
}

std::string FromDialog(const QString& path) { return path.isEmpty() ? std::string() : QFile::encodeName(path).toStdString(); }

}  // namespace

void CMacViewShellWidgets::SetStatusText(const std::string& text, int pane) { SetMainFramePaneString(text, pane); }

std::string CMacViewShellWidgets::GetStatusText(int pane) const { return GetMainFramePaneString(pane); }

// Qt keeps override cursors on a stack, so each call needs its own EndWaitCursor before the normal
// cursor returns.
void CMacViewShellWidgets::BeginWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

void CMacViewShellWidgets::EndWaitCursor() { QApplication::restoreOverrideCursor(); }

std::string CMacViewShellWidgets::ChooseFileToOpen(const std::string& filter, const std::string& initialFolder) {
    return FromDialog(QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), QFile::decodeName(initialFolder.c_str()),
                                                   QtFilter(filter), nullptr, QFileDialog::DontUseNativeDialog));
}

std::string CMacViewShellWidgets::ChooseFileToSave(const std::string& filter, const std::string& defaultExtension,
                                                   const std::string& initialPath) {
    // A dialog object is built here because the static getSaveFileName takes no default suffix.
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(QtFilter(filter));
    if (!initialPath.empty()) {
        const QFileInfo initial(QFile::decodeName(initialPath.c_str()));
        // isDir() is also false for a path that does not exist, so a new file's name takes the
        // other branch.
        if (initial.isDir()) {
            dialog.setDirectory(initial.absoluteFilePath());
        } else {
            // A file whose folder is gone is offered by its name in the dialog's own folder.
            if (initial.absoluteDir().exists()) dialog.setDirectory(initial.absolutePath());
            dialog.selectFile(initial.fileName());
        }
    }
    QString suffix = QString::fromStdString(defaultExtension);
    // An extension may come as "*.nc" or ".nc"; both become "nc", which Qt appends to a name typed
    // without a suffix.
    suffix.remove('*').remove('.');
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return FromDialog(dialog.selectedFiles().first());
}

bool CMacViewShellWidgets::ChooseColour(unsigned& rgb) {
    // The colour is packed with red in the lowest byte: 0x0000FF is pure red and 0xFF0000 pure
    // blue. Shifts bind tighter than &, so each term picks out one byte. A cancelled dialog gives
    // an invalid colour and leaves rgb as it was.
    const QColor chosen = QColorDialog::getColor(QColor(rgb & 0xFF, rgb >> 8 & 0xFF, rgb >> 16 & 0xFF), QApplication::activeWindow());
    if (!chosen.isValid()) return false;
    rgb = unsigned(chosen.red()) | unsigned(chosen.green()) << 8 | unsigned(chosen.blue()) << 16;
    return true;
}

void CMacViewShellWidgets::InstallOnce() {
    static CMacViewShellWidgets shell;
    CMacViewShell::Install(&shell);
}
