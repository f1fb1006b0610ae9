// The part lists with check-box columns and the dialog bar: clicks, menus and their messages, the
// six modes, the documentation lists and the connector counts.
#include "../../tests/ModelFixture.h"

#include "common/AppGlobals.h"
#include "models3d/AssemblyPart.h"
#include "models3d/MacViewDoc.h"
#include "models3d/gui/MacViewChildFrameDlgBar.h"
#include "models3d/gui/MacViewChildFrameList.h"
#include "platform/gui/MessageWindow.h"
#include "state/DataFolder.h"

#include <AIS_InteractiveContext.hxx>
#include <AIS_Shape.hxx>

#include <QMenu>
#include <QTableWidget>

#include <filesystem>
#include <memory>

namespace {

// Records the messages a list or bar sends.
class Recorder : public kt::MessageWindow<QWidget> {
public:
    // Appends each message in arrival order and answers 0. Both operands are stored as signed
    // pointer-sized integers, so a row of -1 compares as -1 and a widget's address fits without
    // being cut.
    kt::LRESULT OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) override {
        messages.push_back({message, std::intptr_t(wParam), std::intptr_t(lParam)});
        return 0;
    }
    // The defaulted equality lets a test compare the whole recorded vector with a braced list,
    // which checks the number and order of messages as well as their values.
    struct Message {
        unsigned message;
        std::intptr_t wParam, lParam;
        bool operator==(const Message&) const = default;
    };
    // Grows until a test clears it, so a test clears it just before the step whose messages it
    // wants to count.
    std::vector<Message> messages;
};

// A null menu gives an empty vector, so a menu that was not built shows up as a failed comparison
// instead of a crash.
std::vector<std::string> Texts(QMenu* menu) {
    std::vector<std::string> out;
    if (!menu) return out;
    for (QAction* action : menu->actions()) out.push_back(action->text().toStdString());
    return out;
}

// Gives each test a list of three unticked rows that reports to a recorder. The recorder is
// declared before the list, so it is constructed first and destroyed last, and the list never
// outlives the window it sends to.
class ListTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        // Each text is set to its own key, so the menu tests can expect the key names whatever the
        // real translations are.
        for (const char* key : {"MENUSHOWALL", "MENUTRANSALL", "MENUCANSHOWALL", "MENUCANTRANSALL", "LABELASSEM", "LABELDISASSEM"})
            g_LangMain.SetValue("Siemens802C", key, key);
        m_list.Create(&m_parent, 2000);
        m_list.InsertColumn(0, "name", 100);
        m_list.InsertColumn(1, "show", 40);
        m_list.InsertColumn(2, "trans", 40);
        // The list's columns 1 and 2 hold the boxes, but GetCellCheck and SetCellCheck number the
        // check columns from 0: a click on list column 1 is read back as check index 0, and list
        // column 2 as index 1.
        m_list.SetCheckColumn(1, true);
        m_list.SetCheckColumn(2, true);
        m_list.SetCheckColumnCount(2);
        for (int row = 0; row < 3; ++row) {
            m_list.InsertItem(row, "part" + std::to_string(row));
            m_list.AddCellCheck(row, 1, 0);
            m_list.AddCellCheck(row, 2, 0);
        }
    }
    void Select(int row) { m_list.selectRow(row); }

    Recorder m_parent;
    CMacViewChildFrameList m_list;
};

