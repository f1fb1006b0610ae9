// Planting parameter faults into the SINUMERIK machine data and the inverters, and the checks that
// find them repaired, on a panel double and inverter doubles.
#include "common/AppGlobals.h"
#include "common/IniFile.h"
#include "lab/core/tests/FakePicture.h"
#include "lab/model/FaultScoreSheets.h"
#include "lab/model/LabParamDevice.h"
#include "lab/model/tests/LabModelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Panel double that keeps machine data under "section/number" keys, for example
// "AXISXDATA/30130[0]", and logs what the model writes. A test preloads the data to give a datum a
// current value and reads the map afterwards to see whether a fault was planted.
class MachineDataPanel : public CFakeController {
public:
    MachineDataPanel() : CFakeController(kSiemens802S) {}
    // A datum it holds takes the value written, as the controller's machine data do.
    int WriteMachineData(const std::string& section, const std::string& number, const std::string& text) override {
        // Logged before the lookup, so a write to a datum the panel does not hold is still visible
        // to a test that starts with empty data.
        writes.emplace_back(section, number, text);
        auto it = data.find(section + "/" + number);
        // The flag stored with the datum picks the radix: "00000110" becomes 6 for a bit datum
        // (flag 0), while "2000" stays 2000 for an integer datum. std::stoi throws if the text
        // does not start with a digit of that radix.
        if (it != data.end()) it->second.first = std::stoi(text, nullptr, it->second.second ? 10 : 2);
        return 1;
    }
    int ReadMachineData(const std::string& section, const std::string& number, int& value, int& isInteger) override {
        auto it = data.find(section + "/" + number);
        // A datum not held reports failure and leaves both output arguments untouched.
        if (it == data.end()) return 0;
        value = it->second.first;
        isInteger = it->second.second;
        return 1;
    }
    std::vector<std::tuple<std::string, std::string, std::string>> writes;
    std::map<std::string, std::pair<int, int>> data;  // value, integer datum
};

// Carries nothing but its runtime class; the machine data of this controller live in
// MachineDataPanel, so a test needs both objects before a datum can be read.
class CTestController : public CTestElem {
public:
    const char* GetRuntimeClass() const override { return "CEDeviceSystemSIEMENS802C"; }
};

// Inverter double that records what it is asked and answers with preset numbers. The class name
// given to the constructor decides whether the model deals with it at all, which the VEICH
// instances show by staying unasked.
class CTestInverter : public CTestElem, public ILabParamDevice {
public:
    // Keeps the pointer without copying the text, so the name must outlive the element; the tests
    // pass string literals.
    explicit CTestInverter(const char* cls) : m_class(cls) {}
    const char* GetRuntimeClass() const override { return m_class; }
    void ApplyParamFault(const std::string& number, const std::string& group) override {
        // The number arrives first and the group second, but the record puts the group in front:
        // parameter CN09 is logged as "CN/09".
        applied.push_back(group + "/" + number);
    }
    int CheckParam(const std::string& code, int expected) const override {
        checked.emplace_back(code, expected);
        // The answer ignores the expected value, so a test can tell that the model follows the
        // device's verdict instead of comparing numbers itself.
        return correct;
    }
    void GetParamValue(const std::string&, int& r, int& d) const override {
        r = raw;
        d = decimals;
    }
    std::vector<std::string> applied;
    // Mutable because CheckParam is const yet has to record its calls.
    mutable std::vector<std::pair<std::string, int>> checked;
    int correct = 0, raw = 0, decimals = 0;

private:
    const char* m_class;
};

// PAMID_n is the id a fault refers to, not the position n: id 2 is the row PARAM_1. Id 6 appears
// twice on purpose, MD31020[Q] names an axis that does not exist, and CN09 has id 10 for one
// inverter and 20 for the other.
const char* const kLibrary =
    "[GENERAL]\nPARAMNUM=3\n"
    "[PARAMDEV_0]\nNAME=SIEMENS802C\nNUM=8\n"
    "PAMID_0=1\nPARAM_0=MD30130[0][Y]\nPAMID_1=2\nPARAM_1=MD30130[0][X]\nPAMID_2=3\nPARAM_2=MD14512[16]\n"
    "PAMID_3=4\nPARAM_3=MD30130[0][SP]\nPAMID_4=5\nPARAM_4=MD32300[X]\nPAMID_5=6\nPARAM_5=MD31020[Z]\n"
    "PAMID_6=6\nPARAM_6=MD32260[X]\nPAMID_7=7\nPARAM_7=MD31020[Q]\n"
    "[PARAMDEV_1]\nNAME=7200MA\nNUM=2\nPAMID_0=10\nPARAM_0=CN09\nPAMID_1=11\nPARAM_1=BN02\n"
    "[PARAMDEV_2]\nNAME=Omron3G3JZA2007\nNUM=1\nPAMID_0=20\nPARAM_0=CN09\n";

