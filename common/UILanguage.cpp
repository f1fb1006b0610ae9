/*
 * Turns the locale in the environment into a language id and that id into the interface index;
 * GetUILanguageIndex chains the two steps. Whatever neither step recognises ends as English.
 */
#include "common/UILanguage.h"

#include <cstdlib>
#include <string>

namespace {

struct LocaleId {
    const char* name;  // language, or language_TERRITORY
    unsigned id;
};

// Territory-specific entries come before the language's fallback.
constexpr LocaleId kLocales[] = {
    {"zh_TW", 0x0404}, {"zh_HK", 0x0C04}, {"zh_MO", 0x0C04}, {"zh_SG", 0x1004}, {"zh", 0x0804},
    {"en_GB", 0x0809}, {"en_AU", 0x0C09}, {"en_CA", 0x1009}, {"en_NZ", 0x1409}, {"en_IE", 0x1809},
    {"en_ZA", 0x1C09}, {"en_JM", 0x2009}, {"en_BZ", 0x2809}, {"en_TT", 0x2C09}, {"en", 0x0409},
    {"ko_KP", 0x0812}, {"ko", 0x0412},
    {"pl", 0x0415},
    {"pt_PT", 0x0816}, {"pt", 0x0416},
    {"tr", 0x041F},
    {"hu", 0x040E},
    {"de", 0x0407}, {"fr", 0x040C}, {"ja", 0x0411}, {"ru", 0x0419}, {"es", 0x0C0A}, {"it", 0x0410},
};

}  // namespace

unsigned LangIdFromLocaleName(std::string_view locale) {
    // "zh_CN.UTF-8@euro" -> "zh_CN"
    size_t end = locale.find_first_of(".@");
    std::string_view base = locale.substr(0, end);
    std::string_view language = base.substr(0, base.find('_'));
    // The whole table is searched for the full name first, then for the language alone: "en_GB"
    // stops at 0x0809, while "de_AT" misses here and gets 0x0407 from "de" below.
    for (const LocaleId& entry : kLocales) {
        if (base == entry.name) return entry.id;
    }
    for (const LocaleId& entry : kLocales) {
        if (language == entry.name) return entry.id;
    }
    return 0x0409;
}

unsigned GetUserDefaultLangId() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to an empty text counts as unset, and the next one is asked.
        if (value && *value) return LangIdFromLocaleName(value);
    }
    return 0x0409;
}

int LanguageIndexFromLangId(unsigned langId) {
    switch (langId) {
    case 0x0404: case 0x0804: case 0x0C04: case 0x1004:
        return 0;
    case 0x0412: case 0x0812:
        return 2;
    case 0x0415:
        return 3;
    case 0x0416: case 0x0816:
        return 4;
    case 0x041F:
        return 5;
    case 0x040E:
        return 6;
    // Languages with an id but no index of their own, such as German 0x0407, show English.
    default:
        return 1;
    }
}

int GetUILanguageIndex() { return LanguageIndexFromLangId(GetUserDefaultLangId()); }