TEST_F(ListTest, ClicksToggleByRoleAndToggleAll) {
    // One click on row 1, with the settings before it and the state after it. The column is a list
    // column, while column1 and column2 are the check indexes 0 and 1.
    struct Row {
        int role, toggleAll, column;
        int column1, column2;  // the cells of row 1 afterwards
        bool told;
    };
    // For example, {0, 1, 2, 0, 1, true} clicks list column 2: check index 1 goes from 0 to 1,
    // index 0 stays clear, and the message is {1046, 2, 1}.
    const Row rows[] = {
        {0, 1, 1, 1, 0, true},
        {0, 1, 2, 0, 1, true},
        {0, 0, 1, 0, 0, true},  // assembly modes: the mounted column only through the menu, but the bar is told
        {0, 0, 2, 0, 1, true},
        {0, 1, 0, 0, 0, false},  // the name column
        {1, 1, 1, 0, 0, false},  // the connection list takes no clicks
    };
    for (const Row& row : rows) {
        m_list.SetListRole(1, row.role);
        m_list.SetToggleAll(row.toggleAll);
        // Ticks survive from one case to the next, so both boxes are cleared first; a 1 afterwards
        // can then come from nothing but this click.
        m_list.SetCellCheck(1, 0, 0);
        m_list.SetCellCheck(1, 1, 0);
        m_parent.messages.clear();
        m_list.OnCellClick(1, row.column);
        EXPECT_EQ(m_list.GetCellCheck(1, 0), row.column1) << row.role << row.toggleAll << row.column;
        EXPECT_EQ(m_list.GetCellCheck(1, 1), row.column2) << row.role << row.toggleAll << row.column;
        if (row.told) {
            // The column travels in wParam and the row in lParam. The comparison also fails if one
            // click reports twice.
            EXPECT_EQ(m_parent.messages, (std::vector<Recorder::Message>{{1046, row.column, 1}}));
        } else {
            EXPECT_TRUE(m_parent.messages.empty());
        }
    }
    // A row outside the list changes nothing and tells nobody.
    m_parent.messages.clear();
    m_list.OnCellClick(-1, 1);
    EXPECT_TRUE(m_parent.messages.empty());
}

TEST_F(ListTest, MenusByModeAndRole) {
    // This has to come before the selection below, which stays in force for the rest of the test.
    EXPECT_EQ(m_list.BuildContextMenu(), nullptr);  // no row selected
    Select(2);
    struct Row {
        int mode, role;
        std::vector<std::string> texts;
    };
    // Modes 0 and 3 give the four bulk entries. Modes 1 and 2 give a single entry whose text
    // depends on the mounted box of the selected row, which is still clear in this table.
    const Row rows[] = {
        {0, 0, {"MENUSHOWALL", "MENUTRANSALL", "MENUCANSHOWALL", "MENUCANTRANSALL"}},
        {3, 0, {"MENUSHOWALL", "MENUTRANSALL", "MENUCANSHOWALL", "MENUCANTRANSALL"}},
        {1, 0, {"LABELASSEM"}},
        {2, 0, {"LABELASSEM"}},
    };
    for (const Row& row : rows) {
        m_list.SetListRole(row.mode, row.role);
        // The caller owns the returned menu, so it is held in a unique_ptr and freed before the
        // next mode is tried.
        std::unique_ptr<QMenu> menu(m_list.BuildContextMenu());
        EXPECT_EQ(Texts(menu.get()), row.texts) << row.mode;
    }
    // A mounted part offers its removal.
    m_list.SetCellCheck(2, 0, 1);
    std::unique_ptr<QMenu> menu(m_list.BuildContextMenu());
    EXPECT_EQ(Texts(menu.get()), (std::vector<std::string>{"LABELDISASSEM"}));
    // Its entry asks the bar to mount or remove the first selected row.
    m_parent.messages.clear();
    // The message is expected as soon as trigger returns; no event loop runs between the two.
    menu->actions()[0]->trigger();
    ASSERT_EQ(m_parent.messages.size(), 1u);
    EXPECT_EQ(m_parent.messages[0].message, 1047u);
    // wParam carries the address of the sending list, so the receiver can tell which list is
    // meant, and lParam carries the row. The cast matches the form in which the recorder stores
    // operands.
    EXPECT_EQ(m_parent.messages[0].wParam, reinterpret_cast<std::intptr_t>(&m_list));
    EXPECT_EQ(m_parent.messages[0].lParam, 2);
}

