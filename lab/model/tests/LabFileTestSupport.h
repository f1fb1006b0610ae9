/*
 * LabFileFixture is the entry point for tests: its members set up the folder, the registered
 * classes and texts, the picture loader and the recording host before the model is built, then its
 * constructor attaches the host and makes the model active. Add places a device through the model
 * and hands it back as a CTestDevice, whose counters a test can read. CExamShell is not part of
 * the fixture, so a test that needs an exam state creates one itself. The folder, texts, registry,
 * loader and active model are process-wide, and the destructors clear them instead of restoring
 * earlier values, so two fixtures must not be alive together.
 */
#pragma once
// A lab on the small component library of tests/data/lab: device classes of the type table made
// by one test device, a picture loader that hands out rectangles, a host that records what the
// library bar and the status bar are told, and a shell whose exam state a test sets.
#include "LabModelTestSupport.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "lab/core/ElemPictureLoader.h"
#include "lab/core/LabShell.h"
#include "lab/core/tests/FakePicture.h"
#include "lab/model/LabDeviceRegistry.h"

#include <cstring>
#include <set>
#include <string>
#include <vector>

// Any class of the type table. A controller unit has the panel flag, stands for its machine kind
// and opens a window of its family that it alone closes.
class CTestDevice : public CLibElem {
public:
    // The class name is copied into a string, so the pointer from GetRuntimeClass does not depend
    // on the type table.
    explicit CTestDevice(const tag_LabDeviceType& type) : m_class(type.className), argument(type.argument) {
        if (type.IsSystem()) {
            m_hasPanel = 1;
            m_systemKind = type.machineKind;
        }
    }
    const char* GetRuntimeClass() const override { return m_class.c_str(); }
    int GetSystemKind() const override { return m_systemKind; }
    void OpenPanel() override {
        ++panelsOpened;
        // HNC21T is matched exactly before the range test, so its order relative to MACHINE_802S
        // does not matter; other kinds above MACHINE_802S get the Fanuc window.
        const auto family = m_systemKind == MACHINE_HNC21T ? CLabControllerWindow::kHnc21T
                            : m_systemKind <= MACHINE_802S  ? CLabControllerWindow::kSiemens802S
                                                            : CLabControllerWindow::kFanuc0iT;
        // Opening again builds the new window first and then destroys the old one, so a raw
        // pointer to the earlier window dangles.
        window = std::make_unique<CFakeController>(family);
    }
    void Simulate() override { ++simulated; }
    // PARAM is written after the base class data, so this value wins if both use the key. The
    // result is 1 whatever the base returns.
    int WriteData(const std::string& section, CIniFile& file) override {
        CLibElem::WriteData(section, file);
        file.SetValue(section, "PARAM", m_class);
        return 1;
    }

    std::string m_class;
    int argument;
    int m_systemKind = 0;
    int panelsOpened = 0;
    int simulated = 0;
    std::unique_ptr<CFakeController> window;
};

class CTestPictureLoader : public CElemPictureLoader {
public:
    CTestPictureLoader() { Install(this); }
    ~CTestPictureLoader() override { Install(nullptr); }
    std::unique_ptr<CElemPicture> LoadPicture(const tag_ComponentPictureSource& source, std::string& error) override {
        // Recorded before the failure check, so refused loads are listed too.
        sources.push_back(source);
        if (failing.count(source.typeName)) {
            error = "damaged picture";
            return nullptr;
        }
        // Pictures share the same bounds whatever their type: an unturned device at x 100 spans 90
        // to 110, so one moved to x 95, spanning 85 to 105, overlaps it.
        return std::make_unique<CFakePicture>(source.typeName, 2, -10, -10, 10, 10);
    }
    std::vector<tag_ComponentPictureSource> sources;
    std::set<std::string> failing;
};

class CRowHost : public CRecordingHost {
public:
    void AddElementRow(int id, const std::string& label, const std::string& name) override {
        rows.push_back("element " + std::to_string(id) + " [" + label + "] " + name);
    }
    void SetLastElementRow(int id, const std::string& label) override {
        rows.push_back("last " + std::to_string(id) + " [" + label + "]");
    }
    void AddLinkRow(int id, const std::string& label, const std::string& first, const std::string& second) override {
        rows.push_back("link " + std::to_string(id) + " [" + label + "] " + first + " " + second);
    }
    void RemoveElementItem(int id) override { rows.push_back("remove wire " + std::to_string(id)); }
    void RemoveElementRows(int id) override { rows.push_back("remove element " + std::to_string(id)); }
    void SetStatusText(const std::string& text, int pane) override { status.push_back(text); }
    // Additions, link rows and removals share one list in call order, so a test can check their
    // sequence as well as their text.
    std::vector<std::string> rows;
    std::vector<std::string> status;
};

