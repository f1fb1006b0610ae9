#pragma once
// The fonts the system names (Windows fonts, and the LCD font files it installs) and the free
// Debian fonts that stand for them here. Every control and screen takes its font through this one
// table, so that no name falls through to whatever fontconfig would pick.
#include <QFont>
#include <QString>

#include <string_view>
#include <vector>

namespace kt {

struct FontMapping {
    std::string_view named;      // as the system names it (UTF-8)
    std::string_view installed;  // the Debian family
};

// Every mapping, named fonts first by kind (sans, serif, fixed, Chinese, segment).
const std::vector<FontMapping>& FontTable();

// The installed family for a font name: names compare without regard to ASCII case, given in
// UTF-8 or CP936; a font file name ("led.ttf") stands for its face. An unknown name gives the
// sans-serif default "DejaVu Sans".
QString MapFontFamily(std::string_view named);

// A font of the mapped family with the matching style hint; pixelSize or pointSize when > 0.
QFont MappedFont(std::string_view named, int pixelSize = 0, int pointSize = 0);

}  // namespace kt
