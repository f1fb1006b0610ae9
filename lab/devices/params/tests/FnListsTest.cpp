// The drive keypad's terminal list and alarm history.
#include "lab/devices/params/FnAlertMsg.h"
#include "lab/devices/params/FnSocket.h"
#include "lab/devices/params/tests/ParamTestSupport.h"

namespace {

// Browses the keypad's terminal list and fills, trims and formats its alarm history. A terminal
// has an id, a flag for taking part, a kind (0 shown as "i", 1 as "o") and a connection state, and
// its text joins letter, two-digit id and state, as in "i05-1". Browsing starts from a current id
// and wraps at both ends. Both classes keep their data under FN_PARAM in the same file, each with
// its own keys.
struct BrowseCase {
    int kind, currentId;
    bool forward;
    const char* text;
};

// From input 7 the next is 9, because 8 takes no part. An id of -1 means no current terminal:
// forward gives the first match, 18 for outputs, and backward the last, 25. A kind with no entries
// gives "000-0".
TEST(CFnSocket, BrowsingSkipsTerminalsNotTakingPartAndWraps) {
    const BrowseCase cases[] = {
        {1, -1, true, "o18-0"},  {1, -1, false, "o25-0"}, {1, 25, true, "o18-0"},  {1, 18, false, "o25-0"},
        {0, 7, true, "i09-0"},   {0, 9, false, "i07-0"},  {0, 13, true, "i01-0"},  {0, 1, false, "i13-0"},
        {0, -1, false, "i13-0"}, {0, 12, true, "i13-0"},  {2, -1, true, "000-0"},  {-1, 3, false, "000-0"},
    };
    const CFnSocket list;
    for (const BrowseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.currentId << " " << c.forward);
        EXPECT_EQ(c.forward ? list.GetNextText(c.kind, c.currentId) : list.GetPrevText(c.kind, c.currentId), c.text);
    }
}

TEST(CFnSocket, FindSetsIdAndStateOnlyWhenItFindsOne) {
    CFnSocket list;
    CIniFile ini;
    ini.SetValueI("FN_PARAM", "FN_SOCKET_NUM", 3);
    const int entries[3][4] = {{5, 1, 0, 1}, {6, 0, 1, 1}, {31, 1, 2, 1}};  // id, used, type, conn
    for (int i = 0; i < 3; ++i) {
        ini.SetValueI("FN_PARAM", "FN_SOCKET_ID" + std::to_string(i), entries[i][0]);
        ini.SetValueI("FN_PARAM", "FN_SOCKET_USED" + std::to_string(i), entries[i][1]);
        ini.SetValueI("FN_PARAM", "FN_SOCKET_TYPE" + std::to_string(i), entries[i][2]);
        ini.SetValueI("FN_PARAM", "FN_SOCKET_CONN" + std::to_string(i), entries[i][3]);
    }
    ASSERT_TRUE(list.Load(ini));
    // The id goes in as the starting point and comes out as the terminal found, so the second call
    // continues from 5. The state is the stored connection flag.
    int id = -1, state = 0;
    EXPECT_EQ(list.FindNext(0, id, state), 1);
    EXPECT_EQ(id, 5);
    EXPECT_EQ(state, 1);
    EXPECT_EQ(list.FindPrev(0, id, state), 1);  // wraps onto itself
    EXPECT_EQ(id, 5);
    id = 40;
    state = 7;
    EXPECT_EQ(list.FindNext(1, id, state), 0);  // the only output takes no part
    EXPECT_EQ(id, 40);
    EXPECT_EQ(state, 7);
    EXPECT_EQ(list.GetNextText(1, -1), "o00-0");
    EXPECT_EQ(list.GetNextText(0, 0), "i05-1");
    // Entry 31 is of kind 2 and is found, so the text is empty here, whereas the built-in list,
    // without such an entry, answers "000-0".
    EXPECT_EQ(list.GetNextText(2, 0), "");  // found, but no text for that kind
}

