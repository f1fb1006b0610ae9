// The lab file: a relay lab with a cabinet layout, wires, a cable and an outline read from a
// fixture; a save and load round trip compared field by field; the id counters; the web-exam
// block; damaged files that leave the lab shown as it was.
#include "LabFileTestSupport.h"
#include "LabTextFiles.h"

#include "lab/model/BoundaryLine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

namespace {

// The build supplies the folder as a string literal that is joined to the file name. Several tests
// below edit the text of this file, so changing it can make their replacements miss.
const std::string kSample = KT_TEST_DATA_DIR "/relay_lab.ltl";

// Goes through at(), so a lab with too few elements ends in an exception rather than a read past
// the end.
CLibElem& Element(const CEDeviceLabModel& model, size_t i) { return *model.GetElements().at(i); }

// Faults whose score is 90 points possible and 60 reached: one repaired, one still damaged.
void PlantScoredFaults(CLibElem& repaired, CLibElem& damaged) {
    repaired.SetFault();
    repaired.SetFaultScore(60);
    // Takes away the damage but not the mark, so the 60 points count as reached. The other device
    // stays damaged and adds its 30 only to the possible ones.
    repaired.SetDamaged(0);
    damaged.SetFault();
    damaged.SetFaultScore(30);
}

TEST(LabFile, ReadsTheRelayLab) {
    LabFileFixture f;
    CFakeMeter meter;
    // Differs from the 12 in the file, so the size checked below must have come from there.
    CEDeviceLabModel::SetTipFontSize(10);
    // Marks the lab as changed, so that the 0 after loading shows that opening a file clears the
    // mark.
    f.model.SetNeedsRedraw(1);
    ASSERT_TRUE(f.model.LoadModel(kSample));
    EXPECT_TRUE(f.host.messages.empty());
    EXPECT_EQ(f.model.IsModified(), 0);
    EXPECT_EQ(CEDeviceLabModel::GetTipFontSize(), 12);
    EXPECT_EQ(f.model.GetShowBase(), 1);
    double weights[4];
    f.model.GetScoreWeights(weights);
    EXPECT_EQ(weights[0], 2.5);
    EXPECT_EQ(weights[1], 1.0);
    EXPECT_EQ(weights[2], 0.0);

    ASSERT_EQ(f.model.GetElements().size(), 2u);
    // The elements stand in the order of the file, not of their ids: 7 comes before 3.
    CLibElem& relay = Element(f.model, 0);
    CLibElem& breaker = Element(f.model, 1);
    EXPECT_EQ(relay.GetEID(), 7);
    EXPECT_EQ(relay.GetTipText(), "FR1");
    EXPECT_EQ(relay.GetRotAngle(), 90.0);
    EXPECT_EQ(relay.GetUniqueName(), "JR36_20_7");
    EXPECT_EQ(breaker.GetEID(), 3);
    EXPECT_EQ(breaker.GetTypeName(), "dz47_63_c1");
    EXPECT_EQ(breaker.GetPosition()[0], 150.0);

    // The wire without points is dropped; the plain wire joins 95 and 1.1; the cable's ends sit
    // in 97 and 1.2, its second right end stays free.
    ASSERT_EQ(f.model.GetLines().size(), 2u);
    const CEDevicePLine& wire = *f.model.GetLines()[0];
    EXPECT_EQ(wire.GetLineId(), 12);
    EXPECT_EQ(wire.GetLineNo(), "101");
    EXPECT_EQ(wire.GetEndA(), relay.FindSocketByName("95"));
    EXPECT_EQ(wire.GetEndB(), breaker.FindSocketByName("1.1"));
    // Loading also plugs the wire in at the terminal. A wire that knew its ends without being
    // counted there would fail here.
    EXPECT_EQ(relay.FindSocketByName("95")->GetWireCount(), 1);
    const CEDevicePLine& cable = *f.model.GetLines()[1];
    EXPECT_TRUE(cable.IsCable());
    EXPECT_EQ(cable.GetLineId(), 5);
    EXPECT_EQ(cable.GetRadius(), 0.5f);
    ASSERT_EQ(cable.GetLeftEnds().size(), 1u);
    ASSERT_EQ(cable.GetRightEnds().size(), 2u);
    EXPECT_EQ(cable.GetLeftEnds()[0].m_socket, relay.FindSocketByName("97"));
    EXPECT_EQ(cable.GetLeftEnds()[0].m_angle, 45.0);
    EXPECT_EQ(cable.GetRightEnds()[0].m_socket, breaker.FindSocketByName("1.2"));
    EXPECT_EQ(cable.GetRightEnds()[0].m_wire, 1);
    EXPECT_EQ(cable.GetRightEnds()[1].m_socket, nullptr);
    EXPECT_EQ(relay.FindSocketByName("97")->GetWires().size(), 1u);

    ASSERT_NE(f.model.GetLayout(), nullptr);
    EXPECT_EQ(f.model.GetLayout()->GetContainers().size(), 2u);
    ASSERT_EQ(f.model.GetOutlines().size(), 1u);
    EXPECT_EQ(f.model.GetOutlines()[0]->GetPointCount(), 4);

    // The library bar lists the devices with their labels, the wire and the cable (by its name,
    // from its plug on the one side to the other), the status bar the types.
    const std::vector<std::string> rows = {"element 7 [] Relay JR36-20", "last 7 [FR1]",          "element 3 [] ",
                                           "last 3 [QF1]",               "link 12 [101] QF1-1 FR1-95", "link 5 [TESTCABLE] FR1-97 QF1-2"};
    // Only the last six rows are compared, so rows listed earlier do not matter.
    EXPECT_EQ(std::vector<std::string>(f.host.rows.end() - 6, f.host.rows.end()), rows);
    EXPECT_EQ(f.host.status.back(), "<LABELPUTDEVICE> dz47_63_c1");

    // The counters go one above the largest ids read.
    EXPECT_EQ(CLibElem::GetEIDCounter(), 7);
    EXPECT_EQ(CEDeviceLabModel::GetLineIdCounter(), 12);
    CTestDevice* next = f.Add("JR36_20", 150, 150);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetEID(), 8);
    EXPECT_EQ(CEDeviceLabModel::NextLineId(), 13);
}

