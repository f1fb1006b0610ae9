// One 802D line into the running block: words and their fields, refused lines with their keys
// and texts, cycle calls over lines, labels, block skip and comments, and the two line services.
#include "controllers/sinumerik802d/translator/SiemensCodeClass_802DM.h"

#include "controllers/sinumerik802d/core/CycleEditor802D.h"

#include "nc/tests/NcMessagesFixture.h"
#include "state/StateParams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Block = SiemensCodeClass_802DM;

// Fixture for single lines put through one running block. The R parameters live here and not in
// the block, so an assignment such as R5=10 is seen by the lines read after it.
class BlockRecord802D : public NcMessagesFixture {
protected:
    // Each line through PrepareNextBlock and ParseBlock; the result of the last.
    int Read(Block& b, const std::vector<std::string>& lines) {
        // Starts at 1 so that an empty list counts as read. A refusal does not stop the loop and
        // its 0 is overwritten by the next line, so a case that expects a refusal needs the bad
        // line last.
        int result = 1;
        for (const std::string& line : lines) {
            // Clears the words that hold for one block and keeps the modal ones. The cases with
            // two lines depend on this: X10 followed by RET still shows m_x as 10, but with
            // m_xProgrammed back at 0.
            b.PrepareNextBlock();
            result = b.ParseBlock(line, r.data());
        }
        return result;
    }

    // Zero-filled, one entry for each R number the block accepts; the cases below take R299 and
    // refuse R300.
    std::vector<double> r = std::vector<double>(Block::kRParams, 0.0);
};