TEST_F(ListTest, BulkCommandsCheckTheirColumnAndTellTheAction) {
    Select(0);
    struct Row {
        int command, column, checked, action;
    };
    // The order matters. 30030 ticks check index 0 in all three rows and 30031 does so for index
    // 1, so that 30032 and 30033 have ticks to clear. With the clearing commands first, they would
    // pass on boxes that were already empty.
    const Row rows[] = {{30030, 0, 1, 1}, {30031, 1, 1, 2}, {30032, 0, 0, 3}, {30033, 1, 0, 4}};
    m_list.SetListRole(0, 0);
    for (const Row& row : rows) {
        m_parent.messages.clear();
        std::unique_ptr<QMenu> menu(m_list.BuildContextMenu());
        // The entry is found by the command number in its data, so the test does not depend on the
        // position or text of the entries.
        for (QAction* action : menu->actions())
            if (action->data().toInt() == row.command) action->trigger();
        for (int r = 0; r < 3; ++r) EXPECT_EQ(m_list.GetCellCheck(r, row.column), row.checked) << row.command;
        // Three rows change, but one message is sent for the whole command: 30032, for example,
        // gives {1045, 30032, 3}.
        EXPECT_EQ(m_parent.messages, (std::vector<Recorder::Message>{{1045, row.command, row.action}}));
    }
}

TEST_F(ListTest, ConnectionMenuEntriesNameThePartsAndAllAct) {
    // A type used by sixteen parts: more entries than the thirteen of the old numbering.
    std::string assem = "[GENERAL]\nCONNNUM=1\nPARTNUM=16\n[CONN1]\nID=SCREW\nELEM=S\n";
    std::vector<std::string> keys;
    for (int i = 1; i <= 16; ++i) {
        const std::string n = std::to_string(i);
        // Each part has one element and uses the same connector type, so the type ends up with
        // sixteen users and its menu needs sixteen entries.
        assem += "[PART" + n + "]\nID=P" + n + "\nNUM=1\nELEM1=E" + n + "\nCON1=SCREW_1\n";
        g_LangLab.SetValue("STRUCT_ASSEM_MILLING_MANY_PART" + n, "NAME", "Part " + n);
        keys.push_back("E" + n);
    }

    // The document is declared before the list and the menu, so it is destroyed after both. The
    // list's item data is a raw pointer to a connection which the document keeps alive.
    CMacViewDoc doc;
    ASSERT_EQ(doc.LoadAssembly(MakeAssemblyModel("MANY", keys, assem), CMacViewDoc::kDisassemblyExercise), 1);
    CMacViewChildFrameList connections;
    connections.Create(&m_parent, 2001);
    connections.SetDocument(&doc);
    // The second argument is the role. With role 1 the menu names the parts that use the selected
    // connection, instead of offering the bulk or mounting entries of role 0.
    connections.SetListRole(2, 1);
    connections.InsertColumn(0, "Name", 100);
    connections.InsertItem(0, "Screws");
    connections.SetItemData(0, doc.GetConnections()[0].get());
    connections.selectRow(0);
    std::unique_ptr<QMenu> menu(connections.BuildContextMenu());
    ASSERT_EQ(menu->actions().size(), 16);
    EXPECT_EQ(menu->actions()[15]->text().toStdString(), "LABELASSEM<Part 16>");
    m_parent.messages.clear();
    menu->actions()[15]->trigger();
    // The last entry has index 15 and arrives as 25, so the number sent is offset by ten from the
    // position in the menu.
    EXPECT_EQ(m_parent.messages, (std::vector<Recorder::Message>{{1048, 25, 0}}));
}

TEST_F(ListTest, EntryTextsOfTheConnectionMenu) {
    // The bar builds its entries from the document's texts: a name with "#1" is removed, with
    // another number or without "#" fitted.
    struct Row {
        const char* entry;
        const char* text;
    };
    // The text is split at the last "#": "A#B#1" keeps "A#B" as the name and reads 1 as fitted.
    // "#1" has nothing before the mark, so it counts as a plain name and stays whole.
    const Row rows[] = {{"Cover#1", "LABELDISASSEM<Cover>"}, {"Cover#0", "LABELASSEM<Cover>"}, {"Cover#7", "LABELASSEM<Cover>"},
                        {"Cover", "LABELASSEM<Cover>"},     {"#1", "LABELASSEM<#1>"},         {"A#B#1", "LABELDISASSEM<A#B>"}};
    for (const Row& row : rows) EXPECT_EQ(CMacViewChildFrameList::ConnectionEntryText(row.entry), row.text) << row.entry;
}

// ---- the bar ----

