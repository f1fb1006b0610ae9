/*
 * Edits a parameter panel by name, then splits a panel's items into screens. Pages hold items and
 * items hold entries; names find the first two, an id the last. The edits form one sequence on one
 * panel, so each step rests on the pages the step before left. The layout reads a filled panel and
 * keeps its result in the layout object.
 */
#include "state/ParaPanClass.h"
#include "state/ParaPartAllPage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

ParaEntry Entry(int id, const char* text) {
    ParaEntry e;
    e.id = id;
    e.text = text;
    return e;
}

ParaItem Item(const char* name, int kind, int lineFlag) {
    ParaItem item;
    item.name = name;
    item.kind = kind;
    item.lineFlag = lineFlag;
    return item;
}

// A panel whose one (unnamed) page holds the given items in order.
void FillPage(CParaPanClass& panel, const std::vector<ParaItem>& items) {
    // On an empty panel AddEntry opens an unnamed page with the item "end", which serves as a
    // marker. Each item is inserted before it, so the given order holds, and the marker can go
    // only after the last insertion.
    panel.AddEntry(Entry(1, "x"), "end", "");
    for (const ParaItem& item : items) panel.InsertItem(item, "", "end");
    ParaCommand remove;
    remove.action = ParaAction::Item;
    remove.itemName = "end";
    panel.Remove(remove);
}

}  // namespace

TEST(ParaPanel, EditingByName) {
    CParaPanClass panel;
    panel.CurrentEntry().text = "current";
    panel.CurrentEntry().floats[0] = 1.5f;
    panel.CurrentEntry().finalFlag = 1;
    panel.AppendDefaultPage();
    ASSERT_EQ(panel.Pages().size(), 1u);
    const ParaEntry& copied = panel.Pages()[0].items[0].entries[0];
    EXPECT_EQ(copied.text, "current");
    EXPECT_EQ(copied.floats[0], 1.5f);
    // The flag is not copied with the text and the floats: it was 1 in the current entry.
    EXPECT_EQ(copied.finalFlag, 0);

    // The default page has an empty name and an empty item name: AddEntry finds it.
    panel.AddEntry(Entry(2, "second"), "", "");
    EXPECT_EQ(panel.Pages()[0].items[0].entries.size(), 2u);
    // A missing item, even in an existing page, opens a new unnamed page.
    panel.AddEntry(Entry(3, "third"), "feed", "");
    ASSERT_EQ(panel.Pages().size(), 2u);
    EXPECT_EQ(panel.Pages()[1].name, "");
    EXPECT_EQ(panel.Pages()[1].items[0].name, "feed");

    ParaItem found;
    EXPECT_FALSE(panel.FindItem("nopage", "feed", found));
    ASSERT_TRUE(panel.FindItemAnyPage("feed", found));
    EXPECT_EQ(found.entries[0].text, "third");

    ParaItem update = Item("feed", 3, 1);
    update.label = "Feed";
    update.entries.push_back(Entry(99, "ignored"));
    // Both pages are unnamed, so the lookup has to pass the first, which holds no "feed". With a
    // matching entry id, kind and label are taken over, but the entries of the update are not.
    panel.UpdateItem(update, "", 7, "feed");  // no entry 7: nothing
    EXPECT_EQ(panel.Pages()[1].items[0].kind, 0);
    panel.UpdateItem(update, "", 3, "feed");
    EXPECT_EQ(panel.Pages()[1].items[0].kind, 3);
    EXPECT_EQ(panel.Pages()[1].items[0].label, "Feed");
    EXPECT_EQ(panel.Pages()[1].items[0].entries.size(), 1u);

    // The entry keeps its id 3, not 50, and value3 stays 0. Of the floats, index 7 keeps 0 while
    // index 8 takes 2.
    ParaEntry changed = Entry(50, "new text");
    changed.value1 = 4;
    changed.value3 = 8;
    changed.floats.fill(2.0f);
    ParaCommand command;
    command.itemName = "feed";
    command.entryId = 3;
    panel.UpdateEntry(changed, command);
    const ParaEntry& e = panel.Pages()[1].items[0].entries[0];
    EXPECT_EQ(e.text, "new text");
    EXPECT_EQ(e.id, 3);
    EXPECT_EQ(e.value1, 4);
    EXPECT_EQ(e.value3, 0);
    EXPECT_EQ(e.floats[7], 0.0f);
    EXPECT_EQ(e.floats[8], 2.0f);

    command.action = ParaAction::Entry;
    panel.Remove(command);
    EXPECT_TRUE(panel.Pages()[1].items[0].entries.empty());
    command.action = ParaAction::Page;
    panel.Remove(command);
    EXPECT_EQ(panel.Pages().size(), 1u);
    panel.Clear();
    EXPECT_TRUE(panel.Pages().empty());
}

TEST(ParaPanel, LayoutBreaksItemsIntoScreens) {
    CParaPanClass panel;
    // Kind 1 with the flag set takes two lines: five items make 10 and fit one screen, a sixth
    // makes 12 and does not.
    FillPage(panel, std::vector<ParaItem>(5, Item("a", 1, 1)));
    parapartallpage layout;
    layout.LayoutPage("", panel);
    EXPECT_EQ(layout.screenCount, 1);
    ASSERT_EQ(layout.screens.size(), 1u);
    EXPECT_EQ(layout.screens[0].rows.size(), 5u);

    panel.InsertItem(Item("b", 1, 1), "", "a");  // a sixth item of two lines
    layout.LayoutPage("", panel);
    ASSERT_EQ(layout.screens.size(), 2u);
    EXPECT_EQ(layout.screenCount, 2);
    EXPECT_EQ(layout.screens[1].number, 2);
    EXPECT_EQ(layout.screens[1].rows.size(), 1u);
    EXPECT_EQ(layout.screens[1].rows[0].height, 2);

    // Heights by kind and flag; another kind keeps the height before it and adds nothing.
    CParaPanClass mixed;
    FillPage(mixed, {Item("k1", 1, 0), Item("k3", 3, 0), Item("k3f", 3, 1), Item("other", 7, 0), Item("k1b", 1, 0),
                     Item("k1c", 1, 0)});
    // Page numbers count from 1, pageIndex from 0. After 9 lines the 3 of k1c would make 12, so it
    // opens the second screen.
    layout.LayoutPageNumber(1, mixed);
    ASSERT_EQ(layout.screens.size(), 2u);
    const auto& rows = layout.screens[0].rows;
    ASSERT_EQ(rows.size(), 5u);  // 3 + 2 + 1 + 0 + 3 = 9 lines
    EXPECT_EQ(rows[0].height, 3);
    EXPECT_EQ(rows[1].height, 2);
    EXPECT_EQ(rows[2].height, 1);
    EXPECT_EQ(rows[3].height, 1);
    EXPECT_EQ(layout.screens[1].rows[0].itemName, "k1c");
    EXPECT_EQ(layout.pageCount, 1);
    EXPECT_EQ(layout.pageIndex, 0);

    // A missing page changes nothing.
    layout.LayoutPage("missing", mixed);
    layout.LayoutPageNumber(2, mixed);
    EXPECT_EQ(layout.screens.size(), 2u);
}
