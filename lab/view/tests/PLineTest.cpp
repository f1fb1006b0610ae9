// Wires and cables: ends, cable plugs, marks, the LINE%d keys and the cable catalogue.
#include "common/GlobalIni.h"
#include "common/IniFile.h"
#include "lab/core/LibElem.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"
#include "lab/view/tests/LabViewTestSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

const std::string kData = KT_TEST_DATA_DIR;

// An element with named terminals; connectors for names starting with "CN".
class Board {
public:
    // The sockets are created with new and handed to elem through AddSocket; the Board keeps no
    // list of its own and deletes none of them itself.
    explicit Board(int eid, std::vector<std::string> names) {
        elem.SetEID(eid);
        for (const std::string& name : names) {
            auto* s = new CEDeviceLinkSocket(&elem);
            s->SetLabel(name);
            if (name.rfind("CN", 0) == 0)
                s->LoadDefinition("CB", "F2/O", name, "", name);
            else
                s->LoadDefinition("PD", "B", "-", "24", name);
            // The id is left at -1 here, yet the plain wire test tells A from C by id, so the ids
            // have to become distinct once the sockets are added.
            s->SetId(-1);
            elem.AddSocket(s);
        }
    }
    CEDeviceLinkSocket* operator[](const std::string& name) const { return elem.FindSocketByName(name); }
    CLibElem elem;
};

// An existing folder is no error for create_directories, so a repeated run reuses the folder and
// WriteFile replaces the file in it.
std::string Temp(const std::string& name) {
    const std::string dir = testing::TempDir() + "kt_pline_" + name;
    std::filesystem::create_directories(dir);
    return dir;
}

// Binary mode keeps each \n as one byte on every platform. The temporary stream closes at the end
// of the statement, so the file is complete before a catalogue is loaded from it.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(PLine, OppositeSocketOfAPlainWire) {
    Board b(1, {"A", "B", "C"});
    CEDevicePLine wire;
    // The link is made from the socket's side; the wire is never told about its ends directly, yet
    // it must answer for both of them below.
    b["A"]->AddWire(&wire);
    b["B"]->AddWire(&wire);
    EXPECT_EQ(wire.FindOppositeSocket(b["A"]), b["B"]);
    EXPECT_EQ(wire.FindOppositeSocket(b["B"]), b["A"]);
    EXPECT_EQ(wire.FindOppositeSocket(b["C"]), nullptr);
    EXPECT_EQ(wire.FindOppositeSocket(nullptr), nullptr);
    EXPECT_TRUE(wire.IsLinkedToSocket(b["A"]->GetId()));
    EXPECT_FALSE(wire.IsLinkedToSocket(b["C"]->GetId()));
    // The list starts with an unrelated socket, so an empty result proves that the call clears it.
    // A plain wire adds nothing here although B lies opposite A; its single answer comes from
    // FindOppositeSocket.
    std::vector<CEDeviceLinkSocket*> list{b["C"]};
    wire.GetOppositeSockets(list, b["A"]);
    EXPECT_TRUE(list.empty());
}

TEST(PLine, OppositeSocketOfACablePrefersAConnector) {
    Board b(2, {"L", "R1", "R2", "CN3", "CN2"});
    CEDevicePLine cable;
    cable.SetCable("X");
    cable.GetLeftEnds().resize(1);
    cable.GetRightEnds().resize(3);
    cable.GetLeftEnds()[0].m_socket = b["L"];
    cable.GetRightEnds()[0].m_socket = b["R1"];
    cable.GetRightEnds()[1].m_socket = b["R2"];
    // R1 and R2 are both plain terminals, so the first plugged end of the other side wins.
    EXPECT_EQ(cable.FindOppositeSocket(b["L"]), b["R1"]);  // one free end, no connector
    // The connector sits second, behind R1, so finding it shows that a connector outranks the
    // order of the ends.
    cable.GetRightEnds()[1].m_socket = b["CN2"];
    EXPECT_EQ(cable.FindOppositeSocket(b["L"]), b["CN2"]);
    EXPECT_EQ(cable.FindOppositeSocket(b["CN2"]), b["L"]);
    std::vector<CEDeviceLinkSocket*> list;
    std::vector<std::string> names;
    // This end has a name but no socket. It still gets an entry in both lists, so that list[i] and
    // names[i] go on describing the same plug.
    cable.GetRightEnds()[2].m_name = "24V";
    cable.CollectLinkedSockets(list, names, b["L"]);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[2], nullptr);  // a free plug
    EXPECT_EQ(names[2], "24V");
    EXPECT_FALSE(cable.AreAllEndsPlugged());
    cable.AttachSocket(b["L"]);  // cables ignore the attach step
    EXPECT_EQ(cable.GetEndA(), nullptr);
    EXPECT_EQ(b["L"]->IsWired(), 0);
}