// Runs short programs through one fresh block each and looks at the fields left by the last line.
// The key decides what else is expected: an empty one means result 1 and no message box, any other
// means result 0 and exactly one box.
TEST_F(BlockRecord802D, LinesSetTheirFieldsOrRaiseTheirKey) {
    struct Case {
        std::vector<std::string> lines;
        const char* key;  // "" when every line is read
        std::function<void(const Block&, const std::vector<double>&)> check;
    } cases[] = {
        {{"G1 X10 Y20 F100"}, "", [](const Block& b, auto&) {
             EXPECT_EQ(b.m_motion, 1);
             EXPECT_DOUBLE_EQ(b.m_x, 10);
             EXPECT_DOUBLE_EQ(b.m_y, 20);
             // The sum is 2 when both flags are set, so this checks X and Y in one go; Z was not
             // written and its flag stays 0.
             EXPECT_EQ(b.m_xProgrammed + b.m_yProgrammed, 2);
             EXPECT_EQ(b.m_zProgrammed, 0);
             EXPECT_DOUBLE_EQ(b.m_feed, 100);
         }},
        // G41 after G1 sets the motion back to 0.
        {{"G1 G41 X10"}, "", [](const Block& b, auto&) {
             EXPECT_EQ(b.m_motion, 0);
             EXPECT_EQ(b.m_compensation, 41);
             EXPECT_EQ(b.m_compProgrammed, 1);
         }},
        {{"G4 F2"}, "", [](const Block& b, auto&) {
             // In a G4 block the F word is the dwell and not a feed. The S form in the next case
             // is stored negative, S5 as -5, so one field carries both kinds and the sign tells
             // them apart.
             EXPECT_EQ(b.m_nonModal, 4);
             EXPECT_DOUBLE_EQ(b.m_dwell, 2);
         }},
        {{"G4 S5"}, "", [](const Block& b, auto&) { EXPECT_DOUBLE_EQ(b.m_dwell, -5); }},
        {{"F2"}, "", [](const Block& b, auto&) {
             // The same word without G4 is the feed and leaves the dwell alone.
             EXPECT_DOUBLE_EQ(b.m_feed, 2);
             EXPECT_DOUBLE_EQ(b.m_dwell, 0);
         }},
        {{"R5=10", "X=R5+1"}, "", [](const Block& b, const std::vector<double>& r) {
             // The first line stores 10 in the shared table and the second reads it back: 10 + 1 =
             // 11.
             EXPECT_DOUBLE_EQ(r[5], 10);
             EXPECT_DOUBLE_EQ(b.m_x, 11);
         }},
        // A value that a three-decimal list would round to 0.
        {{"R1=0.0001", "X=R1*10000"}, "", [](const Block& b, auto&) { EXPECT_DOUBLE_EQ(b.m_x, 1); }},
        {{"R299=7"}, "", [](const Block&, const std::vector<double>& r) { EXPECT_DOUBLE_EQ(r[299], 7); }},
        {{"R300=1"}, "LINEERR", nullptr},
        {{"G13"}, "ERRINLINE", nullptr},
        {{"M99"}, "ERRINLINE", nullptr},
        {{"CYCLE90(1,2,3,4,5,6)"}, "ERRINLINE", nullptr},
        {{"CR=1000"}, "CRRANGE", nullptr},
        {{"CR=999.999"}, "", [](const Block& b, auto&) { EXPECT_DOUBLE_EQ(b.m_radius, 999.999); }},
        {{"AR=-1"}, "ARRANGE", nullptr},
        {{"TURN=1000"}, "TURNRANGE", nullptr},
        {{"TURN=2"}, "", [](const Block& b, auto&) { EXPECT_EQ(b.m_turns, 2); }},
        {{"X10", "RET X20"}, "", [](const Block& b, auto&) {
             // The words behind RET are not taken: m_x still holds the 10 of the line before, and
             // X20 does not set the flag.
             EXPECT_EQ(b.m_returnFlag, 1);
             EXPECT_DOUBLE_EQ(b.m_x, 10);
             EXPECT_EQ(b.m_xProgrammed, 0);
         }},
        {{"CIP X10 Y10 I1=5 J1=2"}, "", [](const Block& b, auto&) {
             // I1 and J1 give the intermediate point and go to the m_cip fields, so the centre
             // word m_i stays 0. K1 was not written, which kCipWordOnly marks in m_cipZ; a plain 0
             // there could be taken for a coordinate.
             EXPECT_EQ(b.m_motion, 5);
             EXPECT_EQ(b.m_arcSense, -1);
             EXPECT_DOUBLE_EQ(b.m_cipX, 5);
             EXPECT_DOUBLE_EQ(b.m_cipY, 2);
             EXPECT_DOUBLE_EQ(b.m_cipZ, Block::kCipWordOnly);
             EXPECT_DOUBLE_EQ(b.m_i, 0);
         }},
        {{"TRANS X5"}, "", [](const Block& b, auto&) {
             // The X of a frame line lands in m_x like the X of a move. Code that reads m_x has to
             // look at m_frameProgrammed first to tell a shift from a target.
             EXPECT_EQ(b.m_frameProgrammed, 1);
             EXPECT_EQ(b.m_frameKind, 1);
             EXPECT_DOUBLE_EQ(b.m_x, 5);
         }},
        {{"AROT RPL=30"}, "", [](const Block& b, auto&) {
             EXPECT_EQ(b.m_rotation, 2);
             EXPECT_DOUBLE_EQ(b.m_rotationAngle, 30);
         }},
        {{"G111 AP=45 RP=10 CHR=2"}, "", [](const Block& b, auto&) {
             // CHR=2 is kept with its sign turned, as -2, so whoever reads m_chamfer must expect
             // negative values.
             EXPECT_EQ(b.m_limitOrPole, 111);
             EXPECT_DOUBLE_EQ(b.m_polarAngle, 45);
             EXPECT_DOUBLE_EQ(b.m_polarRadius, 10);
             EXPECT_DOUBLE_EQ(b.m_chamfer, -2);
         }},
        {{"T3 D2", "T4"}, "", [](const Block& b, auto&) {
             // A T word without D puts the edge back to 1. The previous pair still names T3 D2,
             // the tool and edge in use before this line.
             EXPECT_EQ(b.m_tool, 4);
             EXPECT_EQ(b.m_prevTool, 3);
             EXPECT_EQ(b.m_edge, 1);
             EXPECT_EQ(b.m_prevEdge, 2);
         }},
        {{"M3 S1200 M8", "M30"}, "", [](const Block& b, auto&) {
             // M30 stops the spindle and sets the coolant to 9, the off code, although the line
             // says neither. The speed of 1200 is kept.
             EXPECT_EQ(b.m_spindleState, 0);
             EXPECT_EQ(b.m_coolant, 9);
             EXPECT_EQ(b.m_mCode, 30);
             EXPECT_DOUBLE_EQ(b.m_spindleSpeed, 1200);
         }},
        // CYCLE87 and CYCLE89 are the drilling cycles the forms write.
        {{"CYCLE87(10,0,2,-5,5,3)"}, "", [](const Block& b, auto&) {
             EXPECT_EQ(b.m_cycleCode, 87);
             EXPECT_EQ(b.m_cycleParamCount, 6);
         }},
        {{"CYCLE89(10,0,2,-5,5,0.5)"}, "", [](const Block& b, auto&) { EXPECT_EQ(b.m_cycleCode, 89); }},
        {{"X"}, "LINEERROR2", nullptr},
        {{"X1.2.3"}, "LINEERROR2", nullptr},
        {{"X=(1+"}, "LINEERROR2", nullptr},
        {{"X" + std::string(200, '1')}, "LINEERROR2", nullptr},
        {{"Q5"}, "LINEERR", nullptr},
        // A "%" inside a block ends it there.
        {{"G1 X5 % Y7"}, "", [](const Block& b, auto&) {
             EXPECT_DOUBLE_EQ(b.m_x, 5);
             EXPECT_EQ(b.m_yProgrammed, 0);
         }},
    };
    // Every case gets its own block, zeroed R parameters and empty message lists. Otherwise R5=10
    // or a box from an earlier case could change the result or the box count of a later one.
    for (const Case& c : cases) {
        Block b;
        r.assign(Block::kRParams, 0.0);
        g_OutputMessages.Clear();
        m_boxes.Clear();
        const int result = Read(b, c.lines);
        const std::string where = c.lines.back();
        // The expected result is derived from the key, so a case cannot ask for a key and for
        // success at once.
        EXPECT_EQ(result, *c.key ? 0 : 1) << where;
        EXPECT_EQ(b.GetErrorKey(), c.key) << where;
        EXPECT_EQ(m_boxes.Shown().size(), *c.key ? 1u : 0u) << where;
        if (c.check) c.check(b, r);
    }
}

