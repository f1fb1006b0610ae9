#pragma once
// The library's set-up and its module state: the data folder, the language and its text table,
// the unit system, and the folders, log and help that follow from them. Each program calls, in
// this order: SetLanIniPath, SetLUMODllLanguage and (the main program only) SetLUMODllUnit.
// Path buffers handed to these exports hold at least LUMO_MAX_PATH bytes; a path that does not fit
// is never written in part.
#include "sharedlib/core/IniFile.h"
#include "sharedlib/core/LumoExport.h"

#include <functional>
#include <string>
#include <string_view>

constexpr int LUMO_MAX_PATH = 260;

namespace kt {
class MessageBoxSink;
}

// Stores the folder, with a trailing separator, as the library's data folder; returns its length.
LUMO_EXPORT int SetLanIniPath(const char* folder);
// Stores the unit system (0 millimetres, any other value inches) and returns it.
LUMO_EXPORT int SetLUMODllUnit(int unit);
// Stores the language index and loads the library's text table "lang/lang_<code>_dll.ini".
LUMO_EXPORT void SetLUMODllLanguage(int languageIndex);
// Completes a pattern with one "%s" with the language's code (or "en" when that file is missing).
// 1 when the file exists; 0 when it does not or the language list cannot be read (then out is
// unchanged).
LUMO_EXPORT int GetLangFileName(std::string format, std::string& out, int languageIndex);
// The character-set name of the language ("" when the list has none); 0 without a language list.
LUMO_EXPORT int GetCharsetName(std::string& out, int languageIndex);
// The user's data folder of the system (XDG data folder + "/QELVO"), created when missing.
LUMO_EXPORT bool GetAppDataDirPath(char* buffer);
// The folders of answered papers and uploaded workpieces below the data folder of the user (or of
// the installation when the user has none).
LUMO_EXPORT void GetAnsweredPaperDirPath(char* buffer);
LUMO_EXPORT void GetUploadedWPDirPath(char* buffer);
// The library's log: one line per call, local time, "->" and the text.
LUMO_EXPORT void WriteLogFile(const char* text);
LUMO_EXPORT void OpenLogFile();
// Opens the help file of the current language in the system's viewer; a message box says so when
// there is no help file or nothing can show it.
LUMO_EXPORT void OnOpenChmHelp();

namespace lumo {

// Module state, read by the library's own dialogs.
LUMO_API const std::string& GetBaseFolder();
// A path below the data folder (relative to the current folder while no data folder is set).
LUMO_API std::string DataPath(std::string_view relative);
LUMO_API int GetLanguageIndex();
LUMO_API CIniFile& GetLangTable();
// A text of the library's text table with line-break marks turned into line breaks ("" when
// missing).
LUMO_API std::string LangText(const std::string& section, const std::string& key);
LUMO_API int GetUnitSystem();
// Machine-mode flags that the dialog exports set before they build their dialog (0 or 1); an
// export that does not set them leaves the previous export's values in force.
LUMO_API int GetLatheMode();
LUMO_API void SetLatheMode(int lathe);
LUMO_API int GetSiemensMode();
LUMO_API void SetSiemensMode(int siemens);

// The folder of the running program (not of the library), without a trailing separator.
LUMO_API std::string GetLibProgramFolder();
// "common" beside the program folder, else in its grandparent; "" when neither exists.
LUMO_API std::string GetCommonFolder();

// Unit helpers of the settings dialogs: lengths cross in millimetres and are shown in the unit
// system set by SetLUMODllUnit.
LUMO_API bool IsMetricUnit();
LUMO_API double GetUnitToMmFactor();  // 1, or 25.400000025908 in inch mode
LUMO_API double GetMmToUnitFactor();  // 1, or 0.0393700787 in inch mode
// Rounds to the nearest 0.0001, halves away from zero; |value| x 10000 <= 0.0001 gives 0.
// Defined for magnitudes below about 214748 (a 32-bit count of ten-thousandths).
LUMO_API void RoundTo4Decimals(double& value);
LUMO_API void ConvertMmToUnit(double& value);
// A length in millimetres as the user reads it: "%.3lf" in metric mode, "%.4lf" of the value in
// inches otherwise.
LUMO_API void FormatDisplayLength(double length, std::string& text);

// How a file is handed to the desktop (by default an HTML file goes to the program's own help
// window, anything else to xdg-open). Tests install their own; returns whether something took the
// file.
using ShellOpener = std::function<bool(const std::string& path)>;
LUMO_API ShellOpener SetShellOpener(ShellOpener opener);
LUMO_API bool ShellOpen(const std::string& path);

// The library keeps its own copy of the platform layer, so each program hands it the sink that
// shows its message boxes (the previous one is returned; nullptr: none).
LUMO_API kt::MessageBoxSink* SetMessageBoxSink(kt::MessageBoxSink* sink);

}  // namespace lumo