TEST(PLine, MarksFollowTheWireMenu) {
    CEDevicePLine w;
    w.SetFault();
    EXPECT_FALSE(w.IsIntact());
    // A replacement takes two steps: the broken flag is cleared, then the replaced mark is set and
    // counted.
    w.SetBrokenFlag(0);  // replaced
    w.MarkReplaced();
    EXPECT_TRUE(w.IsIntact());
    // Taking the replacement back makes the wire faulty again but leaves the count at 1, so the
    // count tells how often a wire was replaced, not whether it is replaced now.
    w.RestoreFault();
    w.ClearReplaced();
    EXPECT_FALSE(w.IsIntact());
    EXPECT_EQ(w.GetReplaceCount(), 1);
    w.ClearFault();
    EXPECT_TRUE(w.IsIntact());
    EXPECT_EQ(w.GetLineState(), 0);
    // A negative fault number reads back as 0, while a positive one such as the 15 in the round
    // trip test is kept.
    w.SetFaultNumber(-5);
    EXPECT_EQ(w.GetDrawFlag(), 0);
    w.MarkRemoved();
    EXPECT_EQ(w.IsRemovedMark(), 1);
    EXPECT_FALSE(w.IsIntact());
    // On a removed wire this call swaps the removed mark for the added mark, so the two are not
    // left set together.
    w.SetBroken(0);
    EXPECT_EQ(w.IsAddedMark(), 1);
    EXPECT_EQ(w.IsRemovedMark(), 0);
}