// Compares the whole text shown and not just the key. The text quotes the line as written and then
// names the refused word, so a change of wording or of number format in the parser shows up here.
TEST_F(BlockRecord802D, ErrorTextsNameTheLineAndTheNumber) {
    struct Case {
        const char* line;
        std::string text;
    } cases[] = {
        {"G13", "Error in block G13: G13 is not allowed"},
        {"M99", "Error in block M99: M99 is not allowed"},
        {"POCKET5(1)", "Error in block POCKET5(1): POCKET5 is not allowed"},
        {"R300=1", "Block R300=1: the address R300= is not allowed."},
        {"CR=1000", "Block CR=1000: the radius CR must lie between -999.999 and 999.999."},
    };
    for (const Case& c : cases) {
        Block b;
        m_boxes.Clear();
        // Parsed without PrepareNextBlock: a newly built block is ready for its first line.
        EXPECT_EQ(b.ParseBlock(c.line, r.data()), 0) << c.line;
        ASSERT_EQ(m_boxes.Shown().size(), 1u) << c.line;
        EXPECT_EQ(m_boxes.Shown()[0].text, c.text) << c.line;
    }
}

// With a scale of 0.001 a length written without a decimal point counts in thousandths: X100
// becomes 0.1, I1000 becomes 1.0 and CR=500 becomes 0.5. Y2.5 has a point and is taken as it
// stands. F100 and S200 are no lengths and keep their values, though they are integers too.
TEST_F(BlockRecord802D, IntegersAreScaledOnLengthsOnly) {
    Block b;
    b.m_integerScale = 0.001;
    ASSERT_EQ(b.ParseBlock("G2 X100 Y2.5 I1000 CR=500 F100 S200", r.data()), 1);
    EXPECT_DOUBLE_EQ(b.m_x, 0.1);
    EXPECT_DOUBLE_EQ(b.m_y, 2.5);
    EXPECT_DOUBLE_EQ(b.m_i, 1.0);
    EXPECT_DOUBLE_EQ(b.m_radius, 0.5);
    EXPECT_DOUBLE_EQ(b.m_feed, 100);
    EXPECT_DOUBLE_EQ(b.m_spindleSpeed, 200);
}

