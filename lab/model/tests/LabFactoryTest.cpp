// The device factory and the component library: lookups, pictures shared per type, refusals, the
// drag preview, the one controller unit of a lab and what it writes for the controllers; cables,
// probes and the cable catalogue.
#include "LabFileTestSupport.h"

#include "lab/view/EDeviceMultimeterProbe.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

const char* const kPlate =
    "[LAYOUT]\nPTNUM=6\nPT1=0 0 5 5\nPT2=100 0 5 5\nPT3=200 0 5 5\nPT4=0 100 5 5\nPT5=100 100 5 5\nPT6=200 100 5 5\n"
    "LNNUM=7\nLN1=1 2\nLN2=2 3\nLN3=4 5\nLN4=5 6\nLN5=1 4\nLN6=2 5\nLN7=3 6\nFENUM=2\nFE1=1 6 3 5\nFE2=2 7 4 6\n";

std::unique_ptr<CMachineBoxLayout> Plate() {
    const std::string path = testing::TempDir() + "kt_factory_plate.ini";
    std::ofstream(path) << kPlate;
    CIniFile file(path);
    EXPECT_TRUE(file.ReadFile());
    auto layout = std::make_unique<CMachineBoxLayout>();
    layout->LoadLayout(file);
    return layout;
}

TEST(ComponentLibrary, LookupsByTypeString) {
    LabFileFixture f;
    EXPECT_EQ(f.model.GetClassCount(), 5);
    struct Case {
        const char* type;
        bool found;
        int classIndex, itemIndex;
        const char* folder;
        const char* name;
    };
    const Case cases[] = {
        {"JR36_20", true, 0, 0, "Relay/JR36_20", "Relay JR36-20"},  // the entry says "JR36-20"
        {"jr36_20", true, 0, 0, "Relay/JR36_20", "Relay JR36-20"},  // the second class's entry comes later
        {"DZ47_63_C1", true, 0, 1, "Relay/DZ47", ""},
        {"MULTIMETER_PROBE", true, 3, 0, "Meter/PROBE", ""},
        {"JR36-20", false, 0, 0, "", ""},  // only entries read '-' as '_'
        {"UNKNOWN", false, 0, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        int ci = -7, ii = -7;
        std::string folder, name;
        ASSERT_EQ(f.model.LookupComponent(c.type, ci, ii, folder, name), c.found);
        if (!c.found) continue;
        EXPECT_EQ(ci, c.classIndex);
        EXPECT_EQ(ii, c.itemIndex);
        EXPECT_EQ(folder, c.folder);
        EXPECT_EQ(name, c.name);
    }
    EXPECT_EQ(f.model.ReadComponentNames("second", "JR36-20"), "Second relay");  // both sides read '-' as '_'
    EXPECT_EQ(f.model.ReadComponentNames("Relay", "jr36_20"), "Relay JR36-20");
    EXPECT_EQ(f.model.ReadComponentNames("Meter", "JR36_20"), "");
}

TEST(ComponentLibrary, MissingLibraryLeavesNoClasses) {
    LabRoot root;
    SetAppDirectory(testing::TempDir() + "kt_no_library");
    kt::RecordingMessageBoxSink sink;
    kt::MessageBoxSink* before = kt::SetMessageBoxSink(&sink);
    {
        CEDeviceLabModel model;
        EXPECT_EQ(model.GetClassCount(), 0);
        const double at[3] = {0, 0, 0};
        EXPECT_EQ(model.AddEDevice(at, "JR36_20", 0), 0);
        EXPECT_FALSE(model.CreateMeterProbes());
    }
    kt::SetMessageBoxSink(before);
    ASSERT_EQ(sink.Shown().size(), 1u);
    EXPECT_EQ(sink.Shown()[0].text, "CmpIniFile.Ini not found.");
}

TEST(DeviceFactory, PlacesDevicesSharingOnePicturePerType) {
    LabFileFixture f;
    const int before = CLibElem::GetEIDCounter();
    CTestDevice* a = f.Add("dz47_63_c1", 50, 50);
    CTestDevice* b = f.Add("DZ47_63_C1", 150, 50);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->m_class, "CEDeviceBreakerDZ47");
    EXPECT_EQ(a->GetEID(), before + 1);
    EXPECT_EQ(b->GetEID(), before + 2);
    EXPECT_EQ(a->GetPicture(), b->GetPicture());
    ASSERT_EQ(f.loader.sources.size(), 1u);
    const tag_ComponentPictureSource& source = f.loader.sources[0];
    EXPECT_EQ(source.typeName, "dz47_63_c1");
    EXPECT_EQ(source.classIndex, 0);
    EXPECT_EQ(source.itemIndex, 1);
    EXPECT_EQ(source.folder, std::string(KT_TEST_DATA_DIR "/lab/Component/Relay/DZ47"));
    EXPECT_FALSE(source.useFrameExtents);
    // Name, position, terminals from the component folder, display state, the set-up hook.
    EXPECT_EQ(b->GetUniqueName(), "dz47_63_c1_" + std::to_string(b->GetEID()));
    EXPECT_EQ(b->GetPosition()[0], 150.0);
    ASSERT_EQ(b->GetSocketCount(), 2);
    EXPECT_EQ(b->GetSocket(0)->GetName(), "1.1");
    EXPECT_EQ(b->GetDisplayState(), 1);
    EXPECT_EQ(b->simulated, 1);
    EXPECT_EQ(b->panelsOpened, 0);
    EXPECT_EQ(f.host.rows.back(), "element " + std::to_string(b->GetEID()) + " [] ");
    EXPECT_EQ(f.model.IsResetRequested(), 1);
    EXPECT_EQ(f.model.IsModified(), 1);
    EXPECT_TRUE(f.host.messages.empty());
}

