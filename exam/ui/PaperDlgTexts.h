#pragma once
// The paper dialog's language texts, shared by the files of the dialog.
#include "common/GlobalIni.h"
#include "platform/Codepage.h"
#include "platform/TextFormat.h"

#include <QString>

#include <string>

namespace paperdlg {

// A text of section PAPERDLG of the program's language texts (CP936).
inline std::string Text(const char* key) { return g_LangMain.GetValueNoMark("PAPERDLG", key); }
inline QString QText(const std::string& text) { return kt::FromCp936(text); }
// "%g" of a score rounded to single precision, as the dialog shows scores.
inline std::string ScoreText(double score) { return kt::FormatText("%g", {double(float(score))}); }

}  // namespace paperdlg
