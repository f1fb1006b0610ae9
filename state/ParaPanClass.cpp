/*
 * Edits and searches the panel's pages, items and entries by walking nested deques and comparing
 * keys. Names need not be unique, so most operations pass over a page of the right name that lacks
 * the wanted item and go on to the next one. Entries that find no home go to a new unnamed page
 * through AppendPage. Changes are made in place, while the Find methods copy the item out.
 */
#include "state/ParaPanClass.h"

#include <algorithm>

namespace {

// Returns the first match or end(). List is deduced as const for a const panel, so the same search
// serves the const Find methods and the editing ones.
template <typename List, typename Name>
auto FindNamed(List& list, const Name& name) {
    return std::find_if(list.begin(), list.end(), [&](const auto& x) { return x.name == name; });
}

// The pointer goes straight into the deque and holds only until entries are next inserted or
// erased.
ParaEntry* FindEntry(ParaItem& item, int id) {
    auto it = std::find_if(item.entries.begin(), item.entries.end(), [&](const ParaEntry& e) { return e.id == id; });
    return it == item.entries.end() ? nullptr : &*it;
}

}  // namespace

CParaPanClass::CParaPanClass() = default;
CParaPanClass::~CParaPanClass() = default;

ParaItem* CParaPanClass::FirstItem(ParaPage& page, const std::string& name) {
    auto it = FindNamed(page.items, name);
    return it == page.items.end() ? nullptr : &*it;
}

void CParaPanClass::AppendPage(const std::string& itemName, ParaEntry entry) {
    ParaItem item;
    item.name = itemName;
    item.entries.push_back(std::move(entry));
    ParaPage page;
    page.items.push_back(std::move(item));
    m_pages.push_back(std::move(page));
}

// Works on a copy, so the current entry keeps its own final flag and can be used again.
void CParaPanClass::AppendDefaultPage() {
    ParaEntry entry = m_currentEntry;
    entry.finalFlag = 0;
    AppendPage("", std::move(entry));
}

void CParaPanClass::AddEntry(const ParaEntry& entry, const std::string& itemName, const std::string& pageName) {
    for (ParaPage& page : m_pages) {
        if (page.name != pageName) continue;
        if (ParaItem* item = FirstItem(page, itemName)) {
            item->entries.push_back(entry);
            return;
        }
    }
    // The new page does not take pageName: a later call reaches this item only with an empty
    // pageName, and any other name without a match adds one more page.
    AppendPage(itemName, entry);
}

void CParaPanClass::InsertItem(const ParaItem& item, const std::string& pageName, const std::string& itemName) {
    for (ParaPage& page : m_pages) {
        if (page.name != pageName) continue;
        auto at = FindNamed(page.items, itemName);
        // Insertion invalidates iterators of this page's items only, so the loop over m_pages can
        // go on to further pages of the same name.
        if (at != page.items.end()) page.items.insert(at, item);
    }
}

void CParaPanClass::UpdateItem(const ParaItem& item, const std::string& pageName, int entryId,
                               const std::string& itemName) {
    for (ParaPage& page : m_pages) {
        if (page.name != pageName) continue;
        for (ParaItem& target : page.items) {
            // Both the name and the entry id must match, which tells apart items that share a name
            // within a page.
            if (target.name != itemName || FindEntry(target, entryId) == nullptr) continue;
            target.label = item.label;
            // This may rename the item, so later calls must look for it under the new name.
            target.name = item.name;
            target.value1 = item.value1;
            target.kind = item.kind;
            target.lineFlag = item.lineFlag;
            target.value2 = item.value2;
            return;
        }
    }
}

void CParaPanClass::UpdateEntry(const ParaEntry& entry, const ParaCommand& command) {
    for (ParaPage& page : m_pages) {
        if (page.name != command.pageName) continue;
        for (ParaItem& item : page.items) {
            if (item.name != command.itemName) continue;
            if (ParaEntry* target = FindEntry(item, command.entryId)) {
                target->text = entry.text;
                target->value1 = entry.value1;
                target->value2 = entry.value2;
                // Copies indices 8 to 11 of the 12 floats; indices 0 to 7, value3, both flags and
                // the id stay as they were in the target.
                std::copy(entry.floats.end() - 4, entry.floats.end(), target->floats.end() - 4);
                target->finalFlag = entry.finalFlag;
                return;
            }
        }
    }
}

bool CParaPanClass::FindItem(const std::string& pageName, const std::string& itemName, ParaItem& out) const {
    for (const ParaPage& page : m_pages) {
        if (page.name != pageName) continue;
        auto it = FindNamed(page.items, itemName);
        if (it != page.items.end()) {
            out = *it;
            return true;
        }
    }
    return false;
}

bool CParaPanClass::FindItemAnyPage(const std::string& itemName, ParaItem& out) const {
    for (const ParaPage& page : m_pages) {
        auto it = FindNamed(page.items, itemName);
        if (it != page.items.end()) {
            out = *it;
            return true;
        }
    }
    return false;
}

// A page is removed by name alone, whatever it holds, and with several of one name just the first
// goes.
void CParaPanClass::Remove(const ParaCommand& command) {
    if (command.action == ParaAction::Page) {
        auto page = FindNamed(m_pages, command.pageName);
        if (page != m_pages.end()) m_pages.erase(page);
        return;
    }
    // Pages may share a name (new pages have none): the first page of the name holding the item.
    for (ParaPage& page : m_pages) {
        if (page.name != command.pageName) continue;
        auto item = FindNamed(page.items, command.itemName);
        if (item == page.items.end()) continue;
        if (command.action == ParaAction::Item) {
            page.items.erase(item);
        } else if (command.action == ParaAction::Entry) {
            auto& entries = item->entries;
            auto entry = std::find_if(entries.begin(), entries.end(),
                                      [&](const ParaEntry& e) { return e.id == command.entryId; });
            // The search ends at the first item of that name even when the id is not in it,
            // whereas UpdateEntry goes on to later items.
            if (entry != entries.end()) entries.erase(entry);
        }
        // Returning here also keeps the loop from reaching a second item of the same name on
        // another page.
        return;
    }
}

void CParaPanClass::Clear() { m_pages.clear(); }