TEST(LabFile, RoundTripFieldByField) {
    LabFileFixture f;
    CExamShell shell;
    ASSERT_TRUE(f.model.LoadModel(kSample));
    CTestDevice* unit = f.Add("FANUC0IMATETC_V", 50, 300);  // off the plate: no layout check applies
    ASSERT_NE(unit, nullptr);
    unit->SetTipText("CNC");
    // The first and last weight are 0 and are left out of the file; the other two have to survive
    // the trip.
    f.model.SetScoreWeights(0.0, 3.25, 4.5, 0.0);
    CEDeviceLabModel::SetTipFontSize(14);
    PlantScoredFaults(Element(f.model, 0), Element(f.model, 1));  // the web block carries their score
    // The web-exam state is on only while saving, so the WEBINFO block comes from this one save.
    shell.webExam = true;
    // In order: file type, user name, user type, item id, check, time points, money points. The
    // saved block below shows 77, 3, 5 and 8 under their keys.
    shell.launch = {1, "li", 0, 77, 3, 5, 8};
    const std::string path = testing::TempDir() + "kt_labfile_roundtrip.ktmac";
    ASSERT_TRUE(f.model.SaveModel(path));
    EXPECT_EQ(f.model.IsModified(), 0);
    shell.webExam = false;

    // The saved text is read back by key first, apart from LoadModel, so that an error made alike
    // in writing and reading cannot hide.
    CIniFile saved(path);
    ASSERT_TRUE(saved.ReadFile());
    EXPECT_EQ(saved.GetValue("GENERAL", "LAYOUT"), "1");
    EXPECT_EQ(saved.GetValue("GENERAL", "DEVSCORE"), "");  // weights of 0 are not written
    EXPECT_EQ(saved.GetValue("GENERAL", "DEVICE2"), "FANUC0IMATETC_V");
    EXPECT_EQ(saved.GetValue("DEVICE2", "PARAM"), "CEDeviceSystemFanuc0iMateTC");
    // The ends of a cable stand in numbered keys for each side, such as LSCK_SKNM1 for the first
    // left end.
    EXPECT_EQ(saved.GetValue("LINE1", "ELEMID1"), "");  // a cable has no end keys of its own
    EXPECT_EQ(saved.GetValue("LINE1", "LSCK_SKNM1"), "97");
    // USERTYPE is written as 2 although the launch gave 0. The points are those of the two planted
    // faults: 60 + 30 possible, 60 reached.
    const std::pair<const char*, const char*> web[] = {{"FILETYPE", "1"}, {"USERNAME", "li"}, {"USERTYPE", "2"},
                                                       {"SERVER", ""},    {"PORT", ""},       {"ITEMID", "77"},
                                                       {"ITEMTYPE", "KTMAC"}, {"TOTALPOINT", "90"}, {"GETPOINT", "60"},
                                                       {"TIMEPOINT", "5"}, {"MONEYPOINT", "8"}, {"CHECK", "3"}};
    for (const auto& [key, value] : web) EXPECT_EQ(saved.GetValue("WEBINFO", key), value) << key;

    CRowHost host;  // a second lab view
    CEDeviceLabModel copy;
    copy.SetHost(&host);
    // The size is shared by the two labs, so it is moved away from 14 before the load has to bring
    // it back.
    CEDeviceLabModel::SetTipFontSize(10);
    ASSERT_TRUE(copy.LoadModel(path));
    // The sizes have to agree before the loops below index both labs with one counter.
    ASSERT_EQ(copy.GetElements().size(), f.model.GetElements().size());
    for (size_t i = 0; i < copy.GetElements().size(); ++i) {
        SCOPED_TRACE(i);
        const CLibElem& a = Element(f.model, i);
        const CLibElem& b = Element(copy, i);
        EXPECT_EQ(b.GetTypeName(), a.GetTypeName());
        EXPECT_EQ(b.GetEID(), a.GetEID());
        EXPECT_EQ(b.GetTipText(), a.GetTipText());
        EXPECT_EQ(b.GetName(), a.GetName());
        EXPECT_EQ(b.GetRotAngle(), a.GetRotAngle());
        for (int k = 0; k < 3; ++k) {
            EXPECT_DOUBLE_EQ(b.GetPosition()[k], a.GetPosition()[k]);
            EXPECT_DOUBLE_EQ(b.GetTipPos()[k], a.GetTipPos()[k]);
            EXPECT_DOUBLE_EQ(b.GetRotAxis()[k], a.GetRotAxis()[k]);
        }
        EXPECT_EQ(b.GetSocketCount(), a.GetSocketCount());
    }
    ASSERT_EQ(copy.GetLines().size(), f.model.GetLines().size());
    for (size_t i = 0; i < copy.GetLines().size(); ++i) {
        SCOPED_TRACE(i);
        const CEDevicePLine& a = *f.model.GetLines()[i];
        const CEDevicePLine& b = *copy.GetLines()[i];
        EXPECT_EQ(b.GetLineId(), a.GetLineId());
        EXPECT_EQ(b.GetLineNo(), a.GetLineNo());
        EXPECT_EQ(b.IsCable(), a.IsCable());
        EXPECT_EQ(b.GetCableName(), a.GetCableName());
        EXPECT_FLOAT_EQ(b.GetRadius(), a.GetRadius());
        // Colours may lose their last digits on the way through text, so they are compared with a
        // tolerance.
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(b.GetColor()[k], a.GetColor()[k], 1e-6);
        ASSERT_EQ(b.GetPointCount(), a.GetPointCount());
        for (int p = 0; p < a.GetPointCount(); ++p) {
            EXPECT_DOUBLE_EQ(b.GetPoints()[p].x, a.GetPoints()[p].x);
            EXPECT_DOUBLE_EQ(b.GetPoints()[p].z, a.GetPoints()[p].z);
        }
        // Each lab has sockets of its own, so ends are compared by the owner's element id and the
        // socket's name. A free end gives -1 and "-", and so must match a free end.
        auto owner = [](const CEDeviceLinkSocket* s) { return s ? s->GetOwnerElem() : -1; };
        auto name = [](const CEDeviceLinkSocket* s) { return s ? s->GetName() : std::string("-"); };
        EXPECT_EQ(owner(b.GetEndA()), owner(a.GetEndA()));
        EXPECT_EQ(name(b.GetEndB()), name(a.GetEndB()));
        // Side 0 compares the left ends of a cable, side 1 the right ones. A plain wire has none
        // and passes through.
        for (int side = 0; side < 2; ++side) {
            const auto& ea = side ? a.GetRightEnds() : a.GetLeftEnds();
            const auto& eb = side ? b.GetRightEnds() : b.GetLeftEnds();
            ASSERT_EQ(eb.size(), ea.size());
            for (size_t k = 0; k < ea.size(); ++k) {
                EXPECT_EQ(owner(eb[k].m_socket), owner(ea[k].m_socket));
                EXPECT_EQ(name(eb[k].m_socket), name(ea[k].m_socket));
                EXPECT_EQ(eb[k].m_action, ea[k].m_action);
                EXPECT_EQ(eb[k].m_plugAction, ea[k].m_plugAction);
                EXPECT_EQ(eb[k].m_wire, ea[k].m_wire);
                EXPECT_DOUBLE_EQ(eb[k].m_angle, ea[k].m_angle);
                EXPECT_DOUBLE_EQ(eb[k].m_offset[1], ea[k].m_offset[1]);
                EXPECT_FLOAT_EQ(eb[k].m_attach[0], ea[k].m_attach[0]);
                EXPECT_NEAR(eb[k].m_color[3], ea[k].m_color[3], 1e-6);
            }
        }
    }
    // The layout comes back with the flag now written.
    ASSERT_NE(copy.GetLayout(), nullptr);
    EXPECT_EQ(copy.GetLayout()->GetNodes().size(), f.model.GetLayout()->GetNodes().size());
    EXPECT_EQ(copy.GetLayout()->GetEdges().size(), f.model.GetLayout()->GetEdges().size());
    EXPECT_EQ(copy.GetLayout()->GetContainers().size(), 2u);
    double wa[4], wb[4];
    f.model.GetScoreWeights(wa);
    copy.GetScoreWeights(wb);
    // A weight that was not written has to come back as 0, as the first and last do here.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(wb[k], wa[k]);
    EXPECT_EQ(CEDeviceLabModel::GetTipFontSize(), 14);
    // The unit read from the file is accepted as a placed one is: it opens its window.
    EXPECT_EQ(GetCurrentMachineKind(), 4);
    // Index 2 is the unit that was added after the two devices of the sample.
    EXPECT_EQ(static_cast<CTestDevice&>(Element(copy, 2)).panelsOpened, 1);
    EXPECT_TRUE(copy.GetOutlines().empty());  // outlines are never written
}

