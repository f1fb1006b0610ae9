#pragma once
// The language texts of the program: four text files of the current language, named by the
// language list "lang/lantool.ini" of the data folder. Every caption and message is looked up at
// the moment of use, so a language switch shows in every text read afterwards; windows already
// on screen re-caption themselves when told of the switch.
//
// Texts are CP936 byte strings. A text is never a printf format: fill its placeholders with
// kt::FormatText (platform/TextFormat.h).
#include "common/GlobalIni.h"       // g_LangMain, g_LangStart, g_LangLab, g_LangCnc
#include "state/LanguageFiles.h"    // LoadLanguageFiles

#include <functional>
#include <string>

// The FANUC screen-text file: of the English entry of the list (the second) when english is
// non-zero, else of the current language.
void LoadControllerLanguageFile(int english);

// A text of the lab text file, literal "\n" turned into line breaks; empty when missing.
std::string GetLabLangText(const std::string& section, const std::string& key);
// The same for the main and the sign-in text files.
std::string GetMainLangText(const std::string& section, const std::string& key);
std::string GetStartLangText(const std::string& section, const std::string& key);

// Makes index the language index, loads the sign-in, main and lab text files of that language
// and tells every listener, in the order they were added. Called on the GUI thread.
void SwitchLanguage(int index);

// The toolkit's own texts (file dialogs, message-box buttons) in the current language: Qt's
// Chinese translations for language index 0, its built-in English otherwise. Needs the
// application object; without one nothing happens.
void LoadToolkitTranslations();

// A listener of language switches; the id removes it again. Listeners may add or remove listeners
// while being told.
int AddLanguageListener(std::function<void()> listener);
void RemoveLanguageListener(int id);