TEST(PLine, ColourReference) {
    CEDevicePLine w;
    // Red is in the lowest byte: 0x00 gives red 0, 0x80 gives green 128/255 and 0xFF gives blue 1.
    // The number carries no alpha; the fourth component reads 0.5 after the call.
    w.SetColorRGB(0x00FF8000);
    EXPECT_FLOAT_EQ(w.GetColor()[0], 0.0f);
    EXPECT_FLOAT_EQ(w.GetColor()[1], 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(w.GetColor()[2], 1.0f);
    EXPECT_FLOAT_EQ(w.GetColor()[3], 0.5f);
    EXPECT_EQ(w.GetColorRGB(), 0x00FF8000u);
}

// A wire with marks, points and look, saved and read back on each kind of screen.
// A wire the teacher faulted is dark grey while the teacher sets faults; in a student's fault
// exercise it is drawn in its own colour like every other wire.
TEST(PLine, OnlyTheTeacherSeesAFaultedWire) {
    // User type 1 is the teacher, who gets the dark grey with red 0.1; type 0 is the student, who
    // gets the wire's own colour with red 1.0.
    const struct {
        int userType;
        double red;
    } cases[] = {{1, 0.1}, {0, 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.userType);
        // Draw is given no user type, so it has to learn it from the state this shell sets up. The
        // shell must therefore exist before the drawing and is built anew for each case.
        CTestShell shell(true, 0, c.userType);
        CEDevicePLine w;
        const double a[3] = {0, 0, 0}, b[3] = {50, 0, 0};
        w.AddPoint(a, 0, 0);
        w.AddPoint(b, 0, 0);
        w.SetFault();
        CRecordingRenderer renderer;
        w.Draw(renderer, 0);
        // Only the last recorded material is compared, since a later material call overrides an
        // earlier one.
        const auto materials = renderer.Of("material");
        ASSERT_FALSE(materials.empty());
        EXPECT_FLOAT_EQ(float(materials.back().numbers[0]), float(c.red));
    }
}

TEST(PLineFile, RoundTripPerLabVariant) {
    // param0 is the first LINEPARAM number as written to the file, and -1 in the rows where the
    // key is not written. The fields after it are what the reloaded wire must report.
    struct Case {
        bool exam;
        int variant;
        int param0;
        int replaceCount, added, removed, faultSet, faultNumber, broken, replaced;
    };
    // The wire before saving: 3 replacements, broken, added, fault set with 15 points, replaced.
    const Case cases[] = {
        {false, 0, -1, 0, 0, 0, 0, 0, 0, 0},  // outside exams nothing of the marks travels
        {false, 1, -1, 0, 0, 0, 0, 0, 0, 0},
        {true, 0, 0, 0, 0, 0, 1, 15, 1, 1},   // variant 0: no replacements, no added mark
        {true, 1, 7, 3, 1, 0, 1, 15, 1, 1},
        {true, 2, 7, 3, 1, 0, 1, 15, 1, 1},
        {true, 5, 0, 0, 0, 0, 0, 0, 1, 1},    // other variants: LINEPARAM all 0, LINEPARAM1 kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("exam " + std::to_string(c.exam) + " variant " + std::to_string(c.variant));
        CTestShell shell(c.exam, c.variant);
        CEDevicePLine w;
        w.SetLineId(12);
        w.SetLineNo("W-07");
        w.SetRadius(2.5);
        w.SetColorRGB(0x0000FF00);
        for (int i = 0; i < 3; ++i) w.MarkReplaced();
        w.MarkAdded();
        // A fault set after the replacements does not wipe the replaced mark: the exam rows expect
        // broken and replaced both to be 1.
        w.SetFault();
        w.SetFaultNumber(15);
        w.GetPoints() = {{0, 0, 5, 0, 0}, {10.5, 0, 5, 0, 1}, {10.5, -20.25, 10, 0, 2}};
        CIniFile file;
        w.SaveWire("LINE1", file);
        int param[6];
        if (c.exam) {
            ASSERT_TRUE(file.GetValue6I("LINE1", "LINEPARAM", param));
            EXPECT_EQ(param[0], c.param0);
            EXPECT_EQ(param[5], 0);
        } else {
            // Both keys are absent here, so the zeros expected from the reloaded wire are what
            // LoadWire gives without them.
            EXPECT_FALSE(file.GetValue6I("LINE1", "LINEPARAM", param));
            int p1[3];
            EXPECT_FALSE(file.GetValue3I("LINE1", "LINEPARAM1", p1));
        }
        // A second wire is used so that nothing can survive from the first. It loads under the
        // same shell as the save, so reading and writing see the same exam flag and variant.
        CEDevicePLine r;
        ASSERT_TRUE(r.LoadWire("LINE1", file));
        EXPECT_EQ(r.GetLineId(), 12);
        EXPECT_EQ(r.GetLineNo(), "W-07");
        EXPECT_FLOAT_EQ(r.GetRadius(), 2.5f);
        EXPECT_EQ(r.GetColorRGB(), 0x0000FF00u);
        EXPECT_FALSE(r.IsCable());
        ASSERT_EQ(r.GetPointCount(), 3);
        EXPECT_DOUBLE_EQ(r.GetPoints()[2].y, -20.25);
        EXPECT_DOUBLE_EQ(r.GetPoints()[2].z, 10);
        EXPECT_EQ(r.GetReplaceCount(), c.replaceCount);
        EXPECT_EQ(r.IsAddedMark(), c.added);
        EXPECT_EQ(r.IsRemovedMark(), c.removed);
        EXPECT_EQ(r.GetLineState(), c.faultSet);
        EXPECT_EQ(r.GetDrawFlag(), c.faultNumber);
        EXPECT_EQ(r.IsBroken(), c.broken);
        EXPECT_EQ(r.IsReplaced(), c.replaced);
    }
}

TEST(PLineFile, MissingKeysGiveTheDefaults) {
    CIniFile file;
    // LINENUM alone decides how many points there are. It promises two, the positions count from
    // POS0, and only POS1 is present.
    file.SetValueI("LINE2", "LINENUM", 2);
    file.SetValue("LINE2", "POS1", "4 5 6");
    CEDevicePLine w;
    ASSERT_TRUE(w.LoadWire("LINE2", file));
    EXPECT_EQ(w.GetColor()[0], 1.0f);  // the wire's default material
    EXPECT_EQ(w.GetColor()[1], 0.1f);
    EXPECT_EQ(w.GetColor()[3], 1.0f);
    // The lower limit of 0.5 that LoadCableCatalog puts on a radius is not applied when a wire
    // section is read.
    EXPECT_FLOAT_EQ(w.GetRadius(), 0.0f);  // a missing RADIUS reads as 0
    ASSERT_EQ(w.GetPointCount(), 2);
    EXPECT_EQ(w.GetPoints()[0].x, 0.0);  // a missing first point is the origin
    EXPECT_EQ(w.GetPoints()[1].z, 6.0);
    // The section holds no point ids, yet the loaded points must still be told apart by id.
    EXPECT_NE(w.GetPoints()[0].id, w.GetPoints()[1].id);
}

TEST(PLineFile, DamagedSectionsAreRefusedAndChangeNothing) {
    struct Case {
        const char* key;
        const char* value;
    };
    // Each row spoils one key of an otherwise valid section. 1e300 is a finite double, so a test
    // for nan and inf alone would let it through; refusing it takes a limit on the size of a
    // coordinate.
    const Case cases[] = {
        {"LINENUM", "99999999"}, {"POS1", "1 nan 3"}, {"POS0", "1e300 0 0"}, {"RADIUS", "inf"},
        {"MATERIAL", "1 nan 0 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        CIniFile file;
        file.SetValueI("LINE1", "LINEID", 5);
        file.SetValueI("LINE1", "LINENUM", 2);
        file.SetValue("LINE1", "POS0", "0 0 0");
        file.SetValue("LINE1", "POS1", "1 1 1");
        // Written last so that it replaces the good value where the key already exists; RADIUS and
        // MATERIAL are added as new keys.
        file.SetValue("LINE1", c.key, c.value);
        CEDevicePLine w;
        // These values differ from the file's. LINEID 5 is valid in every row, so an id that is
        // still 9 shows that nothing is stored until the whole section has been accepted.
        w.SetLineId(9);
        w.GetPoints() = {{7, 7, 7, 0, 0}};
        std::string error;
        EXPECT_FALSE(w.LoadWire("LINE1", file, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(w.GetLineId(), 9);
        EXPECT_EQ(w.GetPointCount(), 1);
    }
    CIniFile empty;
    CEDevicePLine w;
    // A missing section is refused, unlike a section that is there but lacks some keys.
    EXPECT_FALSE(w.LoadWire("LINE1", empty));
}

TEST(PLineCatalog, EndsRadiusAndColour) {
    CEDevicePLine cable;
    cable.SetCable("CABLE24");
    ASSERT_TRUE(cable.LoadCableCatalog(kData + "/cable"));
    EXPECT_FALSE(cable.GetCatalogPath().empty());
    ASSERT_EQ(cable.GetLeftEnds().size(), 1u);
    ASSERT_EQ(cable.GetRightEnds().size(), 2u);
    const CCableSocket& left = cable.GetLeftEnds()[0];
    EXPECT_EQ(left.m_name, "CN1");
    EXPECT_EQ(left.m_action, 3);  // the first left plug is placed first
    // The attach point belongs to the frame chosen by the action number: frame 3 gives (10, -4)
    // here, and stepping to frame 4 in PlacingThePlugs changes it.
    EXPECT_FLOAT_EQ(left.m_attach[0], 10);
    EXPECT_FLOAT_EQ(left.m_attach[1], -4);
    EXPECT_EQ(left.m_normal, 0);
    EXPECT_DOUBLE_EQ(left.m_catalogOffset[2], 3);
    EXPECT_DOUBLE_EQ(left.m_radius, 1.5);
    const CCableSocket& right = cable.GetRightEnds()[0];
    // A negative action marks a plug whose turn has not come yet; SelectNextEnd turns -2 into 2
    // when it reaches the plug.
    EXPECT_EQ(right.m_action, -2);
    EXPECT_EQ(right.m_wire, 1);
    EXPECT_EQ(right.m_plugAction, 7);
    EXPECT_FLOAT_EQ(right.m_attach[1], 6);
    EXPECT_FLOAT_EQ(right.m_color[0], 0.32f);  // no COLOR: the default
    EXPECT_FLOAT_EQ(cable.GetRadius(), 0.5f);  // 0.2 raised
    EXPECT_FLOAT_EQ(cable.GetColor()[2], 0.3f);
    // Right after loading, the first left plug is the selected one, so placing can begin without a
    // call to SelectNextEnd.
    EXPECT_EQ(cable.IsSelectedEndTyped(), 1);
    EXPECT_EQ(cable.GetSelectedEndName(), "CN1");

    CEDevicePLine noLeft;
    noLeft.SetRadius(3);
    ASSERT_TRUE(noLeft.LoadCableCatalog(kData + "/cable_noleft"));
    EXPECT_FLOAT_EQ(noLeft.GetRadius(), 3.0f);  // LINERADIUS is not read without left ends
    EXPECT_EQ(noLeft.GetRightEnds()[0].m_attach[0], 0.0f);  // no ACTIONLINE entry: the origin

    CEDevicePLine missing;
    EXPECT_FALSE(missing.LoadCableCatalog(kData + "/nothing-here"));
    EXPECT_TRUE(missing.GetCatalogPath().empty());
}

TEST(PLineCatalog, RadiusIsKeptWithinItsLimits) {
    // The limits are 0.5 and 25: 0.2 is raised, 40 is lowered and 3 passes unchanged.
    for (const auto& [text, expected] : std::vector<std::pair<const char*, float>>{{"0.2", 0.5f}, {"40", 25.0f}, {"3", 3.0f}}) {
        const std::string dir = Temp(std::string("radius") + text);
        // LEFTNUM=1 and the LSOCKET1 section are needed because LINERADIUS is read only when there
        // are left ends.
        WriteFile(dir + "/cable.ini", std::string("[GENERAL]\nLEFTNUM=1\nLINERADIUS=") + text + "\n[LSOCKET1]\nACTION=1\n");
        CEDevicePLine cable;
        ASSERT_TRUE(cable.LoadCableCatalog(dir));
        EXPECT_FLOAT_EQ(cable.GetRadius(), expected) << text;
    }
}

TEST(PLineCatalog, DamagedCataloguesAreRefused) {
    // The first two rows ask for too many ends. The third holds the smallest int, which has no
    // positive counterpart, so the sign change made on selecting a plug would overflow. The last
    // two hold numbers that are not finite.
    const char* cases[] = {
        "[GENERAL]\nLEFTNUM=100000\n",
        "[GENERAL]\nRIGHTNUM=257\n",
        "[GENERAL]\nLEFTNUM=1\n[LSOCKET1]\nACTION=-2147483648\n",
        "[GENERAL]\nLEFTNUM=1\n[LSOCKET1]\nRADIUS=nan\n",
        "[GENERAL]\nLEFTNUM=1\nLINECOLOR=1 inf 1 1\n[LSOCKET1]\nACTION=1\n",
    };
    int n = 0;
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        // The counter gives each case its own folder, since the catalogue texts cannot serve as
        // folder names.
        const std::string dir = Temp("damaged" + std::to_string(n++));
        WriteFile(dir + "/cable.ini", text);
        CEDevicePLine cable;
        std::string error;
        EXPECT_FALSE(cable.LoadCableCatalog(dir, &error));
        EXPECT_FALSE(error.empty());
        // A refused catalogue leaves no half-built ends and no path behind.
        EXPECT_TRUE(cable.GetLeftEnds().empty());
        EXPECT_TRUE(cable.GetRightEnds().empty());
        EXPECT_TRUE(cable.GetCatalogPath().empty());
    }
}

TEST(PLineCable, PlacingThePlugs) {
    CEDevicePLine cable;
    cable.SetCable("CABLE24");
    ASSERT_TRUE(cable.LoadCableCatalog(kData + "/cable"));
    Board b(3, {"CN1", "M", "P24"});
    // The SetSelectedEnd and StepSelectedEnd calls act on whichever plug is selected, so their
    // order relative to SelectNextEnd decides which plug they change.
    cable.SetSelectedEndSocket(b["CN1"]);
    const double at[3] = {100, 200, 0};
    cable.SetSelectedEndOffset(at);
    // One step takes the action from 3 to 4, and the second argument sets the plug's angle.
    cable.StepSelectedEndAction(1, 90);
    EXPECT_EQ(cable.GetLeftEnds()[0].m_action, 4);
    EXPECT_FLOAT_EQ(cable.GetLeftEnds()[0].m_attach[0], 7);  // POS4
    EXPECT_DOUBLE_EQ(cable.GetLeftEnds()[0].m_angle, 90);
    cable.SelectNextEnd();  // to the right side
    EXPECT_EQ(cable.GetSelectedEndSide(), 1);
    EXPECT_EQ(cable.GetRightEnds()[0].m_action, 2);  // made positive when selected
    EXPECT_EQ(cable.GetSelectedEndWire(), 1);
    // The result is the m_plugAction 7 from the catalogue, not 2 + 2 = 4 as plain stepping would
    // give.
    cable.StepSelectedEndAction(2, 0);
    EXPECT_EQ(cable.GetRightEnds()[0].m_action, 7);  // a bare wire end takes its plug frame
    cable.SetSelectedEndSocket(b["M"]);
    cable.SelectNextEnd();
    cable.SetSelectedEndSocket(b["P24"]);
    cable.SelectNextEnd();  // past the last of the right side: back to the left
    EXPECT_EQ(cable.GetSelectedEndSide(), 0);
    EXPECT_TRUE(cable.AreAllEndsPlugged());
    // The name is that of the cable's plug from the catalogue, not P24, the name of the terminal
    // it sits on.
    EXPECT_EQ(cable.GetSocketEntryName(b["P24"]), "24V");
    cable.GetPoints() = {{0, 0, 5, 0, 0}};
    double start[3], end[3];
    // The texts start as "x" so that an empty textA proves the call overwrote it.
    std::string textA = "x", textB = "x";
    ASSERT_EQ(cable.GetWireLabelTexts(start, end, textA, textB, -1), 1);
    EXPECT_TRUE(textA.empty());
    EXPECT_DOUBLE_EQ(start[0], 100 + 1);  // placement plus the catalogue offset
    EXPECT_DOUBLE_EQ(start[2], 3);
    ASSERT_EQ(cable.GetEndNames(textA, textB), 1);
    // The right side has two plugs, and their terminal names are joined with a colon in the order
    // of the ends.
    EXPECT_EQ(textB, "M:P24");

    // Moving the plugged connector moves the plug and the cable's first point.
    cable.GetPoints() = {{0, 0, 5, 0, 0}, {50, 50, 5, 0, 1}};
    const double from[3] = {0, 0, 0}, to[3] = {10, 20, 0};
    cable.MoveEndFor(from, to, b["CN1"]);
    // The plug was placed at x = 100 and ends at 10, so it takes over the target position; a shift
    // by to - from would give 110.
    EXPECT_DOUBLE_EQ(cable.GetLeftEnds()[0].m_offset[0], 10);
    // attach (7, 8) turned by 90 degrees: (-8, 7), plus the offset and the catalogue offset.
    EXPECT_NEAR(cable.GetPoints()[0].x, -8 + 10 + 1, 1e-9);
    // y comes to 29 and x above to 3. A tolerance is needed because the cosine of 90 degrees in
    // radians is not exactly 0 in floating point.
    EXPECT_NEAR(cable.GetPoints()[0].y, 7 + 20 + 2, 1e-9);
}

// A cable's section, written and read back over a cable freshly built from its catalogue.
TEST(PLineFile, CableRoundTripWithAnUnpluggedPlug) {
    CTestShell shell(true, 1);
    Board b(4, {"CN1", "M"});
    CEDevicePLine cable;
    cable.SetCable("CABLE24");
    cable.SetLineId(30);
    ASSERT_TRUE(cable.LoadCableCatalog(kData + "/cable"));
    cable.GetLeftEnds()[0].m_socket = b["CN1"];
    cable.GetLeftEnds()[0].m_offset[0] = 12.5;
    cable.GetLeftEnds()[0].m_angle = 45;
    cable.GetRightEnds()[0].m_socket = b["M"];
    cable.GetRightEnds()[0].m_action = 7;  // the second right plug stays unplugged
    cable.GetPoints() = {{0, 0, 25, 0, 0}, {40, 0, 25, 0, 1}};
    CIniFile file;
    cable.SaveWire("LINE3", file);
    // The keys count plugs from 1, so the suffix 2 is GetRightEnds()[1]. An unplugged end is
    // written as an empty terminal name and element id -1.
    EXPECT_EQ(file.GetValue("LINE3", "RSCK_SKNM2"), "");
    EXPECT_EQ(file.GetValueI("LINE3", "RSCK_DEID2"), -1);

    CEDevicePLine loaded;
    // Loading a cable takes three calls in this order: LoadWire restores the cable name,
    // LoadCableCatalog builds the ends, and LoadCableEnds fills them with the saved sockets,
    // offsets, angles and actions.
    ASSERT_TRUE(loaded.LoadWire("LINE3", file));
    EXPECT_TRUE(loaded.IsCable());
    EXPECT_EQ(loaded.GetCableName(), "CABLE24");
    ASSERT_TRUE(loaded.LoadCableCatalog(kData + "/cable"));
    // The file stores an element id and a terminal name, and this callback turns them back into a
    // socket. Any id other than the Board's 4, such as the -1 of a free plug, gives null.
    auto resolve = [&](int eid, const std::string& name) { return eid == 4 ? b[name] : nullptr; };
    ASSERT_TRUE(loaded.LoadCableEnds("LINE3", file, resolve));
    ASSERT_EQ(loaded.GetRightEnds().size(), 2u);
    EXPECT_EQ(loaded.GetLeftEnds()[0].m_socket, b["CN1"]);
    EXPECT_DOUBLE_EQ(loaded.GetLeftEnds()[0].m_offset[0], 12.5);
    EXPECT_DOUBLE_EQ(loaded.GetLeftEnds()[0].m_angle, 45);
    EXPECT_FLOAT_EQ(loaded.GetLeftEnds()[0].m_attach[0], 10);
    EXPECT_EQ(loaded.GetRightEnds()[0].m_socket, b["M"]);
    EXPECT_EQ(loaded.GetRightEnds()[0].m_action, 7);
    EXPECT_EQ(loaded.GetRightEnds()[1].m_socket, nullptr);
    EXPECT_EQ(loaded.GetRightEnds()[1].m_plugAction, 8);

    // Saving the loaded cable again must reproduce every key of the first save, which also covers
    // the values not compared one by one above.
    CIniFile again;
    loaded.SaveWire("LINE3", again);
    for (int k = 0; k < file.GetNumValues("LINE3"); ++k) {
        const std::string key = file.GetKeyName(file.FindKey("LINE3"), k);
        EXPECT_EQ(again.GetValue("LINE3", key), file.GetValue("LINE3", key)) << key;
    }

    // A damaged end count or number leaves the ends as they were.
    file.SetValue("LINE3", "LSCK_OFST1", "1 2 nan");
    std::string error;
    EXPECT_FALSE(loaded.LoadCableEnds("LINE3", file, resolve, &error));
    EXPECT_DOUBLE_EQ(loaded.GetLeftEnds()[0].m_offset[0], 12.5);
    file.SetValueI("LINE3", "RIGHTNUM", 1000000);
    EXPECT_FALSE(loaded.LoadCableEnds("LINE3", file, resolve, &error));
}

TEST(PLineTexts, LabelTextsAndEndNames) {
    // The label words come from a global language table, which is reset at the end so that later
    // tests do not see these words.
    g_LangMain.SetValue("CEDevicePLine", "LINKNO", "No.");
    g_LangMain.SetValue("CEDevicePLine", "SOCKET", "Terminal");
    g_LangMain.SetValue("CEDevicePLine", "NOLINE", "(none)");
    Board b(5, {"A1", "A2"});
    CEDevicePLine w;
    w.SetLineNo("7");
    double start[3], end[3];
    std::string a, bText;
    EXPECT_EQ(w.GetWireLabelTexts(start, end, a, bText, -1), 0);  // no ends
    b["A1"]->AddWire(&w);
    w.GetPoints() = {{1, 2, 3, 0, 0}, {4, 5, 6, 0, 1}};
    // With a single end, asking with 0 returns its label. Once A2 is wired too, the same call
    // returns 0 and only -1 gives the labels, one for each end.
    ASSERT_EQ(w.GetWireLabelTexts(start, end, a, bText, 0), 1);
    EXPECT_EQ(a, "No.:7\nTerminal:A1");
    b["A2"]->AddWire(&w);
    EXPECT_EQ(w.GetWireLabelTexts(start, end, a, bText, 0), 0);
    ASSERT_EQ(w.GetWireLabelTexts(start, end, a, bText, -1), 1);
    EXPECT_EQ(bText, "No.:7\nTerminal:A2");
    EXPECT_DOUBLE_EQ(end[2], 6);
    ASSERT_EQ(w.GetEndNames(a, bText), 1);
    // The first line falls back to the NOLINE text although the wire has the number 7; the second
    // line is the terminal name.
    EXPECT_EQ(a, "(none)\nA1");
    g_LangMain.Reset();
}

}  // namespace

namespace {

// A comma locale must not change the numbers of lab files or terminal lists.
TEST(PLineFile, NumbersDoNotFollowTheLocale) {
    // Copied into a string because the pointer returned by setlocale may become invalid with the
    // next setlocale call.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // German writes a decimal comma, so formatting or parsing that followed the locale would write
    // 2,5 or stop reading 2.5 at the dot.
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "the de_DE.UTF-8 locale is missing; tools/install-deps.sh generates it";
    CEDevicePLine w;
    w.SetRadius(2.5);
    w.GetPoints() = {{1.25, -3.5, 5, 0, 0}};
    CIniFile file;
    w.SaveWire("LINE1", file);
    CEDevicePLine r;
    const bool loaded = r.LoadWire("LINE1", file);
    CLibElem elem;
    const bool listed = elem.LoadLinkSocketsFromText("ROUND A1 P I - 12.5 A1 1.5 -2.25 0 7.5\n");
    // The locale is put back before the first assertion on the results. A failing ASSERT leaves
    // the test at once and would otherwise pass the German locale on to the tests that follow,
    // which is why both results are kept in bools.
    std::setlocale(LC_ALL, saved.c_str());
    ASSERT_TRUE(loaded);
    EXPECT_FLOAT_EQ(r.GetRadius(), 2.5f);
    EXPECT_DOUBLE_EQ(r.GetPoints()[0].x, 1.25);
    ASSERT_TRUE(listed);
    // Each value read from the terminal list has a fraction, so a parser that stopped at the dot
    // would be noticed: -2.25 would come back as -2.
    EXPECT_DOUBLE_EQ(elem.GetSocket(0)->GetPositionPtr()[1], -2.25);
    EXPECT_DOUBLE_EQ(elem.GetSocket(0)->GetLevel(0), 12.5);
    EXPECT_DOUBLE_EQ(elem.GetSocket(0)->GetSize(), 7.5);
}

}  // namespace
