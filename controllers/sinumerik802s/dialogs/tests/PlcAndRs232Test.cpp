// The SINUMERIK PLC image with its status rows, and the RS-232 settings form.
#include "controllers/sinumerik802s/dialogs/C802SDISetDlg.h"
#include "controllers/sinumerik802s/dialogs/C802SPLCStateDlg.h"
#include "controllers/sinumerik802s/dialogs/C802SProCtrlDlg.h"
#include "controllers/sinumerik802s/dialogs/C802SWheelSelDlg.h"
#include "controllers/sinumerik802s/dialogs/SinumerikDialogHost.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

// Stands in for the dialog host and keeps just what the PLC dialog writes to its outputs. The
// other void calls do nothing. InputBox must return a reference and there is no box to give, so
// reaching it aborts the test run.
class COutputsHost : public ISinumerikDialogHost {
public:
    void SetSoftKeyText(int, const std::string&) override {}
    void ShowRecallMark(int) override {}
    void ShowContinueMark(int) override {}
    C802SEnterPSWD& InputBox() override { std::abort(); }
    void ShowInputBox(int) override {}
    void PowerOffNc() override {}
    void PowerOnNcAfter(int) override {}
    void Changed(int) override {}
    // Keeps the last value for each output number. A number that was never written has no entry,
    // so comparing the whole map also checks which outputs were touched.
    void SetPlcOutput(int n, int on) override { outputs[n] = on; }
    std::map<int, int> outputs;
};

// Gives each test its own directory, host and dialog. The dialog is handed the address of the
// host, so host is declared before plc and is destroyed after it.
class PlcImage : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the six X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/kt-802s-plc-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        plc.SetHost(&host);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    void Load(const std::string& text) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the dialog gets its path.
        std::ofstream(m_dir + "/PLC.ini") << text;
        plc.SetPath(m_dir + "/PLC.ini");
        plc.OnInitDialog();
    }
    void Type(const std::string& text) {
        for (char c : text) plc.InputChar(c);
    }

    COutputsHost host;
    C802SPLCStateDlg plc;
    std::string m_dir;
};

TEST_F(PlcImage, SignalsSetTheirCharactersAndTheSpindleOutputs) {
    Load("[GENERAL]\nIB0=11111111\nIB1=101\nQB0=00000000\n");
    struct Step {
        const char* signal;
        int state;
        const char* byte;
        const char* expected;
    };
    // The steps run in order on one image, so each expected byte builds on the steps before it and
    // reordering them changes later results. STOP is inverted: 1 clears the first character and 0
    // sets it. M03 and M04 replace each other in the last two characters, while M08 holds its own
    // character through M05.
    const Step steps[] = {
        {"XAXISP", 1, "IB0", "11111010"},  // plus limit hit, reference cam clear
        {"XAXISP", 0, "IB0", "11111011"},  // the cam keeps its "0"
        {"ZAXISZ", 1, "IB0", "11111011"},
        {"STOP", 1, "IB0", "01111011"},
        {"STOP", 0, "IB0", "11111011"},
        {"YAXISM", 1, "IB1", "10100100"},  // the short value was padded to eight characters
        {"K1", 0, "IB1", "00100100"},
        {"M03", 1, "QB0", "00000001"},
        {"M04", 1, "QB0", "00000010"},
        {"M08", 1, "QB0", "00000110"},
        {"M05", 1, "QB0", "00000100"},
        {"m03", 1, "QB0", "00000100"},  // names are exact
    };
    for (const Step& s : steps) {
        plc.SetSignal(s.signal, s.state);
        EXPECT_EQ(plc.ReadValue(s.byte), s.expected) << s.signal << " " << s.state;
        if (std::string(s.signal) == "M04") {
            // M04 switches on output 10 and output 11 together.
            EXPECT_EQ(host.outputs, (std::map<int, int>{{10, 1}, {11, 1}}));
        }
    }
    // M05 has written 0 to both outputs. The M08 and lower-case m03 steps around it add no other
    // entry.
    EXPECT_EQ(host.outputs, (std::map<int, int>{{10, 0}, {11, 0}}));
}

TEST_F(PlcImage, RowsShowTheTypedAddressAndScrollAtTheirEnds) {
    Load("[GENERAL]\nIB0=10110011\nQB0=00000000\n");
    // Addresses are matched by exact case, so ib0 finds nothing and the row value stays empty.
    Type("ib0");
    plc.ShowRowValue();
    EXPECT_EQ(plc.m_rows[0].value, "");
    for (int i = 0; i < 3; ++i) plc.DeleteChar();
    // The trailing space stays in the address text but does not stop the lookup from finding IB0.
    Type("IB0 ");
    plc.ShowRowValue();
    EXPECT_EQ(plc.m_rows[0].value, "10110011");
    plc.MoveDown();
    Type("QB0");
    plc.SetSignal("M03", 1);  // every signal refreshes the rows
    EXPECT_EQ(plc.m_rows[1].value, "00000001");
    // Up at row 0 moves every row down by one; down at row 5 moves them up again.
    plc.MoveUp();
    // The first up goes from row 1 to row 0. This second one finds no row above, so the contents
    // shift instead: IB0 moves to row 1 and QB0 to row 2, while the active row stays 0.
    plc.MoveUp();
    EXPECT_EQ(plc.m_nActiveRow, 0);
    EXPECT_EQ(plc.m_rows[1].address.m_strText, "IB0 ");
    EXPECT_EQ(plc.m_rows[2].value, "00000001");
    // Five moves lead from row 0 to row 5, and the sixth shifts the contents back up by one.
    for (int i = 0; i < 6; ++i) plc.MoveDown();
    EXPECT_EQ(plc.m_nActiveRow, 5);
    EXPECT_EQ(plc.m_rows[0].address.m_strText, "IB0 ");
    EXPECT_EQ(plc.m_rows[1].address.m_strText, "QB0");
    // Exactly five ups return to row 0. A sixth would shift the rows again and leave IB0 in row 1,
    // so ClearRow would no longer be tested on a filled row.
    plc.MoveUp();
    plc.MoveUp();
    plc.MoveUp();
    plc.MoveUp();
    plc.MoveUp();
    ASSERT_EQ(plc.m_nActiveRow, 0);
    plc.ClearRow();
    EXPECT_EQ(plc.m_rows[0].address.m_strText, "");
    EXPECT_EQ(plc.m_rows[0].value, "");
}

