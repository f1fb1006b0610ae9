/*
 * Swaps the set of installed Qt translators as a whole: the earlier ones come off, then each
 * module whose file loads goes on. The set is held for the life of the process.
 */
#include "platform/ToolkitTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>
#include <vector>

namespace kt {

int InstallToolkitTranslations(const QLocale& locale, std::initializer_list<const char*> modules) {
    if (!QCoreApplication::instance()) return 0;
    static std::vector<std::unique_ptr<QTranslator>> installed;
    // The application keeps plain pointers, so translators come off it before clear() destroys
    // them.
    for (const auto& translator : installed) QCoreApplication::removeTranslator(translator.get());
    installed.clear();
    if (locale.language() == QLocale::English || locale.language() == QLocale::C) return 0;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* module : modules) {
        auto translator = std::make_unique<QTranslator>();
        // Looks for the module name, "_" and a locale name, such as qtbase_de.
        if (!translator->load(locale, module, "_", folder)) continue;
        QCoreApplication::installTranslator(translator.get());
        installed.push_back(std::move(translator));
    }
    return int(installed.size());
}

}  // namespace kt
