// The lab-file bridge: the machine data in the SINUMERIK unit's section of a lab file, the FANUC
// CRT states by machine kind, and a whole lab saved and loaded with a SINUMERIK unit.
#include "SinumerikFixture.h"

#include "controllers/sinumerik802s/core/MachineDataBridge.h"
#include "lab/core/ElemPictureLoader.h"
#include "lab/core/tests/FakePicture.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabDeviceRegistry.h"
#include "lab/model/LabModelHost.h"
#include "platform/Paths.h"

#include <algorithm>

namespace {

// Definitions and factory values of a few machine data, one of each type.
void FillDefaults(CFakeMachineData& store) {
    store.Set("COMMDATA", "14512[2]", "HEX", "10000000");
    store.Set("COMMDATA", "14510[17]", "INT", "1");
    store.m_ini.SetValue("COMMDATA", "14510[17]U", "-");
    store.Set("AXISXDATA", "30200", "INT", "1");
    store.Set("AXISSPDATA", "32260[0]", "FLOAT", "3000.000000");
    store.Set("OTHERDATA", "NAME", "STR", "802C");
    store.m_ini.SetValue("GENERAL", "ACTIVED", "0");
}

// The entries of one section of a file, in order.
std::vector<std::pair<std::string, std::string>> Entries(CIniFile& file, const std::string& section) {
    std::vector<std::pair<std::string, std::string>> out;
    const int k = file.FindKey(section);
    for (int i = 0; k >= 0 && i < file.GetNumValues(section); ++i) {
        const std::string name = file.GetKeyName(k, i);
        out.emplace_back(name, file.GetValue(section, name));
    }
    return out;
}

class CFakeCrt : public CLabControllerWindow {
public:
    explicit CFakeCrt(Family f) : family(f) { Set(f, this); }
    ~CFakeCrt() override { Set(family, nullptr); }
    void SaveState(const std::string& section, CIniFile& file) override { file.SetValue(section, "CURMODE", "7"); }
    void LoadState(const std::string& section, CIniFile& file) override { loaded = file.GetValue(section, "CURMODE"); }
    Family family;
    std::string loaded;
};

class CQuietHost : public CLabModelHost {
public:
    int ShowMessage(const std::string& text, const std::string&, unsigned) override {
        messages.push_back(text);
        return 1;
    }
    std::vector<std::string> messages;
};

class CRectanglePictures : public CElemPictureLoader {
public:
    CRectanglePictures() { Install(this); }
    ~CRectanglePictures() override { Install(nullptr); }
    std::unique_ptr<CElemPicture> LoadPicture(const tag_ComponentPictureSource& source, std::string&) override {
        return std::make_unique<CFakePicture>(source.typeName, 2, -10, -10, 10, 10);
    }
};

// A SINUMERIK 802C unit for the test: its panel gets a store with the factory values. The lab
// reads a unit before it opens its panel, so the unit keeps its section until the panel exists.
class CTestSinumerikUnit : public CLibElem {
public:
    CTestSinumerikUnit() { m_hasPanel = 1; }
    const char* GetRuntimeClass() const override { return "CEDeviceSystemSIEMENS802C"; }
    int GetSystemKind() const override { return MACHINE_802C; }
    void OpenPanel() override {
        SetCurrentMachineKind(MACHINE_802C);
        // The program's one panel serves every lab; a unit makes it only when there is none.
        if (!CSinumerikPanelCore::Get()) {
            panel = std::make_unique<CTestPanel>();
            FillDefaults(panel->store);
            panel->SetOwnerDevice(this);
        }
        if (!m_section.empty()) LoadControllerData(m_section, m_kept);
    }
    int WriteData(const std::string& section, CIniFile& file) override {
        CLibElem::WriteData(section, file);
        SaveControllerData(section, file);
        return 1;
    }
    int ReadData(const std::string& section, CIniFile& file, std::string* error) override {
        if (!CLibElem::ReadData(section, file, error)) return 0;
        m_section = section;
        for (const auto& [name, value] : Entries(file, section)) m_kept.SetValue(section, name, value);
        return 1;
    }
    std::unique_ptr<CTestPanel> panel;

private:
    std::string m_section;
    CIniFile m_kept;
};

class MachineDataBridge : public SinumerikFixture {
protected:
    void SetUp() override {
        SinumerikFixture::SetUp();
        FillDefaults(Store());
        model = std::make_unique<CEDeviceLabModel>();
        model->SetHost(&host);
        CEDeviceLabModel::SetActive(model.get());
        MakeReady();  // the new lab started with machine kind 0
    }
    void TearDown() override {
        CEDeviceLabModel::SetActive(nullptr);
        model.reset();
        SinumerikFixture::TearDown();
    }
    // The lab's component library with one SINUMERIK 802C unit of the test's kind; the program
    // folder's path.
    std::string InstallSinumerikUnit() {
        const std::string bin = GetAppDirectory();
        std::filesystem::create_directories(bin + "/Component/System/S802C");
        EXPECT_TRUE(kt::WriteWholeFile(bin + "/Component/cmp.ini",
                                       "[GENERAL]\nCLASSNUM=1\nCLASS1=System\n\n[CLASS1]\nCLASSDIR=System\nCLASSNUM=1\n"
                                       "NAME1=SIEMENS802C\nDIR1=S802C\n"));
        EXPECT_TRUE(kt::WriteWholeFile(bin + "/Component/System/S802C/linksocket.txt", "ROUND X200 B B - 24 X200 0 0 0 2\n"));
        EXPECT_TRUE(CLabDeviceRegistry::Register("CEDeviceSystemSIEMENS802C",
                                                 [](const tag_LabDeviceType&) { return std::make_unique<CTestSinumerikUnit>(); }));
        return bin;
    }
    void TearDownUnit() { CLabDeviceRegistry::Unregister("CEDeviceSystemSIEMENS802C"); }
    // A lab file in the folder, with one SINUMERIK unit or none; the unit's section with three
    // planted data (the fault lab's) or none. Its path.
    static std::string WriteLab(const std::string& bin, const std::string& name, bool unit, bool planted) {
        CIniFile file(bin + "/" + name);
        file.SetValue("GENERAL", "DEVICENUM", unit ? "1" : "0");
        if (unit) {
            const double at[3] = {0.0, 0.0, 0.0};
            file.SetValue("GENERAL", "DEVICE0", "SIEMENS802C");
            file.SetValue3V("GENERAL", "DEVICEPOS0", at);
            file.SetValue("DEVICE0", "ELEMID", "1");
        }
        if (planted) {
            file.SetValue("DEVICE0", "COMMDATA::14512[2]D", "00000000");
            file.SetValue("DEVICE0", "AXISXDATA::30200D", "0");
            file.SetValue("DEVICE0", "GENERAL::ACTIVED", "1");
        }
        EXPECT_TRUE(file.WriteFile());
        return bin + "/" + name;
    }

