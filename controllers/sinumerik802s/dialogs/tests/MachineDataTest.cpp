// The SINUMERIK machine data: the store over a definitions file, the list's moves, edits, soft
// keys and search, and the NC start-up switch, driven as the panel drives them.
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "common/IniFile.h"
#include "controllers/sinumerik802s/dialogs/C802SDebugSwitchDlg.h"
#include "controllers/sinumerik802s/dialogs/C802SEnterPSWD.h"
#include "controllers/sinumerik802s/dialogs/C802SLatheData.h"
#include "controllers/sinumerik802s/dialogs/SinumerikDialogHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Stands in for the panel and records what the dialogs ask of it, so the tests can check soft
// keys, marks and power calls without a window.
class CRecordingHost : public ISinumerikDialogHost {
public:
    // Soft keys are numbered from 1, the array from 0.
    void SetSoftKeyText(int key, const std::string& text) override { keys[size_t(key - 1)] = text; }
    void ShowRecallMark(int show) override { recall = show; }
    void ShowContinueMark(int show) override { next = show; }
    C802SEnterPSWD& InputBox() override { return box; }
    void ShowInputBox(int show) override { boxShown = show; }
    void PowerOffNc() override { calls.push_back("off"); }
    // The delay goes into the recorded text, so one comparison covers the order of the calls and
    // the waiting time.
    void PowerOnNcAfter(int delayMs) override { calls.push_back("on after " + std::to_string(delayMs)); }
    void Changed(int) override {}

    std::array<std::string, 5> keys;
    // -1 means never called, which keeps a missing call apart from a request to hide (0) or show
    // (1).
    int recall = -1, next = -1, boxShown = -1;
    // A real input box, so search text typed into the list can be read back from it.
    C802SEnterPSWD box;
    std::vector<std::string> calls;
};

// A general list of `general` INT items 100..; the datum texts of one HEX, one FLOAT, one STR and
// one odd-typed item after them; an axis list per axis.
std::string Definitions(int general, const std::string& extra = "") {
    // The four items after the INT ones are counted in: Definitions(3) gives seven items, with HEX
    // at index 3, FLOAT at 4, STR at 5 and the odd type at 6.
    std::string text = "[COMMDATA]\nITEMNUM=" + std::to_string(general + 4) + "\n";
    for (int i = 0; i < general; ++i) {
        const std::string n = std::to_string(100 + i);
        // The keys of an item are its number plus a suffix. D holds the value, here the item's own
        // index, so item 112 starts with 12.
        text += "ITEM" + std::to_string(i) + "=" + n + "\n" + n + "D=" + std::to_string(i) + "\n" + n + "DTYPE=INT\n" + n +
                "U=mm\n" + n + "E=po\n" + n + "MSG=datum " + n + "\n";
    }
    text += "ITEM" + std::to_string(general) + "=14512[16]\n14512[16]D=00000110\n14512[16]DTYPE=HEX\n14512[16]MSG=bits\n";
    text += "ITEM" + std::to_string(general + 1) + "=32300\n32300D=1.500000\n32300DTYPE=FLOAT\n";
    text += "ITEM" + std::to_string(general + 2) + "=name\nnameD=abc\nnameDTYPE=STR\n";
    // Has no MSG key, which the scrolling test uses to see an empty description.
    text += "ITEM" + std::to_string(general + 3) + "=odd\noddD=7\noddDTYPE=BCD\n";
    for (const char* axis : {"AXISXDATA", "AXISYDATA", "AXISZDATA", "AXISSPDATA"})
        text += std::string("[") + axis + "]\nITEMNUM=2\nITEM0=30200\nITEM1=31020\n30200D=1\n30200DTYPE=INT\n31020D=" +
                (std::string(axis) == "AXISYDATA" ? "2000" : "2500") + "\n31020DTYPE=INT\n";
    // The display list is empty and the activation starts at 0.
    text += "[OTHERDATA]\nITEMNUM=1\nITEM0=20700\n20700D=1\n20700DTYPE=INT\n[DISPDATA]\nITEMNUM=0\n[GENERAL]\nACTIVED=0\n";
    return text + extra;
}

