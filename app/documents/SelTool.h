#pragma once
// The tool-magazine slot table of the machining simulation: one current instance, replaced by
// File New and by loading a tool file. The slots themselves are filled by the 3-D tool models.
#include <memory>
#include <string>
#include <vector>

class SelTool {
public:
    struct Slot {
        int tool = 0;
        std::string name;
    };
    std::vector<Slot> m_slots;  // not "slots": that word is a Qt keyword in headers that moc reads
};

// The current table (null when none exists).
SelTool* GetCurrentSelTool();
// Makes a fresh table the current one and returns it.
SelTool* ReplaceSelTool();
// Deletes the current table.
void DeleteSelTool();