// The list gives the evaluator the values of the R parameters an expression uses. It has to hold
// them in full: 0.0001 written with three decimals would turn into 0. R299 is listed ahead of R1,
// and R300, which lies outside the table, is left out.
TEST_F(BlockRecord802D, TheRParameterListReadsBackExactly) {
    r[5] = 10;
    r[1] = 0.0001;
    r[299] = -2.5;
    EXPECT_EQ(Block::BuildRParameterList("R5+1", r.data()), "R5=10");
    EXPECT_EQ(Block::BuildRParameterList("R1*R299+R300", r.data()), "R299=-2.5;R1=0.0001");
    // A list too long for the evaluator is refused, not cut.
    for (int n = 100; n < 104; ++n) r[size_t(n)] = 1e-300;  // 300 digits each
    const std::string many = "X=R100+R101+R102+R103";
    Block b;
    // Four values of some 300 digits make a list of about 1200 characters. The assertion makes
    // sure that this really exceeds the bound; were kMaxRListLength raised above it, the refusal
    // below would test nothing.
    ASSERT_GT(Block::BuildRParameterList(many, r.data()).size(), Block::kMaxRListLength);
    EXPECT_EQ(b.ParseBlock(many, r.data()), 0);
    EXPECT_EQ(b.GetErrorKey(), "LINEERROR2");
}