class BarTest : public ModelFixture {
protected:
    // The base set-up comes first because the paths below are built on m_root. The language index
    // counts from 0 while the DIR sections count from 1, so index 1 selects DIR2 and the folder
    // "English" that the expected page paths contain.
    void SetUp() override {
        ModelFixture::SetUp();
        m_program = m_root + "/bin";
        SetAppDirectory(m_program);
        // The data directory and the language index are global to the process, so the old values
        // are kept here and put back in TearDown; otherwise later tests would run with this
        // fixture's settings.
        m_data = GetDataDirectory();
        SetDataDirectory(m_root + "/common");
        WriteText(m_root + "/common/lang/LanTool.ini", "[DIR1]\nDOCFOLDER=Chinese\n[DIR2]\nDOCFOLDER=English\n");
        m_language = g_LanguageIndex;
        g_LanguageIndex = 1;
        m_bar.SetOwnerWindow(&m_owner);
        m_bar.resize(300, 600);
        // The leading space separates the message from the part's name, which the bar puts
        // directly in front of it, as in "Cover LABELCANNTASSEM".
        for (const char* key : {"LABELCANNTASSEM", "LABELCANNTDISASSEM", "WARNUNFINISHEDCANNTASSOTHERPART"})
            g_LangMain.SetValue("Siemens802C", key, std::string(" ") + key);
    }
    void TearDown() override {
        g_LanguageIndex = m_language;
        SetDataDirectory(m_data);
        SetAppDirectory({});
        ModelFixture::TearDown();
    }
    // Reads the texts of column 0 from top to bottom. Each row must have an item there, since
    // QTableWidget returns null for a cell without one.
    std::vector<std::string> Rows(QTableWidget* list) {
        std::vector<std::string> out;
        for (int r = 0; r < list->rowCount(); ++r) out.push_back(list->item(r, 0)->text().toStdString());
        return out;
    }

    std::string m_program, m_data;
    int m_language = 0;
    // Declared before the bar, so the owner window is still there while the bar is destroyed.
    Recorder m_owner;
    CMacViewChildFrameDlgBar m_bar;
};