TEST(DeviceFactory, Refusals) {
    LabFileFixture f;
    f.model.SetLayout(Plate());
    ASSERT_TRUE(f.Add("JR36_20", 50, 50));
    f.loader.failing.insert("DZ47_63_C1");
    struct Case {
        const char* type;
        double x;
        std::string message;  // empty: refused without a message
    };
    const Case cases[] = {
        {"UNKNOWN_TYPE", 150, ""},
        {"NOTINTABLE", 150, "<NOMOREMEMORY>"},
        {"HR_31", 150, "<DEVICENOTBUILT HR_31>"},
        {"DZ47_63_C1", 150, "<COMPONENTFAIL DZ47_63_C1: damaged picture>"},
        {"JR36_20", 55, "<OVERLAPWITHELEMENT>"},
        {"JR36_20", 100, "<OVERLAPWITHLAYOUT>"},  // on the middle duct
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        f.host.messages.clear();
        const int counter = CLibElem::GetEIDCounter();
        EXPECT_EQ(f.Add(c.type, c.x, 50), nullptr);
        EXPECT_EQ(f.model.GetElements().size(), 1u);
        if (c.message.empty()) {
            EXPECT_TRUE(f.host.messages.empty());
        } else {
            ASSERT_EQ(f.host.messages.size(), 1u);
            EXPECT_EQ(f.host.messages[0], c.message);
        }
        // An element that was made keeps its id used up.
        const bool made = c.message.find("OVERLAP") != std::string::npos || c.message.find("COMPONENTFAIL") != std::string::npos;
        EXPECT_EQ(CLibElem::GetEIDCounter(), counter + (made ? 1 : 0));
    }
    // A failed picture is not cached: the next placement tries again.
    f.loader.failing.clear();
    const size_t loads = f.loader.sources.size();
    ASSERT_TRUE(f.Add("DZ47_63_C1", 150, 50));
    EXPECT_EQ(f.loader.sources.size(), loads + 1);
}

TEST(DeviceFactory, PreviewIsOutsideTheLabAndUnchecked) {
    LabFileFixture f;
    CTestDevice* placed = f.Add("JR36_20", 50, 50);
    CTestDevice* first = f.Add("JR36_20", 50, 50, 1);  // overlaps: no check for a preview
    ASSERT_TRUE(placed && first);
    EXPECT_EQ(f.model.GetElements().size(), 1u);
    EXPECT_EQ(first->simulated, 1);
    CTestDevice* system = f.Add("SIEMENS802S", 200, 50, 1);  // replaces the first preview
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(f.model.GetPlacingElement(), system);
    EXPECT_EQ(system->panelsOpened, 0);
    EXPECT_EQ(GetCurrentMachineKind(), 0);  // a preview writes no machine kind
    EXPECT_EQ(CLabControllerWindow::Get(CLabControllerWindow::kSiemens802S), nullptr);
    EXPECT_EQ(f.host.rows.size(), 1u);  // only the placed device got a library bar row
}

TEST(DeviceFactory, OneControllerUnitPerLabAndWhatItWrites) {
    LabFileFixture f;
    CTestDevice* tc = f.Add("FANUC0IMATETC_V", 50, 50);
    ASSERT_NE(tc, nullptr);
    EXPECT_EQ(tc->panelsOpened, 1);
    CLabControllerWindow* window = CLabControllerWindow::Get(CLabControllerWindow::kFanuc0iT);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GetCurrentMachineKind(), 4);
    EXPECT_EQ(g_CrtKeyLayout, 3);

    for (const char* second : {"HNC21T", "SIEMENS802S", "fanuc0imatetc_v"}) {
        SCOPED_TRACE(second);
        f.host.messages.clear();
        EXPECT_EQ(f.Add(second, 150, 50), nullptr);
        ASSERT_EQ(f.host.messages.size(), 1u);
        EXPECT_EQ(f.host.messages[0], "<TOOMUCHSYSTEM>");
        // The unit in the lab, its window and the values its controller reads stay as they were.
        EXPECT_EQ(f.model.GetElements().size(), 1u);
        EXPECT_EQ(CLabControllerWindow::Get(CLabControllerWindow::kFanuc0iT), window);
        EXPECT_TRUE(static_cast<CFakeController*>(window)->power.empty());
        EXPECT_EQ(CLabControllerWindow::Get(CLabControllerWindow::kHnc21T), nullptr);
        EXPECT_EQ(GetCurrentMachineKind(), 4);
        EXPECT_EQ(g_CrtKeyLayout, 3);
    }
}

