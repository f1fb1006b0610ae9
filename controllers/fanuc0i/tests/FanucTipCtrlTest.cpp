// The tip control as the program screen drives it: a G code typed into the key-in line wins over
// the code under the program cursor.
#include "controllers/fanuc0i/FanucTipCtrl.h"

#include "common/GlobalIni.h"

#include <gtest/gtest.h>

namespace {

TEST(FanucTipCtrl, KeyInGCodeWinsOverTheCursorWord) {
    CFanucTipCtrl tip;
    EXPECT_EQ(tip.TipText(), "");
    tip.ShowTip(50, true);
    const std::string g50 = "G50 X(U)---Z(W)---\nG50 S---";
    EXPECT_EQ(tip.GetText(), g50);
    struct Step {
        const char* keyIn;
        int code;
        bool syntax;
        const char* tip;  // nullptr: as before
    };
    const Step steps[] = {
        {"G", 1, true, "G00 : Positioning(rapid traverse)\nG01 : Linear interpolation(feed)"},
        {"G98", -1, true, "G98 : Per minute feed\nG99 : Per revolution feed"},
        {"G5", 1, true, nullptr},
        {"G1A", 1, true, nullptr},
        {"G000000000000001", 1, true, nullptr},  // 15 digits
        {"X1.", 1, true, "G01 X(U)---Z(W)---F---M---S---T---"},
        {"", 5, true, nullptr},
        {"", -1, true, ""},
        {"", 99, false, "G99 : Per revolution feed\n"},
    };
    std::string before = tip.TipText();
    for (const Step& s : steps) {
        tip.UpdateTip(s.keyIn, s.code, s.syntax);
        EXPECT_EQ(tip.TipText(), s.tip ? std::string(s.tip) : before) << s.keyIn << " " << s.code;
        EXPECT_EQ(tip.GetText(), tip.TipText());
        before = tip.TipText();
    }
}

// The milling unit's tip explains its G41 and G83 as milling codes, its titles in the session's
// language.
TEST(FanucTipCtrl, TheMillsTipShowsMillingSyntaxAndTitles) {
    CFanucTipCtrl tip;
    tip.UseMillingTable();
    g_LangFanucPages.SetValue("MillGCodeTips", "G41", "G41 : Cutter compensation left");
    g_LangFanucPages.SetValue("MillGCodeTips", "G42", "G42 : Cutter compensation right");
    tip.UpdateTip("", 41, true);
    EXPECT_EQ(tip.TipText(), "G41 X---Y---D---");
    tip.UpdateTip("", 83, true);
    EXPECT_EQ(tip.TipText(), "G83 X---Y---Z---R---Q---F---K---");
    tip.UpdateTip("G41", 83, true);
    EXPECT_EQ(tip.TipText(), "G41 : Cutter compensation left\nG42 : Cutter compensation right");
    g_LangFanucPages.SetValue("MillGCodeTips", "G41", "G41 : 刀具半径补偿左侧");
    tip.UpdateTip("G41", -1, true);
    EXPECT_EQ(tip.TipText().substr(0, 6), "G41 : ");
    EXPECT_NE(tip.TipText().find("刀具半径补偿左侧"), std::string::npos);
    g_LangFanucPages.Reset();
}

}  // namespace