// Follows a cycle call from its text to the counted parameters. It covers calls that run over
// several lines, blank and missing values, counts that do not fit the cycle, and the contour name
// that CYCLE72 takes first. The key depends on the cycle and on the kind of mistake, so similar
// lines can end in different keys.
TEST_F(BlockRecord802D, CycleCallsAreCollectedAndCounted) {
    struct Case {
        std::vector<std::string> lines;
        const char* key;
        std::function<void(const Block&)> check;
    } cases[] = {
        {{"POCKET3(10,0,2,-20,60,40,5", ",0,0,30,20,0,3,0.2,0.3,200,100,0,11)"}, "", [](const Block& b) {
             // The first line brings seven values and the second, which opens with the separating
             // comma, twelve more: 7 + 12 = 19, the last at index 18. The open call therefore has
             // to survive the PrepareNextBlock between the two lines.
             EXPECT_EQ(b.m_cycleCode, Block::kPocket3);
             EXPECT_EQ(b.m_cycleCallComplete, 1);
             EXPECT_EQ(b.m_cycleParamCount, 19);
             EXPECT_DOUBLE_EQ(b.m_cycleParams[18], 11);
         }},
        {{"CYCLE81(10,0,2,-5)"}, "", [](const Block& b) {
             // Four values fill the indexes 0 to 3. Index 4 holds kMissingParam, as the call ended
             // before it; a blank between two commas gives kEmptyParam instead, as the next case
             // shows.
             EXPECT_EQ(b.m_cycleParamCount, 4);
             EXPECT_DOUBLE_EQ(b.m_cycleParams[4], Block::kMissingParam);
         }},
        {{"R7=3", "CYCLE81(10,,R7,-5,1)"}, "", [](const Block& b) {
             EXPECT_DOUBLE_EQ(b.m_cycleParams[1], Block::kEmptyParam);
             EXPECT_DOUBLE_EQ(b.m_cycleParams[2], 3);
         }},
        {{"CYCLE81(10,0,2,-5)", "CYCLE82(1,2,3,4,5,6)"}, "", [](const Block& b) {
             // A new call starts its count afresh: 6, and not 4 + 6.
             EXPECT_EQ(b.m_cycleCode, 82);
             EXPECT_EQ(b.m_cycleParamCount, 6);
         }},
        {{"CYCLE81()"}, "CYCLEERR", nullptr},
        {{"CYCLE81(1,2,3)"}, "CYCLEERR", nullptr},
        {{"CYCLE81(1;2,3,4)"}, "CYCLEERR", nullptr},
        {{"CYCLE81(1,A,3,4)"}, "CYCLEERR", nullptr},  // the list ends at A
        {{"CYCLE81(1,1.2.3,3,4)"}, "CYCNOPARAMERR", nullptr},
        {{"CYCLE81(1,R300,3,4)"}, "CYCNOPARAMERR", nullptr},
        {{"CYCLE81(1,R12222222222,3,4)"}, "CYCNOPARAMERR", nullptr},  // no count past int
        {{"CYCLE81(1,2,3,4))"}, "", nullptr},
        // A comma closing the list leaves the last value out and counts it.
        {{"CYCLE82(10,0,2,-5,,)"}, "", [](const Block& b) {
             // Five commas separate six values, so the two blanks at the end are the values at
             // indexes 4 and 5. One comma more makes seven, and CYCLE82 is refused further down
             // with CYCLEERR.
             EXPECT_EQ(b.m_cycleParamCount, 6);
             EXPECT_DOUBLE_EQ(b.m_cycleParams[4], Block::kEmptyParam);
             EXPECT_DOUBLE_EQ(b.m_cycleParams[5], Block::kEmptyParam);
         }},
        {{"CYCLE84(10,0,2,-5,", ",0,5,,,,,)"}, "", [](const Block& b) { EXPECT_EQ(b.m_cycleParamCount, 12); }},
        {{"CYCLE82(10,0,2,-5,,,)"}, "CYCLEERR", nullptr},
        {{"CYCLE81(,)"}, "CYCLEERR", nullptr},
        {{"CYCLE81)1,2,3,4("}, "LINEERROR2", nullptr},
        {{"LONGHOLE(1,2,3,4,5,6,7,8,9,10,11,12,13,14)"}, "LONGHOLEERR", nullptr},
        {{"LONGHOLE(1,2,3,4,5,6,7,8,9,10,11,12,13,14,15)"}, "", [](const Block& b) {
             EXPECT_EQ(b.m_cycleCode, Block::kLongHole);
             EXPECT_EQ(b.m_cycleParamCount, 15);
         }},
        {{"SLOT1(1,2)"}, "SLOT1ERR", nullptr},
        {{"POCKET4(1,R)"}, "POCK4NOPARAMERR", nullptr},
        {{"CYCLE72(1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17)"}, "CYC72SUBDEFERR", nullptr},
        {{"CYCLE72(\"CONT1\",2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17)"}, "", [](const Block& b) {
             // The quoted name is looked up among the stored programs without its .SPF ending, and
             // the index is its place there. The name counts as the first parameter: with the
             // sixteen numbers behind it that makes 17.
             EXPECT_EQ(b.m_subprogramIndex, 1);
             EXPECT_EQ(b.m_cycleParamCount, 17);
         }},
        {{"CYCLE72(\"CONT1\",2,3)"}, "CYCPARAMNUMERR", nullptr},
        {{"CYCLE72(\"CONT1\",2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,)"}, "", [](const Block& b) {
             // The name and the numbers 2 to 16 are sixteen values; the blank after the last comma
             // is the seventeenth, at index 16.
             EXPECT_EQ(b.m_cycleParamCount, 17);
             EXPECT_DOUBLE_EQ(b.m_cycleParams[16], Block::kEmptyParam);
         }},
        {{"CYCLE72(\"CONT1\";2,3)"}, "CYCPARAMERR", nullptr},
        {{"CYCLE72(\"NONE\",2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17)"}, "ERRCOUNTERDONTEXIST", nullptr},
    };
    // A call left open does not gather the rest of the program for ever.
    std::vector<std::string> open = {"CYCLE81(10,"};
    // Makes the text just longer than the bound, with ten bytes to a line. Were the bound 4096,
    // there would be 411 lines, 410 of them filler: 4100 bytes without the opening line. The size
    // follows the constant, so changing kMaxCycleCallBytes needs no change here.
    open.resize(2 + Block::kMaxCycleCallBytes / 10, "123456789,");
    CStateParams state;
    // The CYCLE72 cases depend on these names: CONT1 stands in place 1, and NONE stands in no
    // place and is refused with ERRCOUNTERDONTEXIST.
    state.m_programNames[0] = "MAIN.MPF";
    state.m_programNames[1] = "CONT1.SPF";
    state.m_programCount = 2;
    {
        Block b;
        m_boxes.Clear();
        EXPECT_EQ(Read(b, open), 0);
        EXPECT_EQ(b.GetErrorKey(), "LINEERROR2");
    }
    for (const Case& c : cases) {
        Block b;
        r.assign(Block::kRParams, 0.0);
        m_boxes.Clear();
        const int result = Read(b, c.lines);
        const std::string where = c.lines.back();
        EXPECT_EQ(result, *c.key ? 0 : 1) << where;
        EXPECT_EQ(b.GetErrorKey(), c.key) << where;
        if (c.check) c.check(b);
    }
    // The count texts name the cycle.
    Block b;
    // Checks the wording for one refused call, since the loop above compares keys and CYCLE81 and
    // CYCLE82 share the key CYCLEERR.
    m_boxes.Clear();
    b.ParseBlock("CYCLE81()", r.data());
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_NE(m_boxes.Shown()[0].text.find("CYCLE81:"), std::string::npos) << m_boxes.Shown()[0].text;
}

