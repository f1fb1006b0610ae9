/*
 * Holds the font table against the fonts of the machine it runs on, then looks up single names.
 * The first test walks the whole table, so a new row is covered without a change here; the second
 * pins letter case, code page and the family that unknown names fall back to.
 */
#include "platform/gui/FontMap.h"

#include "platform/Codepage.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Each family the table maps to is installed and is what a font of that family resolves to, not a
// fallback of fontconfig.
TEST(FontMap, EveryMappedFamilyIsInstalledAndResolvesToItself) {
    const QStringList families = QFontDatabase::families();
    for (const kt::FontMapping& m : kt::FontTable()) {
        QString installed = QString::fromUtf8(m.installed.data(), qsizetype(m.installed.size()));
        EXPECT_TRUE(families.contains(installed)) << m.installed;
        QFont font = kt::MappedFont(m.named, 14);
        EXPECT_EQ(font.family(), installed) << m.named;
        // QFont keeps the family it was given, installed or not; only QFontInfo tells which face
        // the system really picked.
        EXPECT_EQ(QFontInfo(font).family().toStdString(), std::string(m.installed)) << m.named;
    }
}

TEST(FontMap, NamesCompareWithoutCaseInEitherCodePage) {
    struct Case {
        std::string named;
        const char* family;
    };
    // The same Chinese name comes once as UTF-8 and once as CP936 bytes.
    const Case cases[] = {
        {"arial", "Liberation Sans"},
        {"TIMES NEW ROMAN", "Liberation Serif"},
        {"宋体", "WenQuanYi Micro Hei"},
        {kt::Utf8ToCp936("宋体"), "WenQuanYi Micro Hei"},
        {"LED.TTF", "DSEG14 Classic"},
        {"Sevenet 7", "DSEG7 Classic"},
        {"No Such Face", "DejaVu Sans"},
        {"", "DejaVu Sans"},
    };
    for (const Case& c : cases) EXPECT_EQ(kt::MapFontFamily(c.named).toStdString(), c.family) << c.named;
    EXPECT_EQ(kt::MappedFont("Courier New").styleHint(), QFont::TypeWriter);
    EXPECT_EQ(kt::MappedFont("Times New Roman", 0, 12).pointSize(), 12);
}

}  // namespace