// Gives each test its own list, host and temporary folder, so definitions written by one test
// cannot reach another.
class MachineData : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/kt-802s-md-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        // Set before OnInitDialog, so the host is in place when the list initialises.
        data.SetHost(&host);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // Writes the definitions and initialises the list over them.
    int Load(const std::string& text) {
        const std::string path = m_dir + "/dialdata.ini";
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before OnInitDialog reads it.
        std::ofstream(path) << text;
        data.SetDefinitionsPath(path);
        return data.OnInitDialog();
    }
    // Reads the stored text itself, not what the row displays; the two differ while a value is
    // being edited.
    std::string Value(const std::string& section, const std::string& number) {
        return data.GetMachineDataFile().GetValue(section, number + "D");
    }
    // Moves down only. The item must exist, because a refused move at the end of the list would
    // never bring the index there.
    void Select(int item) {
        while (data.m_nCurItem < item) data.MoveDown(0);
    }
    // Twenty steps are more than the longest value edited here; the surplus ones leave the caret
    // at the end.
    void ToEnd() {
        for (int i = 0; i < 20; ++i) data.CursorRight();
    }
    // The rows hold just the visible part of the list, so the index is taken relative to the top
    // item: item 7 with top 2 is row 5.
    const C802SLatheData::Row& SelectedRow() { return data.m_rows[size_t(data.m_nCurItem - data.m_nTopItem)]; }

    // Declared before data, so it is destroyed after it; data holds a pointer to it.
    CRecordingHost host;
    C802SLatheData data;
    std::string m_dir;
};