    CQuietHost host;
    std::unique_ptr<CEDeviceLabModel> model;
    CRectanglePictures pictures;
};

}  // namespace

TEST_F(MachineDataBridge, SavedValuesComeBackAndBadOnesAreSkipped) {
    CIniFile lab;
    lab.SetValue("DEVICE3", "ELEMID", "4");
    EXPECT_EQ(SaveControllerData("DEVICE3", lab), 1);
    // Every value entry (names ending in D) in file order, section by section; no definitions.
    EXPECT_EQ(Entries(lab, "DEVICE3"), (std::vector<std::pair<std::string, std::string>>{
                                           {"ELEMID", "4"},
                                           {"COMMDATA::14512[2]D", "10000000"},
                                           {"COMMDATA::14510[17]D", "1"},
                                           {"AXISXDATA::30200D", "1"},
                                           {"AXISSPDATA::32260[0]D", "3000.000000"},
                                           {"OTHERDATA::NAMED", "802C"},
                                           {"GENERAL::ACTIVED", "0"},
                                       }));

    // The panel's values change; the lab file brings back what it holds.
    Store().Set("COMMDATA", "14512[2]", "HEX", "11111111");
    Store().Set("AXISXDATA", "30200", "INT", "3");
    Store().Set("AXISSPDATA", "32260[0]", "FLOAT", "1.0");
    lab.SetValue("DEVICE3", "COMMDATA::14512[2]D", "0000011H");
    lab.SetValue("DEVICE3", "AXISSPDATA::32260[0]D", "2500.25");
    lab.SetValue("DEVICE3", "GENERAL::ACTIVED", "1");
    lab.SetValue("DEVICE3", "OTHERDATA::NAMED", "any text = kept");
    ASSERT_EQ(LoadControllerData("device3", lab), 1);  // the section is found without regard to case
    EXPECT_EQ(Store().Value("COMMDATA", "14512[2]"), "0000011H");
    EXPECT_EQ(Store().Value("AXISXDATA", "30200"), "1");
    EXPECT_EQ(Store().Value("AXISSPDATA", "32260[0]"), "2500.25");
    EXPECT_EQ(Store().Value("OTHERDATA", "NAME"), "any text = kept");
    EXPECT_TRUE(Store().IsActivated());
    EXPECT_EQ(Store().rebuilds, 1);
    EXPECT_TRUE(logged.empty());

    // Unknown data and values that do not suit their type leave the store as it is.
    struct Bad {
        const char* entry;
        const char* value;
    };
    const Bad bad[] = {
        {"COMMDATA::14512[2]D", "10x0"},           // not binary digits
        {"COMMDATA::14512[2]D", "2"},              //
        {"COMMDATA::14512[2]D", ""},               //
        {"COMMDATA::14512[2]D", "111111111111111111111111111111111"},  // more than 32 digits
        {"COMMDATA::14510[17]D", "1.5"},           // INT
        {"COMMDATA::14510[17]D", "99999999999"},   //
        {"COMMDATA::14510[17]D", " 1"},            //
        {"AXISSPDATA::32260[0]D", "nan"},          // FLOAT
        {"AXISSPDATA::32260[0]D", "1e999"},        //
        {"AXISSPDATA::32260[0]D", "12 mm"},        //
        {"AXISXDATA::30201D", "1"},                // no such datum: never created
        {"NEWDATA::30200D", "1"},                  //
        {"COMMDATA::14510[17]DTYPE", "HEX"},       // definitions do not travel
        {"COMMDATA::14510[17]U", "mm"},            //
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(std::string(b.entry) + "=" + b.value);
        CIniFile file;
        file.SetValue("DEVICE3", b.entry, b.value);
        file.SetValue("DEVICE3", "::COMMDATA", "1");      // no section before "::"
        file.SetValue("DEVICE3", "COMMDATA", "1");        // no "::"
        logged.clear();
        ASSERT_EQ(LoadControllerData("DEVICE3", file), 1);
        EXPECT_EQ(logged.size(), 1u);
        EXPECT_EQ(Store().Value("COMMDATA", "14512[2]"), "0000011H");
        EXPECT_EQ(Store().Value("COMMDATA", "14510[17]"), "1");
        EXPECT_EQ(Store().Value("COMMDATA", "14510[17]", "DTYPE"), "INT");
        EXPECT_EQ(Store().Value("COMMDATA", "14510[17]", "U"), "-");
        EXPECT_EQ(Store().Value("AXISSPDATA", "32260[0]"), "2500.25");
        CIniFile& image = Store().GetMachineDataFile();
        EXPECT_LT(image.FindValue(image.FindKey("AXISXDATA"), "30201D"), 0);
        EXPECT_LT(image.FindKey("NEWDATA"), 0);
    }
}