// Every call a cycle form writes as it stands after opening, line by line as the program holds
// it: each value the form wrote is counted, a blank closing the list too, and the count fits its
// cycle. CYCLE72's form writes its contour name as a number, which the checker refuses; with the
// name in quotes the call is read.
TEST_F(BlockRecord802D, CallsTheCycleFormsWriteAreCountedWhole) {
    CStateParams state;
    state.m_programNames[0] = "MAIN.MPF";
    state.m_programNames[1] = "CONT1.SPF";
    state.m_programCount = 2;
    int forms = 0;
    for (const sinumerik::CycleForm802D& form : sinumerik::CycleForms802D()) {
        // Forms that write no call are passed over and not counted in the total checked at the
        // end.
        if (!form.insertsCall) continue;
        ++forms;
        sinumerik::CycleEditor802D e;
        e.SetupCycle(form.id);
        // The callback returns the text currently chosen in a row of the form, so the call is
        // built from the values and choices that SetupCycle left.
        std::string call = sinumerik::CycleCallText802D(
            e.m_nCycle, e.m_values, [&e](int row) { return e.m_choices[size_t(row)].GetCurText(); });
        const bool cycle72 = form.id == 72;
        // CYCLE72 goes through twice, first as its form writes it and then with the name put in;
        // the other forms go through once.
        for (const bool named : cycle72 ? std::vector<bool>{false, true} : std::vector<bool>{false}) {
            std::string text = call;
            // Replacing zero characters is an insertion: the name goes right behind the bracket
            // and nothing is removed. It holds no comma, so the count taken from the commas below
            // stays right.
            if (named) text.replace(text.find('(') + 1, 0, "\"CONT1\"");
            SCOPED_TRACE(text);
            std::vector<std::string> lines;
            // Cuts the text at its line breaks. For "AB\nC" the parts start at 0 and 3; the last
            // one ends at the text's end, and stepping one past that ends the loop. A break at the
            // very end adds no empty line.
            for (size_t at = 0, next; at < text.size(); at = next + 1) {
                next = text.find('\n', at);
                if (next == std::string::npos) next = text.size();
                lines.push_back(text.substr(at, next - at));
            }
            Block b;
            r.assign(Block::kRParams, 0.0);
            m_boxes.Clear();
            const int result = Read(b, lines);
            if (cycle72 && !named) {
                EXPECT_EQ(b.GetErrorKey(), std::string("CYC72SUBDEFERR"));
                // A refused call has no count to compare, so the checks below are left out.
                continue;
            }
            EXPECT_EQ(result, 1);
            EXPECT_EQ(b.GetErrorKey(), std::string());
            EXPECT_EQ(b.m_cycleCallComplete, 1);
            // Every comma separates two values (CYCLE72's name counts as its first).
            const int values = int(std::count(text.begin(), text.end(), ',')) + 1;
            // Two commas make three values, blank ones included, so a value lost by the parser
            // shows as a wrong count.
            EXPECT_EQ(b.m_cycleParamCount, values);
            const size_t close = text.rfind(')');
            // True when, apart from blanks and line breaks, a comma stands right before the
            // closing bracket. The call then ends with an empty value, which must be marked as
            // such and not dropped.
            if (text.find_last_not_of(" \n", close - 1) == text.rfind(',', close)) {
                EXPECT_DOUBLE_EQ(b.m_cycleParams[size_t(values - 1)], Block::kEmptyParam);
            }
        }
    }
    // Pins the number of forms that write a call. Without it the loop would also pass on an empty
    // list; adding such a form means raising this number.
    EXPECT_EQ(forms, 17);
}

