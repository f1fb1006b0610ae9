#pragma once
// The content of an INI-style file: ordered sections of ordered name/value pairs, with exact,
// case-sensitive byte comparison. Lookups answer as a first-match scan from the start would; the
// hash indexes only make them fast (names are unique because SetValue is the only way to add).
// Both INI file classes (the main program's and the shared library's) keep their content here.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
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
    // a zero byte). Comment lines are kept with the section line or entry they stand before (or at
    // the end) and written there again; reading the same file again replaces them.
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
    // Positions of names in a list of their own, by hash (open addressing). Each slot holds the
    // upper half of the name's hash, which also places it, and the position + 1 (0: empty); a
    // probe compares a name only when its half hash matches, and no name is held twice.
    class NameIndex {
    public:
        template <typename NameAt>
        int Find(std::string_view name, size_t hash, NameAt nameAt) const {
            if (m_slots.empty()) return -1;
            const size_t mask = m_slots.size() - 1;
            const uint32_t tag = uint32_t(hash >> 32);
            for (size_t at = tag & mask;; at = (at + 1) & mask) {
                const uint64_t slot = m_slots[at];
                if (slot == 0) return -1;
                const int position = int(uint32_t(slot)) - 1;
                if (uint32_t(slot >> 32) == tag && nameAt(position) == name) return position;
            }
        }
        // The name at this position is not in the index yet.
        void Insert(size_t hash, int position);
        void Clear() {
            m_slots.clear();
            m_count = 0;
        }

    private:
        void Place(uint64_t slot);
        std::vector<uint64_t> m_slots;
        size_t m_count = 0;
    };
    static size_t Hash(std::string_view name) { return std::hash<std::string_view>{}(name); }

    // A name beside its value: a lookup finds both in one place.
    struct Entry {
        std::string name, value;
    };
    // Comment lines (joined by '\n') standing before entry `before`; kHeader: before the
    // section line.
    struct Note {
        static constexpr size_t kHeader = size_t(-1);
        size_t before;
        std::string lines;
    };
    struct Section {
        std::vector<Entry> entries;
        std::vector<Note> notes;
        NameIndex index;
        void SetNote(size_t before, std::string lines);
        int Find(std::string_view name) const {
            return index.Find(name, Hash(name), [this](int i) -> const std::string& { return entries[size_t(i)].name; });
        }
        void Reindex();
    };

    int AddSection(const std::string& name);
    void SetAt(int sectionIndex, const std::string& name, std::string_view value);
    // pendingHeader: comments read before the current section line; pending: after it.
    struct Pending {
        std::string header, entry;
    };
    void MergeLine(int& currentSection, std::string& currentName, std::string_view line, Pending* comments);
    void Reindex();
    void Compact();

    std::vector<std::string> m_names;
    std::vector<Section> m_sections;
    std::string m_trailer;  // comment lines after the last entry of a text file
    NameIndex m_index;
};

// Reads a whole file into memory. False when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& data);
// The file a system path names for writing: the existing file (components matched without regard
// to case), else the new file's name inside the folder so matched.
std::string ResolveWritePath(std::string_view path);
// Whether a writer that replaces the file whole may do so: the file is missing, or the process may
// write into it and it is not marked read-only (no write permission for anyone; this holds for
// the superuser too). A rename would replace a read-only file all the same.
bool MayReplaceFile(const std::string& path);
// Replaces the file with the data: written beside it first and renamed over it, so that a crash or
// a full disk never leaves a half-written file. False when the data could not be written, or when
// the file is there and may not be written (read-only): it is then left as it was.
bool WriteWholeFile(const std::string& path, std::string_view data);

}  // namespace kt