TEST_F(MachineDataBridge, WhatIsBridgedFollowsTheMachineKind) {
    struct Case {
        int kind;
        bool panel, tCrt, mCrt;
        int result;
        const char* written;  // the entry the save adds, or none
    };
    const Case cases[] = {
        {MACHINE_802C, true, false, false, 1, "COMMDATA::14512[2]D"},
        {MACHINE_802C, false, false, false, 0, nullptr},
        {MACHINE_802S, true, false, false, 1, nullptr},
        {MACHINE_NONE, true, true, true, 1, nullptr},
        {MACHINE_FANUC_TC, false, true, false, 1, "CURMODE"},
        {MACHINE_FANUC_TC, true, false, true, 0, nullptr},
        {MACHINE_FANUC_TD, false, true, false, 1, nullptr},
        {MACHINE_FANUC_MC, false, false, true, 1, "CURMODE"},
        {MACHINE_FANUC_MD, false, false, true, 1, "CURMODE"},
        {MACHINE_FANUC_MD, false, true, false, 0, nullptr},
        {MACHINE_HNC21T, true, true, true, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        if (!c.panel) panel.reset();
        if (c.panel && !panel) {
            panel = std::make_unique<CTestPanel>();
            FillDefaults(Store());
        }
        std::unique_ptr<CFakeCrt> t = c.tCrt ? std::make_unique<CFakeCrt>(CLabControllerWindow::kFanuc0iT) : nullptr;
        std::unique_ptr<CFakeCrt> m = c.mCrt ? std::make_unique<CFakeCrt>(CLabControllerWindow::kFanuc0iM) : nullptr;
        SetCurrentMachineKind(c.kind);
        CIniFile lab;
        lab.SetValue("DEVICE0", "ELEMID", "1");
        EXPECT_EQ(SaveControllerData("DEVICE0", lab), c.result);
        const auto entries = Entries(lab, "DEVICE0");
        if (c.written) {
            EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e.first == c.written; }));
        } else {
            EXPECT_EQ(entries.size(), 1u);
        }
        EXPECT_EQ(LoadControllerData("DEVICE0", lab), c.result);
        if (c.written && std::string(c.written) == "CURMODE") {
            EXPECT_EQ((t ? t : m)->loaded, "7");
        }
    }
    // Without an active lab nothing is bridged.
    CEDeviceLabModel::SetActive(nullptr);
    panel = std::make_unique<CTestPanel>();
    SetCurrentMachineKind(MACHINE_802C);
    CIniFile lab;
    EXPECT_EQ(SaveControllerData("DEVICE0", lab), 0);
    EXPECT_EQ(LoadControllerData("DEVICE0", lab), 0);
    EXPECT_EQ(lab.GetNumKeys(), 0);
}

