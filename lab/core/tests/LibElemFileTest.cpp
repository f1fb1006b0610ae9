// The element's lab-file entries and its terminal list.
#include "common/IniFile.h"
#include "lab/core/LibElem.h"
#include "lab/core/tests/FakePicture.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/tests/LabViewTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// Feeds terminal lists and lab-file entries to an element and checks what it takes over and what
// it refuses. The terminal tests go from plain text through a folder on disk to the component
// folders of the build. The lab-file tests write one element into a CIniFile and read it into
// another, or set single entries by hand, while a CTestShell fixes the exam screen and variant
// that decide which marks are read. In both halves damaged input must leave the element as it was.
TEST(LinkSocketList, LinesAndFields) {
    CFakePicture picture("X", 1, 0, 0, 1, 1);
    CLibElem elem;
    elem.SetPicture(&picture);
    // Seven lines make four terminals: the comment, the line that starts with a space and the
    // empty line are passed over. Line ends may be CR LF or LF alone.
    ASSERT_TRUE(elem.LoadLinkSocketsFromText("; comment\r\n"
                                             " ROUND skipped P O - 1 s 0 0 0 1\r\n"
                                             "\r\n"
                                             "ROUND X1$A P O - 220 X1 1.5 -2 0.25 12\r\n"
                                             "RECT K2 S I RUN 24 K2 0 0 0 8 4\r\n"
                                             "ROUND CN1 CB F20/O/D/24%L1#0%M JD1A 3/2 JD1A 5 5 0 14\n"
                                             "ROUND short PD\n"));
    ASSERT_EQ(elem.GetSocketCount(), 4);
    const CEDeviceLinkSocket* x1 = elem.GetSocket(0);
    // The $ in X1$A stands for a space, since a real space would end the field.
    EXPECT_EQ(x1->GetName(), "X1 A");
    EXPECT_EQ(x1->GetShape(), "ROUND");
    EXPECT_DOUBLE_EQ(x1->GetSize(), 12);
    EXPECT_DOUBLE_EQ(x1->GetPositionPtr()[1], -2);
    EXPECT_DOUBLE_EQ(x1->GetPositionPtr()[2], 0.25);
    // The field P gives kind 0; PD in the last line gives kind 1.
    EXPECT_EQ(x1->GetSignalKind(), 0);
    EXPECT_EQ(x1->GetOwner(), &elem);
    const CEDeviceLinkSocket* k2 = elem.GetSocket(1);
    EXPECT_DOUBLE_EQ(k2->GetWidth(), 8);
    EXPECT_DOUBLE_EQ(k2->GetHeight(), 4);
    EXPECT_DOUBLE_EQ(k2->GetSize(), 10);  // rectangles keep the default size
    EXPECT_EQ(k2->GetTargetName(), "RUN");
    // The number after F in F20/O/D/24%L1#0%M is the pin count.
    EXPECT_EQ(elem.GetSocket(2)->GetPinCount(), 20);
    // A line with too few fields still makes a terminal from what it has.
    EXPECT_EQ(elem.GetSocket(3)->GetSignalKind(), 1);
    EXPECT_EQ(elem.GetSocket(3)->GetDirection(), CEDeviceLinkSocket::DIR_UNDEFINED);
    // Ids follow the line order.
    EXPECT_LT(elem.GetSocket(0)->GetId(), elem.GetSocket(1)->GetId());
}