class CExamShell : public CLabShell {
public:
    CExamShell() { Install(this); }
    ~CExamShell() override { Install(nullptr); }
    bool IsExamScreen() const override { return exam; }
    int GetUserType() const override { return userType; }
    // The launch data is copied out even when the result is false.
    bool GetWebExamLaunch(tag_LabWebExamLaunch& out) const override {
        out = launch;
        return webExam;
    }
    bool exam = false;
    int userType = 0;
    bool webExam = false;
    tag_LabWebExamLaunch launch;
};

// The program folder is the test library; the classes of its types are registered; the texts
// name their keys ("<KEY>", "<KEY %s>").
struct LabRoot {
    static constexpr const char* kClasses[] = {"CEDeviceRelayJR36_20", "CEDeviceBreakerDZ47", "CEDeviceSystemFanuc0iMateTC",
                                               "CEDeviceSystemHNC21T", "CEDeviceSystemSIEMENS802C"};
    LabRoot() {
        SetAppDirectory(KT_TEST_DATA_DIR "/lab");
        // One factory serves all the names, because the device takes its class from the type it is
        // given.
        for (const char* name : kClasses)
            CLabDeviceRegistry::Register(name, [](const tag_LabDeviceType& t) { return std::make_unique<CTestDevice>(t); });
        for (const char* key : {"NOMOREMEMORY", "OVERLAPWITHELEMENT", "OVERLAPWITHLAYOUT", "TOOMUCHSYSTEM"})
            g_LangMain.SetValue("CEDeviceLabModel", key, std::string("<") + key + ">");
        g_LangMain.SetValue("CEDeviceLabModel", "DEVICENOTBUILT", "<DEVICENOTBUILT %s>");
        g_LangMain.SetValue("CEDeviceLabModel", "COMPONENTFAIL", "<COMPONENTFAIL %s: %s>");
        g_LangMain.SetValue("LABMODEL", "ERRCANNTPUTDEVICE", "<ERRCANNTPUTDEVICE>");
        g_LangMain.SetValue("LABMODEL", "ERRLOADLABFILE", "<ERRLOADLABFILE %s: %s>");
        g_LangMain.SetValue("LABMODEL", "LABELPUTDEVICE", "<LABELPUTDEVICE>");
        g_LangLab.SetValue("COMP_CLASS1", "NAME_1", "Relay JR36-20");
        g_LangLab.SetValue("COMP_CLASS5", "NAME_1", "Second relay");
        g_LangLab.SetValue("LINK_FANUC0ICABLE", "IOLINK", "I/O Link");
        g_LangLab.SetValue("LINK_HNC21CABLE", "TYPE1", "HNC cable 1");
    }
    ~LabRoot() {
        for (const char* name : kClasses) CLabDeviceRegistry::Unregister(name);
        // A section filled in the constructor must also be listed here, or its texts stay in the
        // global tables for later tests.
        for (const char* section : {"CEDeviceLabModel", "LABMODEL"}) g_LangMain.DeleteKey(section);
        for (const char* section : {"COMP_CLASS1", "COMP_CLASS5", "LINK_FANUC0ICABLE", "LINK_HNC21CABLE"}) g_LangLab.DeleteKey(section);
        SetAppDirectory("");
        g_CrtKeyLayout = g_TDGeneration = g_ControlVariant = 0;
    }
};

// An active model on the test library. Members are built in order: the folder before the model.
struct LabFileFixture {
    LabFileFixture() {
        model.SetHost(&host);
        CEDeviceLabModel::SetActive(&model);
        SetCurrentMachineKind(0);
    }
    // This body runs while the model still exists, so the active pointer is cleared before it
    // could dangle. The members then go in reverse order, the model before its host and loader.
    ~LabFileFixture() {
        CEDeviceLabModel::SetActive(nullptr);
        SetCurrentMachineKind(0);
    }
    // Returns null when the model refuses the device or the created element is not a CTestDevice.
    // A preview is fetched as the placing element, a placed device as the last in the list. The
    // model keeps ownership, so the pointer ends with the device.
    CTestDevice* Add(const char* type, double x, double y, int preview = 0) {
        const double at[3] = {x, y, 0.0};
        if (!model.AddEDevice(at, type, preview)) return nullptr;
        return dynamic_cast<CTestDevice*>(preview ? model.GetPlacingElement() : model.GetElements().back().get());
    }

    LabRoot root;
    CTestPictureLoader loader;
    CRowHost host;
    CEDeviceLabModel model;
};
