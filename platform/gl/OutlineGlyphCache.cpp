/*
 * Turns CP936 text into display lists in two layers: a text list calls glyph lists, which are
 * compiled on first use and found again by character code. The caches sit in one static map keyed
 * by share group, because contexts of a group can call each other's lists. Glyph creation, text
 * building and clearing all act on the current GL context.
 */
#include "platform/gl/OutlineGlyphCache.h"

#include "platform/Codepage.h"
#include "platform/gl/OutlineGlyphs.h"

#include <QFont>
#include <QOpenGLContext>
#include <QString>

#include <GL/gl.h>

#include <memory>

namespace {

std::map<const void*, std::unique_ptr<kt::COutlineGlyphCache>>& Caches() {
    static std::map<const void*, std::unique_ptr<kt::COutlineGlyphCache>> caches;
    return caches;
}

// The reverse of the packing in Cp936CharacterCodes: 45217 (0xB0A1) gives the bytes 0xB0 and 0xA1,
// while 65 gives the single byte 0x41.
std::string CodeBytes(int code) {
    std::string bytes;
    if (code > 0xFF) bytes.push_back(static_cast<char>(code >> 8));
    bytes.push_back(static_cast<char>(code & 0xFF));
    return bytes;
}

}  // namespace

namespace kt {

std::vector<int> Cp936CharacterCodes(std::string_view text) {
    std::vector<int> codes;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        if (IsCp936LeadByte(lead) && i + 1 < text.size()) {
            codes.push_back(lead * 256 + static_cast<unsigned char>(text[++i]));
        } else {
            codes.push_back(lead);
        }
    }
    return codes;
}

QFont OutlineTextFont() { return QFont(QStringLiteral("WenQuanYi Micro Hei")); }

unsigned MakeOutlineCodeGlyph(int code, const QFont& font, double extrusion) {
    const unsigned list = glGenLists(1);
    if (list == 0) return 0;
    CompileOutlineGlyph(list, font, FromCp936(CodeBytes(code)), extrusion);
    return list;
}

COutlineGlyphCache& COutlineGlyphCache::ForCurrentContext() {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    const void* group = context ? static_cast<const void*>(context->shareGroup()) : nullptr;
    auto& caches = Caches();
    auto found = caches.find(group);
    if (found != caches.end()) return *found->second;
    auto& cache = caches[group];
    cache = std::make_unique<COutlineGlyphCache>();
    // Connected only when the entry is created, so once per cache. The lambda holds the group
    // pointer merely as a map key and never dereferences it.
    if (context) QObject::connect(context, &QOpenGLContext::aboutToBeDestroyed, [group] { Caches().erase(group); });
    return *cache;
}

unsigned COutlineGlyphCache::Glyph(int code) {
    auto found = m_lists.find(code);
    if (found != m_lists.end()) return found->second;
    const unsigned list = MakeOutlineCodeGlyph(code, OutlineTextFont(), kExtrusion);
    // A failure is not stored, so the next call for this code tries again.
    if (list != 0) m_lists[code] = list;
    return list;
}

unsigned COutlineGlyphCache::BuildTextList(const std::string& text) {
    std::vector<unsigned> glyphs;
    for (int code : Cp936CharacterCodes(text)) glyphs.push_back(Glyph(code));
    // Made after the glyphs: no list can be made while another is compiled.
    const unsigned list = glGenLists(1);
    if (list == 0) return 0;
    glNewList(list, GL_COMPILE);
    // Each glyph list ends by moving the pen; the push and pop keep those moves from shifting
    // whatever is drawn after the text.
    glPushMatrix();
    for (unsigned glyph : glyphs)
        if (glyph != 0) glCallList(glyph);
    glPopMatrix();
    glEndList();
    return list;
}

void COutlineGlyphCache::Clear() {
    for (const auto& [code, list] : m_lists) glDeleteLists(list, 1);
    m_lists.clear();
}

}  // namespace kt