TEST_F(BarTest, SixModesShowTheirListsAndColumns) {
    WriteText(m_program + "/lab/air.ini", "[GENERAL]\nAIRNUM=2\nHYDNUM=1\n[AIR1]\nID=CYL\nNAME=cyl.html\n[AIR2]\nID=VALVE\nNAME=valve.html\n"
                                          "[HYD1]\nID=PUMP\nNAME=pump.html\n");
    WriteText(m_program + "/lab/Measure.ini", "[GENERAL]\nSTDNUM=1\nAVINUM=2\n[STD1]\nID=GB1\nNAME=gb1.html\n[AVI1]\nID=RUN\nNAME=run.html\n"
                                              "[AVI2]\nID=FLAT\nNAME=flat.html\n");
    // Each name is stored under all three sections with the section as a prefix, so a row's text
    // also proves where it was looked up: a pump read from the wrong section would not say
    // "HYD_PRESSURE:PUMP".
    for (const char* key : {"CYL", "VALVE", "PUMP", "GB1", "RUN", "FLAT"})
        for (const char* section : {"AIR_PRESSURE", "HYD_PRESSURE", "MEASUREINI"})
            g_LangLab.SetValue(section, key, std::string(section) + ":" + key);
    const std::string air = m_program + "/lab/Air/English/", measure = m_program + "/lab/Assembly/English/Measure/";
    struct Row {
        int mode;
        bool parts, connections, entries, procedures, drag;
        std::vector<std::string> entryRows, entryPages;
        std::vector<std::string> procedurePages;
    };
    // The page lists are one longer than the row lists because the blank page is added at the end.
    // In mode 4, two rows give cyl.html, valve.html and then blank.html.
    const Row rows[] = {
        {0, true, false, false, false, true, {}, {}, {}},
        {1, true, true, false, false, true, {}, {}, {}},
        {2, true, true, false, false, true, {}, {}, {}},
        {3, false, false, true, true, false, {"MEASUREINI:GB1"}, {measure + "gb1.html", measure + "blank.html"},
         {measure + "run.html", measure + "flat.html", measure + "blank.html"}},
        {4, false, false, true, false, false, {"AIR_PRESSURE:CYL", "AIR_PRESSURE:VALVE"},
         {air + "Air/cyl.html", air + "Air/valve.html", air + "Air/blank.html"}, {}},
        {5, false, false, true, false, false, {"HYD_PRESSURE:PUMP"}, {air + "Hyd/pump.html", air + "Hyd/blank.html"}, {}},
        {9, true, false, false, false, true, {}, {}, {}},  // outside the modes: the info model
    };
    // One bar runs through all the modes in turn, so each case also checks that the lists and
    // columns of the mode before it are gone.
    for (const Row& row : rows) {
        m_bar.SetBarMode(row.mode);
        // The bar itself is never shown here, so isVisible would be false for all of its lists.
        // isVisibleTo asks whether the list would appear if the bar did.
        EXPECT_EQ(m_bar.PartList()->isVisibleTo(&m_bar), row.parts) << row.mode;
        EXPECT_EQ(m_bar.ConnectionList()->isVisibleTo(&m_bar), row.connections) << row.mode;
        EXPECT_EQ(m_bar.EntryList()->isVisibleTo(&m_bar), row.entries) << row.mode;
        EXPECT_EQ(m_bar.ProcedureList()->isVisibleTo(&m_bar), row.procedures) << row.mode;
        EXPECT_EQ(m_bar.DragSwitch(), row.drag) << row.mode;
        EXPECT_EQ(m_bar.IsLoaded(), row.entries) << row.mode;
        if (row.parts) {
            EXPECT_EQ(m_bar.PartList()->columnCount(), 3) << row.mode;
            // A click on a box toggles the first check column in the info model, and in mode 9,
            // which falls back to it. In the assembly modes this is off, because mounting has to
            // go through the order checks.
            EXPECT_EQ(m_bar.PartList()->ToggleAll(), row.mode == 0 || row.mode == 9 ? 1 : 0) << row.mode;
            // Mode 9 follows the documentation modes and again expects no connection columns, so
            // columns from earlier modes must not be left behind.
            EXPECT_EQ(m_bar.ConnectionList()->columnCount(), row.connections ? 2 : 0) << row.mode;
            continue;
        }
        EXPECT_EQ(Rows(m_bar.EntryList()), row.entryRows) << row.mode;
        EXPECT_EQ(m_bar.EntryPages(), row.entryPages) << row.mode;
        if (row.procedures) {
            EXPECT_EQ(m_bar.ProcedurePages(), row.procedurePages);
        }
    }
}

TEST_F(BarTest, LayoutFractionsOfTheModes) {
    m_bar.Client()->resize(300, 600);
    m_bar.SetBarMode(1);
    // With a client width of 300 this is 298, giving columns of 149, 74 and 208 after truncation.
    // The expected values must cut to int in the same way as the bar, or they differ by a pixel.
    const int w = m_bar.Client()->width() - 2;
    EXPECT_EQ(m_bar.PartList()->columnWidth(0), int(w * 0.5));
    EXPECT_EQ(m_bar.PartList()->columnWidth(1), int(w * 0.25));
    EXPECT_EQ(m_bar.ConnectionList()->columnWidth(0), int(w * 0.7));
    const int m = int(m_bar.Client()->height() * 0.5);
    // QRect::bottom is the last row of pixels inside the rectangle, hence the + 1. At a height of
    // 600 the part list ends at 300 and the connection list starts at 310, a gap of ten.
    EXPECT_EQ(m_bar.PartList()->geometry().bottom() + 1, m);
    EXPECT_EQ(m_bar.ConnectionList()->geometry().top(), m + 10);
    m_bar.SetBarMode(3);
    // At a height of 600 this is 590 * 0.6 + 10 = 364, so the second list starts at 369.
    const int s = int((m_bar.Client()->height() - 10) * 0.6 + 10);
    EXPECT_EQ(m_bar.EntryList()->geometry().bottom() + 1, s);
    EXPECT_EQ(m_bar.ProcedureList()->geometry().top(), s + 5);
}

