#include "sharedlib/core/RegistryStore.h"

#include "common/IniStore.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace lumo {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }

bool EqualNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

const char kHex[] = "0123456789ABCDEF";

// Bytes that would break a line of the store become %XX.
std::string Escape(const std::string& text, const char* special) {
    std::string out;
    for (char c : text) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '%' || std::string_view(special).find(c) != std::string_view::npos) {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else {
            out += c;
        }
    }
    return out;
}

bool Unescape(std::string_view text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return false;
        int h = kt::HexDigitValue(text[i + 1]), l = kt::HexDigitValue(text[i + 2]);
        if (h < 0 || l < 0) return false;
        out += char(h * 16 + l);
        i += 2;
    }
    return true;
}

bool IsText(std::uint32_t type) { return type == 1 || type == 2; }  // REG_SZ, REG_EXPAND_SZ

}  // namespace

RegistryStore::Value* RegistryStore::Key::Find(const std::string& name) {
    for (Value& v : values) {
        if (EqualNoCase(v.name, name)) return &v;
    }
    return nullptr;
}

std::string RegistryStore::Fold(const std::string& path) {
    std::string out = path;
    for (char& c : out) c = Lower(c);
    return out;
}

std::string RegistryStore::StorePath() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    if (xdg && xdg[0] == '/') base = xdg;
    else if (const char* home = std::getenv("HOME"); home && home[0] == '/') base = kt::JoinPath(home, ".config");
    else return {};
    return kt::JoinPath(base, "KTMAC/registry.ini");
}

RegistryStore::RegistryStore(bool forWriting) : m_path(StorePath()) {
    if (m_path.empty()) {
        m_status = Status::NoFolder;
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(kt::ParentPath(m_path), ec);
    m_lockFd = ::open((m_path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_lockFd < 0) {
        m_status = Status::NoFolder;
        return;
    }
    ::flock(m_lockFd, forWriting ? LOCK_EX : LOCK_SH);
    if (!kt::PathExists(m_path)) return;
    std::string text;
    if (!kt::ReadWholeFile(m_path, text)) m_status = Status::CannotRead;
    else if (!Parse(text)) m_status = Status::Damaged;
    if (m_status == Status::Damaged)
        std::fprintf(stderr, "registry store %s is damaged; it is left as it is\n", m_path.c_str());
}

RegistryStore::~RegistryStore() {
    if (m_lockFd >= 0) {
        ::flock(m_lockFd, LOCK_UN);
        ::close(m_lockFd);
    }
}

RegistryStore::Key* RegistryStore::Find(const std::string& path) {
    auto it = m_keys.find(Fold(path));
    if (it != m_keys.end()) return &it->second;
    if (path.find('\\') == std::string::npos) return &Create(path);  // the roots always exist
    return nullptr;
}

RegistryStore::Key& RegistryStore::Create(const std::string& path) {
    for (size_t pos = path.find('\\'); pos != std::string::npos; pos = path.find('\\', pos + 1)) {
        std::string above = path.substr(0, pos);
        Key& k = m_keys[Fold(above)];
        if (k.path.empty()) k.path = above;
    }
    Key& key = m_keys[Fold(path)];
    if (key.path.empty()) key.path = path;
    return key;
}

void RegistryStore::Remove(const std::string& path) { m_keys.erase(Fold(path)); }

int RegistryStore::SubKeyCount(const std::string& path) const {
    std::string prefix = Fold(path) + "\\";
    int count = 0;
    for (auto it = m_keys.lower_bound(prefix); it != m_keys.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
        if (it->first.find('\\', prefix.size()) == std::string::npos) ++count;
    }
    return count;
}

bool RegistryStore::Parse(const std::string& text) {
    std::map<std::string, Key> keys;
    Key* current = nullptr;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            std::string path;
            if (line.back() != ']' || !Unescape(line.substr(1, line.size() - 2), path) || path.empty()) return false;
            Key& k = keys[Fold(path)];
            k.path = path;
            current = &k;
            continue;
        }
        size_t eq = line.find('='), colon = line.find(':', eq == std::string_view::npos ? 0 : eq);
        if (!current || eq == std::string_view::npos || colon == std::string_view::npos) return false;
        Value v;
        long long type = 0;
        std::string_view typeText = line.substr(eq + 1, colon - eq - 1);
        if (!Unescape(line.substr(0, eq), v.name) || typeText.empty() ||
            kt::ParseIntPrefix(typeText, type) != typeText.size() || type < 0 || type > 0xFFFFFFFFLL)
            return false;
        v.type = std::uint32_t(type);
        std::string_view payload = line.substr(colon + 1);
        if (IsText(v.type)) {
            if (!Unescape(payload, v.data)) return false;
        } else {
            if (payload.size() % 2) return false;
            for (size_t i = 0; i < payload.size(); i += 2) {
                int h = kt::HexDigitValue(payload[i]), l = kt::HexDigitValue(payload[i + 1]);
                if (h < 0 || l < 0) return false;
                v.data += char(h * 16 + l);
            }
        }
        if (current->Find(v.name)) return false;
        current->values.push_back(std::move(v));
    }
    m_keys = std::move(keys);
    return true;
}

std::string RegistryStore::Print() const {
    std::string out = "; The registry of the user's KTMAC programs. Lines are name=type:data.\n";
    for (const auto& [folded, key] : m_keys) {
        out += "\n[" + Escape(key.path, "[]") + "]\n";
        for (const Value& v : key.values) {
            out += Escape(v.name, "=:[;") + "=" + kt::FormatInt(v.type) + ":";
            if (IsText(v.type)) {
                out += Escape(v.data, "");
            } else {
                for (char c : v.data) {
                    out += kHex[static_cast<unsigned char>(c) >> 4];
                    out += kHex[static_cast<unsigned char>(c) & 15];
                }
            }
            out += '\n';
        }
    }
    return out;
}

bool RegistryStore::Save() { return Ok() && kt::WriteWholeFile(m_path, Print()); }

}  // namespace lumo