// The SINUMERIK panel saves its machine data whatever the kind: a SINUMERIK lab saved while the
// student is on a FANUC, HNC or stand-alone 802S screen keeps them.
TEST_F(MachineDataBridge, ThePanelSavesItsMachineDataWhateverTheMachineKind) {
    Store().Set("AXISXDATA", "30200", "INT", "2");
    for (const int kind : {MACHINE_802C, MACHINE_802S, MACHINE_FANUC_MC, MACHINE_FANUC_TC, MACHINE_HNC21T}) {
        SCOPED_TRACE(kind);
        SetCurrentMachineKind(kind);
        CIniFile lab;
        EXPECT_EQ(panel->SaveControllerData("DEVICE0", lab), 1);
        EXPECT_EQ(lab.GetValue("DEVICE0", "AXISXDATA::30200D"), "2");
    }
    CEDeviceLabModel::SetActive(nullptr);
    CIniFile lab;
    EXPECT_EQ(panel->SaveControllerData("DEVICE0", lab), 0);
    EXPECT_EQ(lab.GetNumKeys(), 0);
}

// A lab with a SINUMERIK unit saved to a file and loaded again: the machine data are in the
// unit's section of the file and come back into the new panel's store.
TEST_F(MachineDataBridge, LabFileKeepsTheMachineDataOfItsUnit) {
    panel.reset();
    const std::string bin = InstallSinumerikUnit();
    {
        CEDeviceLabModel lab;
        lab.SetHost(&host);
        CEDeviceLabModel::SetActive(&lab);
        const double at[3] = {0.0, 0.0, 0.0};
        ASSERT_EQ(lab.AddEDevice(at, "SIEMENS802C", 0), 1) << (host.messages.empty() ? "" : host.messages.back());
        auto* unit = dynamic_cast<CTestSinumerikUnit*>(lab.GetElements().back().get());
        ASSERT_TRUE(unit && unit->panel);
        unit->panel->store.Set("COMMDATA", "14512[2]", "HEX", "10000001");
        unit->panel->store.Set("AXISXDATA", "30200", "INT", "2");
        unit->panel->store.m_ini.SetValue("GENERAL", "ACTIVED", "1");
        const std::string path = bin + "/machine.ltl";
        ASSERT_TRUE(lab.SaveModel(path));

        // In the file, in the unit's own section.
        CIniFile saved(path);
        ASSERT_TRUE(saved.ReadFile());
        EXPECT_EQ(saved.GetValue("DEVICE0", "COMMDATA::14512[2]D"), "10000001");
        EXPECT_EQ(saved.GetValue("DEVICE0", "AXISXDATA::30200D"), "2");
        EXPECT_EQ(saved.GetValue("DEVICE0", "GENERAL::ACTIVED"), "1");
        EXPECT_EQ(saved.FindValue(saved.FindKey("DEVICE0"), "COMMDATA::14512[2]DTYPE"), -1);

        ASSERT_TRUE(lab.LoadModel(path));
        auto* loaded = dynamic_cast<CTestSinumerikUnit*>(lab.GetElements().back().get());
        ASSERT_TRUE(loaded && loaded->panel);
        EXPECT_NE(loaded, unit);
        CFakeMachineData& store = loaded->panel->store;
        EXPECT_EQ(store.Value("COMMDATA", "14512[2]"), "10000001");
        EXPECT_EQ(store.Value("AXISXDATA", "30200"), "2");
        EXPECT_EQ(store.Value("AXISSPDATA", "32260[0]"), "3000.000000");
        EXPECT_TRUE(store.IsActivated());
        EXPECT_EQ(store.rebuilds, 1);
        EXPECT_EQ(CSinumerikPanelCore::Get(), loaded->panel.get());
        CEDeviceLabModel::SetActive(model.get());
    }
    TearDownUnit();
}