// Gives each test its own application directory with a fault library and a standards file. The
// directory is process-wide state, so it is set before a model is built and reset afterwards.
class LabParamFaults : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's files.
        m_dir = fs::temp_directory_path() / ("kt_paramfaults_" + std::to_string(::getpid()));
        fs::create_directories(m_dir / "lib");
        fs::create_directories(m_dir / "Infor");
        SetAppDirectory(m_dir.string());
        std::ofstream(m_dir / "lib" / "fault_CN.ini", std::ios::binary) << kLibrary;
        Standards("");
    }
    void TearDown() override {
        // Reset first, so that the global setting does not go on naming a directory that has been
        // removed.
        SetAppDirectory("");
        fs::remove_all(m_dir);
    }
    // The standards file; a new model reads it.
    void Standards(const std::string& controller, const std::string& inverter = "CN09=90\nBN02=abc\n") {
        // Opening truncates the file, so a call replaces the earlier standards completely. The
        // controller text must be empty or end in a newline, otherwise the [7200MA] header would
        // run on from its last line.
        std::ofstream(m_dir / "Infor" / "paramstd.ini", std::ios::binary)
            << "[SIEMENS802C]\n" << controller << "[7200MA]\n" << inverter;
    }
    template <class T, class... A>
    T* Add(CEDeviceLabModel& model, A&&... args) {
        // The model takes ownership; the returned pointer is valid only while the element stays in
        // the model. The cast is unchecked and relies on AddElement returning the element it was
        // given.
        return static_cast<T*>(model.AddElement(std::make_unique<T>(std::forward<A>(args)...)));
    }
    static void Fault(CEDeviceLabModel& model, CLibElem* e, int paramId, int repaired = 0) {
        // Enters the fault straight into the model's list, without the fault settings, so a test
        // can choose any starting repair flag.
        model.GetFaultParamList().push_back({e->GetEID(), paramId, repaired, 5, 1});
    }
    fs::path m_dir;
};

TEST_F(LabParamFaults, PlantsTheKnownDataThroughThePanelAndEveryInverter) {
    CEDeviceLabModel model;
    auto ownPanel = std::make_unique<MachineDataPanel>();
    // The raw pointer serves the checks made before ownPanel is reset halfway through the test;
    // after that it dangles.
    MachineDataPanel* panel = ownPanel.get();
    auto* controller = Add<CTestController>(model);
    auto* teco = Add<CTestInverter>(model, "CEDeviceConverter7200MA");
    auto* omron = Add<CTestInverter>(model, "CEDeviceConverterOmron3G3JZA2007");
    auto* other = Add<CTestInverter>(model, "CEDeviceConverterVEICH");
    // Seven ids reach eight library rows because id 6 covers two. Rows 4, 5 and 7 by id (SP,
    // MD32300 and axis Q) drop out, which leaves the five writes expected below.
    for (int id : {1, 2, 3, 4, 5, 6, 7}) Fault(model, controller, id);
    Fault(model, teco, 10);
    Fault(model, omron, 20);
    // Id 10 is valid for the 7200MA, so it is the device class and not a missing id that keeps
    // this inverter unplanted.
    Fault(model, other, 10);

    model.ApplyParamFaults();
    using W = std::tuple<std::string, std::string, std::string>;
    // SP, a datum outside the tables and an unknown axis write nothing; both id-6 faults are planted.
    EXPECT_EQ(panel->writes, (std::vector<W>{{"AXISYDATA", "30130[0]", "0"},
                                             {"AXISXDATA", "30130[0]", "0"},
                                             {"COMMDATA", "14512[16]", "00000110"},
                                             {"AXISZDATA", "31020", "2000"},
                                             {"AXISXDATA", "32260", "100"}}));
    EXPECT_EQ(teco->applied, (std::vector<std::string>{"CN/09"}));
    EXPECT_EQ(omron->applied, (std::vector<std::string>{"CN/09"}));
    EXPECT_TRUE(other->applied.empty());  // not an inverter the faults know

    ownPanel.reset();  // without the panel the machine data stay, the inverters are still planted
    model.ApplyParamFaults();
    // Two entries for two calls: planting is repeated for a fault that was already planted.
    EXPECT_EQ(teco->applied.size(), 2u);
    EXPECT_EQ(omron->applied.size(), 2u);
}