TEST(LabFile, WebExamBlockByLaunch) {
    struct Case {
        int fileType, userType;
        const char* expected;  // FILETYPE USERNAME USERTYPE ITEMID TOTALPOINT GETPOINT TIMEPOINT MONEYPOINT CHECK
    };
    // A file type of 1 carries the reached points and the launch's points; CHECK is then 1 for
    // user type 1 and the launch's 3 for user type 0. Types 0 and below write zeros there, and -1
    // also drops the user name and sets the item to -1. An empty row stands for a launch that
    // writes no block.
    const Case cases[] = {
        {1, 1, "1 li 2 77 90 60 5 8 1"},  {1, 0, "1 li 2 77 90 60 5 8 3"}, {0, 1, "0 li 1 77 90 0 0 0 0"},
        {-1, 1, "0  1 -1 90 0 0 0 0"},    {0, 0, "1 li 0 77 90 0 0 0 0"},  {-2, 0, "1 li 0 77 90 0 0 0 0"},
        {2, 1, ""},                       {1, 2, ""},
    };
    LabFileFixture f;
    CExamShell shell;
    shell.webExam = true;
    CTestDevice* repaired = f.Add("JR36_20", 50, 50);
    CTestDevice* damaged = f.Add("JR36_20", 150, 50);
    ASSERT_TRUE(repaired && damaged);
    PlantScoredFaults(*repaired, *damaged);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fileType) + "/" + std::to_string(c.userType));
        shell.launch = {c.fileType, "li", c.userType, 77, 3, 5, 8};
        const std::string path = testing::TempDir() + "kt_labfile_web.ktmac";
        ASSERT_TRUE(f.model.SaveModel(path));
        CIniFile saved(path);
        ASSERT_TRUE(saved.ReadFile());
        // Stays empty when the file has no WEBINFO section, which is what the last two cases
        // expect.
        std::string row;
        if (saved.FindKey("WEBINFO") >= 0) {
            // Values are joined with single blanks, so an empty one leaves two in a row, as in "0
            // 1 -1" of the launch with -1.
            for (const char* key : {"FILETYPE", "USERNAME", "USERTYPE", "ITEMID", "TOTALPOINT", "GETPOINT", "TIMEPOINT",
                                    "MONEYPOINT", "CHECK"})
                row += (row.empty() ? "" : " ") + saved.GetValue("WEBINFO", key);
        }
        EXPECT_EQ(row, c.expected);
    }
}

