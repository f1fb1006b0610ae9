#pragma once
// In-memory model of a paged parameter panel: named pages of named items, edited by name. Names
// are compared exactly; an operation whose page, item or entry is missing changes nothing.
#include "state/ParaPanTypes.h"

#include <string>

class CParaPanClass {
public:
    CParaPanClass();
    virtual ~CParaPanClass();

    // A page with an empty name holding one item (empty strings) with a copy of the current entry
    // (all but its final flag).
    void AppendDefaultPage();
    // Appends the entry to the first item of that name in a page of that name; without such an
    // item, a new page with an empty name holding a new item of that name takes it.
    void AddEntry(const ParaEntry& entry, const std::string& itemName, const std::string& pageName);
    // In every page of that name, inserts a copy of the item before the first item of that name.
    void InsertItem(const ParaItem& item, const std::string& pageName, const std::string& itemName);
    // The first item of that name (in the pages of that name) that has an entry with that id takes
    // both strings and the four integers of the given item, not its entries.
    void UpdateItem(const ParaItem& item, const std::string& pageName, int entryId, const std::string& itemName);
    // The entry named by the command takes the text, the first two integers, the last four floats
    // and the final flag of the given entry.
    void UpdateEntry(const ParaEntry& entry, const ParaCommand& command);
    bool FindItem(const std::string& pageName, const std::string& itemName, ParaItem& out) const;
    bool FindItemAnyPage(const std::string& itemName, ParaItem& out) const;
    // Page: removes the first page of the name; item: the first item of the name from the first
    // page of the name that holds one; entry: the entry with the id from that item.
    void Remove(const ParaCommand& command);
    void Clear();

    const std::deque<ParaPage>& Pages() const { return m_pages; }
    ParaEntry& CurrentEntry() { return m_currentEntry; }

private:
    static ParaItem* FirstItem(ParaPage& page, const std::string& name);
    // A page with an empty name holding one item of that name with the entry.
    void AppendPage(const std::string& itemName, ParaEntry entry);

    std::deque<ParaPage> m_pages;
    ParaEntry m_currentEntry;
    std::int32_t m_value1 = 0;
    std::int32_t m_value2 = 0;
    std::string m_text = "Empty";
};
