#pragma once
// Reads the payload of a self-extracting archive (the layout of sharedlib/SelfExtractor.h) and
// unpacks it into a target folder. The whole table is checked before anything is written: every
// stream must lie inside the payload, and names and folders must stay below the target (no "..",
// no absolute folder, no existing link on the way, no file where a folder goes or the other way). Each file is written beside its place and
// renamed into it only when its stream inflated completely to the recorded size.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class SfxArchiveReader {
public:
    struct Entry {
        std::uint32_t offset = 0, size = 0, compressedSize = 0;
        std::string name;
        std::vector<std::string> folders;  // components of the relative folder
    };

    // Reads the table from the end of the file; false with an error text when it is not a sound
    // archive.
    bool Open(const std::string& path);
    const std::vector<Entry>& Entries() const { return m_entries; }
    // Unpacks every entry; false with an error text at the first failure.
    bool ExtractAll(const std::string& targetFolder);
    const std::string& Error() const { return m_error; }

    ~SfxArchiveReader();

private:
    bool Fail(std::string text);
    bool ParseTable(const std::string& table, std::uint32_t count, std::uint64_t payloadEnd);
    bool CheckTargets(const std::string& targetFolder);
    bool MakeFolders(const std::string& target, const Entry& entry, std::string& folder);
    bool Inflate(const Entry& entry, const std::string& path);

    std::FILE* m_file = nullptr;
    std::vector<Entry> m_entries;
    std::string m_error;
};