TEST(LabFile, SavesWhatItHas) {
    LabFileFixture f;
    const std::string path = testing::TempDir() + "kt_labfile_small.ltl";
    ASSERT_TRUE(f.Add("JR36_20", 50, 50));
    ASSERT_TRUE(f.model.SaveModel(path));
    CIniFile saved(path);
    ASSERT_TRUE(saved.ReadFile());
    // The count is written even when it is 0, but no section follows it.
    EXPECT_EQ(saved.GetValue("GENERAL", "LINENUM"), "0");
    EXPECT_EQ(saved.FindKey("LINE0"), -1);
    EXPECT_EQ(saved.GetValue("GENERAL", "LAYOUT"), "");  // no layout, no flag
    EXPECT_EQ(saved.FindKey("WEBINFO"), -1);
    // The folder does not exist, so the save has to report that it failed.
    EXPECT_FALSE(f.model.SaveModel(testing::TempDir() + "no_such_folder/lab.ltl"));
}

// An emptied lab is saved as one and opens again as one, replacing the lab shown.
TEST(LabFile, EmptyLabSavesAndOpens) {
    LabFileFixture f;
    const std::string path = testing::TempDir() + "kt_labfile_empty.ltl";
    // Removes what an earlier run may have left, so the file read below must come from this save.
    std::remove(path.c_str());
    ASSERT_TRUE(f.Add("JR36_20", 50, 50));
    f.model.ClearElements();
    // Marks the emptied lab as changed, so that the check below shows the save clearing the mark.
    f.model.SetNeedsRedraw(1);
    ASSERT_TRUE(f.model.SaveModel(path));
    EXPECT_FALSE(f.model.IsModified());
    CIniFile saved(path);
    ASSERT_TRUE(saved.ReadFile());
    // The zero has to be written out, because a file without DEVICENUM is refused as damaged.
    EXPECT_EQ(saved.GetValue("GENERAL", "DEVICENUM"), "0");
    EXPECT_EQ(saved.GetValue("GENERAL", "LINENUM"), "0");

    // Fills the lab first, so that finding it empty after the next load shows that the empty file
    // replaced it.
    ASSERT_TRUE(f.model.LoadModel(kSample));
    ASSERT_FALSE(f.model.GetElements().empty());
    f.host.messages.clear();
    std::string error;
    ASSERT_TRUE(f.model.LoadModel(path, &error)) << error;
    EXPECT_TRUE(f.model.GetElements().empty());
    EXPECT_TRUE(f.model.GetLines().empty());
    EXPECT_TRUE(f.host.messages.empty());
    // What is placed next is saved and read back as usual.
    ASSERT_TRUE(f.Add("JR36_20", 50, 50));
    ASSERT_TRUE(f.model.SaveModel(path));
    ASSERT_TRUE(f.model.LoadModel(path));
    EXPECT_EQ(f.model.GetElements().size(), 1u);
}

