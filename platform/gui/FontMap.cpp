#include "platform/gui/FontMap.h"

#include "platform/Codepage.h"

#include <strings.h>

namespace kt {

namespace {

constexpr std::string_view kDefaultFamily = "DejaVu Sans";

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

const FontMapping* Find(std::string_view named) {
    for (const FontMapping& m : FontTable())
        if (SameName(m.named, named)) return &m;
    return nullptr;
}

QFont::StyleHint HintFor(std::string_view family) {
    if (family.find("Mono") != std::string_view::npos || family.find("Terminus") != std::string_view::npos ||
        family.find("DSEG") != std::string_view::npos)
        return QFont::TypeWriter;
    if (family.find("Serif") != std::string_view::npos && family.find("Sans") == std::string_view::npos) return QFont::Serif;
    return QFont::SansSerif;
}

}  // namespace

const std::vector<FontMapping>& FontTable() {
    static const std::vector<FontMapping> table = {
        // Sans serif: Arial's metrics for Arial; the dialog fonts in DejaVu Sans, whose widths
        // lay the dialogs out as the system's dialog fonts do.
        {"Arial", "Liberation Sans"},
        {"Liberation Sans", "Liberation Sans"},
        {"MS Sans Serif", "DejaVu Sans"},
        {"Microsoft Sans Serif", "DejaVu Sans"},
        {"MS Shell Dlg", "DejaVu Sans"},
        {"MS Shell Dlg 2", "DejaVu Sans"},
        {"Tahoma", "DejaVu Sans"},
        {"Verdana", "DejaVu Sans"},
        {"DejaVu Sans", "DejaVu Sans"},
        // Serif.
        {"Times New Roman", "Liberation Serif"},
        {"Liberation Serif", "Liberation Serif"},
        // Fixed pitch; the OEM fixed font of the consoles is the Terminus bitmap font.
        {"Courier New", "Liberation Mono"},
        {"Liberation Mono", "Liberation Mono"},
        {"Lucida Console", "DejaVu Sans Mono"},
        {"White Rabbit", "DejaVu Sans Mono"},
        {"Monospace", "DejaVu Sans Mono"},
        {"DejaVu Sans Mono", "DejaVu Sans Mono"},
        {"Terminal", "Terminus (TTF)"},
        {"Fixedsys", "Terminus (TTF)"},
        {"System", "Terminus (TTF)"},
        {"Terminus (TTF)", "Terminus (TTF)"},
        // Chinese.
        {"宋体", "WenQuanYi Micro Hei"},
        {"新宋体", "WenQuanYi Micro Hei"},
        {"SimSun", "WenQuanYi Micro Hei"},
        {"NSimSun", "WenQuanYi Micro Hei"},
        {"WenQuanYi Micro Hei", "WenQuanYi Micro Hei"},
        // Segment displays: the CNC list's header and the multimeter's LCD.
        {"Sevenet 7", "DSEG7 Classic"},
        {"DSEG7 Classic", "DSEG7 Classic"},
        {"led.ttf", "DSEG14 Classic"},
        {"DSEG14 Classic", "DSEG14 Classic"},
    };
    return table;
}

QString MapFontFamily(std::string_view named) {
    const FontMapping* m = Find(named);
    if (!m) {
        // A name from a data file comes in CP936.
        std::string utf8 = Cp936ToUtf8(named);
        m = Find(utf8);
    }
    std::string_view family = m ? m->installed : kDefaultFamily;
    return QString::fromUtf8(family.data(), qsizetype(family.size()));
}

QFont MappedFont(std::string_view named, int pixelSize, int pointSize) {
    QString family = MapFontFamily(named);
    QFont font(family);
    font.setStyleHint(HintFor(family.toStdString()));
    if (pixelSize > 0) font.setPixelSize(pixelSize);
    if (pointSize > 0) font.setPointSize(pointSize);
    return font;
}

}  // namespace kt