TEST_F(LabParamFaults, MachineDatumStandardByKindAndCheckList) {
    // Axis -1 means a common datum; 0 to 3 index the sections array below, with 3 for the spindle.
    // The last column is the current value as text, which shows as eight bits only when the
    // standard is written that way.
    struct Case {
        const char* standards;
        int axis;
        const char* number;
        int value, isInteger;
        bool standard;
        const char* current;
    } cases[] = {
        {"COMMDATA::14512[16]D=00000110\n", -1, "14512[16]", 6, 0, true, "00000110"},
        {"COMMDATA::14512[16]D=110\n", -1, "14512[16]", 6, 0, false, "6"},  // only 8-digit standards read as bits
        {"AXISXDATA::32260D=100\n", 0, "32260", 100, 1, true, "100"},
        {"", 0, "32260", 100, 1, false, "100"},
        {"AXISXDATA::32300D=5\n", 0, "32300", 5, 1, false, "5"},  // not in the check list
        {"AXISSPDATA::30130[0]D=1\n", 3, "30130[0]", 1, 1, false, "1"},
        {"AXISYDATA::30130[0]D=1\n", 1, "30130[0]", 1, 1, true, "1"},
    };
    const char* const sections[] = {"AXISXDATA", "AXISYDATA", "AXISZDATA", "AXISSPDATA"};
    for (const Case& c : cases) {
        // The file has to be rewritten before the model of this round is built, because the model
        // takes its standards from it.
        Standards(c.standards);
        CEDeviceLabModel model;
        MachineDataPanel panel;
        const std::string section = c.axis >= 0 ? sections[c.axis] : "COMMDATA";
        panel.data[section + "/" + c.number] = {c.value, c.isInteger};
        auto* controller = Add<CTestController>(model);
        EXPECT_EQ(model.IsMachineDatumStandard(*controller, c.axis, c.number), c.standard) << c.standards << c.number;
        // The parameter text names the same datum.
        std::string text = std::string("MD") + c.number;
        // Axis 0 turns "MD32260" into "MD32260[X]". A common datum gets no suffix, so the bracket
        // in "MD14512[16]" is part of its number.
        if (c.axis >= 0) text += std::string("[") + (c.axis == 3 ? "SP" : std::string(1, "XYZ"[c.axis])) + "]";
        std::string current, standard;
        // Starts at -1, so a call that leaves it unset cannot pass for a 0 or a 1.
        int equal = -1;
        model.GetParamValueText(controller->GetEID(), text, current, equal, standard);
        EXPECT_EQ(current, c.current) << text;
        if (c.axis != 3 && std::string(c.number) != "32300") {
            EXPECT_EQ(model.IsParamStandard(controller->GetEID(), 0, text), c.standard ? 1 : 0) << text;
            EXPECT_EQ(equal, c.standard ? 1 : 0) << text;
        }
    }
}

// The standard is on file but there is no current value to hold against it, and the answer is then
// no. Malformed texts, an inverter code on a controller and an unknown element id get the same 0.
TEST_F(LabParamFaults, WithoutThePanelNoDatumIsStandard) {
    Standards("AXISXDATA::30130[0]D=1\n");
    CEDeviceLabModel model;
    auto* controller = Add<CTestController>(model);
    EXPECT_FALSE(model.IsMachineDatumStandard(*controller, 0, "30130[0]"));
    EXPECT_EQ(model.IsParamStandard(controller->GetEID(), 2, "MD30130[0][X]"), 0);
    for (const char* text : {"MD30130", "MD[X]", "", "CN09"})
        EXPECT_EQ(model.IsParamStandard(controller->GetEID(), 2, text), 0) << text;
    EXPECT_EQ(model.IsParamStandard(12345, 2, "MD30130[0][X]"), 0);
}