// A file whose GENERAL section names no layout leaves the lab's layout as it was; a TIPFONTSIZE
// of 0 keeps the size.
TEST(LabFile, KeepsLayoutAndFontSizeTheFileDoesNotSet) {
    LabFileFixture f;
    ASSERT_TRUE(f.model.LoadModel(kSample));
    // Keeps the address: the check below wants the very same layout, not an equal one built again.
    CMachineBoxLayout* layout = f.model.GetLayout();
    std::string text = Replace(ReadText(kSample), "LAYOUT=1\n", "");
    text = Replace(text, "TIPFONTSIZE=12", "TIPFONTSIZE=0");
    // Neither the 12 of the sample nor the 0 of the edited file, so 11 can only be the size kept
    // from before.
    CEDeviceLabModel::SetTipFontSize(11);
    ASSERT_TRUE(f.model.LoadModel(WriteTemp("nolayout.ltl", text)));
    EXPECT_EQ(f.model.GetLayout(), layout);
    EXPECT_EQ(CEDeviceLabModel::GetTipFontSize(), 11);
}

// A lab on a plate of its own is placed on that plate, not on the one of the lab shown: the
// breaker stands where the shown lab's middle duct runs, which the file's own plate moved aside.
// Refused, it says so in one box that names the device.
TEST(LabFile, DevicesAreCheckedAgainstTheFilesOwnPlate) {
    LabFileFixture f;
    ASSERT_TRUE(f.model.LoadModel(kSample));
    // Moves the breaker to x = 100, where the duct of the sample's plate runs.
    std::string moved = Replace(ReadText(kSample), "DEVICEPOS1=150.000000", "DEVICEPOS1=100.000000");
    // These four points are the corners of the duct. The three characters after "PT2=" are the x
    // value: 100 becomes 250 and 200 becomes 300, so "PT2=100 0" turns into "PT2=250 0" and x =
    // 100 is free.
    for (const char* from : {"PT2=100 0", "PT3=200 0", "PT5=100 100", "PT6=200 100"}) {
        std::string to = from;
        to.replace(4, 3, to.compare(4, 3, "100") == 0 ? "250" : "300");
        moved = Replace(moved, from, to);
    }
    f.host.messages.clear();
    std::string error;
    ASSERT_TRUE(f.model.LoadModel(WriteTemp("own_plate.ltl", moved), &error)) << error;
    EXPECT_TRUE(f.host.messages.empty());
    ASSERT_EQ(f.model.GetElements().size(), 2u);
    EXPECT_EQ(Element(f.model, 1).GetPosition()[0], 100.0);

    // Back on the sample's plate the breaker lies on the duct.
    const std::string onDuct = Replace(ReadText(kSample), "DEVICEPOS1=150.000000", "DEVICEPOS1=100.000000");
    f.host.messages.clear();
    EXPECT_FALSE(f.model.LoadModel(WriteTemp("on_duct.ltl", onDuct)));
    ASSERT_EQ(f.host.messages.size(), 1u);
    // The reason and the device's name come in one message on two lines; a box for each would make
    // the count above 2.
    EXPECT_EQ(f.host.messages[0], "<OVERLAPWITHLAYOUT>\n<ERRCANNTPUTDEVICE> dz47_63_c1");
    EXPECT_EQ(Element(f.model, 1).GetPosition()[0], 100.0);

    // An exercise without a plate replaces the lab whole: the shown lab's plate neither checks
    // its devices nor stays.
    ASSERT_TRUE(f.model.LoadModel(kSample));
    // The file now names no plate, while its breaker still stands where the duct of the shown lab
    // runs.
    const std::string noPlate = Replace(onDuct, "LAYOUT=1\n", "");
    // Opened the usual way, such a file keeps the shown lab's plate, so its breaker is checked
    // against that duct and refused.
    EXPECT_FALSE(f.model.LoadModel(WriteTemp("no_plate.ltl", noPlate)));
    ASSERT_NE(f.model.GetLayout(), nullptr);
    // The last argument asks for the whole lab to be replaced: the old plate is not used for the
    // check and is gone afterwards.
    ASSERT_TRUE(f.model.LoadModel(WriteTemp("no_plate.ltl", noPlate), nullptr, true));
    EXPECT_EQ(f.model.GetLayout(), nullptr);
    EXPECT_EQ(Element(f.model, 1).GetPosition()[0], 100.0);
}

