// The start-up key sequences read at power-on, and the status line's mode texts.
#include "common/IniFile.h"
#include "controllers/fanuc0im/core/Fanuc0iMModes.h"
#include "controllers/fanuc0im/core/StartupKeys.h"

#include <gtest/gtest.h>

#include <string>

using namespace fanuc0im;

namespace {

// Keys pressed while the controller is off: R right soft key, 5 soft key 5, X RESET, D DEL,
// o any other key.
void Press(CStartupKeys& keys, const std::string& sequence) {
    // Each character is one key press, applied in order; a character not listed cancels.
    for (char c : sequence) {
        switch (c) {
        case 'R': keys.OnRightSoftKey(); break;
        case '5': keys.OnSoftKey5(); break;
        case 'X': keys.OnReset(); break;
        case 'D': keys.OnDel(); break;
        default: keys.Cancel(); break;
        }
    }
}

// The boot monitor needs R and then 5 with no cancel after them: RoR5 works because the second R
// starts afresh, while 5R and R5o don't. RESET and DEL work in either order and survive a cancel,
// so XoD still clears the parameters. One of them alone, even pressed twice, asks for the restore
// but not the clear. R5XD shows that the two sequences don't disturb each other.
TEST(StartupKeys, SequencesDecideWhatPowerOnDoes) {
    struct Case {
        const char* keys;
        bool boot, clear, restore;
    } cases[] = {
        {"", false, false, false},    {"R5", true, false, false},  {"5R", false, false, false},
        {"RoR5", true, false, false}, {"Ro5", false, false, false}, {"R5o", false, false, false},
        {"XD", false, true, true},    {"DX", false, true, true},   {"X", false, false, true},
        {"D", false, false, true},    {"XX", false, false, true},  {"XoD", false, true, true},
        {"R5XD", true, true, true},
    };
    for (const Case& c : cases) {
        CStartupKeys keys;
        Press(keys, c.keys);
        // SwitchOn both returns the decisions and returns the key pictures to normal, so its
        // result has to be kept; the checks below look at the object after that reset.
        const CStartupKeys::PowerOn on = keys.SwitchOn();
        EXPECT_EQ(on.bootMonitor, c.boot) << c.keys;
        EXPECT_EQ(on.clearParameters, c.clear) << c.keys;
        EXPECT_EQ(on.resetDelRestore, c.restore) << c.keys;
        // After power-on the keys show their normal images.
        EXPECT_TRUE(keys.ImagesNormal()) << c.keys;
        EXPECT_EQ(keys.RightImage(), CStartupKeys::Normal) << c.keys;
        EXPECT_EQ(keys.ResetImage(), CStartupKeys::Normal) << c.keys;
        EXPECT_EQ(keys.DelImage(), CStartupKeys::Normal) << c.keys;
        if (c.boot) {
            EXPECT_EQ(keys.State(), 0) << c.keys;
        } else {
            EXPECT_EQ(keys.ParameterClear(), 0) << c.keys;
        }
    }
}

TEST(StartupKeys, ImagesFollowTheKeys) {
    CStartupKeys keys;
    keys.OnRightSoftKey();
    EXPECT_EQ(keys.RightImage(), CStartupKeys::Pressed);
    EXPECT_EQ(keys.Key5Image(), CStartupKeys::Normal);
    keys.OnSoftKey5();
    EXPECT_EQ(keys.Key5Image(), CStartupKeys::Pressed);
    keys.Cancel();
    EXPECT_EQ(keys.RightImage(), CStartupKeys::Normal);
    EXPECT_EQ(keys.Key5Image(), CStartupKeys::Normal);

    CStartupKeys clear;
    clear.OnDel();
    EXPECT_EQ(clear.DelImage(), CStartupKeys::Pressed);
    // The picture tells the order of the presses, not the key: DEL came first and shows Pressed,
    // RESET came second and shows PressedAgain. With both pressed the count reads 3.
    clear.OnReset();
    EXPECT_EQ(clear.ResetImage(), CStartupKeys::PressedAgain);
    EXPECT_EQ(clear.ParameterClear(), 3);
    clear.OnDel();  // a third key changes nothing
    EXPECT_EQ(clear.ParameterClear(), 3);

    // Powered, the right soft key and soft key 5 end a begun sequence.
    CStartupKeys powered;
    // Begins the sequence as if the controller were still off; the powered key press that follows
    // must drop it and restore the pictures.
    powered.OnRightSoftKey();
    powered.OnPoweredSoftKey(true);
    EXPECT_EQ(powered.State(), 0);
    EXPECT_TRUE(powered.ImagesNormal());
}

// Several mode numbers share a text: 1 and 17 are MEM, 7 and 15 MDI, 8 and 22 INC. Numbers without
// a text give null, whether they lie between listed modes (2, 6) or outside them (-1, 26, 999).
TEST(ModeStatusText, NamesListedModesOnly) {
    struct Case {
        int mode;
        const char* text;
    } cases[] = {{0, "JOG"},  {1, "MEM"},   {17, "MEM"},  {5, "RMT"},  {7, "MDI"},   {15, "MDI"},
                 {8, "INC"},  {22, "INC"},  {9, "HND"},   {10, "RJOG"}, {11, "REF"}, {12, "THND"},
                 {25, "EDIT"}, {6, nullptr}, {26, nullptr}, {-1, nullptr}, {999, nullptr}, {2, nullptr}};
    for (const Case& c : cases) {
        const char* text = ModeStatusText(c.mode);
        // Null is replaced first because a std::string can't be built from it. Comparing strings
        // also compares the characters, where two char pointers would be compared by address.
        EXPECT_EQ(text ? std::string(text) : "(none)", c.text ? std::string(c.text) : "(none)") << c.mode;
        // Both functions must agree on every case, since a saved mode is accepted by the same
        // list.
        EXPECT_EQ(IsListedMode(c.mode), c.text != nullptr) << c.mode;
    }
}

TEST(ModeStatusText, SavedModeTakenOnlyWhenListed) {
    struct Case {
        const char* value;
        bool taken;
    } cases[] = {{"11", true}, {"0", true}, {"25", true}, {"-1", false}, {"999", false},
                 {"6", false}, {"", false}};
    for (const Case& c : cases) {
        CIniFile file;
        file.SetValue("FANUC0IM", "CURMODE", c.value);
        // Starts from a listed mode that no case stores, so a refused value can be seen to leave
        // the variable untouched.
        int mode = 7;
        EXPECT_EQ(ReadSavedMode(file, "FANUC0IM", mode), c.taken) << c.value;
        // stoi runs just for accepted values; on the empty text it would throw.
        EXPECT_EQ(mode, c.taken ? std::stoi(c.value) : 7) << c.value;
    }
    CIniFile file;
    int mode = 7;
    // A missing entry is treated like a refused one: false, and the mode keeps its value. The
    // write that follows checks that the stored form can be read back.
    EXPECT_FALSE(ReadSavedMode(file, "FANUC0IM", mode));
    WriteSavedMode(file, "FANUC0IM", 9);
    EXPECT_TRUE(ReadSavedMode(file, "FANUC0IM", mode));
    EXPECT_EQ(mode, 9);
}

}  // namespace