// The starting flags of the two controller faults are the opposite of the expected result, so the
// update must both set and clear a flag to pass.
TEST_F(LabParamFaults, RepairFlagsFollowTheDevicesOwnChecks) {
    Standards("AXISXDATA::30130[0]D=1\nAXISYDATA::30130[0]D=1\n");
    CEDeviceLabModel model;
    MachineDataPanel panel;
    panel.data["AXISYDATA/30130[0]"] = {1, 1};
    panel.data["AXISXDATA/30130[0]"] = {0, 1};
    auto* controller = Add<CTestController>(model);
    auto* teco = Add<CTestInverter>(model, "CEDeviceConverter7200MA");
    auto* omron = Add<CTestInverter>(model, "CEDeviceConverterOmron3G3JZA2007");
    auto* veich = Add<CTestInverter>(model, "CEDeviceConverterVEICH");
    Fault(model, controller, 1, 0);  // Y at its standard
    Fault(model, controller, 2, 1);  // X still wrong
    Fault(model, teco, 10);
    Fault(model, teco, 11);
    Fault(model, omron, 20);
    Fault(model, veich, 10, 1);  // no branch for its class: keeps its flag
    teco->correct = 1;
    omron->correct = 1;
    veich->correct = 1;

    model.UpdateParamRepairFlags();
    std::vector<int> flags;
    for (const tag_ParamStruct& e : model.GetFaultParamList()) flags.push_back(e.repaired);
    EXPECT_EQ(flags, (std::vector<int>{1, 0, 1, 1, 1, 1}));
    // The standard handed over as an integer: a non-numeric text counts as 0.
    EXPECT_EQ(teco->checked, (std::vector<std::pair<std::string, int>>{{"CN09", 90}, {"BN02", 0}}));
    // The standards file has no section for the Omron, yet 90 arrives: its standards come from the
    // [7200MA] section.
    EXPECT_EQ(omron->checked, (std::vector<std::pair<std::string, int>>{{"CN09", 90}}));
    // This query may reach the device's own check too, so it comes after the comparison of the
    // recorded calls.
    EXPECT_EQ(model.IsParamStandard(omron->GetEID(), 20, "CN09"), 1);

    omron->correct = 0;
    model.UpdateParamRepairFlags();
    // Index 4 is the Omron fault, the fifth one added. Its flag falls back to 0, so a repair is
    // judged anew at each update and is not remembered.
    EXPECT_EQ(model.GetFaultParamList()[4].repaired, 0);
    EXPECT_EQ(model.IsParamStandard(omron->GetEID(), 20, "CN09"), 0);
    EXPECT_EQ(model.IsParamStandard(veich->GetEID(), 10, "CN09"), 0);
    EXPECT_TRUE(veich->checked.empty());
}

// One decimal turns raw 505 into 50.5, two into 5.05, both padded to six characters; with none the
// digits stay unpadded. The standard 500 is scaled by the same count.
TEST_F(LabParamFaults, InverterValueTextsByDecimals) {
    Standards("", "CN09=500\n");
    CEDeviceLabModel model;
    auto* teco = Add<CTestInverter>(model, "CEDeviceConverter7200MA");
    struct Case {
        int raw, decimals, correct;
        const char *current, *standard;
    } cases[] = {
        {505, 1, 0, "  50.5", "  50.0"},
        {505, 2, 1, "  5.05", "  5.00"},
        {505, 0, 0, "505", "500"},
        {505, 3, 1, "", "500"},  // an unknown count leaves the texts as they are
    };
    for (const Case& c : cases) {
        teco->raw = c.raw;
        teco->decimals = c.decimals;
        teco->correct = c.correct;
        std::string current, standard;
        int equal = -1;
        model.GetParamValueText(teco->GetEID(), "CN09", current, equal, standard);
        EXPECT_EQ(current, c.current) << c.decimals;
        EXPECT_EQ(standard, c.standard) << c.decimals;
        // Equality is the device's answer, not a comparison of the texts: the second case reports
        // 1 although 5.05 and 5.00 differ.
        EXPECT_EQ(equal, c.correct) << c.decimals;
    }
    // Filled beforehand to prove that an unknown element clears both texts. It also reports equal
    // as 1, unlike IsParamStandard, which answers 0 for an unknown element.
    std::string current = "x", standard = "y";
    int equal = -1;
    model.GetParamValueText(999, "CN09", current, equal, standard);
    EXPECT_EQ(equal, 1);
    EXPECT_TRUE(current.empty() && standard.empty());
}