TEST_F(BarTest, TheSameModeKeepsItsListsAndBelowTheRowsIsTheBlankPage) {
    WriteText(m_program + "/lab/air.ini", "[GENERAL]\nAIRNUM=1\n[AIR1]\nID=CYL\nNAME=cyl.html\n");
    m_bar.SetBarMode(4);
    // Stops the test here if the row is missing, because the click below dereferences the item at
    // row 0.
    ASSERT_EQ(m_bar.EntryList()->rowCount(), 1);
    // Changed files are not read again while the mode stays.
    WriteText(m_program + "/lab/air.ini", "[GENERAL]\nAIRNUM=0\n");
    m_bar.SetBarMode(4);
    // Reading the file again would give 0 rows, as its count is now 0; one row proves that the
    // list was kept.
    EXPECT_EQ(m_bar.EntryList()->rowCount(), 1);
    // A click on the row, and one below the rows.
    m_bar.OnEntryClick(false, m_bar.EntryList()->visualItemRect(m_bar.EntryList()->item(0, 0)).center());
    m_bar.OnEntryClick(false, QPoint(5, 1000));
    // wParam is the row. A click that meets no row is still reported, with -1.
    EXPECT_EQ(m_owner.messages, (std::vector<Recorder::Message>{{6025, 0, 0}, {6025, -1, 0}}));
}

TEST_F(BarTest, MissingFilesGiveNoRowsAndNoPages) {
    m_bar.SetBarMode(5);
    EXPECT_EQ(m_bar.EntryList()->rowCount(), 0);
    // Without an ini file there is not even a blank page, unlike a file that exists but lists
    // nothing, as the procedure pages below show.
    EXPECT_TRUE(m_bar.EntryPages().empty());
    // No language list: the pages lie directly below the kind's folder.
    std::filesystem::remove(m_root + "/common/lang/LanTool.ini");
    // The numbers in GENERAL are upper limits, not row counts. Of the three STD sections announced
    // only STD2 exists, so one page and the blank one result, and a huge AVINUM without any
    // section leaves just the blank page.
    WriteText(m_program + "/lab/Measure.ini", "[GENERAL]\nSTDNUM=3\nAVINUM=99999999\n[STD2]\nID=X\nNAME=x.html\n");
    m_bar.SetBarMode(3);
    EXPECT_EQ(m_bar.EntryPages(), (std::vector<std::string>{m_program + "/lab/Assembly/Measure/x.html",
                                                            m_program + "/lab/Assembly/Measure/blank.html"}));
    EXPECT_EQ(m_bar.ProcedurePages(), (std::vector<std::string>{m_program + "/lab/Assembly/Measure/blank.html"}));
}

// An assembly of a cover fixed by two screws on a base.
class BarAssemblyTest : public BarTest {
protected:
    void SetUp() override {
        BarTest::SetUp();
        // SCREW_2 means that the cover takes two connectors of type SCREW, which are the elements
        // COVERSCREW1 and COVERSCREW2. The ASSE1 section makes the base carry the cover, and this
        // gives the mounting order the tests rely on.
        const std::string assem = "[GENERAL]\nCONNNUM=1\nPARTNUM=2\nASSENUM=1\n[CONN1]\nID=SCREW\nELEM=COVERSCREW\n"
                                  "[PART1]\nID=BASE\nNUM=1\nELEM1=BASE\n[PART2]\nID=COVER\nNUM=1\nELEM1=COVER\nCON1=SCREW_2\n"
                                  "[ASSE1]\nNAME=BASE\nNUM=1\nNAME1=COVER\n";
        g_LangLab.SetValue("STRUCT_ASSEM_MILLING_BOX_PART1", "NAME", "Base");
        g_LangLab.SetValue("STRUCT_ASSEM_MILLING_BOX_PART2", "NAME", "Cover");
        g_LangLab.SetValue("STRUCT_ASSEM_MILLING_BOX_CONN1", "NAME", "Cover screws");
        m_folder = MakeAssemblyModel("BOX", {"BASE", "COVER", "COVERSCREW1", "COVERSCREW2"}, assem);
        m_bar.SetDocument(&m_doc);
    }
    // m_doc belongs to this class and is destroyed before the bar in the base class, so the bar
    // must let go of it here or it would keep a dangling pointer.
    void TearDown() override {
        m_bar.SetDocument(nullptr);
        BarTest::TearDown();
    }
    // The mode is set before filling because it creates the columns that the rows go into. A
    // failing ASSERT leaves this helper but not the calling test.
    void Load(int mode) {
        ASSERT_EQ(m_doc.LoadAssembly(m_folder, mode), 1);
        m_bar.SetBarMode(mode);
        m_bar.ClearPartLists();
        m_bar.FillAssemblyLists(m_doc.GetAssemblyParts(), m_doc.GetConnections());
    }
    int Mounted(int row) { return m_bar.PartList()->GetCellCheck(row, 0); }
    // The number of connectors not fitted, as text: "2" when both screws are out and "0" when both
    // are in.
    std::string Free() { return m_bar.ConnectionList()->GetItemText(0, 1); }
    // The connection menu's entry of the part (the type's users in order: only the cover).
    void Connector() { m_bar.OnConnectionEntry(CMacViewDoc::kFirstMenuEntry, 0); }
    // Used before Connector, since an entry number has a meaning only against a built menu. The
    // texts themselves are not needed.
    void PrepareMenu() {
        std::vector<std::string> texts;
        m_doc.BuildConnectionMenu("SCREW", texts);
    }
    // Takes the route of the menu entry: it passes the list and the row, the same two values that
    // message 1047 carries. A cell click would not do, because in the assembly modes it leaves the
    // mounted box alone.
    void Tick(int row) {
        m_bar.PartList()->selectRow(row);
        m_bar.OnPartAction(m_bar.PartList(), row);
    }
    // Returns the boxes shown since the last call and forgets them, so each check covers just the
    // steps before it.
    std::vector<std::string> BoxTexts() {
        std::vector<std::string> out;
        for (const auto& box : m_boxes.Shown()) out.push_back(box.text);
        m_boxes.Clear();
        return out;
    }

