#include "sharedlib/core/Registry.h"

#include "sharedlib/core/RegistryStore.h"

#include <cstring>

namespace lumo {
namespace {

constexpr int kOk = 0;
constexpr int kNotFound = 2;        // the registry's "file not found"
constexpr int kAccessDenied = 5;
constexpr int kMoreData = 234;

const char* RootName(HKEY root) {
    switch (root) {
    case HKEY_CLASSES_ROOT: return "HKEY_CLASSES_ROOT";
    case HKEY_CURRENT_USER: return "HKEY_CURRENT_USER";
    case HKEY_LOCAL_MACHINE: return "HKEY_LOCAL_MACHINE";
    case HKEY_USERS: return "HKEY_USERS";
    default: return nullptr;
    }
}

// The full path of a key below a root; false for a path that names no key ("a\\b", "\a").
bool FullPath(HKEY root, std::string key, std::string& out) {
    const char* name = RootName(root);
    if (!name) return false;
    if (!key.empty() && key.back() == '\\') key.pop_back();
    out = name;
    if (key.empty()) return true;
    size_t start = 0;
    for (;;) {
        size_t end = key.find('\\', start);
        size_t length = (end == std::string::npos ? key.size() : end) - start;
        if (length == 0 || length > 255) return false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    out += "\\" + key;
    return true;
}

int StoreError(const RegistryStore& store) {
    return store.GetStatus() == RegistryStore::Status::Damaged ? CRegistry::kBadStore : kAccessDenied;
}

template <typename T>
std::string Bytes(const T& value) {
    return std::string(reinterpret_cast<const char*>(&value), sizeof(T));
}

}  // namespace

CRegistry::CRegistry() = default;
CRegistry::~CRegistry() = default;

bool CRegistry::LookUp(const std::string& name, std::uint32_t& type, std::string& data) {
    std::string path;
    RegistryStore store(false);
    RegistryStore::Key* key = FullPath(m_rootKey, m_currentKey, path) && store.Ok() ? store.Find(path) : nullptr;
    RegistryStore::Value* value = key ? key->Find(name) : nullptr;
    m_lastResult = value ? kOk : (store.Ok() ? kNotFound : StoreError(store));
    if (!value) return false;
    type = value->type;
    data = value->data;
    return true;
}

int CRegistry::ClearKey() {
    m_rootKey = HKEY_CURRENT_USER;
    m_lazyWrite = true;
    m_currentKey.clear();
    return 1;
}

int CRegistry::SetRootKey(HKEY root) {
    if (!RootName(root)) return 0;
    m_rootKey = root;
    return 1;
}

int CRegistry::CreateKey(std::string key) {
    std::string path;
    if (!FullPath(m_rootKey, key, path)) return 0;
    RegistryStore store(true);
    if (!store.Ok()) {
        m_lastResult = StoreError(store);
        return 0;
    }
    store.Create(path);
    if (!store.Save()) {
        m_lastResult = kAccessDenied;
        return 0;
    }
    m_lastResult = kOk;
    m_currentKey = key;
    return 1;
}

int CRegistry::SetKey(std::string key, int create) {
    if (key.empty()) {
        m_currentKey.clear();
        return 1;
    }
    if (create) return CreateKey(key);
    if (!KeyExists(key)) return 0;
    m_currentKey = key;
    return 1;
}

int CRegistry::DeleteKey(std::string key) {
    std::string path;
    if (!FullPath(m_rootKey, key, path)) return 0;
    if (key.empty()) return 0;  // a root cannot go
    RegistryStore store(true);
    if (!store.Ok()) {
        m_lastResult = StoreError(store);
        return 0;
    }
    if (!store.Find(path)) return 1;
    if (store.SubKeyCount(path) > 0) return 0;
    store.Remove(path);
    return store.Save() ? 1 : 0;
}

int CRegistry::KeyExists(std::string key, HKEY root) {
    std::string path;
    if (!FullPath(root ? root : m_rootKey, key, path)) return 0;
    RegistryStore store(false);
    m_lastResult = store.Ok() ? kOk : StoreError(store);
    return store.Ok() && store.Find(path) ? 1 : 0;
}

int CRegistry::ValueExists(std::string name) { return GetDataSize(name) >= 0 ? 1 : 0; }

int CRegistry::DeleteValue(std::string name) {
    std::string path;
    if (!FullPath(m_rootKey, m_currentKey, path)) return 0;
    RegistryStore store(true);
    RegistryStore::Key* key = store.Ok() ? store.Find(path) : nullptr;
    if (!key) return 0;
    for (auto it = key->values.begin(); it != key->values.end(); ++it) {
        if (&*it == key->Find(name)) {
            key->values.erase(it);
            return store.Save() ? 1 : 0;
        }
    }
    return 0;
}

int CRegistry::GetDataSize(std::string name) {
    std::uint32_t type = 0;
    std::string data;
    bool found = LookUp(name, type, data);
    if (!found) return -1;
    return int(data.size()) + (type == REG_SZ || type == REG_EXPAND_SZ ? 1 : 0);
}

std::uint32_t CRegistry::GetDataType(std::string name) {
    std::uint32_t type = 0;
    std::string data;
    bool found = LookUp(name, type, data);
    return found ? type : 0;
}

int CRegistry::GetSubKeyCount() {
    std::string path;
    if (!FullPath(m_rootKey, m_currentKey, path)) return -1;
    RegistryStore store(false);
    return store.Ok() && store.Find(path) ? store.SubKeyCount(path) : -1;
}

int CRegistry::GetValueCount() {
    std::string path;
    if (!FullPath(m_rootKey, m_currentKey, path)) return -1;
    RegistryStore store(false);
    RegistryStore::Key* key = store.Ok() ? store.Find(path) : nullptr;
    return key ? int(key->values.size()) : -1;
}

int CRegistry::RenameValue(std::string, std::string) { return 0; }

std::string CRegistry::ReadString(std::string name, std::string defaultValue) {
    std::uint32_t type = 0;
    std::string data;
    bool found = LookUp(name, type, data);
    if (!found || (type != REG_SZ && type != REG_EXPAND_SZ)) return defaultValue;
    if (data.size() + 1 > size_t(kMaxString)) {
        m_lastResult = kMoreData;
        return defaultValue;
    }
    data.resize(std::strlen(data.c_str()));  // a stored NUL ends the text
    return data;
}

int CRegistry::ReadBytes(const std::string& name, void* out, size_t size) {
    std::uint32_t type = 0;
    std::string data;
    bool found = LookUp(name, type, data);
    if (!found) return 0;
    if (data.size() > size) {
        m_lastResult = kMoreData;
        return 0;
    }
    std::memcpy(out, data.data(), data.size());
    return 1;
}

int CRegistry::ReadInt(std::string name, int defaultValue) {
    int v = defaultValue;
    return ReadBytes(name, &v, sizeof(v)) ? v : defaultValue;
}
int CRegistry::ReadBool(std::string name, int defaultValue) { return ReadInt(name, defaultValue); }
std::uint32_t CRegistry::ReadColor(std::string name, std::uint32_t defaultValue) { return ReadDword(name, defaultValue); }
std::uint32_t CRegistry::ReadDword(std::string name, std::uint32_t defaultValue) {
    std::uint32_t v = defaultValue;
    return ReadBytes(name, &v, sizeof(v)) ? v : defaultValue;
}
double CRegistry::ReadFloat(std::string name, double defaultValue) {
    double v = defaultValue;
    return ReadBytes(name, &v, sizeof(v)) ? v : defaultValue;
}
COleDateTime CRegistry::ReadDateTime(std::string name, COleDateTime defaultValue) {
    unsigned char raw[12];
    std::memcpy(raw, &defaultValue.m_dt, 8);
    std::memcpy(raw + 8, &defaultValue.m_status, 4);
    if (!ReadBytes(name, raw, sizeof(raw))) return defaultValue;
    COleDateTime v;
    std::memcpy(&v.m_dt, raw, 8);
    std::memcpy(&v.m_status, raw + 8, 4);
    return v;
}
int CRegistry::ReadPoint(std::string name, POINT& point) { return ReadRecord(name, point); }
int CRegistry::ReadSize(std::string name, SIZE& size) { return ReadRecord(name, size); }
int CRegistry::ReadRect(std::string name, RECT& rect) { return ReadRecord(name, rect); }
int CRegistry::ReadFont(std::string name, LOGFONTA& font) {
    if (!ReadRecord(name, font)) return 0;
    font.lfFaceName[sizeof(font.lfFaceName) - 1] = '\0';
    return 1;
}

int CRegistry::WriteValue(const std::string& name, std::uint32_t type, std::string data) {
    std::string path;
    if (!FullPath(m_rootKey, m_currentKey, path)) return 0;
    RegistryStore store(true);
    if (!store.Ok()) {
        m_lastResult = StoreError(store);
        return 0;
    }
    RegistryStore::Key* key = store.Find(path);
    if (!key) {
        m_lastResult = kNotFound;
        return 0;
    }
    RegistryStore::Value* value = key->Find(name);
    if (!value) {
        key->values.push_back({name, type, {}});
        value = &key->values.back();
    }
    value->type = type;
    value->data = std::move(data);
    if (!store.Save()) {
        m_lastResult = kAccessDenied;
        return 0;
    }
    m_lastResult = kOk;
    return 1;
}

int CRegistry::WriteString(std::string name, std::string value) {
    if (value.size() >= size_t(kMaxString)) return 0;
    return WriteValue(name, REG_SZ, value);
}
int CRegistry::WriteInt(std::string name, int value) { return WriteValue(name, REG_BINARY, Bytes(value)); }
int CRegistry::WriteBool(std::string name, int value) { return WriteInt(name, value); }
int CRegistry::WriteColor(std::string name, std::uint32_t value) { return WriteDword(name, value); }
int CRegistry::WriteDword(std::string name, std::uint32_t value) { return WriteValue(name, REG_BINARY, Bytes(value)); }
int CRegistry::WriteFloat(std::string name, double value) { return WriteValue(name, REG_BINARY, Bytes(value)); }
int CRegistry::WriteDateTime(std::string name, COleDateTime value) {
    return WriteValue(name, REG_BINARY, Bytes(value.m_dt) + Bytes(value.m_status));
}
int CRegistry::WritePoint(std::string name, POINT value) { return WriteValue(name, REG_BINARY, Bytes(value)); }
int CRegistry::WriteSize(std::string name, SIZE value) { return WriteValue(name, REG_BINARY, Bytes(value)); }
int CRegistry::WriteRect(std::string name, RECT value) { return WriteValue(name, REG_BINARY, Bytes(value)); }
int CRegistry::WriteFont(std::string name, const LOGFONTA& font) { return WriteValue(name, REG_BINARY, Bytes(font)); }

}  // namespace lumo
