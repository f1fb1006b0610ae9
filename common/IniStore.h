#pragma once
// The content of an INI-style file: ordered sections of ordered name/value pairs, with exact,
// case-sensitive byte comparison. Lookups answer as a first-match scan from the start would; the
// hash indexes only make them fast (names are unique because SetValue is the only way to add).
// Both INI file classes (the main program's and the shared library's) keep their content here.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kt {

class IniStore {
public:
    // The longest line or record the readers take; the rest of a longer one is dropped.
    static constexpr size_t kMaxLine = 1023;

    enum class Lookup { Found, NoSection, NoEntry };

    int FindKey(const std::string& section) const;
    int FindValue(int sectionIndex, const std::string& name) const;
    int FindName(int sectionIndex, const std::string& value) const;

    // Looks up a value; on success *value points into the store until the next change.
    Lookup Get(const std::string& section, const std::string& name, const std::string** value) const;

    bool SetValue(const std::string& section, const std::string& name, const std::string& value, bool create);
    bool DeleteValue(const std::string& section, const std::string& name);
    bool DeleteKey(const std::string& section);
    void Reset();

    int NumKeys() const { return int(m_names.size()); }
    int NumValues(int sectionIndex) const;
    // "" for an index outside its list.
    const std::string& SectionName(int sectionIndex) const;
    const std::string& EntryName(int sectionIndex, int entryIndex) const;
    const std::string& EntryValue(int sectionIndex, int entryIndex) const;

    // Text form. MergeText returns false (and merges nothing) for data that is not text (it holds
    // a zero byte).
    bool MergeText(std::string_view data);
    std::string ToText(std::string_view lineEnd) const;

    // Record form: each line a 32-bit little-endian byte count and the bytes. A record of length 0
    // ends the data. A record or count that runs past the end is damage: false, nothing merged.
    bool MergeRecords(std::string_view data);
    std::string ToRecords() const;

    // Binary form (counts and lengths, 32-bit little-endian). Damaged data (a count or length that
    // is negative or runs past the end) gives false and merges nothing.
    bool MergeBinary(std::string_view data);
    std::string ToBinary() const;

    // Adds every entry of another store, in its order (SetValue with create).
    void Merge(const IniStore& other);

private:
    struct Section {
        std::vector<std::string> values;
        std::vector<std::string> names;
        std::unordered_map<std::string, int> index;
    };

    int AddSection(const std::string& name);
    void SetAt(int sectionIndex, const std::string& name, std::string_view value);
    void MergeLine(int& currentSection, std::string& currentName, std::string_view line);
    void Reindex();

    std::vector<std::string> m_names;
    std::vector<Section> m_sections;
    std::unordered_map<std::string, int> m_index;
};

// Reads a whole file into memory. False when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& data);
// The file a system path names for writing: the existing file (components matched without regard
// to case), else the new file's name inside the folder so matched.
std::string ResolveWritePath(std::string_view path);
// Replaces the file with the data: written beside it first and renamed over it, so that a crash or
// a full disk never leaves a half-written file. False when the data could not be written.
bool WriteWholeFile(const std::string& path, std::string_view data);

}  // namespace kt