TEST(LinkSocketList, DamagedListsAreRefusedAndKeepTheTerminals) {
    std::string many;
    // The loop runs to kMaxSockets inclusive, which makes one line more than the limit.
    for (int i = 0; i <= CLibElem::kMaxSockets; ++i) many += "ROUND T" + std::to_string(i) + " P O - 1 T 0 0 0 1\n";
    // The row with the zero byte needs its length, 28 for the first line and 29 for the second,
    // because a string built from the bare literal would end at that byte. The literal is split
    // after \0 since \020 would be read as one octal escape. This row and the last begin with good
    // lines, so they also show that nothing is added before the whole text has passed.
    const std::string cases[] = {
        "ROUND A P O - 220 A " + std::string(1100, '1') + "\n",
        "ROUND " + std::string(300, 'A') + " P O - 220 A 0 0 0 1\n",
        "ROUND A P O - 220 A 1x 0 0 1\n",
        "ROUND A P O - 220 A nan 0 0 1\n",
        "ROUND A P O - 220 A 0 0 0 1e300\n",
        "ROUND A CB F100000/O X 0 X 0 0 0 1\n",
        std::string("ROUND A P O - 220 A 0 0 0 1\nROUND B P O - 2\0""20 B 0 0 0 1\n", 57),
        many,
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        CLibElem elem;
        // Loaded first so that a refused list has something to lose.
        ASSERT_TRUE(elem.LoadLinkSocketsFromText("ROUND KEEP P O - 220 K 0 0 0 1\n"));
        std::string error;
        EXPECT_FALSE(elem.LoadLinkSocketsFromText(text, &error));
        EXPECT_FALSE(error.empty());
        // Must hold before GetSocket(0) is used below.
        ASSERT_EQ(elem.GetSocketCount(), 1);
        EXPECT_EQ(elem.GetSocket(0)->GetName(), "KEEP");
    }
}

TEST(LinkSocketList, FromTheComponentFolder) {
    const std::string dir = testing::TempDir() + "kt_linksocket";
    // Does not fail when the folder is left from an earlier run.
    std::filesystem::create_directories(dir);
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before it is read.
    std::ofstream(dir + "/LinkSocket.TXT") << "ROUND A1 P I - 220 A1 0 0 0 10\n";
    CFakePicture flat("X", 1, 0, 0, 1, 1, true), solid("X", 1, 0, 0, 1, 1, false);
    CLibElem elem, without;
    EXPECT_TRUE(elem.LoadLinkSockets(dir + "/missing"));  // no file: no terminals, no error
    EXPECT_EQ(elem.GetSocketCount(), 0);
    elem.SetPicture(&solid);
    EXPECT_TRUE(elem.LoadLinkSockets(dir));  // not a 2D picture: nothing is read
    // Loading returns true here as well, so the count is what tells a skipped list from a loaded
    // one.
    EXPECT_EQ(elem.GetSocketCount(), 0);
    elem.SetPicture(&flat);
    EXPECT_TRUE(elem.LoadLinkSockets(dir));  // the name is found without regard to case
    EXPECT_EQ(elem.GetSocketCount(), 1);
}

TEST(LinkSocketList, ShippedComponents) {
    // The component folders the build writes from the generator's tables.
    const std::string root = std::string(KT_DIST_DIR) + "/bin/Component/";
    struct Case {
        const char* folder;
        int count;
        // A sample of the terminals; the count covers the rest, as with 6 names out of 15 for the
        // contactor.
        std::vector<const char*> names;
    };
    const Case cases[] = {
        {"Contactor/CJX2_9_F4", 15, {"A1", "AA4", "1L1", "6T3", "13NO", "62NC"}},
        {"Button/LAY_Green", 4, {"1.1", "1.2", "2.3", "2.4"}},
        {"Light/B22", 2, {"X1", "X2"}},
        {"Breaker/DZ47_63_C10", 4, {"1.1", "1.2", "2.1", "2.2"}},
        {"Junction/UK_35N", 2, {"1", "2"}},
    };
    // Needed for the lists to be read at all: LoadLinkSockets takes nothing for a picture that is
    // not 2D.
    CFakePicture picture("X", 1, -50, -50, 50, 50);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        CLibElem elem;
        elem.SetPicture(&picture);
        std::string error;
        ASSERT_TRUE(elem.LoadLinkSockets(root + c.folder, &error)) << error;
        EXPECT_EQ(elem.GetSocketCount(), c.count);
        for (const char* name : c.names) EXPECT_NE(elem.FindSocketByName(name), nullptr) << name;
    }
}

