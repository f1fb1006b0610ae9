#pragma once
// The toolkit's own texts (message-box buttons, file, print and page-setup dialogs) in the
// program's language: Qt's translation files of the language's locale, replacing the ones this
// helper installed before. English, or a language without files, keeps the built-in texts.
#include <QLocale>

#include <initializer_list>

namespace kt {

// Installs the modules' translations ("qtbase", ...) for the locale; returns how many were found.
// Needs the application object; without one nothing happens.
int InstallToolkitTranslations(const QLocale& locale, std::initializer_list<const char*> modules = {"qtbase"});

}  // namespace kt