// A broken rule and a malformed item give different outcomes. A value that breaks a rule still
// returns 1 but sets the flag and adds a line of text, whereas a malformed item returns 0 with
// neither.
TEST_F(MachineData, PlcUserDataCheckRecordsEachFailedRuleAndStopsAtMalformedItems) {
    struct Case {
        const char* name;
        std::string item;  // the 14510 item's data number
        std::string values, domain;
        int value;
        int result, flag;
        std::string text;
    };
    // In the "fails both" case 4 is missing from the list "1" and lies outside 0 to 0, so the same
    // error line is recorded twice. A range without a comma is malformed even though the value
    // equals it.
    const Case cases[] = {
        {"value outside the list", "14510[7]", "1,3,5", "", 4, 1, 1, "14510[7]: E7\n"},
        {"value in the list", "14510[7]", "1,3,5", "", 3, 1, 0, ""},
        {"value in the second range", "14510[7]", "", "0,10|20,30", 25, 1, 0, ""},
        {"value between the ranges", "14510[7]", "", "0,10|20,30", 15, 1, 1, "14510[7]: E7\n"},
        {"fails both", "14510[7]", "1", "0,0", 4, 1, 1, "14510[7]: E7\n14510[7]: E7\n"},
        {"range without a comma", "14510[7]", "", "5", 5, 0, 0, ""},
        {"index beyond 31", "14510[32]", "", "", 0, 0, 0, ""},
        {"tail too short", "14510[1", "", "", 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string& n = c.item;
        // ITEM0 is listed by number alone, without value or rules, so the outcome depends on
        // ITEM1.
        Load("[COMMDATA]\nITEMNUM=2\nITEM0=14512[0]\nITEM1=" + n + "\n" + n + "D=" + std::to_string(c.value) + "\n" + n +
             "DTYPE=INT\n" + n + "VALUES=" + c.values + "\n" + n + "DOMAIN=" + c.domain + "\n" + n + "ERROR=E7\n");
        EXPECT_EQ(data.CheckPlcUserData(), c.result);
        // Flag and text are static and outlive each case. The second case expects them empty right
        // after a failing one, so a new check has to clear them.
        EXPECT_EQ(C802SLatheData::PlcDataErrorFlag(), c.flag);
        EXPECT_EQ(C802SLatheData::PlcDataErrorText(), c.text);
    }
}

TEST_F(MachineData, TheShippedDescriptionsAndErrorsFollowTheLanguage) {
    // The language index is global and is put back at the end.
    const int saved = g_LanguageIndex;
    data.SetDefinitionsPath(KT_DIST_DIR "/bin/Infor/dialdata.ini");
    auto ascii = [](const std::string& text) {
        // The cast matters where char is signed: the bytes of Chinese characters would be negative
        // there and pass as below 0x80.
        return std::all_of(text.begin(), text.end(), [](char c) { return (unsigned char)c < 0x80; });
    };
    // 0 selects the Chinese texts (MSG), 1 the English ones (MSGEN, ERROREN).
    for (int language : {0, 1}) {
        g_LanguageIndex = language;
        ASSERT_EQ(data.OnInitDialog(), 1);
        CIniFile& file = data.GetMachineDataFile();
        // Every list, the axis lists of each axis among them: each datum's description in the
        // language shown, the Chinese one the file's own.
        for (const char* section : {"COMMDATA", "AXISXDATA", "AXISYDATA", "AXISZDATA", "AXISSPDATA", "OTHERDATA", "DISPDATA"})
            for (int k = 0; k < data.ItemCount(section); ++k) {
                const std::string number = data.ItemNumber(section, k);
                // An item without a Chinese description needs no English one.
                if (file.GetValue(section, number + "MSG").empty()) continue;
                const std::string english = file.GetValue(section, number + "MSGEN");
                EXPECT_FALSE(english.empty()) << section << " " << number;
                EXPECT_TRUE(ascii(english)) << section << " " << number;
                if (!file.GetValue(section, number + "ERROR").empty()) {
                    EXPECT_TRUE(ascii(file.GetValue(section, number + "ERROREN"))) << number;
                }
            }
        // On the screen: the first datum of the general list, and a failed PLC check.
        data.OnSoftKey1();
        const std::string msg = file.GetValue("COMMDATA", data.ItemNumber("COMMDATA", 0) + "MSG");
        // The list puts a blank in front of the description.
        EXPECT_EQ(data.m_strDescription, " " + (language ? file.GetValue("COMMDATA", data.ItemNumber("COMMDATA", 0) + "MSGEN") : msg));
        EXPECT_EQ(data.m_rows[0].number, data.ItemNumber("COMMDATA", 0));
        // A language switch retitles the list and its description at once.
        g_LanguageIndex = 1 - language;
        data.UpdateTitle();
        // The two texts are swapped against the check above, because the language has just been
        // inverted.
        EXPECT_EQ(data.m_strDescription, " " + (language ? msg : file.GetValue("COMMDATA", data.ItemNumber("COMMDATA", 0) + "MSGEN")));
        // Back to the loop's language before the PLC check, whose error text is compared with it
        // below.
        g_LanguageIndex = language;
        // A value the shipped rules for this item reject, so that there is an error text to
        // examine.
        data.SetDataValue("COMMDATA", "14510[0]", "300");
        EXPECT_EQ(data.CheckPlcUserData(), 1);
        EXPECT_EQ(ascii(C802SLatheData::PlcDataErrorText()), language == 1) << C802SLatheData::PlcDataErrorText();
    }
    g_LanguageIndex = saved;
}

TEST_F(MachineData, TypedReadsAndWrites) {
    ASSERT_EQ(Load(Definitions(3)), 1);
    int value = -1, isInteger = -1;
    struct Bits {
        const char* text;
        int value;
    };
    // A trailing H (left by the list's delete key) is not a digit.
    for (const Bits& b : {Bits{"11000000", 192}, Bits{"0000011H", 3}, Bits{"00000110", 6}}) {
        // HEX items are stored as binary digits: 11000000 is 128 + 64 = 192, and 0000011H is read
        // as 0000011, which is 3.
        data.SetDataValue("COMMDATA", "14512[16]", b.text);
        ASSERT_EQ(data.GetDataInt("COMMDATA", "14512[16]", value, isInteger), 1);
        EXPECT_EQ(value, b.value) << b.text;
        // The flag tells a plain INT (1) from a HEX value (0).
        EXPECT_EQ(isInteger, 0);
    }
    data.SetDataValue("COMMDATA", "100", "12abc");
    // For an INT item the leading digits are kept and the rest is dropped before storing.
    EXPECT_EQ(Value("COMMDATA", "100"), "12");
    ASSERT_EQ(data.GetDataInt("COMMDATA", "100", value, isInteger), 1);
    EXPECT_EQ(value, 12);
    EXPECT_EQ(isInteger, 1);
    EXPECT_EQ(data.GetDataInt("COMMDATA", "missing", value, isInteger), 0);
    double number = 0;
    EXPECT_EQ(data.GetDataFloat("COMMDATA", "32300", number), 1);
    EXPECT_DOUBLE_EQ(number, 1.5);
    // An INT item is refused by the float read; the item's type decides, not whether the text
    // could be converted.
    EXPECT_EQ(data.GetDataFloat("COMMDATA", "100", number), 0);
    EXPECT_FALSE(data.IsActivated());
    // A value other than 0 or 1 is stored as 1.
    data.SetActivated(5);
    EXPECT_TRUE(data.IsActivated());
    EXPECT_EQ(data.GetMachineDataFile().GetValue("GENERAL", "ACTIVED"), "1");
}

TEST_F(MachineData, DefinitionsReloadRestoresFactoryValuesAndAFailedReadKeepsTheImage) {
    ASSERT_EQ(Load(Definitions(3)), 1);
    data.SetDataValue("COMMDATA", "101", "77");
    // An item that the definitions file does not contain.
    data.SetDataValue("COMMDATA", "planted", "5");
    ASSERT_EQ(data.LoadDefinitions(), 1);
    EXPECT_EQ(Value("COMMDATA", "101"), "1");
    // Reloading writes the file's values over the image without emptying it first, so an entry
    // unknown to the file survives.
    EXPECT_EQ(Value("COMMDATA", "planted"), "5");

    data.SetDataValue("COMMDATA", "101", "77");
    data.SetDefinitionsPath(m_dir + "/none.ini");
    // The failed read returns 0 and leaves the edited 77 in place.
    EXPECT_EQ(data.LoadDefinitions(), 0);
    EXPECT_EQ(Value("COMMDATA", "101"), "77");
}

TEST_F(MachineData, ItemCountIsBoundedByTheItemsPresent) {
    ASSERT_EQ(Load("[COMMDATA]\nITEMNUM=5\nITEM0=1\nITEM1=2\nITEM2=3\n[AXISXDATA]\nITEMNUM=100000\nITEM0=1\n"), 1);
    // ITEMNUM claims five but three ITEM keys exist, and the smaller number counts. Likewise
    // 100000 comes down to 1, so a wrong count cannot make a loop run through missing items.
    EXPECT_EQ(data.ItemCount("COMMDATA"), 3);
    EXPECT_EQ(data.ItemCount("AXISXDATA"), 1);
    EXPECT_EQ(data.ItemCount("OTHERDATA"), 0);
    // An empty list shows no rows and refuses moves.
    data.OnSoftKey5();
    // Mode 3 is the display list, which has no section in this file.
    EXPECT_EQ(data.m_nMode, 3);
    data.MoveDown(0);
    data.MoveUp(0);
    EXPECT_EQ(data.m_nCurItem, 0);
    for (const auto& row : data.m_rows) EXPECT_EQ(row.shown, 0);
}

TEST_F(MachineData, MovesScrollByRowAndPage) {
    // Eight items: five steps keep the first row, the sixth scrolls, the eighth is refused.
    ASSERT_EQ(Load(Definitions(4)), 1);
    struct Step {
        int top, current;
    };
    // Top and selected item after each step. Rows 0 to 5 are visible, so reaching item 6 moves the
    // top to 1; the last pair repeats because item 7 is the end.
    const Step down[] = {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {1, 6}, {2, 7}, {2, 7}};
    for (const Step& s : down) {
        data.MoveDown(0);
        EXPECT_EQ(data.m_nTopItem, s.top);
        EXPECT_EQ(data.m_nCurItem, s.current);
        EXPECT_EQ(data.m_nScrollPos, s.current);
    }
    // Row 5 with top 2 is item 7, the selected one.
    EXPECT_EQ(data.m_rows[5].value.m_nActive, 1);
    EXPECT_EQ(data.m_strDescription, " ");  // "odd" has no text

    // Thirteen items: page moves 0 -> 6 -> 12, then refused; page up from 7 gives 1, from 6 refused.
    ASSERT_EQ(Load(Definitions(9)), 1);
    data.Reset();
    // A page is six items. From 12 the next would start at 18, beyond the thirteen items, so
    // nothing moves.
    for (int expected : {6, 12, 12}) {
        data.MoveDown(1);
        EXPECT_EQ(data.m_nTopItem, expected);
        EXPECT_EQ(data.m_nCurItem, expected);
        EXPECT_EQ(data.m_rows[0].value.m_nActive, 1);
    }
    data.Reset();
    data.MoveDown(1);
    data.MoveUp(1);
    EXPECT_EQ(data.m_nTopItem, 6) << "page up from 6 is refused";
    data.MoveDown(0);
    // The first single step went to item 7 with top 6. Five more reach 12, and the last of them
    // scrolls the top to 7.
    for (int i = 0; i < 5; ++i) data.MoveDown(0);
    ASSERT_EQ(data.m_nTopItem, 7);
    data.MoveUp(1);
    EXPECT_EQ(data.m_nTopItem, 1);
    // The page move took the top from 7 to 1 and put the selection on the first row, although it
    // had been on the last.
    EXPECT_EQ(data.m_nCurItem, 1);
}

TEST_F(MachineData, EditsAreStoredByTypeAtEveryKey) {
    // Thirteen INT items occupy 0 to 12, which puts HEX at 13, FLOAT at 14, STR at 15 and the odd
    // type at 16.
    ASSERT_EQ(Load(Definitions(13)), 1);
    Select(12);  // INT 12
    ToEnd();
    data.InputChar('5');
    EXPECT_EQ(Value("COMMDATA", "112"), "125");
    data.DeleteChar();
    EXPECT_EQ(Value("COMMDATA", "112"), "12");
    data.DeleteChar();
    data.DeleteChar();
    // With its last digit deleted, an INT field stores 0 instead of an empty text.
    EXPECT_EQ(Value("COMMDATA", "112"), "0");

    Select(13);  // HEX 00000110
    ToEnd();
    data.InputChar('2');
    // The digit 2 is refused, since a HEX item takes binary digits.
    EXPECT_EQ(SelectedRow().value.m_strText, "00000110");
    data.DeleteChar();
    EXPECT_EQ(SelectedRow().value.m_strText, "0000011");
    // The row shows seven digits while the stored text gets an H behind them.
    EXPECT_EQ(Value("COMMDATA", "14512[16]"), "0000011H");
    EXPECT_EQ(SelectedRow().number, "14512[16]");  // the index tells the PLC data apart
    EXPECT_EQ(data.m_strDescription, " bits");

    Select(14);  // FLOAT 1.500000
    ToEnd();
    data.DeleteChar();
    EXPECT_EQ(SelectedRow().value.m_strText, "1.50000");
    // The field keeps the shortened text being edited; the stored value is written with six
    // decimals.
    EXPECT_EQ(Value("COMMDATA", "32300"), "1.500000");

    // Letters after the number are no part of it; a text that makes no finite number stores 0
    // (a stored "inf" or "nan" reached the spindle's maximum speed).
    const std::pair<const char*, const char*> floats[] = {
        {"inf", "0.000000"}, {"-nan", "0.000000"}, {"1e999", "0.000000"}, {"1e5", "100000.000000"}};
    for (const auto& [typed, stored] : floats) {
        Select(14);
        ToEnd();
        // Empties the field whatever the previous round left in it; deleting in an empty field
        // does no harm.
        for (int i = 0; i < 20; ++i) data.DeleteChar();
        // A value is stored after each key, so 1e999 passes through 1, 1e9 and 1e99 before it
        // overflows. The final key decides what is compared.
        for (const char* c = typed; *c; ++c) data.InputChar(*c);
        EXPECT_EQ(Value("COMMDATA", "32300"), stored) << typed;
    }

    Select(15);  // STR
    ToEnd();
    data.InputChar('d');
    EXPECT_EQ(Value("COMMDATA", "name"), "abcd");

    Select(16);  // an odd type stores nothing
    ToEnd();
    data.InputChar('1');
    data.DeleteChar();
    // Neither the typed digit nor the deletion reaches the store for a type the list does not
    // handle.
    EXPECT_EQ(Value("COMMDATA", "odd"), "7");

    // Moving away shows and stores the normal form: the HEX value keeps its H.
    data.MoveUp(0);
    data.MoveUp(0);
    data.MoveUp(0);
    // Three moves up from item 16 end on item 13, the HEX value edited earlier.
    EXPECT_EQ(Value("COMMDATA", "14512[16]"), "0000011H");
    int value = 0, isInteger = 0;
    data.GetDataInt("COMMDATA", "14512[16]", value, isInteger);
    EXPECT_EQ(value, 3);
}

// The modes met here are 0 for the general list, 1 for the axis list, 3 for the display list, 4
// for the search and 5 for the activation request. What a soft key does depends on the mode and on
// which of the two bars is shown, so the order of the calls matters.
TEST_F(MachineData, SoftKeysSwitchListsSearchAndStepAxes) {
    ASSERT_EQ(Load(Definitions(3)), 1);
    data.Reset();
    data.SetSoftKeys();
    EXPECT_EQ(host.keys[0], data.Text("NORMALDATA"));
    data.OnSoftKey2();  // axis list
    EXPECT_EQ(data.m_nMode, 1);
    EXPECT_EQ(data.m_nTitleKind, 2);
    EXPECT_EQ(data.m_bAxisLetterShown, 1);
    EXPECT_EQ(host.next, 1);
    // Switches to the other bar, where F3 steps the axis and F1 opens the search.
    data.ToggleSoftKeyBar();
    data.OnSoftKey3();  // Y
    EXPECT_EQ(data.m_strAxisLetter, "Y");
    // The Y list has 2000 where the others have 2500, so this shows that the rows changed along
    // with the letter.
    EXPECT_EQ(data.m_rows[1].value.m_strText, "2000");
    data.SetSoftKeys();
    EXPECT_EQ(host.keys[2], data.Text("AXISP"));

    // Search in the axis list: a hit selects the item, a miss keeps the selection.
    data.OnSoftKey1();
    ASSERT_EQ(data.m_nMode, 4);
    data.ShowInputBox();
    EXPECT_EQ(host.boxShown, 1);
    // In search mode typed characters go to the host's input box and not into the selected value.
    for (char c : std::string("31020")) data.InputChar(c);
    EXPECT_EQ(host.box.Text(), "31020");
    // F5 confirms the search: it returns to the axis list and empties the box.
    data.OnSoftKey5();
    EXPECT_EQ(data.m_nMode, 1);
    EXPECT_EQ(data.m_nCurItem, 1);
    // A hit is scrolled to the top row, even though the item was already visible.
    EXPECT_EQ(data.m_nTopItem, 1);
    EXPECT_EQ(host.box.Text(), "");
    data.OnSoftKey1();
    for (char c : std::string("99")) data.InputChar(c);
    data.OnSoftKey5();
    EXPECT_EQ(data.m_nCurItem, 1);
    EXPECT_EQ(data.m_bNotFound, 1);

    // Stepping on to a shorter list keeps the selection inside it.
    data.GetMachineDataFile().SetValue("AXISSPDATA", "ITEMNUM", "1");
    data.OnSoftKey3();  // Z
    data.OnSoftKey3();  // SP
    EXPECT_EQ(data.m_strAxisLetter, "SP");
    // Index 1 does not exist in the one-item list, so the selection falls back to 0.
    EXPECT_EQ(data.m_nCurItem, 0);
    EXPECT_EQ(data.m_rows[0].value.m_nActive, 1);
    data.OnSoftKey3();  // X again

    // The activation request comes from the general list's extended bar; recall ends it.
    data.OnSoftKey1();
    // Leaves the search again for the axis list, from which the other bar's F1 leads to the
    // general list.
    data.CancelInput();
    data.ToggleSoftKeyBar();
    data.OnSoftKey1();
    ASSERT_EQ(data.m_nMode, 0);
    data.ToggleSoftKeyBar();
    // The same key means different things: on the extended bar it asks for activation, on the
    // basic bar further down it opens the display list.
    data.OnSoftKey5();
    EXPECT_EQ(data.m_nMode, 5);
    data.CancelInput();
    EXPECT_EQ(data.m_nMode, 0);
    // The display list: with the extended bar F1 does nothing there.
    data.ToggleSoftKeyBar();
    data.OnSoftKey5();
    EXPECT_EQ(data.m_nMode, 3);
    data.ToggleSoftKeyBar();
    data.OnSoftKey1();
    EXPECT_EQ(data.m_nMode, 3);
}

TEST_F(MachineData, LabFileCarriesValuesAndTheActivationButNoDefinitions) {
    ASSERT_EQ(Load(Definitions(3)), 1);
    data.SetDataValue("AXISXDATA", "31020", "2000");
    data.SetActivated(1);
    // A unit belongs to the definitions and not to the values, so this change must not travel with
    // the lab file.
    data.GetMachineDataFile().SetValue("COMMDATA", "100U", "changed");
    CIniFile lab;
    ASSERT_TRUE(data.GetMachineDataFile().ExportMarkedValues("DEVICE1", lab));

    C802SLatheData other;
    // The second list starts from the same file with its factory values: 2500 for 31020 and not
    // activated.
    other.SetDefinitionsPath(m_dir + "/dialdata.ini");
    ASSERT_EQ(other.OnInitDialog(), 1);
    // Has to follow OnInitDialog, since the imported values are laid over the definitions already
    // loaded.
    ASSERT_TRUE(lab.ImportMarkedValues("DEVICE1", other.GetMachineDataFile()));
    other.LoadMachineData();
    EXPECT_EQ(other.GetMachineDataFile().GetValue("AXISXDATA", "31020D"), "2000");
    EXPECT_TRUE(other.IsActivated());
    // Still the unit from the definitions file and not "changed".
    EXPECT_EQ(other.GetMachineDataFile().GetValue("COMMDATA", "100U"), "mm");
}

TEST_F(MachineData, StartUpSwitchActsOnTheFocusedItem) {
    ASSERT_EQ(Load(Definitions(3)), 1);
    C802SDebugSwitchDlg startUp;
    startUp.SetHost(&host, &data);

    // Default values by focus alone: factory values back, not activated.
    data.SetActivated(1);
    data.SetDataValue("COMMDATA", "101", "77");
    // Moves the focus without calling Select, so Apply has to go by the focus and not by the
    // chosen mode.
    startUp.MoveDown();
    startUp.Apply();
    // The NC is switched off first and comes back after 1000 ms, so the new data takes effect
    // through a restart.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"off", "on after 1000"}));
    EXPECT_EQ(Value("COMMDATA", "101"), "1");
    EXPECT_FALSE(data.IsActivated());
    // The choice stays at 0 because nothing was selected.
    EXPECT_EQ(startUp.m_nNcMode, 0);

    // Normal power-on activates; stored data changes nothing.
    host.calls.clear();
    startUp.Reset();
    startUp.Apply();
    EXPECT_TRUE(data.IsActivated());
    startUp.MoveDown();
    startUp.MoveDown();
    // The third move is refused; 2 is the last item of the NC page.
    startUp.MoveDown();
    EXPECT_EQ(startUp.m_nFocus, 2);
    startUp.Select();
    EXPECT_EQ(startUp.m_nNcMode, 2);
    startUp.Apply();
    // Still just the pair from the normal power-on: applying the stored-data item added no power
    // call.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"off", "on after 1000"}));

    // PLC page: right from restart goes to PLC debug, select toggles it, apply does nothing.
    host.calls.clear();
    startUp.ShowPage(1);
    EXPECT_EQ(startUp.m_nFocus, 0);
    startUp.MoveRight();
    EXPECT_EQ(startUp.m_nFocus, 2);
    startUp.Select();
    // PLC debug was on to begin with, so selecting it once turns it off.
    EXPECT_EQ(startUp.m_bPlcDebug, 0);
    startUp.MoveDown();
    startUp.MoveLeft();
    EXPECT_EQ(startUp.m_nFocus, 1);
    startUp.Apply();
    EXPECT_TRUE(host.calls.empty());
    startUp.ShowPage(0);
    // Changing the page puts the focus back on the first item.
    EXPECT_EQ(startUp.m_nFocus, 0);
    startUp.ShowPage(1);
    startUp.Reset();
    // Reset returns to the NC page but does not undo what was chosen on the PLC page.
    EXPECT_EQ(startUp.m_nPage, 0);
    EXPECT_EQ(startUp.m_bPlcDebug, 0) << "choices stay";
}

}  // namespace