TEST(LabFile, DamagedFilesLeaveTheLabAsItWas) {
    const std::string sample = ReadText(kSample);
    struct Case {
        const char* what;
        // Gets the intact sample and returns it with one thing damaged, so a refusal can be put
        // down to that change.
        std::function<std::string(const std::string&)> edit;
        const char* message;  // a part of the message shown
    };
    // Each message names the key or device at which loading stops. With DEVICENUM=3, for example,
    // devices 0 and 1 have positions and the third does not, so the message names DEVICEPOS2.
    const Case cases[] = {
        {"no DEVICENUM", [](const std::string& t) { return Replace(t, "DEVICENUM=2", ""); }, "DEVICENUM"},
        {"negative DEVICENUM", [](const std::string& t) { return Replace(t, "DEVICENUM=2", "DEVICENUM=-1"); }, "DEVICENUM"},
        {"DEVICENUM not a number", [](const std::string& t) { return Replace(t, "DEVICENUM=2", "DEVICENUM=two"); },
         "DEVICENUM"},
        {"DEVICENUM with trailing text", [](const std::string& t) { return Replace(t, "DEVICENUM=2", "DEVICENUM=2x"); },
         "DEVICENUM"},
        {"empty DEVICENUM", [](const std::string& t) { return Replace(t, "DEVICENUM=2", "DEVICENUM="); }, "DEVICENUM"},
        {"huge DEVICENUM", [](const std::string& t) { return Replace(t, "DEVICENUM=2", "DEVICENUM=2000000000"); }, "DEVICENUM"},
        {"more devices than sections", [](const std::string& t) { return Replace(t, "DEVICENUM=2", "DEVICENUM=3"); },
         "DEVICEPOS2"},
        {"no position", [](const std::string& t) { return Replace(t, "DEVICEPOS1=150.000000 50.000000 0.000000", ""); },
         "DEVICEPOS1"},
        {"position not a number", [](const std::string& t) { return Replace(t, "DEVICEPOS1=150.000000", "DEVICEPOS1=nan"); },
         "DEVICEPOS1"},
        {"position far away", [](const std::string& t) { return Replace(t, "DEVICEPOS1=150.000000", "DEVICEPOS1=1e300"); },
         "DEVICEPOS1"},
        {"unknown type", [](const std::string& t) { return Replace(t, "DEVICE1=dz47_63_c1", "DEVICE1=NO_SUCH_DEVICE"); },
         "<ERRCANNTPUTDEVICE> NO_SUCH_DEVICE"},
        {"no type", [](const std::string& t) { return Replace(t, "DEVICE1=dz47_63_c1\n", ""); }, "<ERRCANNTPUTDEVICE> "},
        {"long type", [](const std::string& t) { return Replace(t, "DEVICE1=dz47_63_c1", "DEVICE1=" + std::string(300, 'A')); },
         "DEVICE1"},
        {"devices overlap", [](const std::string& t) { return Replace(t, "DEVICEPOS1=150.000000", "DEVICEPOS1=55.000000"); },
         "<ERRCANNTPUTDEVICE> dz47_63_c1"},
        {"second controller unit",
         [](const std::string& t) {
             // Adds two controller units, both at y = 300. The first is accepted and the second
             // refused, so loading fails after a unit of the file was already taken, and that has
             // to be undone as well.
             std::string s = Replace(t, "DEVICENUM=2", "DEVICENUM=4");
             return Replace(s, "LINENUM=3", "DEVICE2=HNC21T\nDEVICEPOS2=50 300 0\nDEVICE3=SIEMENS802S\nDEVICEPOS3=150 300 0\nLINENUM=3");
         },
         "<ERRCANNTPUTDEVICE> SIEMENS802S"},
        {"damaged ROTATE", [](const std::string& t) { return Replace(t, "ROTATE=90.000000", "ROTATE=inf"); }, "ROTATE"},
        {"huge ELEMID", [](const std::string& t) { return Replace(t, "ELEMID=7", "ELEMID=2147483647"); }, "ELEMID"},
        {"huge LINENUM", [](const std::string& t) { return Replace(t, "LINENUM=3", "LINENUM=999999999"); }, "LINENUM"},
        {"huge point count", [](const std::string& t) { return Replace(t, "LINENUM=2\nPOS0=44", "LINENUM=99999999\nPOS0=44"); },
         "LINE0"},
        {"huge LINEID", [](const std::string& t) { return Replace(t, "LINEID=12", "LINEID=2000000000"); }, "LINEID"},
        {"huge cable end count", [](const std::string& t) { return Replace(t, "LEFTNUM=1", "LEFTNUM=100000000"); }, "LEFTNUM"},
        {"damaged cable end", [](const std::string& t) { return Replace(t, "LSCK_ANGL1=4.5", "LSCK_ANGL1=nan"); }, "cable end"},
        {"huge outline count", [](const std::string& t) { return Replace(t, "BDYLINENUM=1", "BDYLINENUM=50000"); }, "BDYLINENUM"},
        {"missing outline section", [](const std::string& t) { return Replace(t, "BDYLINENUM=1", "BDYLINENUM=2"); }, ""},
        {"huge outline point count", [](const std::string& t) { return Replace(t, "POINTNUM=4", "POINTNUM=1000000000"); },
         "POINTNUM"},
        {"damaged outline point", [](const std::string& t) { return Replace(t, "PT3=60 60", "PT3=60 nan"); }, "PT3"},
        {"damaged score", [](const std::string& t) { return Replace(t, "DEVSCORE=2.500000e+00", "DEVSCORE=inf"); }, "DEVSCORE"},
        {"huge font", [](const std::string& t) { return Replace(t, "TIPFONTSIZE=12", "TIPFONTSIZE=100000"); }, "TIPFONTSIZE"},
        {"not text", [](const std::string& t) { return t + std::string("\0x", 2); }, "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a lab of its own, so one that loads cannot disturb the next.
        LabFileFixture f;
        // The lab to be kept has a device, a controller unit with its window and a wire between
        // them, so a refusal has something of each sort to leave alone.
        ASSERT_TRUE(f.Add("JR36_20", 150, 150));
        CTestDevice* unit = f.Add("FANUC0IMATETC_V", 50, 150);
        ASSERT_NE(unit, nullptr);
        CLabControllerWindow* window = CLabControllerWindow::Get(CLabControllerWindow::kFanuc0iT);
        CEDevicePLine* wire = Wire(f.model, Element(f.model, 0).GetSocket(0), unit->GetSocket(0));
        // Counters, font size, machine kind and window are shared outside the model, so a refused
        // load has to put them back separately from the model's own lists.
        const int eidCounter = CLibElem::GetEIDCounter();
        const int lineCounter = CEDeviceLabModel::GetLineIdCounter();
        CEDeviceLabModel::SetTipFontSize(10);
        f.host.messages.clear();
        std::string error;
        const bool loaded = f.model.LoadModel(WriteTemp("damaged.ltl", c.edit(sample)), &error);
        // An empty message marks the case that is meant to load. It has to leave the loop here,
        // because the checks below expect a refusal.
        if (*c.message == 0) {  // a missing outline section reads as an outline without points
            EXPECT_TRUE(loaded);
            continue;
        }
        ASSERT_FALSE(loaded);
        ASSERT_FALSE(f.host.messages.empty());
        // A part of the text is enough, so the wording around the key may change without touching
        // the table.
        EXPECT_NE(f.host.messages.back().find(c.message), std::string::npos) << f.host.messages.back();
        EXPECT_FALSE(error.empty());
        // Everything of the lab shown is as it was.
        ASSERT_EQ(f.model.GetElements().size(), 2u);
        // Addresses are compared: the elements and wires must be the same objects, as the fixture
        // and the wire's ends still point at them.
        EXPECT_EQ(f.model.GetElements()[1].get(), unit);
        ASSERT_EQ(f.model.GetLines().size(), 1u);
        EXPECT_EQ(f.model.GetLines()[0].get(), wire);
        EXPECT_EQ(wire->GetEndB(), unit->GetSocket(0));
        // The lab had no layout, so one found here would have been left over from the refused
        // file.
        EXPECT_EQ(f.model.GetLayout(), nullptr);
        EXPECT_EQ(CLabControllerWindow::Get(CLabControllerWindow::kFanuc0iT), window);
        // 4 is the kind that goes with the FANUC unit of the shown lab. The case with two
        // controller units would leave another kind if it were not put back.
        EXPECT_EQ(GetCurrentMachineKind(), 4);
        EXPECT_EQ(CLibElem::GetEIDCounter(), eidCounter);
        EXPECT_EQ(CEDeviceLabModel::GetLineIdCounter(), lineCounter);
        EXPECT_EQ(CEDeviceLabModel::GetTipFontSize(), 10);
    }
}

TEST(LabFile, UnreadableFileChangesNothing) {
    LabFileFixture f;
    ASSERT_TRUE(f.Add("JR36_20", 50, 50));
    std::string error;
    EXPECT_FALSE(f.model.LoadModel(testing::TempDir() + "kt_labfile_missing.ltl", &error));
    EXPECT_EQ(error, "the file cannot be read");
    EXPECT_EQ(f.model.GetElements().size(), 1u);
    ASSERT_EQ(f.host.messages.size(), 1u);
    // With position 0, rfind looks at the very start only: the message has to begin with this
    // text, whatever follows.
    EXPECT_EQ(f.host.messages[0].rfind("<ERRLOADLABFILE ", 0), 0u);
}

// The SINUMERIK panel outlives the labs: a lab that replaces the one shown, or a new lab, has it
// give up what the lab before planted in it; a file that cannot be read leaves it as it is.
TEST(LabFile, TheSinumerikPanelGetsItsOwnDataBackWhenTheLabGoes) {
    LabFileFixture f;
    CFakeController panel(CLabControllerWindow::kSiemens802S);
    // A file that can be read but is refused must not make the panel give its data up either; the
    // count is still 0 after both failures.
    ASSERT_FALSE(f.model.LoadModel(WriteTemp("damaged.ltl", Replace(ReadText(kSample), "DEVICENUM=2", "DEVICENUM=-1"))));
    EXPECT_FALSE(f.model.LoadModel(testing::TempDir() + "kt_labfile_missing.ltl"));
    EXPECT_EQ(panel.restores, 0);
    ASSERT_TRUE(f.model.LoadModel(kSample));
    EXPECT_EQ(panel.restores, 1);
    // Starting a new lab replaces the shown one just as a loaded file does, so the panel is
    // restored a second time.
    f.model.LoadComponentLibrary();
    EXPECT_EQ(panel.restores, 2);
}

// The meter gets its probes back, and reads nothing, when the lab they touch goes; a file that
// cannot be read leaves them on the lab shown.
TEST(LabFile, TheMeterGetsItsProbesBackWhenTheLabGoes) {
    const struct {
        const char* what;
        // Returns true when the step went as the case intends. The unreadable file therefore turns
        // the result round, as its load has to fail.
        std::function<bool(CEDeviceLabModel&)> replace;
        bool labGoes;
    } cases[] = {
        {"a new lab", [](CEDeviceLabModel& m) { m.LoadComponentLibrary(); return true; }, true},
        {"a lab file", [](CEDeviceLabModel& m) { return m.LoadModel(kSample); }, true},
        {"an unreadable file", [](CEDeviceLabModel& m) { return !m.LoadModel(testing::TempDir() + "kt_labfile_missing.ltl"); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LabFileFixture f;
        CFakeMeter meter;
        CTestDevice* relay = f.Add("JR36_20", 50, 50);
        ASSERT_NE(relay, nullptr);
        for (int i = 0; i < 2; ++i) {
            // Each probe needs an element of its own before it can be attached; the two go to the
            // relay's first two terminals.
            f.model.GetProbe(i).element = std::make_unique<CTestElem>();
            f.model.GetProbe(i).Attach(relay->GetSocket(i)->GetId());
        }
        // A reading other than 0, so that the 0.0 expected below shows the meter was really reset.
        meter.reading = 7.0;
        ASSERT_TRUE(c.replace(f.model));
        // The probes go back in one step: one return for both, not one for each.
        EXPECT_EQ(meter.holderReturns, c.labGoes ? 1 : 0);
        EXPECT_EQ(meter.reading, c.labGoes ? 0.0 : 7.0);
        for (int i = 0; i < 2; ++i) EXPECT_EQ(f.model.GetProbe(i).IsAttached(), c.labGoes ? 0 : 1) << i;
    }
}

TEST(LabFile, FindSocketByNameSkipsElementsWithoutTheName) {
    LabFileFixture f;
    CTestDevice* a = f.Add("JR36_20", 50, 50);
    CTestDevice* b = f.Add("dz47_63_c1", 150, 50);
    ASSERT_TRUE(a && b);
    b->SetEID(a->GetEID());  // two elements with one id: the one with the name answers
    // The relay comes first and has the same id but no 1.2, so the search must go on past it
    // instead of giving up.
    EXPECT_EQ(f.model.FindSocketByName(a->GetEID(), "1.2"), b->FindSocketByName("1.2"));
    EXPECT_EQ(f.model.FindSocketByName(a->GetEID(), "95"), a->FindSocketByName("95"));
    // A name that neither element has gives null.
    EXPECT_EQ(f.model.FindSocketByName(a->GetEID(), "99"), nullptr);
}

}  // namespace
