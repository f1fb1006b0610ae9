#pragma once
// Records of the paged parameter panel model: pages hold items, items hold numbered entries.
// Fields whose meaning the model does not use keep neutral names.
#include <array>
#include <cstdint>
#include <deque>
#include <string>

struct ParaEntry {
    std::string text;
    std::int32_t value1 = 0;
    std::int32_t value2 = 0;
    std::int32_t id = 0;  // key of the entry within its item
    std::int32_t value3 = 0;
    std::uint8_t flag1 = 0;
    std::uint8_t flag2 = 0;
    std::array<float, 12> floats{};
    std::uint8_t finalFlag = 0;
};

struct ParaItem {
    std::string label;
    std::string name;  // key of the item within its page
    std::int32_t value1 = 0;
    std::deque<ParaEntry> entries;
    std::int32_t kind = 0;      // the layout gives kinds 1 and 3 a height
    std::int32_t lineFlag = 0;  // 1 makes the item one line shorter
    std::int32_t value2 = 0;
};

struct ParaPage {
    std::int32_t value1 = 0;
    std::string name;  // key of the page
    std::deque<ParaItem> items;
    std::int32_t value2 = 0;
};

enum class ParaAction : std::int32_t { Entry = 1, Item = 2, Page = 3 };

struct ParaCommand {
    ParaEntry entry;
    std::string pageName;
    std::int32_t entryId = 0;
    std::string itemName;
    ParaAction action = ParaAction::Entry;
};

struct ParaRow {
    std::string itemName;
    std::int32_t height = 0;  // lines
    std::int32_t line = 0;
};

struct ParaScreen {
    std::deque<ParaRow> rows;
    std::int32_t number = 0;  // from 1
};
