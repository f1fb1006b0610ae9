// The HNC-21T settings file: its ranges, the values of a missing file and the written file.
#include "controllers/hnc21t/core/tests/Hnc21tFixture.h"

#include "common/IniFile.h"

#include <functional>

namespace {

using Hnc21tConfigTest = Hnc21tFixture;
using S = CStateParams_HNC21T;

// One row of the table: the text of a settings file and the checks on a state built from it. The
// check takes the state by const reference, so a row can look at values but not change what the
// state later writes.
struct ConfigCase {
    const char* file;  // nullptr: no file
    std::function<void(const S&)> check;
};

// Each row gets a fresh state, so a row tests the reading of one file and nothing left over from
// the row before. The rows show two ways of treating a value out of range: some settings are cut
// to the nearer bound (MachineStep=25 gives 20), others fall back to a fixed value
// (FEEDRATEMAX=180 gives 200).
TEST_F(Hnc21tConfigTest, ReadConfigTakesEveryRuleOfTheTable) {
    const ConfigCase cases[] = {
        {"[SECTIONVIEW]\nSTARTANGLE=60\nENDANGLE=30\n",
         [](const S& s) { EXPECT_EQ(s.m_config.startAngle, 70.0); EXPECT_EQ(s.m_config.endAngle, 320.0); }},
        {"[SECTIONVIEW]\nSTARTANGLE=60\nENDANGLE=90\n",
         [](const S& s) { EXPECT_EQ(s.m_config.startAngle, 60.0); EXPECT_EQ(s.m_config.endAngle, 90.0); }},
        {"[SECTIONVIEW]\nSTARTANGLE=-1\nENDANGLE=361\n",
         [](const S& s) { EXPECT_EQ(s.m_config.startAngle, 70.0); EXPECT_EQ(s.m_config.endAngle, 320.0); }},
        {"[OPERATION]\nFEEDRATEMAX=180\n", [](const S& s) { EXPECT_EQ(s.m_config.feedRateMax, 200); }},
        {"[OPERATION]\nFEEDRATEMAX=140\n", [](const S& s) { EXPECT_EQ(s.m_config.feedRateMax, 140); }},
        {"[OPERATION]\nFEEDRATEMAX=90\n", [](const S& s) { EXPECT_EQ(s.m_config.feedRateMax, 100); }},
        {"[OPERATION]\nAXISRATEMAX=151\nRPDRATEMAX=150\n",
         [](const S& s) { EXPECT_EQ(s.m_config.spindleRateMax, 200); EXPECT_EQ(s.m_config.rapidRateMax, 150); }},
        {"[OPERATION]\nAXISRATEMIN=60\nRPDRATEMIN=60\nFEEDRATEMIN=50\n",
         [](const S& s) {
             // 60 is too high for both minimums, and neither is cut to a nearby bound: the spindle
             // minimum becomes 50 and the rapid minimum 0.
             EXPECT_EQ(s.m_config.spindleRateMin, 50); EXPECT_EQ(s.m_config.rapidRateMin, 0);
             // 50 is still accepted as a feed minimum.
             EXPECT_EQ(s.m_config.feedRateMin, 50);
         }},
        {"[OPERATION]\nAXISRATEMIN=-1\nRPDRATEMIN=-1\nFEEDRATEMIN=-1\nRATESTEP=1\n",
         [](const S& s) {
             // -1 gives the same 50 and 0 as 60 does in the row above, so both sides of these
             // ranges share one replacement value.
             EXPECT_EQ(s.m_config.spindleRateMin, 50); EXPECT_EQ(s.m_config.rapidRateMin, 0);
             // The rate step is raised from 1 to 2.
             EXPECT_EQ(s.m_config.feedRateMin, 0); EXPECT_EQ(s.m_config.rateStep, 2);
         }},
        {"[GENERAL]\nMachineStep=0\n", [](const S& s) { EXPECT_EQ(s.m_config.machineStep, 5); }},
        {"[GENERAL]\nMachineStep=25\n", [](const S& s) { EXPECT_EQ(s.m_config.machineStep, 20); }},
        {"[OUTPUT]\nBUFFERSIZE=3000\n", [](const S& s) { EXPECT_EQ(s.m_config.bufferSize, 3000); }},
        {"[GENERAL]\nClockWise=0\n", [](const S& s) { EXPECT_EQ(s.m_config.bufferSize, 2000); }},
        {nullptr, [](const S& s) { EXPECT_EQ(s.m_config.bufferSize, 10000); }},
        {"[OUTPUT]\nCOLORERROR=0 0 0\n", [](const S& s) { EXPECT_EQ(s.m_config.errorColour, 0x0000C0u); }},
        {"[OUTPUT]\nCOLORERROR=0 0 1\nCOLORMONITOR=0 0 0\n",
         [](const S& s) { EXPECT_EQ(s.m_config.errorColour, 0x010000u); EXPECT_EQ(s.m_config.monitorColour, 0u); }},
        {"[GENERAL]\nClockWise=-1\nBackToolTower=-1\nToleranceStep=9\nPrecisionDisp=0\nACTSpeed=-2\nFixtureSpeed=11\n",
         [](const S& s) {
             // A negative switch reads as on, while a plain 0 stays 0, as the round trip below
             // shows for clockWise.
             EXPECT_EQ(s.m_config.clockWise, 1); EXPECT_EQ(s.m_config.backToolTower, 1);
             // Both are cut to the nearer bound: 9 down to 5, and 0 up to 1.
             EXPECT_EQ(s.m_config.toleranceStep, 5); EXPECT_EQ(s.m_config.precisionDisplay, 1);
             EXPECT_EQ(s.m_config.actSpeed, 0); EXPECT_EQ(s.m_config.fixtureSpeed, 10);
         }},
        {"[OUTPUT]\nSCALEWARNCOMM=-1\nSCALEERROROPER=21\nSCALEFULLMARK=-5\n[CAM]\nWIDTH=1\nHEIGHT=2001\nISPLAYFILE=-1\n",
         [](const S& s) {
             // The two sides differ here: a negative deduction becomes 2, not 0, while 21 is cut
             // to 20.
             EXPECT_EQ(s.m_config.warnDeductions[0], 2); EXPECT_EQ(s.m_config.errorDeductions[2], 20);
             // A negative full mark gives 100, but the small positive 10 of the next row is raised
             // to 20; a reader that merely clamped would give 20 for both.
             EXPECT_EQ(s.m_config.fullMark, 100); EXPECT_EQ(s.m_config.viewWidth, 320);
             // The height 2001 falls back to 200 and is not cut to an upper bound.
             EXPECT_EQ(s.m_config.viewHeight, 200); EXPECT_EQ(s.m_config.playFile, 1);
         }},
        {"[OUTPUT]\nSCALEFULLMARK=10\n[GCODE]\nPULSECODE=-3\n[MACCOLOR]\nISDEFAULTMACCOLOR=-1\n",
         [](const S& s) {
             EXPECT_EQ(s.m_config.fullMark, 20); EXPECT_EQ(s.m_config.pulseCode, 0);
             EXPECT_EQ(s.m_config.defaultMachiningColour, 1);
         }},
        {"[TRACECOLOR]\nTOOL03=0.2 0.4 0.6 0.8\n",
         [](const S& s) {
             // The key counts tools from 1 and the array from 0, so TOOL03 lands at index 2.
             EXPECT_EQ(s.m_config.traceColours[2], (Hnc21tSettings::Rgba{0.2f, 0.4f, 0.6f, 0.8f}));
             // A neighbour without a key keeps the default, and a trace colour leaves the
             // machining colour of the same tool alone.
             EXPECT_EQ(s.m_config.traceColours[3], Hnc21tSettings::kTraceColour);
             EXPECT_EQ(s.m_config.machiningColours[2], Hnc21tSettings::kMachiningColour);
             EXPECT_EQ(s.m_config.background, Hnc21tSettings::kBackground);
         }},
        {"[OPERATION]\nACCESSCODE=\n", [](const S& s) { EXPECT_EQ(s.m_config.accessCode, "961"); }},
        {"[OPERATION]\nACCESSCODE=7Ab\n", [](const S& s) { EXPECT_EQ(s.m_config.accessCode, "7Ab"); }},
        {"[GENERAL]\nUNITSYSTEM=1\nISPRGMUTEX=-1\nBDOPTION=5\n[OPERATION]\nCloseDoor=0\n",
         [](const S& s) {
             // These four settings are members of the state itself, not of m_config, so a copy of
             // m_config does not carry them.
             EXPECT_EQ(s.m_unitSystem, 1); EXPECT_EQ(s.m_singleInstance, 1);
             // BDOPTION=5 is cut to 2; CloseDoor=0 must be kept, since 1 is the value without a
             // file.
             EXPECT_EQ(s.m_bdOption, 2); EXPECT_EQ(s.m_closeDoorRequired, 0);
         }},
        {nullptr,
         [](const S& s) {
             // A missing file is not the same as a file without the key or with a 0: the machine
             // step is 0 here, but MachineStep=0 in a file gives 5. Likewise the buffer size is
             // 10000 without a file and 2000 when a file lacks the key.
             EXPECT_EQ(s.m_config.machineStep, 0); EXPECT_EQ(s.m_config.spindleRateMax, 200);
             EXPECT_EQ(s.m_config.rapidRateMax, 100); EXPECT_EQ(s.m_config.rateStep, 10);
             EXPECT_EQ(s.m_singleInstance, 1); EXPECT_EQ(s.m_closeDoorRequired, 1);
             EXPECT_EQ(s.m_config.messageColour, Hnc21tSettings::kMessageColour);
         }},
    };
    for (const ConfigCase& c : cases) {
        // The state of the row before wrote config.ini when it was destroyed. Without this removal
        // the rows with no file would read that one.
        std::filesystem::remove(InData("config.ini"));
        if (c.file) WriteHncConfig(c.file);
        // The settings are read in the constructor, so the file has to be in place, or gone, by
        // now.
        S state;
        SCOPED_TRACE(c.file ? c.file : "(no file)");
        c.check(state);
    }
}

// The first state writes its settings when its block ends, and a second one reads them. The copy
// in `written` outlives the first state and is what the second is compared with.
TEST_F(Hnc21tConfigTest, WrittenSettingsReadBackTheSame) {
    Hnc21tSettings written;
    {
        S state;
        Hnc21tSettings& s = state.m_config;
        // The values must be ones the reader accepts as they stand, or the comparison fails
        // although the writing is right: the start angle lies below the end angle, and the machine
        // step 7 lies between the bounds 5 and 20.
        s.clockWise = 0, s.backToolTower = 1, s.startAngle = 12.5, s.endAngle = 300.25, s.toleranceStep = 3;
        s.machineStep = 7, s.precisionDisplay = 2, s.actSpeed = 4, s.fixtureSpeed = 6;
        // The three bytes of each colour differ, so swapped red and blue would show.
        s.monitorColour = 0x010203, s.messageColour = 0x040506, s.errorColour = 0x070809, s.warningColour = 0x0A0B0C;
        s.bufferSize = 4000, s.warnDeductions = {1, 5, 7}, s.errorDeductions = {0, 9, 20}, s.fullMark = 150;
        // Quarters and halves are exact in binary and short in decimal, so they survive the way
        // through text and can be compared with plain equality.
        s.traceColours[11] = {0.25f, 0.5f, 0.75f, 1.0f}, s.machiningColours[0] = {1.0f, 0.0f, 0.5f, 0.25f};
        s.background = {0.5f, 0.5f, 0.5f, 1.0f}, s.defaultMachiningColour = 0, s.viewWidth = 640, s.viewHeight = 480;
        s.playFile = 0, s.flashRect = 0, s.rateStep = 5, s.spindleRateMin = 40, s.spindleRateMax = 120;
        s.rapidRateMin = 25, s.rapidRateMax = 110, s.feedRateMin = 10, s.feedRateMax = 150, s.pulseCode = 3;
        s.accessCode = "4321";
        // Not part of m_config, so these two are checked by themselves at the end.
        state.m_g00Dashed = 0;
        state.m_programProtect = 0;
        // Taken inside the block, while the state still exists.
        written = s;
    }
    // Read directly, without a state, to see a key that no assignment above touches.
    CIniFile file(InData("config.ini"));
    ASSERT_TRUE(file.ReadFile());
    EXPECT_EQ(file.GetValueI("GENERAL", "4POSTOOLTOWER"), 8);
    EXPECT_EQ(file.GetValue("GENERAL", "PANEL"), "");

    // Built only after the first state is gone, as the file is written by the destructor.
    S state;
    const Hnc21tSettings& r = state.m_config;
    EXPECT_EQ(r.clockWise, written.clockWise);
    EXPECT_EQ(r.backToolTower, written.backToolTower);
    EXPECT_EQ(r.startAngle, written.startAngle);
    EXPECT_EQ(r.endAngle, written.endAngle);
    EXPECT_EQ(r.toleranceStep, written.toleranceStep);
    EXPECT_EQ(r.machineStep, written.machineStep);
    EXPECT_EQ(r.precisionDisplay, written.precisionDisplay);
    EXPECT_EQ(r.actSpeed, written.actSpeed);
    EXPECT_EQ(r.fixtureSpeed, written.fixtureSpeed);
    EXPECT_EQ(r.monitorColour, written.monitorColour);
    EXPECT_EQ(r.messageColour, written.messageColour);
    EXPECT_EQ(r.errorColour, written.errorColour);
    EXPECT_EQ(r.warningColour, written.warningColour);
    EXPECT_EQ(r.bufferSize, written.bufferSize);
    EXPECT_EQ(r.warnDeductions, written.warnDeductions);
    EXPECT_EQ(r.errorDeductions, written.errorDeductions);
    EXPECT_EQ(r.fullMark, written.fullMark);
    EXPECT_EQ(r.traceColours, written.traceColours);
    EXPECT_EQ(r.machiningColours, written.machiningColours);
    EXPECT_EQ(r.background, written.background);
    EXPECT_EQ(r.defaultMachiningColour, written.defaultMachiningColour);
    EXPECT_EQ(r.viewWidth, written.viewWidth);
    EXPECT_EQ(r.viewHeight, written.viewHeight);
    EXPECT_EQ(r.playFile, written.playFile);
    EXPECT_EQ(r.flashRect, written.flashRect);
    EXPECT_EQ(r.rateStep, written.rateStep);
    EXPECT_EQ(r.spindleRateMin, written.spindleRateMin);
    EXPECT_EQ(r.spindleRateMax, written.spindleRateMax);
    EXPECT_EQ(r.rapidRateMin, written.rapidRateMin);
    EXPECT_EQ(r.rapidRateMax, written.rapidRateMax);
    EXPECT_EQ(r.feedRateMin, written.feedRateMin);
    EXPECT_EQ(r.feedRateMax, written.feedRateMax);
    EXPECT_EQ(r.pulseCode, written.pulseCode);
    EXPECT_EQ(r.accessCode, written.accessCode);
    EXPECT_EQ(state.m_g00Dashed, 0);
    EXPECT_EQ(state.m_programProtect, 0);
}

TEST_F(Hnc21tConfigTest, AnUnreadableSettingsFileIsLeftAloneAtExit) {
    // The length is given because a string built from the bare literal would end before the first
    // NUL and make a readable file. 25 is 11 bytes for the section line, 13 for the key line and
    // one NUL.
    const std::string damaged("[GENERAL]\r\nClockWise=0\r\n\0\0", 25);  // NUL bytes: not a text file
    WriteHncConfig(damaged);
    { S state; }
    // The state has been built and destroyed by now, so its chance to write the file has passed;
    // the bytes must be the ones put there.
    EXPECT_EQ(Read(InData("config.ini")), damaged);
}

}  // namespace