// Label checking works in two ways, told apart by the line's index against the list: an index at
// the list's end collects the label, a lower one only strips it. An accepted line also loses its
// blanks, as in N10G0X0. The cases share one list and build on each other, so their order matters.
TEST_F(BlockRecord802D, LabelsAreCollectedOnTheFirstPassAndStrippedLater) {
    Block b;
    std::vector<std::string> labels;
    const std::vector<int> jumps;
    struct Case {
        std::string line;
        const char* key;      // "" when accepted
        const char* stripped;  // the line afterwards when accepted
    } firstPass[] = {
        {"N10 AB12: G0 X0", "", "N10G0X0"},
        {"N10 A: G0", "LABEL2CHARERR", ""},
        {"N10 1A: G0", "LABEL2CHARERR", ""},
        {"N10 _A: G0", "", "N10G0"},
        {"N10 1B2: G0", "LABEL2CHARUNLINEERR", ""},
        {"N10: G0", "LABEL2CHARERR", ""},
        {"NA1: G0", "AFTERNERR", ""},
        {"start: G0", "", "G0"},
        {"AB12: G1", "LABELDUMP", ""},
        {"G1 X5", "", "G1X5"},
        {"", "", ""},
    };
    const std::string texts[] = {"LABEL2CHARERR", "LABEL2CHARUNLINEERR", "AFTERNERR", "LABELDUMP"};
    for (const Case& c : firstPass) {
        std::string line = c.line, error;
        // The size before the call serves as the line's index. That holds because each line,
        // refused or without a label, takes one place in the list.
        const size_t before = labels.size();
        const int result = b.CheckLabel(line, labels, jumps, int(before), error);
        EXPECT_EQ(result, *c.key ? 0 : 1) << c.line;
        if (*c.key) {
            EXPECT_FALSE(error.empty()) << c.line;
            labels.emplace_back();  // the translator gives a refused line its place too
        } else {
            EXPECT_EQ(line, c.stripped) << c.line;
            // A line without a label adds an empty entry, so an index in the list remains the
            // number of its line and a jump can use it as its target.
            EXPECT_EQ(labels.size(), before + 1) << c.line;
        }
    }
    EXPECT_EQ(labels[0], "AB12");
    EXPECT_EQ(labels[3], "_A");
    EXPECT_EQ(labels[7], "START");
    EXPECT_EQ(labels[9], "");

    std::string error;
    std::string twice = "AB12: G1";
    std::vector<std::string> again = labels;
    // Drops the places from index 8 on, so that the repeated AB12 is again the next line to be
    // collected. It then clashes with the AB12 at index 0, and the full message can be compared.
    again.resize(8);
    b.CheckLabel(twice, again, jumps, 8, error);
    EXPECT_EQ(error, "The jump label AB12 is defined twice.");

    // Later passes strip without collecting, and the jump guard refuses.
    std::string later = "N10 AB12: G0 X0";
    // Index 0 is already in the list: the line is stripped, the label is not reported as a
    // duplicate and the list keeps its eleven entries.
    EXPECT_EQ(b.CheckLabel(later, labels, jumps, 0, error), 1);
    EXPECT_EQ(later, "N10G0X0");
    EXPECT_EQ(labels.size(), 11u);
    std::string odd = "N10 1B2: G0";  // the character rule is for the first pass only
    EXPECT_EQ(b.CheckLabel(odd, labels, jumps, 4, error), 1);
    // One entry more than kMaxJumps is enough for a refusal, even for a plain line without a
    // label. This is how a program that jumps round and round comes to an end.
    std::vector<int> endless(Block::kMaxJumps + 1, 0);
    std::string looping = "G0 X1";
    EXPECT_EQ(b.CheckLabel(looping, labels, endless, 1, error), 0);
}

// Covers what happens to a line before its words are read. With the skip switch on, a line with a
// slash is reported as skipped and left untouched; with it off, the slash alone is removed and the
// line is run.
TEST_F(BlockRecord802D, SkipsAndComments) {
    Block b;
    std::string error;
    struct Case {
        const char* line;
        int skipSwitch;
        int skipped;
        int status;  // -2: no block
        const char* after;
    } cases[] = {
        {"/N10 G0 X0", 1, 1, 0, "/N10 G0 X0"},
        {"/N10 G0 X0", 0, 0, 0, "N10 G0 X0"},
        {"  G0 X0 ; to the start", 0, 0, 0, "G0 X0 "},
        {"%_N_DEMO_MPF", 0, 0, -2, "%_N_DEMO_MPF"},
        {"   ", 0, 0, -2, ""},
    };
    for (const Case& c : cases) {
        b.m_skipBlocks = c.skipSwitch;
        std::string line = c.line;
        int status = 0;
        EXPECT_EQ(b.IsSkippedBlock(line), c.skipped) << c.line;
        // A skipped line does not go on to StripComment, so its text and the status of 0 stay as
        // they were.
        if (!c.skipped) {
            // The return value is 1 for lines that give no block as well; the status of -2 is what
            // tells them apart. Leading blanks go, but the one before the semicolon stays, hence
            // "G0 X0 ".
            EXPECT_EQ(b.StripComment(line, error, status), 1);
        }
        EXPECT_EQ(status, c.status) << c.line;
        EXPECT_EQ(line, c.after) << c.line;
    }
}

