/*
 * Checks the small free functions through which the shell's parts reach each other, along with its
 * text helpers, version texts and measure command states. The signal and upload functions pass a
 * call on to a handler that the test installs, and answer 0 while there is none. Such handlers
 * outlive a single test, so each test takes its own out again before the locals behind it are
 * destroyed.
 */
#include "app/frame/ShellServices.h"
#include "app/startup/Companions.h"

#include "AppFixture.h"

#include <algorithm>
#include <map>

namespace {

using ShellServicesTest = AppFixture;

TEST_F(ShellServicesTest, FanucTSignalsOnlyForTheLatheKinds) {
    struct Crt : IFanucNamedSignals {
        std::map<std::string, int> values;
        void WriteNamedSignal(int number, const std::string& name, int value) override {
            values[std::to_string(number) + name] = value;
        }
        // operator[] reads a missing name as 0 but also inserts it, so the loop below clears the
        // map for each kind and counts the entries before it reads.
        int ReadNamedSignal(int number, const std::string& name) override { return values[std::to_string(number) + name]; }
    } crt;
    SetCurrentMachineKind(MACHINE_FANUC_TC);
    SetFanucTSignal(1, "X8.4", 1);  // no CRT yet
    EXPECT_EQ(GetFanucTSignal(1, "X8.4"), 0);
    SetFanucNamedSignals(&crt);
    for (int kind : {MACHINE_FANUC_TC, MACHINE_FANUC_TD, MACHINE_FANUC_MC, MACHINE_802S, MACHINE_HNC21T}) {
        SetCurrentMachineKind(kind);
        crt.values.clear();
        SetFanucTSignal(2, "SP", 7);
        bool lathe = kind == MACHINE_FANUC_TC || kind == MACHINE_FANUC_TD;
        EXPECT_EQ(crt.values.size(), lathe ? 1u : 0u) << kind;
        // Put in directly, past SetFanucTSignal(), so that a 0 for the other kinds comes from the
        // check of the machine kind and not from a missing value.
        crt.values["2SP"] = 7;
        EXPECT_EQ(GetFanucTSignal(2, "SP"), lathe ? 7 : 0) << kind;
    }
    SetFanucNamedSignals(nullptr);
}

TEST_F(ShellServicesTest, LabFileUploadGoesToTheClassroomClient) {
    EXPECT_EQ(UploadLabFileToServer("lab.lab", 1), 0);
    std::string got;
    SetLabFileUploader([&](const std::string& name, int flag) {
        got = name + ":" + std::to_string(flag);
        return 1;
    });
    EXPECT_EQ(UploadLabFileToServer("lab.lab", 1), 1);
    EXPECT_EQ(got, "lab.lab:1");
    SetLabFileUploader({});
}

TEST_F(ShellServicesTest, TextHelpers) {
    struct Case {
        const char* in;
        const char* stripped;
        const char* version;
    };
    // The first comma becomes the point; later commas go, together with the blanks after them, so
    // "6, 1, 0, 3" gives "6.103". A blank before a comma stays, as in "2.0 157", and a text
    // without a comma gives no version.
    const Case cases[] = {
        {"a*b*c", "a*b", ""},
        {"abc", "abc", ""},
        {"abc*", "abc", ""},
        {"6, 1, 0, 3", "6, 1, 0, 3", "6.103"},
        {"  2,0 ,  15,7 ", "  2,0 ,  15,7 ", "2.0 157"},
        {"6.1.0.3", "6.1.0.3", ""},
        {"", "", ""},
        {"1,", "1,", "1."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StripAfterLastStar(c.in), c.stripped) << c.in;
        EXPECT_EQ(FormatVersionNumber(c.in), c.version) << c.in;
    }
}

TEST_F(ShellServicesTest, VersionTextsOfTheRunningProgram) {
    EXPECT_EQ(GetVersionInfoString(nullptr, "FileDescription"), "Tests of the application shell");
    EXPECT_EQ(GetVersionInfoString(nullptr, "NoSuchKey"), "");
    // The program's version 1.0.0 is 1, 0, 0, 0: "1.000".
    std::string version = KT_PROJECT_VERSION;
    std::string expected = version.substr(0, version.find('.')) + ".";
    for (char c : version.substr(version.find('.') + 1))
        if (c != '.') expected += c;
    // Two points mean three numbers, and the fourth is then 0: 2.11.4 would give "2.1140".
    if (std::count(version.begin(), version.end(), '.') == 2) expected += "0";
    std::string text = GetVersionBuildText();
    EXPECT_EQ(text, "Version " + expected + " (Build )");
    EXPECT_EQ(GetVersionBuildText(), text);  // cached
    EXPECT_EQ(GetProductVersionText(), expected);
    EXPECT_EQ(GetProgramVersionText(), expected);  // what the update manager is given
    EXPECT_FALSE(GetModuleFolder().empty());
    EXPECT_EQ(GetModuleFolder(), std::string(KT_BINARY_DIR) + "/tests");
}

TEST_F(ShellServicesTest, FixedAnswers) {
    EXPECT_EQ(AlwaysTrue(3, 4), 1);
    EXPECT_EQ(AlwaysFalse(), 0);
    EXPECT_EQ(ReturnNoWindow(), nullptr);
    EXPECT_EQ(PumpMessages(), 0);
    g_PanelPowerFlag = 1;
    EXPECT_EQ(GetPanelPowerFlag(), 1);
    g_PanelPowerFlag = 0;
}

TEST_F(ShellServicesTest, MeasureCommandStates) {
    struct Case {
        MeasuringViewState view;
        int point, line, roughness, window;
    };
    // The first and second flag together enable the window switch. A check mark needs the first,
    // third and fourth flag, and the closing number then picks the command: 0 point, 1 line, 2
    // roughness. The second row shows that the second flag has no part in the check marks.
    const Case cases[] = {
        {{true, true, true, true, 0}, 1, 0, 0, 1},
        {{true, false, true, true, 1}, 0, 1, 0, 0},
        {{true, true, true, true, 2}, 0, 0, 1, 1},
        {{true, true, false, true, 0}, 0, 0, 0, 1},
        {{true, true, true, false, 0}, 0, 0, 0, 1},
        {{false, false, true, true, 0}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsMeasureCommandChecked(kCmdFeaturePoint, c.view), c.point);
        EXPECT_EQ(IsMeasureCommandChecked(kCmdFeatureLine, c.view), c.line);
        EXPECT_EQ(IsMeasureCommandChecked(kCmdRoughness, c.view), c.roughness);
        // Stays 0 in the rows where the switch is enabled too: the command can be available but is
        // not shown as checked.
        EXPECT_EQ(IsMeasureCommandChecked(kCmdWindowSwitch, c.view), 0);
        EXPECT_EQ(IsWindowSwitchEnabled(c.view), c.window);
    }
}

}  // namespace
