#pragma once
// Typed values of one registry key. In place of the Windows registry the keys live in one
// INI-style store under the user's configuration folder ($XDG_CONFIG_HOME, else ~/.config,
// "KTMAC/registry.ini"), shared by all programs of the user: one section per key (its full path
// below the root, e.g. "HKEY_CURRENT_USER\Software\..."), one line per value
// ("name=<type>:<data>", strings escaped, other data in hex). Key and value names compare without
// regard to case, as in the registry. Every member reads the store, does one thing and writes it
// back under a file lock, so that two programs never lose each other's changes.
//
// A damaged store is never overwritten: reads give their defaults, writes fail, and
// GetLastResult() gives kBadStore.
#include "sharedlib/core/LumoExport.h"

#include <cstdint>
#include <string>

namespace lumo {

using HKEY = std::uint32_t;
constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;
constexpr HKEY HKEY_USERS = 0x80000003u;
constexpr HKEY HKEY_CURRENT_CONFIG = 0x80000005u;

// Value types.
constexpr std::uint32_t REG_SZ = 1;
constexpr std::uint32_t REG_EXPAND_SZ = 2;
constexpr std::uint32_t REG_BINARY = 3;
constexpr std::uint32_t REG_DWORD = 4;

struct POINT {
    std::int32_t x = 0, y = 0;
};
struct SIZE {
    std::int32_t cx = 0, cy = 0;
};
struct RECT {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};
// A point in time as a day count (days since 30 Dec 1899) and a status (0 valid).
struct COleDateTime {
    double m_dt = 0;
    std::int32_t m_status = 0;
};
// The logical-font record of the 8-bit character set, stored as its 60 bytes.
struct LOGFONTA {
    std::int32_t lfHeight = 0, lfWidth = 0, lfEscapement = 0, lfOrientation = 0, lfWeight = 0;
    std::uint8_t lfItalic = 0, lfUnderline = 0, lfStrikeOut = 0, lfCharSet = 0;
    std::uint8_t lfOutPrecision = 0, lfClipPrecision = 0, lfQuality = 0, lfPitchAndFamily = 0;
    char lfFaceName[32] = {};
};
static_assert(sizeof(LOGFONTA) == 60, "the stored font record has 60 bytes");

class LUMO_API CRegistry {
public:
    static constexpr int kBadStore = 1009;  // the registry's "database is corrupt" code
    static constexpr int kMaxString = 255;  // strings of this many characters or more are refused

    CRegistry();
    ~CRegistry();

    int ClearKey();
    int SetRootKey(HKEY root);
    int CreateKey(std::string key);
    int SetKey(std::string key, int create);
    int DeleteKey(std::string key);  // a key with sub-keys is not deleted
    int KeyExists(std::string key, HKEY root = 0);
    int ValueExists(std::string name);
    int DeleteValue(std::string name);
    int GetDataSize(std::string name);
    std::uint32_t GetDataType(std::string name);
    int GetSubKeyCount();
    int GetValueCount();
    int RenameValue(std::string oldName, std::string newName);  // does nothing

    std::string ReadString(std::string name, std::string defaultValue);
    int ReadInt(std::string name, int defaultValue);
    int ReadBool(std::string name, int defaultValue);
    std::uint32_t ReadColor(std::string name, std::uint32_t defaultValue);
    std::uint32_t ReadDword(std::string name, std::uint32_t defaultValue);
    double ReadFloat(std::string name, double defaultValue);
    COleDateTime ReadDateTime(std::string name, COleDateTime defaultValue);
    int ReadPoint(std::string name, POINT& point);
    int ReadSize(std::string name, SIZE& size);
    int ReadRect(std::string name, RECT& rect);
    int ReadFont(std::string name, LOGFONTA& font);

    int WriteString(std::string name, std::string value);
    int WriteInt(std::string name, int value);
    int WriteBool(std::string name, int value);
    int WriteColor(std::string name, std::uint32_t value);
    int WriteDword(std::string name, std::uint32_t value);
    int WriteFloat(std::string name, double value);
    int WriteDateTime(std::string name, COleDateTime value);
    int WritePoint(std::string name, POINT value);
    int WriteSize(std::string name, SIZE value);
    int WriteRect(std::string name, RECT value);
    int WriteFont(std::string name, const LOGFONTA& font);

    HKEY GetRootKey() const { return m_rootKey; }
    const std::string& GetCurrentKey() const { return m_currentKey; }
    // 0 after success, else the code of the last failed store access.
    int GetLastResult() const { return m_lastResult; }

private:
    // The type and data of a value of the current key; false when it cannot be read.
    bool LookUp(const std::string& name, std::uint32_t& type, std::string& data);
    int ReadBytes(const std::string& name, void* out, size_t size);
    // Fills the record from a value of at most its size; the record is untouched on failure.
    template <typename T>
    int ReadRecord(const std::string& name, T& record) {
        T v = record;
        if (!ReadBytes(name, &v, sizeof(v))) return 0;
        record = v;
        return 1;
    }
    int WriteValue(const std::string& name, std::uint32_t type, std::string data);

    int m_lastResult = 0;
    HKEY m_rootKey = HKEY_CURRENT_USER;
    bool m_lazyWrite = true;
    std::string m_currentKey;
};

}  // namespace lumo