// The 101 keys are the count plus four for each of the 25 terminals. Unlike the converter tables,
// this list accepts a stored count of 0 and becomes empty; browsing then gives the placeholder
// "i00-0".
TEST(CFnSocket, StoredListsComeBackAndBadCountsChangeNothing) {
    const CFnSocket built;
    CIniFile ini;
    built.Save(ini);
    EXPECT_EQ(ini.GetNumValues("FN_PARAM"), 1 + 4 * 25);
    CFnSocket loaded;
    ASSERT_TRUE(loaded.Load(ini));
    EXPECT_EQ(loaded.GetEntries(), built.GetEntries());

    for (const char* count : {"101", "-1", "", "2147483647"}) {
        CIniFile bad;
        bad.SetValue("FN_PARAM", "FN_SOCKET_NUM", count);
        CFnSocket list;
        EXPECT_FALSE(list.Load(bad)) << count;
        EXPECT_EQ(list.GetEntries(), built.GetEntries()) << count;
    }
    CIniFile empty;
    empty.SetValueI("FN_PARAM", "FN_SOCKET_NUM", 0);
    CFnSocket list;
    EXPECT_TRUE(list.Load(empty));
    EXPECT_TRUE(list.GetEntries().empty());
    EXPECT_EQ(list.GetPrevText(0, -1), "i00-0");
}

// The single output sits in the last slot behind inputs only, so a search that stopped one slot
// short would miss it and answer "o00-0".
TEST(CFnSocket, AFullStoredListStillWrapsToItsLastEntry) {
    CIniFile ini;
    ini.SetValueI("FN_PARAM", "FN_SOCKET_NUM", CFnSocket::kMaxEntries);
    for (int i = 0; i < CFnSocket::kMaxEntries; ++i) {
        const bool last = i == CFnSocket::kMaxEntries - 1;
        ini.SetValueI("FN_PARAM", "FN_SOCKET_ID" + std::to_string(i), last ? 42 : i);
        ini.SetValueI("FN_PARAM", "FN_SOCKET_USED" + std::to_string(i), 1);
        ini.SetValueI("FN_PARAM", "FN_SOCKET_TYPE" + std::to_string(i), last ? 1 : 0);
        ini.SetValueI("FN_PARAM", "FN_SOCKET_CONN" + std::to_string(i), 0);
    }
    CFnSocket list;
    ASSERT_TRUE(list.Load(ini));
    EXPECT_EQ(list.GetNextText(1, 50), "o42-0");
    EXPECT_EQ(list.GetPrevText(1, 10), "o42-0");
}

// The history keeps more codes than it shows: with 13 stored, position 9 reads "9-a10" but
// position 12 gives the placeholder "12-a00". Positions outside the stored codes remove nothing,
// 13 being just past the end.
TEST(CFnAlertMsg, TextsShowTenCodesAtMostAndThePlaceholderOtherwise) {
    CFnAlertMsg history;
    EXPECT_EQ(history.GetText(3), "3-a00");
    history.RemoveAt(0);
    EXPECT_TRUE(history.GetCodes().empty());
    for (int code = 1; code <= 13; ++code) history.Add(code);
    EXPECT_EQ(history.GetText(2), "2-a03");
    EXPECT_EQ(history.GetText(9), "9-a10");
    EXPECT_EQ(history.GetText(12), "12-a00");
    EXPECT_EQ(history.GetText(-1), "-1-a00");
    history.RemoveAt(13);
    history.RemoveAt(-1);
    EXPECT_EQ(history.GetCodes().size(), 13u);
    // Removing the first code moves the others up by one, so code 2 now stands at position 0.
    history.RemoveAt(0);
    EXPECT_EQ(history.GetText(0), "0-a02");

    CIniFile ini;
    history.Save(ini);
    // The file receives the codes beyond the ten that are shown as well: 12 remain, and the last,
    // 13, is under index 11.
    EXPECT_EQ(ini.GetValue("FN_PARAM", "FN_ALERTMSG_NUM"), "12");
    EXPECT_EQ(ini.GetValue("FN_PARAM", "FN_ALERTMSG_11"), "13");
}

}  // namespace
