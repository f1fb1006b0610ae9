#include "lab/picture/EDeviceOutlineFont.h"

#include "platform/gl/OutlineGlyphCache.h"
#include "platform/gl/OutlineGlyphs.h"

#include <QFont>
#include <QOpenGLContext>
#include <QString>

#include <GL/gl.h>

#include <map>
#include <memory>

namespace {

// The lab's character lists are a bold Courier New; Liberation Mono has its metrics.
QFont SingleByteFont() {
    QFont font(QStringLiteral("Liberation Mono"));
    font.setBold(true);
    return font;
}

// The character lists are thin; text glyphs have the depth of the shared cache.
constexpr double kCharExtrusion = 0.02;

std::map<const void*, std::unique_ptr<CEDeviceOutlineFont>>& Fonts() {
    static std::map<const void*, std::unique_ptr<CEDeviceOutlineFont>> fonts;
    return fonts;
}

}  // namespace

CEDeviceOutlineFont& CEDeviceOutlineFont::ForCurrentContext() {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    const void* group = context ? static_cast<const void*>(context->shareGroup()) : nullptr;
    auto& fonts = Fonts();
    auto found = fonts.find(group);
    if (found != fonts.end()) return *found->second;
    auto& font = fonts[group];
    font = std::make_unique<CEDeviceOutlineFont>();
    // The lists die with the context; a new context makes a new font.
    if (context) QObject::connect(context, &QOpenGLContext::aboutToBeDestroyed, [group] { Fonts().erase(group); });
    return *font;
}

unsigned CEDeviceOutlineFont::GetCharListBase() {
    if (m_charBase != 0) return m_charBase;
    m_charBase = glGenLists(256);
    if (m_charBase == 0) return 0;
    const QFont font = SingleByteFont();
    for (int c = 0; c < 256; ++c) kt::CompileOutlineGlyph(m_charBase + c, font, QString(QChar(c)), kCharExtrusion);
    return m_charBase;
}

unsigned CEDeviceOutlineFont::BuildTextList(const std::string& text) {
    return kt::COutlineGlyphCache::ForCurrentContext().BuildTextList(text);
}

int CEDeviceOutlineFont::GetGlyphCount() const { return kt::COutlineGlyphCache::ForCurrentContext().GetCount(); }