// A device that puts its contacts in the rest position of a display state after reading.
class CSwitchDevice : public CLibElem {
public:
    void ApplySwitchState(int displayState) override { applied = displayState; }
    // Starts at 0, which is not the state read from the file, so a missing call to
    // ApplySwitchState is noticed.
    int applied = 0;
};

TEST(ElemFile, RoundTripPerLabVariant) {
    struct Case {
        bool exam;
        int variant;      // written in
        int readVariant;  // read back in
        int changeCount, damaged, isNew, faultSet, faultScore, linkA, linkB;
    };
    // Before saving: 3 changes, damaged, new, fault set with 20 points, device links 2 and 5.
    const Case cases[] = {
        {false, 1, 1, 0, 0, 1, 0, 0, -1, -1},  // outside the exam screen the reader keeps its own marks
        {true, 0, 0, 0, 1, 0, 1, 20, 2, 5},
        {true, 1, 1, 3, 1, 1, 1, 20, 2, 5},
        {true, 2, 2, 3, 1, 1, 1, 20, 2, 5},
        {true, 4, 4, 0, 1, 0, 0, 0, 0, 0},
        // Variant 0 keeps no new mark, even where the file has one.
        {true, 1, 0, 3, 1, 0, 1, 20, 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("exam " + std::to_string(c.exam) + " variant " + std::to_string(c.variant) + " read in " +
                     std::to_string(c.readVariant));
        // Held by pointer so that the writer's shell can be ended halfway through the pass.
        auto shell = std::make_unique<CTestShell>(c.exam, c.variant);
        CFakePicture picture("DZ47_63_C10", 2, 0, 0, 10, 10);
        CLibElem out;
        out.SetEID(31);
        out.SetPicture(&picture);
        const double axis[3] = {0, 0, 1};
        out.SetRotation(90, axis);
        // The text has to come before MoveTip, which leaves the label in place while there is no
        // text.
        out.SetTipText("QF1");
        out.SetShowTip(0);
        const double tip[3] = {5, 6, 0};
        out.MoveTip(tip, 0);
        out.SetShowTip(0);
        for (int i = 0; i < 3; ++i) out.MarkChanged();
        // Takes back the changed mark but not the count, which stays at 3 for the file.
        out.ClearChanged();
        out.MarkAsNew();
        // Comes after MarkAsNew, which makes the element undamaged again; in the other order the
        // damage would be lost before saving.
        out.SetFault();
        out.SetFaultScore(20);
        out.SetDevLinks(2, 5);
        CIniFile file;
        ASSERT_EQ(out.WriteData("DEVICE1", file), 1);

        // Ended before the next one is built. Assigning directly would create the second shell
        // while the first still exists, and the first one's destructor would run last.
        shell.reset();
        shell = std::make_unique<CTestShell>(c.exam, c.readVariant);
        CSwitchDevice in;
        in.SetEID(-1);
        in.SetPicture(&picture);
        // Differs from the 1 in the file, so the check below proves that the state was read.
        in.SetDisplayState(2);
        // This mark survives in the first row, where the file's marks are not taken. Reading in
        // variant 0 or 4 clears it.
        in.MarkAsNew();
        ASSERT_EQ(in.ReadData("DEVICE1", file), 1);
        EXPECT_EQ(in.GetEID(), 31);
        // The name follows the id from the file, 31, and not the fresh one given by SetEID(-1).
        EXPECT_EQ(in.GetUniqueName(), "DZ47_63_C10_31");
        EXPECT_EQ(in.GetNameNumber(), 31);
        EXPECT_EQ(in.GetDisplayState(), 1);
        EXPECT_EQ(in.applied, 1);
        EXPECT_DOUBLE_EQ(in.GetRotAngle(), 90);
        EXPECT_DOUBLE_EQ(in.GetRotAxis()[2], 1);
        EXPECT_EQ(in.GetTipText(), "QF1");
        EXPECT_EQ(in.GetShowTip(), 0);
        EXPECT_DOUBLE_EQ(in.GetTipPos()[0], out.GetTipPos()[0]);
        // The base is compared with the writer's tip position, not its base: reading puts both on
        // the saved place.
        EXPECT_DOUBLE_EQ(in.GetTipBase()[0], out.GetTipPos()[0]);
        EXPECT_EQ(in.GetChangeCount(), c.changeCount);
        EXPECT_EQ(in.IsDamaged(), c.damaged);
        EXPECT_EQ(in.IsNew(), c.isNew);
        EXPECT_EQ(in.HasFault(), c.faultSet);
        EXPECT_EQ(in.GetFaultScore(), c.faultScore);
        EXPECT_EQ(in.GetDevLinkA(), c.linkA);
        EXPECT_EQ(in.GetDevLinkB(), c.linkB);
    }
}

TEST(ElemFile, DevParamValues) {
    CTestShell shell(true, 1);
    CIniFile file;
    file.SetValue("DEVICE1", "ELEMID", "8");
    // Third to sixth number: fault set, score 20, links -3 and 4. A negative link is stored as -1.
    // The leading 5 comes out as a change count of 2.
    file.SetValue("DEVICE1", "DEVPARAM", "5 1 1 20 -3 4");
    CLibElem elem;
    elem.SetOverloaded(1);
    ASSERT_EQ(elem.ReadData("DEVICE1", file), 1);
    EXPECT_EQ(elem.GetChangeCount(), 2);
    EXPECT_EQ(elem.IsNew(), 1);
    EXPECT_EQ(elem.HasFault(), 1);
    EXPECT_EQ(elem.GetFaultScore(), 20);
    EXPECT_EQ(elem.GetDevLinkA(), -1);
    EXPECT_EQ(elem.GetDevLinkB(), 4);
    EXPECT_EQ(elem.IsDamaged(), 0);  // repaired: the change count is above 0
    // Set to 1 before reading and gone after it, although the file has no entry for it yet.
    EXPECT_EQ(elem.IsOverloaded(), 0);
    // With DEVPARAM alone the damage follows from the change count. This entry overrules that: the
    // element is damaged although DEVPARAM is the same as before.
    file.SetValue("DEVICE1", "DEVPARAM1", "1 1 0");
    ASSERT_EQ(elem.ReadData("DEVICE1", file), 1);
    EXPECT_EQ(elem.IsDamaged(), 1);
    EXPECT_EQ(elem.IsChanged(), 1);
}

TEST(ElemFile, MissingAndDamagedEntries) {
    CLibElem elem;
    elem.SetEID(-1);
    const int fresh = elem.GetEID();
    CIniFile file;
    file.SetValue("DEVICE1", "TIP", "KA1");
    // Any reader of SHOWTIP has to accept -1 for shown; it comes out as 1.
    file.SetValue("DEVICE1", "SHOWTIP", "-1");
    elem.SetShowTip(0);
    ASSERT_EQ(elem.ReadData("DEVICE1", file), 1);
    EXPECT_EQ(elem.GetEID(), fresh);  // no ELEMID: the element keeps its new id
    EXPECT_EQ(elem.GetShowTip(), 1);
    EXPECT_EQ(elem.GetTipText(), "KA1");

    // ELEMID and TIP are good here and only the four numbers are bad. Both must still keep their
    // old values, so the entries are checked before the first one is stored.
    for (const char* key : {"ROTATE", "TIPPOS"}) {
        SCOPED_TRACE(key);
        CIniFile damaged;
        damaged.SetValue("DEVICE1", "ELEMID", "99");
        damaged.SetValue("DEVICE1", "TIP", "changed");
        damaged.SetValue("DEVICE1", key, "1 nan 0 0");
        std::string error;
        EXPECT_EQ(elem.ReadData("DEVICE1", damaged, &error), 0);
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(elem.GetEID(), fresh);
        EXPECT_EQ(elem.GetTipText(), "KA1");
    }
}

}  // namespace
