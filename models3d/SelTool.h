#pragma once
// The tool-magazine slot table: which library tool sits in which place of the magazine and under
// which T number a program calls it. 25 places are always kept; the carousel (magazine kind 0)
// uses all of them (24 pockets and the spindle), the magazine with manipulator (kind 1) the first
// 13 (12 pockets and the spindle). The last place in use is the spindle. The project's tool file
// (".ct") holds the 25 records as they are, 1800 bytes, no header.
#include <cstdint>
#include <string>
#include <vector>

// The magazine kind of the machining view: 0 the carousel of 24 pockets, 1 the magazine of 12
// pockets with a manipulator. Written on the GUI thread, read by the run thread.
extern int g_nMagazineKind;

// One place, also the record of the tool file (72 bytes, little-endian).
struct tagSELTOOL {
    std::int32_t tNumber;     // by which a program calls the tool in this place
    std::int32_t toolNumber;  // the library tool in this place; -1 empty
    char name[64];            // zero-terminated
};
static_assert(sizeof(tagSELTOOL) == 72, "the tool file's record");

class SelTool {
public:
    static constexpr int kPlaces = 25;
    static constexpr int kManipulatorPlaces = 13;
    static constexpr int kRecordSize = 72;
    static constexpr int kFileSize = kPlaces * kRecordSize;

    SelTool();
    virtual ~SelTool();

    // 25 places, each with its own number as T number, empty and unnamed.
    void InitSlots();
    // The 1-based place with the T number among the places of the magazine kind; -1 when none.
    int FindSlot(int tNumber) const;
    // Swaps two whole places (1-based) when they differ and both lie in the magazine kind's range.
    void SwapSlots(int a, int b);
    // True when the place with the T number holds a library tool.
    bool IsToolLoaded(int tNumber) const;

    // Writes the 25 records whatever the magazine kind: 1, or 0 when the file cannot be created
    // or written.
    int Save(const std::string& path) const;
    // Reads back what Save wrote: 0, with the table unchanged, when the file cannot be opened or
    // is not 1800 bytes, a T number lies outside 1..25 or a name does not end within its 64 bytes.
    int Load(const std::string& path);
    // The same check on the bytes of a file, into `places` (unchanged on 0).
    static int ReadToolFileBytes(const std::string& bytes, std::vector<tagSELTOOL>& places);
    std::string ToolFileBytes() const;

    // Places in use for the current magazine kind.
    static int PlaceCount();

    std::vector<tagSELTOOL> m_places;
};

// The current table of the machining document (null when none exists).
SelTool* GetCurrentSelTool();
// Makes a fresh table the current one and returns it.
SelTool* ReplaceSelTool();
// Makes a table read from the tool file the current one; false, with the current table kept,
// when the file is not a tool file.
bool LoadSelTool(const std::string& path);
// Deletes the current table.
void DeleteSelTool();