    std::string m_folder;
    CMacViewDoc m_doc;
};

TEST_F(BarAssemblyTest, MountingInOrderWithTheConnectionMenu) {
    Load(CMacViewDoc::kAssemblyExercise);
    ASSERT_EQ(m_bar.PartList()->GetItemCount(), 2);
    EXPECT_EQ(m_bar.ConnectionList()->GetItemText(0, 0), "Cover screws");
    // Nothing is mounted at the start of this exercise, so both screws are free.
    EXPECT_EQ(Free(), "2");
    EXPECT_EQ(Mounted(0), 0);
    // The cover before its base is refused.
    Tick(1);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Cover LABELCANNTASSEM"}));
    EXPECT_EQ(Mounted(1), 0);
    Tick(0);
    Tick(1);
    EXPECT_EQ(Mounted(0), 1);
    EXPECT_EQ(Mounted(1), 1);
    EXPECT_TRUE(BoxTexts().empty());
    // The cover is in progress until its screws are in: the base cannot be touched meanwhile.
    Tick(0);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Cover WARNUNFINISHEDCANNTASSOTHERPART"}));
    PrepareMenu();
    Connector();
    // One entry fits all the screws of the part at once, so the count goes from 2 to 0. That also
    // completes the cover, which is why no part is current any more.
    EXPECT_EQ(Free(), "0");
    EXPECT_EQ(m_doc.GetCurrentPart(), nullptr);
    // A picked screw taken off in the view gives its count back through the bar's ID lookup.
    m_bar.AdjustConnectionCount("screw", 1);
    // The count rises from 0 to 1 although the ID was given in lower case, so the lookup ignores
    // case. An unknown ID, tried next, changes nothing.
    EXPECT_EQ(Free(), "1");
    m_bar.AdjustConnectionCount("NOTYPE", 1);
    EXPECT_EQ(Free(), "1");
}

TEST_F(BarAssemblyTest, RemovingAsksForTheScrewsFirst) {
    Load(CMacViewDoc::kDisassemblyExercise);
    // This exercise starts fully assembled: no screw is free and both parts are ticked.
    EXPECT_EQ(Free(), "0");
    EXPECT_EQ(Mounted(0), 1);
    // The base carries the cover: refused.
    Tick(0);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Base LABELCANNTDISASSEM"}));
    // The cover's screws are still in: refused.
    Tick(1);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Cover LABELCANNTDISASSEM"}));
    PrepareMenu();
    Connector();
    EXPECT_EQ(Free(), "2");
    // With the screws out, the parts come off in the reverse of the mounting order, the cover
    // first and then the base that carried it.
    Tick(1);
    Tick(0);
    EXPECT_EQ(Mounted(0), 0);
    EXPECT_EQ(Mounted(1), 0);
    EXPECT_TRUE(BoxTexts().empty());
    // Marking a part that is already off leaves its box clear; the call sets the state and does
    // not toggle it.
    m_bar.MarkPartRemoved(m_doc.GetAssemblyParts()[0].get());
    EXPECT_EQ(Mounted(0), 0);
}

