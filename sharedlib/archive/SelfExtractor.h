#pragma once
// Builds a self-extracting program: a copy of the extractor program followed by every listed file
// as a zlib stream (level 6), a table and a trailer. All numbers are 32-bit little-endian:
//   per file, in table order:  data offset (from the start of the output), uncompressed size,
//                              compressed size, name bytes, name length, relative folder bytes,
//                              relative folder length
//   trailer (last 18 bytes):   file count, "1.20", "*DEVE_RID*"
// The table is read from the end backwards. Files and archives are limited to 4 GiB.
#include "sharedlib/core/LumoExport.h"
#include "sharedlib/archive/SfxTableEntry.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// Progress callback: (code, data, user value). 1000 with the entry when a file is opened, 1002
// with a pointer to the int percentage after each compression step, 1001 with the entry when its
// stream is complete.
using SfxCallback = void (*)(int code, void* data, std::uint32_t user);

class LUMO_API CSelfExtractor {
public:
    static constexpr int kMaxFiles = 8192;
    static constexpr int kBlockSize = 4096;

    enum Result {
        kCreated = 1002,        // MakeArchive: written completely
        kCopyFailed = 1003,     // the extractor program could not be copied
        kNoFiles = 1004,        // the table is empty
        kWriteFailed = 1005,    // the output could not be opened, or a read or write failed
        kOpenFailed = 1006,     // a listed file could not be opened
        kBodyWritten = 1008,    // WriteArchiveBody: files, table and trailer appended
    };

    CSelfExtractor();
    virtual ~CSelfExtractor();
    CSelfExtractor(const CSelfExtractor&) = delete;
    CSelfExtractor& operator=(const CSelfExtractor&) = delete;

    void SetBaseFolder(const std::string& folder) { m_baseFolder = folder; }
    const std::string& GetBaseFolder() const { return m_baseFolder; }

    // 1 and a new entry; 0 when the table is full or the path is not a readable regular file.
    int AddToTable(const std::string& fullPath);
    // Adds every file below the folder, depth first, in name order; links to folders are not
    // followed. 0 for a folder whose last component is "." or "..", else 1. Files that could not be
    // added are counted by GetDroppedCount.
    int AddFolderTree(const std::string& folder);
    void ClearTable();

    int GetFileCount() const { return int(m_table.size()); }
    const SfxTableEntry& GetEntry(int index) const { return m_table.at(size_t(index)); }
    // Files that AddFolderTree met but could not add (table full, unreadable).
    int GetDroppedCount() const { return m_dropped; }

    // Copies the extractor to the output and appends the archive; one of Result. A failed build
    // removes the output again.
    int MakeArchive(const std::string& extractorPath, const std::string& outputPath, SfxCallback callback,
        std::uint32_t user);
    // Appends the compressed files, the table and the trailer at the file's current position.
    int WriteArchiveBody(std::FILE* output, SfxCallback callback, std::uint32_t user);

    int CurrentFilePercent() const;

private:
    struct Stream;
    int CompressFile(std::FILE* input, std::FILE* output, SfxTableEntry& entry, SfxCallback callback, std::uint32_t user);
    size_t FillInput(std::FILE* input);
    size_t FlushOutput(std::FILE* output);

    std::vector<SfxTableEntry> m_table;  // at most kMaxFiles
    std::unique_ptr<Stream> m_stream;
    std::vector<unsigned char> m_input, m_output;
    std::uint32_t m_currentFileLength = 0;
    std::string m_baseFolder;
    int m_dropped = 0;
    bool m_readError = false;
};