// Covers two services for the program text. Renumbering writes ten times the given number, filled
// up to at least four digits: 1 gives N0010 and 999 gives N9990. An N word already there is
// replaced, otherwise one is put in front.
TEST_F(BlockRecord802D, RenumberingAndTheInputLineCheck) {
    Block b;
    struct Renumber {
        const char* line;
        int n;
        const char* result;
    } renumbers[] = {
        {"N5 G0 X1", 999, "N9990 G0 X1"},
        {"N5 G0 X1", 9999, "N99990 G0 X1"},
        {"N5 G0 X1", 99999, "N999990 G0 X1"},
        {"N5", 100000, "N1000000"},
        {"G1 X2", 1, "N0010 G1 X2"},
    };
    for (const Renumber& c : renumbers) {
        std::string line = c.line;
        // The line is changed in place and may grow, as N5 does when it becomes N1000000.
        EXPECT_EQ(b.RenumberLine(line, c.n), 1);
        EXPECT_EQ(line, c.result);
    }
    struct Check {
        const char* line;
        int result;
        const char* key;
        int position;
    } checks[] = {
        {"G1 X10 Y-2.5", 1, "", -1},
        {"%", 1, "", -1},
        {"G1 X Y2", 0, "ERRFOLLOWNUM", 4},
        {"G1 X1#5", 0, "ERRLINECHAR", 5},
        {"G1 Q5", 0, "LINEERR", 3},
    };
    for (const Check& c : checks) {
        std::string error;
        int position = -1;
        m_boxes.Clear();
        EXPECT_EQ(b.CheckMdiLine(c.line, error, position), c.result) << c.line;
        EXPECT_EQ(b.GetErrorKey(), c.key) << c.line;
        if (!c.result) {
            // Positions count from 0. In "G1 X Y2" it is 4, the place right behind the X where a
            // number should follow; in "G1 X1#5" it is 5, the refused character itself.
            EXPECT_EQ(position, c.position) << c.line;
            EXPECT_FALSE(error.empty());
        }
    }
}

// Takes one block through copying, PrepareNextBlock and Reset, which clear more at each step. The
// order matters, as the later checks read what the step before has left in the copy.
TEST_F(BlockRecord802D, CopiesAreDeepAndPrepareClearsPerBlockWords) {
    Block b;
    ASSERT_EQ(b.ParseBlock("G2 X1 I2 CR=3 CHF=1 RND=2 G9 M8", r.data()), 1);
    b.m_cycleCallText = "(1,2)";
    b.m_frameMatrix[3] = 5;
    Block copy(b);
    // The original is changed after the copy was made; if the two shared their text or matrix, the
    // change would show in the copy.
    b.m_cycleCallText += "changed";
    b.m_frameMatrix[3] = 0;
    EXPECT_EQ(copy.m_cycleCallText, "(1,2)");
    EXPECT_DOUBLE_EQ(copy.m_frameMatrix[3], 5);

    copy.PrepareNextBlock();
    // From here on, the words that hold for one block are gone. The radius goes back to the marker
    // kNotProgrammed and not to 0, and G9 and the M code go to -1.
    EXPECT_DOUBLE_EQ(copy.m_i, 0);
    EXPECT_DOUBLE_EQ(copy.m_radius, Block::kNotProgrammed);
    EXPECT_DOUBLE_EQ(copy.m_chamfer, 0);
    EXPECT_DOUBLE_EQ(copy.m_rounding, 0);
    EXPECT_EQ(copy.m_exactStopBlock, -1);
    EXPECT_EQ(copy.m_mCode, -1);
    // The modal state stays: the motion, the position and the coolant. M8 shows both sides, since
    // m_mCode was cleared above while m_coolant is still 8.
    EXPECT_EQ(copy.m_motion, 2);
    EXPECT_EQ(copy.m_prevMotion, 2);
    EXPECT_DOUBLE_EQ(copy.m_x, 1);
    EXPECT_EQ(copy.m_coolant, 8);
    copy.Reset();
    EXPECT_DOUBLE_EQ(copy.m_x, 0);
    EXPECT_TRUE(copy.m_cycleCallText.empty());
    // Reset clears the modal values too and puts the frame matrix back to its starting state, with
    // 1 at index 0 and 0 at index 3, where the copy still held 5.
    EXPECT_DOUBLE_EQ(copy.m_frameMatrix[0], 1);
    EXPECT_DOUBLE_EQ(copy.m_frameMatrix[3], 0);
}

}  // namespace