TEST(Rs232Settings, MovesSelectionsAndTyping) {
    C802SDISetDlg form;
    struct Move {
        char key;  // u d l r
        int from, to;
    };
    // Fields 0-7 form the left column and 8-15 the right one, so a sideways move changes the
    // number by 8, as in 3 to 11. Up and down stop at the ends of a column: 7 does not run on into
    // 8, nor 8 back into 7.
    const Move moves[] = {{'u', 0, 0}, {'u', 8, 8},   {'d', 7, 7},  {'d', 15, 15}, {'d', 4, 5},  {'u', 5, 4},
                          {'r', 3, 11}, {'l', 14, 6}, {'l', 2, 2},  {'r', 9, 9},   {'u', 12, 11}, {'d', 6, 7}};
    for (const Move& m : moves) {
        // The field is set directly, so these cases do not depend on each other, unlike the typing
        // steps further down.
        form.m_nCurField = m.from;
        switch (m.key) {
        case 'u': form.MoveUp(); break;
        case 'd': form.MoveDown(); break;
        case 'l': form.MoveLeft(); break;
        default: form.MoveRight(); break;
        }
        EXPECT_EQ(form.m_nCurField, m.to) << m.key << " from " << m.from;
    }
    // The baud rate wraps from 256000 to 1200; select on an input line does nothing.
    form.m_nCurField = 1;
    EXPECT_EQ(form.ChoiceOf(1).items[size_t(form.ChoiceOf(1).current)], "9600");
    // NextItem works on the current field, so m_nCurField has to be 1 for this index to be the one
    // that advances.
    form.ChoiceOf(1).current = 11;
    form.NextItem();
    EXPECT_EQ(form.ChoiceOf(1).items[size_t(form.ChoiceOf(1).current)], "1200");
    form.m_nCurField = 4;
    form.MoveDown();  // XON line
    form.NextItem();
    // The minus sign is refused and does not use up the replace state: the 11 is still shown, and
    // the B that follows replaces it whole.
    form.InputChar('-');
    EXPECT_EQ(form.LineOf(5).m_strText, "11");
    form.InputChar('B');  // the key pad's capital is its small letter; the first key replaces the value shown
    EXPECT_EQ(form.LineOf(5).m_strText, "b");
    form.InputChar('1');
    form.InputChar('f');
    EXPECT_EQ(form.LineOf(5).m_strText, "b1f");
    form.MoveRight();
    form.MoveRight();
    form.DeleteChar();
    EXPECT_EQ(form.LineOf(5).m_strText, "b1");
}

// Focus 0-4 selects an entry of m_checks, 5 is SLB and 6 is SLB2. The focus stops at both ends, so
// seven downs from 0 end at 6.
TEST(ProgramControl, FocusWalksTheSevenItemsAndTogglesActOnTheFocusedOne) {
    C802SProCtrlDlg control;
    EXPECT_EQ(control.m_checks, (std::array<int, 5>{0, 0, 1, 0, 0}));
    control.FocusUp();
    EXPECT_EQ(control.m_nFocus, 0);
    control.ToggleFocused();
    control.ToggleFocused();
    EXPECT_EQ(control.m_checks[0], 0);
    for (int i = 0; i < 7; ++i) control.FocusDown();
    EXPECT_EQ(control.m_nFocus, 6);
    control.FocusUp();  // SLB
    // SLB and SLB2 exclude each other: a toggle on either one sets both flags, leaving exactly one
    // of them at 1.
    control.ToggleFocused();
    EXPECT_EQ(control.m_bSlb, 0);
    EXPECT_EQ(control.m_bSlb2, 1);
    control.FocusDown();  // SLB2
    control.ToggleFocused();
    EXPECT_EQ(control.m_bSlb, 1);
    EXPECT_EQ(control.m_bSlb2, 0);
    control.FocusUp();
    // Two ups from 6 lead to focus 4, so the toggle changes the last entry of m_checks and leaves
    // the default 1 at entry 2 alone.
    control.FocusUp();  // PRT
    control.ToggleFocused();
    EXPECT_EQ(control.m_checks, (std::array<int, 5>{0, 0, 1, 0, 1}));
}

TEST(HandWheelChoice, AnyAxisIsKeptAndTheMarkerStandsUnderZBeyondY) {
    C802SWheelSelDlg wheel;
    EXPECT_EQ(wheel.MarkerX(), 51);
    wheel.SetAxis(1);
    EXPECT_EQ(wheel.MarkerX(), 87);
    wheel.SetAxis(2);
    EXPECT_EQ(wheel.MarkerX(), 125);
    // The axis number is stored without clamping, so code that reads m_nAxis can meet values above
    // 2. MarkerX gives all of the tested values from 2 up the same position, 125.
    wheel.SetAxis(7);
    EXPECT_EQ(wheel.m_nAxis, 7);
    EXPECT_EQ(wheel.MarkerX(), 125);
}

}  // namespace
