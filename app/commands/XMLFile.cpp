/*
 * Parses a small XML dialect into a CXMLElement tree, writes the tree back as text, searches it
 * and converts it into INI files. Both loads end in Parse, which hangs everything under an added
 * root named "XML:ROOT"; saving, searching and converting start from that root's children and do
 * nothing without it. Close drops the tree together with the found pointer, which points into it.
 * The conversion goes through the shared g_MeasureIni, one standard after the other.
 */
#include "app/commands/XMLFile.h"

#include "common/GlobalIni.h"
#include "common/IniStore.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"

#include <cstring>
#include <functional>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsQuote(char c) { return c == '"' || c == '\''; }

// A standard's name becomes a file name in the output folder: it must stay a plain name there.
bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Two dots are refused anywhere in the name, so "a..b" fails too.
    if (name.find("..") != std::string::npos) return false;
    // The cast matters where char is signed: bytes from 0x80 up would compare as negative and be
    // refused as control characters.
    for (char c : name)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

// Calls enter on an element before its descendants and leave, if given, once its children are used
// up. Attribute and text children are passed over. The callbacks cannot stop the walk.
void Walk(CXMLElement* e, const std::function<void(CXMLElement*)>& enter, const std::function<void(CXMLElement*)>& leave = {}) {
    // Depth-first without recursion: hostile nesting cannot exhaust the stack.
    struct Frame {
        CXMLElement* node;
        int next;
    };
    std::vector<Frame> stack{{e, 0}};
    enter(e);
    while (!stack.empty()) {
        Frame& f = stack.back();
        // The index advances before the push below: push_back may move the frames, after which f
        // must not be used.
        CXMLElement* child = f.node->GetChild(f.next++);
        if (!child) {
            if (leave) leave(f.node);
            stack.pop_back();
            continue;
        }
        if (child->GetKind() != CXMLElement::KIND_ELEMENT) continue;
        enter(child);
        stack.push_back({child, 0});
    }
}

std::string Int(int v) { return kt::FormatText("%d", {v}); }
std::string MeasureSection(int j) { return kt::FormatText("Measure%d", {j}); }

}  // namespace

CXMLFile::CXMLFile() = default;

// The folder set with SetFolder is kept, since both loads call this first.
void CXMLFile::Close() {
    m_root.reset();
    m_buffer.clear();
    m_found = nullptr;
    m_documentName.clear();
    m_standardFiles.clear();
    m_standardNames.clear();
}