// The teacher sets a parameter fault in the fault settings: starting the troubleshooting plants it,
// and the file keeps it with its points; it also stays through the dialog opened once more.
TEST_F(LabParamFaults, AParameterFaultTheTeacherSetsIsPlantedAndKeepsItsPoints) {
    Standards("AXISXDATA::30130[0]D=1\n");
    CEDeviceLabModel model;
    MachineDataPanel panel;
    panel.data["AXISXDATA/30130[0]"] = {1, 1};
    CFakePicture picture("SIEMENS802C", 1, -10, -10, 10, 10);
    auto* controller = Add<CTestController>(model);
    controller->SetPicture(&picture);
    const int eid = controller->GetEID();
    const auto row = [&] {
        // Looked up again on every call, since rebuilding the list may move or replace the row; -1
        // for both values means there is no such row.
        const int i = model.FindParamItem(eid, 2);
        return i < 0 ? std::make_pair(-1, -1)
                     : std::make_pair(model.GetParamItems()[size_t(i)].faulty, model.GetParamItems()[size_t(i)].points);
    };
    model.RebuildParamList(1);
    ASSERT_EQ(row(), std::make_pair(0, 0));

    CFaultScoreSettings settings(model, "Yes");
    const auto choose = [&](int paramId) {
        settings.SelectTab(CFaultScoreSettings::kParams);
        settings.SelectDevice(eid);
        for (const tag_FaultSheetRow& r : settings.ParamRows(eid))
            if (r.key == paramId) settings.ClickRow(r);
    };
    choose(2);
    ASSERT_TRUE(settings.SetScore(6));
    model.RebuildParamList(0);  // the fault settings opened again
    EXPECT_EQ(row(), std::make_pair(1, 6));

    // Despite its name this call also plants the faults that are set: the datum on the panel goes
    // from 1 to 0.
    model.FormatFaultSummary();
    EXPECT_EQ(panel.data["AXISXDATA/30130[0]"].first, 0);
    EXPECT_EQ(row(), std::make_pair(1, 6));
    // The parameter faults a lab file is given.
    const auto saved = [&](CIniFile& file) {
        model.WriteFaultSections(file);
        std::vector<std::string> entries;
        // Reads as many entries as the file itself announces and keeps their order, so two saves
        // can be compared directly.
        for (int i = 0; i < file.GetValueI("GENERAL", "FAULT_PARAMNUM"); ++i)
            entries.push_back(file.GetValue("FAULT_PARAM", "FAULT_PARAM_ID" + std::to_string(i)));
        return entries;
    };
    CIniFile file;
    const std::vector<std::string> written = saved(file);
    // The entry holds the element id, the parameter id 2 and the 6 points, followed by a 0.
    EXPECT_NE(std::find(written.begin(), written.end(), std::to_string(eid) + " 2 6 0"), written.end());
    ASSERT_TRUE(model.ReadFaultSections(file));
    model.RebuildParamList(1);
    EXPECT_EQ(row(), std::make_pair(1, 6));

    // A fault read from a file that was never planted (or that the student put right) stays set with
    // its points: the lab saved again keeps it, and the troubleshooting plants it.
    panel.data["AXISXDATA/30130[0]"] = {1, 1};
    model.RebuildParamList(1);
    EXPECT_EQ(row(), std::make_pair(1, 6));
    model.RebuildParamList(0);
    EXPECT_EQ(row(), std::make_pair(1, 6));
    CIniFile again;
    EXPECT_EQ(saved(again), written);
    model.FormatFaultSummary();
    EXPECT_EQ(panel.data["AXISXDATA/30130[0]"].first, 0);
    EXPECT_EQ(row(), std::make_pair(1, 6));

    // The row of a device no longer in the lab stays as it is.
    tag_PARAMLISTITEM gone = model.GetParamItems()[size_t(model.FindParamItem(eid, 2))];
    // No element has this id. The fault added below matches the row, so its flag would turn to 1
    // if the summary marked rows without looking for the device.
    gone.elementId = eid + 100;
    gone.faulty = 0;
    model.GetParamItems().push_back(gone);
    model.GetFaultParamList().push_back({eid + 100, 2, 0, 4, 1});
    model.FormatFaultSummary();
    EXPECT_EQ(model.GetParamItems().back().faulty, 0);
    // Both additions are taken out again so that the last steps deal with the controller's own
    // fault alone.
    model.GetParamItems().pop_back();
    model.GetFaultParamList().pop_back();

    // A fault the teacher takes back is planted no more.
    panel.data["AXISXDATA/30130[0]"] = {1, 1};
    // The datum was just put back to 1, so a fault that survived the deletion would show as a 0
    // after the summary.
    model.RebuildParamList(0);
    choose(2);
    ASSERT_TRUE(settings.DeleteFault());
    model.FormatFaultSummary();
    EXPECT_EQ(panel.data["AXISXDATA/30130[0]"].first, 1);
    EXPECT_EQ(row(), std::make_pair(0, 0));
    EXPECT_EQ(model.GetElementParamValue(eid, 2), 0);
}

}  // namespace