TEST(DeviceFactory, SinumerikKindAndTheExamMarks) {
    LabFileFixture f;
    CExamShell shell;
    shell.exam = true;
    shell.userType = 1;  // a teacher: the marks stay as the device has them
    CTestDevice* teacher = f.Add("SIEMENS802S", 50, 50);
    ASSERT_NE(teacher, nullptr);
    EXPECT_EQ(GetCurrentMachineKind(), 2);
    EXPECT_EQ(teacher->IsNew(), 0);
    shell.userType = 0;  // a student's new device is marked new
    CTestDevice* student = f.Add("JR36_20", 150, 50);
    ASSERT_NE(student, nullptr);
    EXPECT_EQ(student->IsNew(), 1);
    EXPECT_EQ(student->IsDamaged(), 0);
}

TEST(ComponentLibrary, CablesAndProbes) {
    LabFileFixture f;
    const int line = CEDeviceLabModel::GetLineIdCounter();
    std::unique_ptr<CEDevicePLine> a = f.model.CreateCable("TESTCABLE");
    std::unique_ptr<CEDevicePLine> b = f.model.CreateCable("testcable");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->GetLineId(), line + 1);
    EXPECT_EQ(b->GetLineId(), line + 2);
    EXPECT_TRUE(a->IsCable());
    EXPECT_EQ(a->GetLeftEnds().size(), 1u);   // from the catalogue of its component folder
    EXPECT_EQ(a->GetRightEnds().size(), 2u);
    ASSERT_TRUE(a->GetPlugElem() && b->GetPlugElem());
    EXPECT_EQ(a->GetPlugElem()->GetPicture(), b->GetPlugElem()->GetPicture());  // one picture
    EXPECT_EQ(a->GetPlugElem()->GetDisplayState(), 1);
    EXPECT_EQ(f.model.CreateCable("NOSUCHCABLE"), nullptr);
    EXPECT_EQ(CEDeviceLabModel::GetLineIdCounter(), line + 3);  // its line id stays used

    // Probes once, red in display state 1 and black in 2, the picture with frame extents.
    ASSERT_TRUE(f.model.CreateMeterProbes());
    CLibElem* red = f.model.GetProbe(0).element.get();
    ASSERT_TRUE(red && f.model.GetProbe(1).element);
    EXPECT_NE(dynamic_cast<CEDeviceMultimeterProbe*>(red), nullptr);
    EXPECT_EQ(red->GetDisplayState(), 1);
    EXPECT_EQ(f.model.GetProbe(1).element->GetDisplayState(), 2);
    EXPECT_TRUE(f.loader.sources.back().useFrameExtents);
    ASSERT_TRUE(f.model.CreateMeterProbes());
    EXPECT_EQ(f.model.GetProbe(0).element.get(), red);

    // Dragging a cable moves one preview; another cable replaces it.
    const double p1[3] = {10, 20, 0}, p2[3] = {30, 40, 0};
    EXPECT_TRUE(f.model.UpdateCablePreview("TESTCABLE", p1));
    CEDevicePLine* preview = f.model.GetDrawingLine();
    EXPECT_FALSE(f.model.UpdateCablePreview("TESTCABLE", p2));
    EXPECT_EQ(f.model.GetDrawingLine(), preview);
    EXPECT_EQ(preview->GetLeftEnds()[0].m_offset[0], 30.0);
    EXPECT_FALSE(f.model.UpdateCablePreview("NOSUCHCABLE", p2));
    EXPECT_EQ(f.model.GetDrawingLine(), nullptr);
}

TEST(ComponentLibrary, CableLinkTexts) {
    LabFileFixture f;
    std::unique_ptr<CEDevicePLine> fanuc = f.model.CreateCable("TESTCABLE");
    std::unique_ptr<CEDevicePLine> hnc = f.model.CreateCable("OTHERCABLE");
    ASSERT_TRUE(fanuc);
    EXPECT_EQ(f.model.GetCableLinkKind(fanuc.get()), "I/O Link");
    // OTHERCABLE has no picture folder but is still a cable; its line has no type key of its own.
    ASSERT_TRUE(hnc);
    EXPECT_EQ(f.model.GetCableLinkKind(hnc.get()), "HNC cable 1");
    CEDevicePLine plain, unlisted;
    unlisted.SetCable("UNLISTED");
    EXPECT_EQ(f.model.GetCableLinkKind(&plain), "");
    EXPECT_EQ(f.model.GetCableLinkKind(&unlisted), "");
    EXPECT_EQ(f.model.GetCableLinkKind(nullptr), "");  // nothing selected
}

}  // namespace