int CXMLFile::LoadFile(const std::string& path) {
    Close();
    std::string data;
    if (!kt::ReadWholeFile(kt::ResolvePath(path), data)) return 0;
    // Text mode: line ends lose their carriage return.
    std::string text;
    text.reserve(data.size());
    // Only a "\r" directly before "\n" is dropped; a lone one stays.
    for (size_t i = 0; i < data.size(); ++i)
        if (!(data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n')) text += data[i];
    return LoadBuffer(text.data(), text.size());
}

int CXMLFile::LoadBuffer(const char* text, size_t length) {
    Close();
    if (!text || length == 0 || length > kMaxDocument) return 0;
    // The text ends at a zero byte, as a C string would.
    m_buffer.assign(text, strnlen(text, length));
    if (m_buffer.empty()) return 0;
    return Parse();
}

int CXMLFile::Parse() {
    m_root = std::make_unique<CXMLElement>("XML:ROOT", CXMLElement::KIND_ELEMENT);
    return ParseRange(0, m_buffer.size(), m_root.get(), 0) ? 1 : 0;
}

// Parses the bytes [begin, end) of m_buffer into children of parent. A child's range starts right
// after its tag name, so its attributes are read by the recursive call: in <a x="1"><b>t</b></a>
// the range of a is ' x="1"><b>t</b>' and that of b is '>t'. The result is true when the range has
// no '<' or at least one element was closed in it; a false from a child ends the whole parse.
bool CXMLFile::ParseRange(size_t begin, size_t end, CXMLElement* parent, int depth) {
    if (depth > kMaxDepth) return false;
    const std::string& s = m_buffer;
    const bool hasTag = std::memchr(s.data() + begin, '<', end - begin) != nullptr;
    bool result = !hasTag;
    std::string openName;
    size_t openStart = 0;
    size_t i = begin;
    while (i < end) {
        char c = s[i];
        if (c == '<') {
            size_t j = i + 1;
            while (j < end && !IsBlank(s[j]) && s[j] != '>') ++j;
            std::string name = s.substr(i + 1, j - i - 1);
            // Only the name of a "<?" or "<!" tag is skipped. The scan goes on inside it, so the
            // version of an XML declaration becomes an attribute of the parent, at top level the
            // root.
            if (!name.empty() && (name[0] == '?' || name[0] == '!')) {
                i = j;
                continue;
            }
            // While an element is open, only its own end tag matters at this level; what lies
            // between is left to the recursive call.
            if (openName.empty()) {
                if (!name.empty() && name[0] != '/') {
                    openName = name;
                    openStart = j;
                }
            } else if (name == "/" + openName) {
                CXMLElement* child = parent->AddChild(std::make_unique<CXMLElement>(openName, CXMLElement::KIND_ELEMENT));
                if (!ParseRange(openStart, i, child, depth + 1)) return false;
                result = true;
                openName.clear();
            }
            i = j;
            continue;
        }
        if (c == '=' && openName.empty()) {
            // The name is collected backwards from the "=" to a blank, an angle bracket, "?" or
            // "!", and quotes around it are dropped.
            size_t nameEnd = i;
            while (nameEnd > begin && IsQuote(s[nameEnd - 1])) --nameEnd;
            size_t nameBegin = nameEnd;
            while (nameBegin > begin && !IsBlank(s[nameBegin - 1]) && s[nameBegin - 1] != '<' && s[nameBegin - 1] != '>' &&
                   s[nameBegin - 1] != '?' && s[nameBegin - 1] != '!')
                --nameBegin;
            std::string name;
            for (size_t k = nameBegin; k < nameEnd; ++k)
                if (!IsQuote(s[k])) name += s[k];
            size_t open = i + 1;
            while (open < end && !IsQuote(s[open])) ++open;
            std::string value;
            // Without an opening quote the value is empty and the rest of the range is consumed.
            size_t next = end;
            if (open < end) {
                // The value ends at the same kind of quote that opened it, so the other kind may
                // stand inside. A closing quote outside the range cuts the value at the range's
                // end.
                size_t close = s.find(s[open], open + 1);
                if (close == std::string::npos || close >= end) close = end;
                value = s.substr(open + 1, close - open - 1);
                next = close < end ? close + 1 : end;
            }
            auto attribute = std::make_unique<CXMLElement>(name, CXMLElement::KIND_ATTRIBUTE);
            attribute->SetText(value);
            parent->AddChild(std::move(attribute));
            // Resuming behind the closing quote keeps a "=" or "<" within the value from being
            // read as markup here.
            i = next;
            continue;
        }
        ++i;
    }
    // Text is taken only from a range without tags, starting after its last '>', which normally
    // ends the start tag. Surrounding blanks are kept, but text of nothing but blanks adds no
    // node.
    if (!hasTag) {
        size_t last = s.rfind('>', end == 0 ? 0 : end - 1);
        size_t from = (last == std::string::npos || last < begin) ? begin : last + 1;
        std::string text = s.substr(from, end - from);
        bool blank = true;
        for (char ch : text)
            if (!IsBlank(ch)) blank = false;
        if (!blank) parent->AddChild(std::make_unique<CXMLElement>(text, CXMLElement::KIND_TEXT));
    }
    return result;
}

int CXMLFile::SaveFile(const std::string& path) const {
    if (!m_root) return 0;
    std::string out = "<?xml version=\"1.0\"?>\n";
    // A std::function, captured by reference, lets the lambda call itself for the child elements.
    std::function<void(const CXMLElement*)> write = [&](const CXMLElement* e) {
        if (e->GetKind() == CXMLElement::KIND_TEXT) {
            out += e->GetName() + "\n";
            return;
        }
        out += "<" + e->GetName();
        for (int k = 0; k < e->GetChildCount(); ++k) {
            const CXMLElement* c = e->GetChild(k);
            if (c->GetKind() == CXMLElement::KIND_ATTRIBUTE) out += " " + c->GetName() + "=\"" + c->GetText() + "\" ";
        }
        out += ">\n";
        for (int k = 0; k < e->GetChildCount(); ++k) {
            const CXMLElement* c = e->GetChild(k);
            if (c->GetKind() != CXMLElement::KIND_ATTRIBUTE) write(c);
        }
        out += "</" + e->GetName() + ">\n";
    };
    // The tree was parsed with a depth limit, so writing it back recurses boundedly.
    for (int k = 0; k < m_root->GetChildCount(); ++k) {
        const CXMLElement* c = m_root->GetChild(k);
        // Attributes on the root have no tag to stand in, and the declaration is already written
        // above.
        if (c->GetKind() != CXMLElement::KIND_ATTRIBUTE) write(c);
    }
    return kt::WriteWholeFile(kt::ResolveWritePath(path), out) ? 1 : 0;
}

// Elements and attributes share one count, an element coming before its own attributes. In <a
// x="1"><b x="2"></b></a> the second "x" is the attribute of b. The result belongs to the tree and
// is valid until the next load or Close.
CXMLElement* CXMLFile::FindNthElement(const std::string& name, int n) {
    m_found = nullptr;
    if (!m_root || n < 1) return nullptr;
    int seen = 0;
    for (int k = 0; k < m_root->GetChildCount() && !m_found; ++k) {
        CXMLElement* top = m_root->GetChild(k);
        if (top->GetKind() == CXMLElement::KIND_ATTRIBUTE) {
            if (top->GetName() == name && ++seen == n) m_found = top;
            continue;
        }
        if (top->GetKind() != CXMLElement::KIND_ELEMENT) continue;
        Walk(top, [&](CXMLElement* e) {
            // Walk runs on after a match, so the remaining elements have to be ignored here.
            if (m_found) return;
            if (e->GetName() == name && ++seen == n) {
                m_found = e;
                return;
            }
            for (int a = 0; a < e->GetChildCount() && !m_found; ++a) {
                CXMLElement* c = e->GetChild(a);
                if (c->GetKind() == CXMLElement::KIND_ATTRIBUTE && c->GetName() == name && ++seen == n) m_found = c;
            }
        });
    }
    return m_found;
}

void CXMLFile::ShowElement(const std::string& name, int n) {
    CXMLElement* e = FindNthElement(name, n <= 0 ? 1 : n);
    if (!e) return;
    std::string text = e->GetKind() == CXMLElement::KIND_ATTRIBUTE
                           ? e->GetName() + "=" + e->GetText()
                           : e->GetName() + "=" + Int(e->GetChildCount());
    kt::MessageBox(text);
}

void CXMLFile::ConvertStandards() {
    m_standardFiles.clear();
    m_standardNames.clear();
    m_documentName.clear();
    if (!m_root) return;
    CXMLElement* top = m_root->GetChild(0);
    if (!top || top->GetKind() != CXMLElement::KIND_ELEMENT) return;
    m_documentName = top->GetAttribute("name");
    // Filled in step with m_standardNames, so one index serves both in the loop below.
    std::vector<CXMLElement*> standards;
    Walk(top, [&](CXMLElement* e) {
        bool named = false;
        std::string name = e->GetAttribute("name", &named);
        if (e->GetName() != "stndname" || !named) return;
        standards.push_back(e);
        m_standardNames.push_back(name);
        m_standardFiles.push_back(kt::FormatText("%s//%s.ini", {m_folder, name}));
    });

    CIniFile& ini = g_MeasureIni;
    for (size_t i = 0; i < standards.size(); ++i) {
        CXMLElement* standard = standards[i];
        // A skipped standard still stays in the name and file lists.
        if (!IsPlainFileName(m_standardNames[i])) continue;
        ini.Reset();
        ini.SetPath(kt::JoinPath(m_folder, m_standardNames[i] + ".ini"));
        // All children count, attributes included: seven give 4, two give 0 rather than a negative
        // number. As n is not taken from the measures found, the loops below check j against
        // measures.size().
        const int n = std::max(0, standard->GetChildCount() - 3);
        ini.SetValue("Count", "Count", Int(n), true);

        // The measure elements of the standard, in document order.
        std::vector<CXMLElement*> measures;
        Walk(standard, [&](CXMLElement* e) {
            if (e->GetName() == "measure") measures.push_back(e);
        });
        for (int j = 0; j < n; ++j) {
            // Looks at direct children only, and the last match wins: "pnt" followed by "arc"
            // gives 3, no match gives 0.
            int kind = 0;
            if (size_t(j) < measures.size()) {
                CXMLElement* m = measures[size_t(j)];
                for (int k = 0; k < m->GetChildCount(); ++k) {
                    const CXMLElement* c = m->GetChild(k);
                    if (c->GetKind() != CXMLElement::KIND_ELEMENT) continue;
                    if (c->GetName() == "pnt") kind = 1;
                    if (c->GetName() == "line") kind = 2;
                    if (c->GetName() == "arc") kind = 3;
                }
            }
            ini.SetValue(MeasureSection(j), "Ptnum", Int(kind), true);
        }
        for (int k = 0; k < standard->GetChildCount(); ++k) {
            const CXMLElement* a = standard->GetChild(k);
            if (a->GetKind() == CXMLElement::KIND_ATTRIBUTE && a->GetName() != "name")
                ini.SetValue("Count", a->GetName(), a->GetText(), true);
        }

        // Both counters start at -1 and go up on entering an element, before its attributes are
        // read, so the first measure and item are 0. Each "point" restarts the items. The "down"
        // of a "valuex" under the second item of the first measure thus lands in section
        // "Measure0" as "itemxd1".
        int measure = -1, item = -1;
        Walk(standard, [&](CXMLElement* e) {
            const std::string& en = e->GetName();
            if (en == "measure") ++measure;
            if (en == "point") item = -1;
            if (en == "item") ++item;
            for (int k = 0; k < e->GetChildCount(); ++k) {
                const CXMLElement* a = e->GetChild(k);
                if (a->GetKind() != CXMLElement::KIND_ATTRIBUTE) continue;
                const std::string& an = a->GetName();
                const std::string& v = a->GetText();
                std::string section = MeasureSection(measure);
                // The tests run in order: "dct" and "rdus" are taken by attribute name on
                // whichever element carries them, before the element's name decides. Other
                // attributes of "stndname" are left out, as the loop above handled them.
                if (an == "dct") {
                    if (v == "right") ini.SetValue(section, "dct", "0", true);
                    if (v == "left") ini.SetValue(section, "dct", "1", true);
                } else if (an == "rdus") {
                    ini.SetValue(section, "rdus", v, true);
                } else if (en == "stndname") {
                } else if (en == "point") {
                    ini.SetValue(section, an, v, true);
                } else if (en == "valuex") {
                    ini.SetValue(section, kt::FormatText(an == "down" ? "itemxd%d" : "itemxu%d", {item}), v, true);
                } else if (en == "valuez") {
                    ini.SetValue(section, kt::FormatText(an == "down" ? "itemzd%d" : "itemzu%d", {item}), v, true);
                } else if (an != "name" && an != "measure") {
                    ini.SetValue(section, kt::FormatText("%s%d", {an, item}), v, true);
                }
            }
        });

        for (int j = 0; j < n; ++j) {
            // Ends as the highest item index after the measure's last "point", not as a count:
            // three items give 2, none gives -1.
            int last = -1;
            if (size_t(j) < measures.size()) {
                Walk(measures[size_t(j)], [&](CXMLElement* e) {
                    if (e->GetName() == "point") last = -1;
                    if (e->GetName() == "item") ++last;
                });
            }
            ini.SetValue(MeasureSection(j), "itemnum", Int(last), true);
        }
        ini.WriteFile();
        ini.Reset();
    }
}