// The panel outlives the labs. A fault lab plants its data; the lab opened next, whether it brings
// none or has no SINUMERIK unit at all, finds the controller's own data again, the values the
// student had set before the fault lab among them, and keeps what he changed inside it.
TEST_F(MachineDataBridge, TheNextLabDoesNotRunOnTheDataAFaultLabPlanted) {
    const std::string bin = InstallSinumerikUnit();
    model->LoadComponentLibrary();
    Store().Set("AXISXDATA", "30200", "INT", "3");  // set by the student, no lab open
    const std::string fault = WriteLab(bin, "fault.ltl", true, true);
    const struct {
        const char* name;
        bool unit;
    } next[] = {{"plain.ltl", true}, {"other.ltl", false}};
    for (const auto& n : next) {
        SCOPED_TRACE(n.name);
        const std::string path = WriteLab(bin, n.name, n.unit, false);
        ASSERT_TRUE(model->LoadModel(fault)) << (host.messages.empty() ? "" : host.messages.back());
        EXPECT_EQ(Store().Value("COMMDATA", "14512[2]"), "00000000");
        EXPECT_EQ(Store().Value("AXISXDATA", "30200"), "0");
        EXPECT_TRUE(Store().IsActivated());
        // What the student changes inside the fault lab is his and stays, on a datum the lab
        // planted or on another one.
        Store().Set("COMMDATA", "14512[2]", "HEX", "11000000");
        Store().Set("AXISSPDATA", "32260[0]", "FLOAT", "1500.000000");

        const int rebuilds = Store().rebuilds;
        ASSERT_TRUE(model->LoadModel(path));
        EXPECT_EQ(Store().Value("COMMDATA", "14512[2]"), "11000000");
        EXPECT_EQ(Store().Value("AXISXDATA", "30200"), "3");
        EXPECT_EQ(Store().Value("AXISSPDATA", "32260[0]"), "1500.000000");
        EXPECT_FALSE(Store().IsActivated());
        EXPECT_GT(Store().rebuilds, rebuilds);  // the list shows them at once
        Store().Set("COMMDATA", "14512[2]", "HEX", "10000000");
        Store().Set("AXISSPDATA", "32260[0]", "FLOAT", "3000.000000");

        // Without a fault lab in between, what the student sets stays from lab to lab.
        Store().Set("AXISXDATA", "30200", "INT", "2");
        ASSERT_TRUE(model->LoadModel(path));
        EXPECT_EQ(Store().Value("AXISXDATA", "30200"), "2");
        Store().Set("AXISXDATA", "30200", "INT", "3");
    }
    TearDownUnit();
}

