// The fault sections of a lab file: a fault exercise saved and read back list by list (names and
// tips with blanks whole), files written without text codes, and damaged sections that leave the
// lab shown as it was.
#include "LabFileTestSupport.h"
#include "LabTextFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <tuple>

namespace {

const std::string kSample = KT_TEST_DATA_DIR "/relay_lab.ltl";

// The lists as comparable values.
using Dev = std::tuple<int, int, int>;
using Info = std::tuple<int, int, std::string, std::string, int>;
using Rel = std::pair<int, int>;
using Rec = std::tuple<int, int, int, int, int>;
using Par = std::tuple<int, int, int, int, int>;
using Lnk = std::tuple<int, std::string, std::string, int, int, int, int>;
using Row = std::tuple<int, int, int, int>;
using Score = std::tuple<int, int, int, std::string>;

struct Lists {
    std::vector<Dev> devices, lines;
    std::vector<Info> infos;
    std::vector<Rel> relations;
    std::vector<Rec> records;
    std::vector<Par> params;
    std::vector<Lnk> links;
    std::vector<Row> rows;
    std::string description;
    bool operator==(const Lists&) const = default;
};

Lists Of(const CEDeviceLabModel& m) {
    Lists l;
    for (const auto& d : m.GetFaultDevices()) l.devices.emplace_back(d.id, d.flag, d.points);
    for (const auto& d : m.GetFaultLines()) l.lines.emplace_back(d.id, d.flag, d.points);
    for (const auto& i : m.GetLineInfos()) l.infos.emplace_back(i.elementId1, i.elementId2, i.name1, i.name2, i.id);
    for (const auto& r : m.GetLineRelations()) l.relations.emplace_back(r.lineId, r.infoId);
    for (const auto& f : m.GetFaultRecords())
        l.records.emplace_back(f.elementId, f.faultNumber, f.reasonId, f.reserved[0], f.reserved[1]);
    for (const auto& p : m.GetFaultParamList()) l.params.emplace_back(p.elementId, p.paramId, p.repaired, p.points, p.fromFile);
    for (const auto& k : m.GetFaultLinks())
        l.links.emplace_back(k.elementId, k.name, k.tip, k.linkFault, k.found, k.points, k.fromFile);
    for (const auto& r : m.GetParamItems()) l.rows.emplace_back(r.elementId, r.paramId, r.faulty, r.points);
    l.description = m.GetDescription();
    return l;
}

std::vector<Score> Scores(CEDeviceLabModel& m) {
    m.ComputeScores();
    std::vector<Score> out;
    for (const auto& s : m.GetScores()) out.emplace_back(s.kind, s.possible, s.reached, s.label);
    out.emplace_back(-1, m.GetTotalPoints(), m.GetGotPoints(), "totals");
    return out;
}

// The relay lab on the exam screen with a teacher's faults of every kind: the relay (7) damaged,
// the wire (12) broken, the cable (5) broken and repaired, wire-end records, a library fault,
// two device links and parameter faults of the relay and the breaker (3).
struct FaultExercise {
    FaultExercise() {
        shell.exam = true;
        EXPECT_TRUE(f.model.LoadModel(kSample));
        CEDeviceLabModel& m = f.model;
        m.SetFault(7, 0);
        m.SetElementFaultPoints(7, 20);
        m.SetFault(12, 1);
        m.SetLineFaultPoints(12, 5);
        m.SetFault(5, 1);
        m.SetLineFaultPoints(5, 7);
        m.FormatFaultSummary();
        m.ReplaceLine(5);
        m.AddLineInfo(7, 3, "X1 A", "$5\ty");
        m.GetFaultRecords().push_back({7, 0, 4, {0, 0}});
        m.SetDeviceLinkFault(7, "JR36 20", "Motor M1", 0, 4, 1);
        m.SetDeviceLinkFault(3, "QF", "", 1, 2, 1);
        m.SetDescription("Spindle  faults: X1 A");
        // The library gives the relay parameters 31 and 32 and the breaker 41, all wrong.
        auto& rows = m.GetParamItems();
        EXPECT_EQ(rows.size(), 3u);
        if (rows.size() == 3) {
            rows[0].points = 5;
            rows[1].faulty = 0;
        }
        path = TestTempPath("exercise.ftl");
        EXPECT_TRUE(m.SaveModel(path));
    }
    LabFileFixture f;
    CExamShell shell;
    std::string path;
};

TEST(LabFaultSections, AFaultExerciseComesBackListByList) {
    FaultExercise x;
    const std::string text = ReadText(x.path);
    // Every entry on its key, numbered without gaps; only faulted parts and faulty rows; texts
    // with blanks or a "$" in codes, an empty one as "$".
    for (const char* line :
         {"FAULT_DEVICENUM=1\r\n", "FAULT_DEVICE_ID0=7 20 0\r\n", "FAULT_LINENUM=2\r\n", "FAULT_LINE_ID0=12 5 0 0\r\n",
          "FAULT_LINE_ID1=5 7 1 0\r\n", "FAULT_LINEINFONUM=2\r\n", "FAULT_LINEINFO_ID0=3 7 1.1 95 0\r\n",
          "FAULT_LINEINFO_ID1=7 3 X1$20A $245$09y 1\r\n", "FAULT_LINERELATIONNUM=1\r\n",
          "FAULT_LINERELATION_ID0=12 0 0 0\r\n", "FAULT_FAULT_ID0=7 0 4\r\n", "FAULT_PARAMNUM=2\r\n",
          "FAULT_PARAM_ID0=7 31 5 0\r\n", "FAULT_PARAM_ID1=3 41 0 0\r\n", "FAULT_DEVLINKNUM=2\r\n",
          "FAULT_DEVLINK_ID0=7 0 4 0 JR36$2020 Motor$20M1 0\r\n", "FAULT_DEVLINK_ID1=3 1 2 0 QF $ 0\r\n",
          "FILEDESC=Spindle  faults: X1 A\r\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    EXPECT_EQ(text.find("FAULT_DEVICE_ID1"), std::string::npos);
    EXPECT_EQ(text.find("FAULT_PARAM_ID2"), std::string::npos);

    CRowHost host;  // a second lab view
    CEDeviceLabModel copy;
    copy.SetHost(&host);
    std::string error;
    ASSERT_TRUE(copy.LoadModel(x.path, &error)) << error;
    Lists expected = Of(x.f.model);
    // Read back: check flags 0, device links from the file, parameter faults as entries of the
    // rows that were faulty, and the rows rebuilt with their points.
    for (Dev& d : expected.devices) std::get<1>(d) = 0;
    for (Dev& d : expected.lines) std::get<1>(d) = 0;
    for (Lnk& k : expected.links) std::get<6>(k) = 1;
    expected.params = {{7, 31, 0, 5, 1}, {3, 41, 0, 0, 1}};
    expected.rows = {{7, 31, 1, 5}, {7, 32, 1, 0}, {3, 41, 1, 0}};
    EXPECT_EQ(Of(copy), expected);
    int devices = -1, wires = -1, params = -1;
    copy.GetFaultHintValues(devices, wires, params);
    EXPECT_EQ(std::make_tuple(devices, wires, params), std::make_tuple(1, 2, 2));
    // The marks on the parts themselves come back with the devices and wires: the same score.
    x.f.model.GetFaultParamList() = copy.GetFaultParamList();
    EXPECT_EQ(Scores(copy), Scores(x.f.model));
    // Possible: the relay 20, the wire 5, the cable 7, parameter 31 of the relay 5 and the two
    // links 4 and 2. Reached: the repaired cable and both links (the test devices have no
    // self-check that could still see them).
    EXPECT_EQ(copy.GetTotalPoints(), 20 + 5 + 7 + 5 + 4 + 2);
    EXPECT_EQ(copy.GetGotPoints(), 7 + 4 + 2);
}

// The parameter list: one row per device and library parameter of its type, refreshed by the
// fault dialog with the points kept and new devices appended without points.
TEST(LabFaultSections, TheParameterListFollowsTheDevicesOfTheLab) {
    LabFileFixture f;
    CExamShell shell;
    shell.exam = true;
    ASSERT_TRUE(f.model.LoadModel(kSample));
    ASSERT_EQ(Of(f.model).rows, (std::vector<Row>{{7, 31, 1, 0}, {7, 32, 1, 0}, {3, 41, 1, 0}}));
    EXPECT_EQ(f.model.GetParamItems()[1].paramText, "CN-02");
    EXPECT_EQ(f.model.GetParamItems()[1].paramDesc, "Trip delay");
    f.model.GetParamItems()[0].points = 5;
    CTestDevice* relay = f.Add("JR36_20", 50, 300);  // off the plate
    ASSERT_NE(relay, nullptr);
    f.model.RebuildParamList(0);
    const int eid = relay->GetEID();
    EXPECT_EQ(Of(f.model).rows,
              (std::vector<Row>{{7, 31, 1, 5}, {7, 32, 1, 0}, {3, 41, 1, 0}, {eid, 31, 1, 0}, {eid, 32, 1, 0}}));
    EXPECT_EQ(f.model.CountUnscoredParamFaults(), 4);
    EXPECT_EQ(f.model.FindParamItem(eid, 32), 4);
    EXPECT_EQ(f.model.FindParamItem(eid, 41), -1);
}

TEST(LabFaultSections, ALabWithoutFaultsWritesZeroCountsAndReadsEmpty) {
    LabFileFixture f;
    CExamShell shell;
    shell.exam = true;
    ASSERT_TRUE(f.model.LoadModel(kSample));
    f.model.GetParamItems().clear();
    const std::string path = TestTempPath("none.ftl");
    ASSERT_TRUE(f.model.SaveModel(path));
    CIniFile saved(path);
    ASSERT_TRUE(saved.ReadFile());
    for (const char* key : {"FAULT_DEVICENUM", "FAULT_LINEINFONUM", "FAULT_LINENUM", "FAULT_LINERELATIONNUM",
                            "FAULT_FAULTNUM", "FAULT_PARAMNUM", "FAULT_DEVLINKNUM"})
        EXPECT_EQ(saved.GetValue("GENERAL", key), "0") << key;
    for (const char* section : {"FAULT_DEVICE", "FAULT_LINE", "FAULT_LINEINFO", "FAULT_LINERELATION", "FAULT_FAULT",
                                "FAULT_PARAM", "FAULT_DEVLINK"})
        EXPECT_EQ(saved.FindKey(section), -1) << section;
    f.model.SetDeviceLinkFault(1, "a", "b", 0, 1, 1);
    ASSERT_TRUE(f.model.LoadModel(path));
    EXPECT_TRUE(f.model.GetFaultDevices().empty() && f.model.GetFaultLines().empty() && f.model.GetLineInfos().empty() &&
                f.model.GetFaultLinks().empty() && f.model.GetFaultParamList().empty());

    // Off the exam screen the block is neither written nor read.
    f.model.SetFault(7, 0);
    f.model.SetElementFaultPoints(7, 3);
    f.model.FormatFaultSummary();
    ASSERT_TRUE(f.model.SaveModel(path));
    shell.exam = false;
    f.model.SetDeviceLinkFault(1, "a", "b", 0, 1, 1);
    const std::string plain = TestTempPath("plain.ltl");
    ASSERT_TRUE(f.model.SaveModel(plain));
    EXPECT_EQ(ReadText(plain).find("FAULT_"), std::string::npos);
    EXPECT_NE(ReadText(path).find("FAULT_DEVICE_ID0=7 3 0"), std::string::npos);
    f.model.ClearFaultLists();
    ASSERT_TRUE(f.model.LoadModel(path));
    EXPECT_TRUE(f.model.GetFaultDevices().empty());
    EXPECT_EQ(f.model.GetFaultLinks().size(), 1u);
}

// Files of the older writer (texts unprotected, an empty tip written as nothing) and entries
// that are missing or short load as well as they can.
TEST(LabFaultSections, OlderAndShortEntriesLoad) {
    FaultExercise x;
    std::string text = ReadText(x.path);
    text = Replace(text, "FAULT_DEVLINK_ID1=3 1 2 0 QF $ 0", "FAULT_DEVLINK_ID1=3 1 2 0 QF  1");
    text = Replace(text, "FAULT_DEVLINK_ID0=7 0 4 0 JR36$2020 Motor$20M1 0", "FAULT_DEVLINK_ID0=7 0 4 0 a$Z b$2");
    text = Replace(text, "FAULT_DEVICENUM=1", "FAULT_DEVICENUM=2");  // no FAULT_DEVICE_ID1
    text = Replace(text, "FAULT_LINE_ID0=12 5 0 0", "FAULT_LINE_ID0=12 -5");
    text = Replace(text, "FAULT_FAULT_ID0=7 0 4", "FAULT_FAULT_ID0=7");
    text = Replace(text, "FAULT_LINEINFO_ID0=3 7 1.1 95 0", "FAULT_LINEINFO_ID0=3 7 1.1");
    CEDeviceLabModel& m = x.f.model;
    std::string error;
    ASSERT_TRUE(m.LoadModel(WriteTemp("older.fcl", text), &error)) << error;
    const Lists l = Of(m);
    EXPECT_EQ(l.links[1], Lnk(3, "QF", "", 1, 0, 2, 1));
    EXPECT_EQ(l.links[0], Lnk(7, "a$Z", "b$2", 0, 0, 4, 1));
    EXPECT_EQ(l.devices, (std::vector<Dev>{{7, 0, 20}, {-99999, 0, 0}}));
    EXPECT_EQ(l.lines[0], Dev(12, 0, 0));
    EXPECT_EQ(l.records[0], Rec(7, 0, 0, 0, 0));
    EXPECT_EQ(l.infos[0], Info(3, 7, "1.1", "", -999999));
}

TEST(LabFaultSections, DamagedSectionsLeaveTheLabAsItWas) {
    FaultExercise x;
    const std::string good = ReadText(x.path);
    struct Case {
        const char* from;
        const char* to;
        const char* message;
    };
    const Case cases[] = {
        {"FAULT_DEVICENUM=1", "FAULT_DEVICENUM=x1", "FAULT_DEVICENUM"},
        {"FAULT_LINENUM=2", "FAULT_LINENUM=-3", "FAULT_LINENUM"},
        {"FAULT_DEVLINKNUM=2", "FAULT_DEVLINKNUM=100001", "FAULT_DEVLINKNUM"},
        {"FAULT_LINEINFONUM=2", "FAULT_LINEINFONUM=2 4", "FAULT_LINEINFONUM"},
        {"FAULT_PARAMNUM=2", "FAULT_PARAMNUM=99999999999", "FAULT_PARAMNUM"},
        {"FAULT_DEVICE_ID0=7 20 0", "FAULT_DEVICE_ID0=7 2O 0", "FAULT_DEVICE_ID0"},
        {"FAULT_LINERELATION_ID0=12 0 0 0", "FAULT_LINERELATION_ID0=12 99999999999 0 0", "FAULT_LINERELATION_ID0"},
        {"FAULT_PARAM_ID0=7 31 5 0", "FAULT_PARAM_ID0=7 31 5.5 0", "FAULT_PARAM_ID0"},
        {"FAULT_DEVLINK_ID0=7 0 4 0", "FAULT_DEVLINK_ID0=7 zero 4 0", "FAULT_DEVLINK_ID0"},
        {"FAULT_FAULT_ID0=7 0 4", "FAULT_FAULT_ID0=7 0 4x", "FAULT_FAULT_ID0"},
        {"FAULT_LINEINFO_ID0=3 7", "FAULT_LINEINFO_ID0=3 seven", "FAULT_LINEINFO_ID0"},
    };
    // The lab shown: the exercise loaded from the good file.
    CEDeviceLabModel& m = x.f.model;
    ASSERT_TRUE(m.LoadModel(x.path));
    const Lists before = Of(m);
    const size_t elements = m.GetElements().size();
    const CLibElem* first = m.GetElements().front().get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        x.f.host.messages.clear();
        std::string error;
        EXPECT_FALSE(m.LoadModel(WriteTemp("damaged.fcl", Replace(good, c.from, c.to)), &error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        ASSERT_EQ(x.f.host.messages.size(), 1u);
        EXPECT_EQ(m.GetElements().size(), elements);
        EXPECT_EQ(m.GetElements().front().get(), first);
        EXPECT_EQ(Of(m), before);
    }
}

}  // namespace