TEST_F(BarAssemblyTest, InfoModeCheckBoxesShowAndMakeTransparent) {
    ASSERT_EQ(m_doc.LoadModel(m_folder), 1);
    m_bar.SetBarMode(0);
    m_bar.FillInfoList(m_doc.GetParts());
    // The info model lists the single elements, so the two screws have rows of their own and there
    // are four rows instead of the two of the assembly modes.
    ASSERT_EQ(m_bar.PartList()->GetItemCount(), 4);
    // A part may have no shape until it is first shown, so a missing part or shape counts as not
    // shown and GetShape is not used before that check.
    const auto shown = [&](const char* key) {
        const ModelPart* part = m_doc.FindPart(key);
        return part && part->HasShape() && m_doc.GetInteractiveContext()->IsDisplayed(part->GetShape());
    };
    m_bar.PartList()->selectRow(1);
    m_bar.PartList()->OnCellClick(1, 1);
    EXPECT_TRUE(shown("COVER"));
    EXPECT_FALSE(shown("BASE"));
    m_bar.PartList()->OnCellClick(1, 2);
    EXPECT_DOUBLE_EQ(m_doc.FindPart("COVER")->GetShape()->Transparency(), 0.5);
    m_bar.PartList()->OnCellClick(1, 1);
    EXPECT_FALSE(shown("COVER"));
    // Show all from the menu loads and shows every part.
    m_bar.OnBulkAction(1);
    for (const char* key : {"BASE", "COVER", "COVERSCREW1", "COVERSCREW2"}) EXPECT_TRUE(shown(key)) << key;
    // The numbers are the actions that message 1045 carries: 1 shows all parts and 3 hides them
    // again.
    m_bar.OnBulkAction(3);
    EXPECT_FALSE(shown("BASE"));
}

TEST_F(BarAssemblyTest, APartTickedTransparentBeforeItIsShownComesTransparent) {
    ASSERT_EQ(m_doc.LoadModel(m_folder), 1);
    m_bar.SetBarMode(0);
    m_bar.FillInfoList(m_doc.GetParts());
    CMacViewChildFrameList* list = m_bar.PartList();
    // Returns -1.0 for a part without a shape, which cannot be mistaken for 0.0, the value of an
    // opaque one.
    const auto transparency = [&](const char* key) {
        const ModelPart* part = m_doc.FindPart(key);
        return part && part->HasShape() ? part->GetShape()->Transparency() : -1.0;
    };
    // One part: transparent ticked while it is not loaded yet, then shown.
    list->selectRow(0);
    list->OnCellClick(0, 2);
    list->OnCellClick(0, 1);
    EXPECT_DOUBLE_EQ(transparency("BASE"), 0.5);
    // The menu's "all transparent" while nothing else is shown, then "show all".
    list->OnCommand(CMacViewChildFrameList::ID_TRANSPARENT_ALL);
    list->OnCommand(CMacViewChildFrameList::ID_SHOW_ALL);
    for (const char* key : {"BASE", "COVER", "COVERSCREW1", "COVERSCREW2"}) EXPECT_DOUBLE_EQ(transparency(key), 0.5) << key;
    // A part shown with the box clear stays opaque.
    list->OnCommand(CMacViewChildFrameList::ID_OPAQUE_ALL);
    // The cover is still shown from "show all", so the first click hides it and the second shows
    // it again. Its transparent box is clear by then, so it must come back with 0.0 and not its
    // earlier 0.5.
    list->OnCellClick(1, 1);
    list->OnCellClick(1, 1);
    EXPECT_DOUBLE_EQ(transparency("COVER"), 0.0);
}

}  // namespace