// A fault lab the student leaves for another screen (the stand-alone controller shares the panel)
// gives way to the controller's own data there and takes its own back when it shows again; saved
// meanwhile, it keeps them. What the student sets on the other screen is his: a datum the lab
// planted gets it back when the lab goes, another keeps it throughout.
TEST_F(MachineDataBridge, ALabLeftForAnotherScreenSetsItsDataAsideUntilItShowsAgain) {
    const std::string bin = InstallSinumerikUnit();
    model->LoadComponentLibrary();
    Store().Set("AXISXDATA", "30200", "INT", "3");
    ASSERT_TRUE(model->LoadModel(WriteLab(bin, "fault.ltl", true, true)));
    CSinumerikPanelCore* panel = CSinumerikPanelCore::Get();
    ASSERT_TRUE(panel);
    auto data = [&] {
        return std::vector<std::string>{Store().Value("COMMDATA", "14512[2]"), Store().Value("AXISXDATA", "30200"),
                                        Store().IsActivated() ? "active" : "inactive",
                                        Store().Value("AXISSPDATA", "32260[0]")};
    };
    const std::vector<std::string> planted{"00000000", "0", "active", "3000.000000"};
    ASSERT_EQ(data(), planted);

    int rebuilds = Store().rebuilds;
    for (int twice = 0; twice < 2; ++twice) panel->SetLabDataAside(true);
    EXPECT_EQ(data(), (std::vector<std::string>{"10000000", "3", "inactive", "3000.000000"}));
    EXPECT_EQ(Store().rebuilds, rebuilds + 1);
    Store().Set("AXISXDATA", "30200", "INT", "4");
    Store().Set("AXISSPDATA", "32260[0]", "FLOAT", "1500.000000");

    // Offered for saving before another lab replaces it.
    const std::string kept = bin + "/kept.ltl";
    ASSERT_TRUE(model->SaveModel(kept));
    CIniFile saved(kept);
    ASSERT_TRUE(saved.ReadFile());
    EXPECT_EQ(saved.GetValue("DEVICE0", "COMMDATA::14512[2]D"), "00000000");
    EXPECT_EQ(saved.GetValue("DEVICE0", "AXISXDATA::30200D"), "0");
    EXPECT_EQ(saved.GetValue("DEVICE0", "GENERAL::ACTIVED"), "1");
    EXPECT_EQ(data(), (std::vector<std::string>{"10000000", "4", "inactive", "1500.000000"}));

    rebuilds = Store().rebuilds;
    for (int twice = 0; twice < 2; ++twice) panel->SetLabDataAside(false);
    EXPECT_EQ(data(), (std::vector<std::string>{"00000000", "0", "active", "1500.000000"}));
    EXPECT_EQ(Store().rebuilds, rebuilds + 1);

    ASSERT_TRUE(model->LoadModel(WriteLab(bin, "plain.ltl", true, false)));
    EXPECT_EQ(data(), (std::vector<std::string>{"10000000", "4", "inactive", "1500.000000"}));

    // Left and replaced while away: the next lab finds the own data, and reopened, the saved lab
    // plants its data again.
    ASSERT_TRUE(model->LoadModel(kept));
    EXPECT_EQ(data(), (std::vector<std::string>{"00000000", "0", "active", "1500.000000"}));
    panel->SetLabDataAside(true);
    ASSERT_TRUE(model->LoadModel(WriteLab(bin, "plain.ltl", true, false)));
    panel->SetLabDataAside(false);
    EXPECT_EQ(data(), (std::vector<std::string>{"10000000", "4", "inactive", "1500.000000"}));
    TearDownUnit();
}
