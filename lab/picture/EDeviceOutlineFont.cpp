#include "lab/picture/EDeviceOutlineFont.h"

#include "platform/Codepage.h"
#include "platform/gl/OutlineGlyphCache.h"
#include "platform/gl/OutlineGlyphs.h"

#include <QFont>
#include <QOpenGLContext>
#include <QString>

#include <GL/gl.h>

#include <map>
#include <memory>
#include <vector>

namespace {

// The lab's character lists are a bold Courier New; Liberation Mono has its metrics.
QFont SingleByteFont() {
    QFont font(QStringLiteral("Liberation Mono"));
    font.setBold(true);
    return font;
}

// The character lists are thin; text glyphs have the depth of the shared cache.
constexpr double kCharExtrusion = 0.02;
// The lab is seen from above: a text's run is drawn as its front face, which is all that shows.
constexpr double kRunExtrusion = 0.0;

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
    // Runs of single-byte characters are drawn as one outline each in the lab's face; double-byte
    // characters are glyphs of the Chinese face, made once (before the text's list is compiled:
    // no list can be made while another is).
    struct Run {
        std::string singleBytes;
        unsigned glyph = 0;
    };
    std::vector<Run> runs;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        if (kt::IsCp936LeadByte(lead) && i + 1 < text.size()) {
            runs.push_back({{}, kt::COutlineGlyphCache::ForCurrentContext().Glyph(lead * 256 + static_cast<unsigned char>(text[i + 1]))});
            ++i;
        } else if (!runs.empty() && runs.back().glyph == 0 && !runs.back().singleBytes.empty()) {
            runs.back().singleBytes += text[i];
        } else {
            runs.push_back({text.substr(i, 1), 0});
        }
    }
    const unsigned list = glGenLists(1);
    if (list == 0) return 0;
    glNewList(list, GL_COMPILE);
    glPushMatrix();
    for (const Run& run : runs) {
        if (run.glyph != 0)
            glCallList(run.glyph);
        else if (!run.singleBytes.empty())
            kt::EmitOutlineGlyph(SingleByteFont(), QString::fromLatin1(run.singleBytes.data(), int(run.singleBytes.size())),
                                 kRunExtrusion);
    }
    glPopMatrix();
    glEndList();
    return list;
}

int CEDeviceOutlineFont::GetGlyphCount() const { return kt::COutlineGlyphCache::ForCurrentContext().GetCount(); }
