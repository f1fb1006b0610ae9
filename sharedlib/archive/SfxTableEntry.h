#pragma once
// One file of a self-extracting archive: where it is read from, where it goes below the target
// folder, and where its compressed stream lies in the output.
#include "sharedlib/core/LumoExport.h"

#include <cstdint>
#include <string>

class LUMO_API SfxTableEntry {
public:
    // Fills the entry from a regular file below the base folder; 0 (entry unchanged) when the file
    // cannot be opened, is not a regular file or is 4 GiB or larger.
    int Fill(const std::string& fullPath, const std::string& baseFolder);
    void Reset();

    std::string GetFileName() const { return m_fileName; }
    std::string GetFullPath() const { return m_fullPath; }
    // The folder below the base folder with backslash separators and a trailing backslash; empty
    // for a file directly in the base folder.
    std::string GetRelativeFolder() const { return m_relativeFolder; }

    std::uint32_t m_uncompressedSize = 0;
    std::uint32_t m_compressedSize = 0;
    std::uint32_t m_dataOffset = 0;

private:
    std::string m_fileName;
    std::string m_fullPath;
    std::string m_relativeFolder;
};
