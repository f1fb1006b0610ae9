#pragma once
// The file dialog of the recorders. The dialog itself adds the extension to a name typed without
// one, so that its overwrite question is asked about the file that is then written.
#include <QString>

#include <string>

// The chosen path, empty on Cancel. save: a save dialog with the overwrite question; otherwise an
// existing file is opened.
std::string AskRecordingFile(bool save, const QString& title, const QString& folder, const QString& filter,
                             const QString& suffix);
