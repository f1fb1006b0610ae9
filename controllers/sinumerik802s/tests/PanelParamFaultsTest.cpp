// The shipped 802C parameter faults planted into the panel's machine data by the lab model and
// found repaired once the data are set back.
#include "common/AppGlobals.h"
#include "controllers/sinumerik802s/SIEMENS802SCRTDlg.h"
#include "controllers/sinumerik802s/tests/PanelDataFolder.h"
#include "lab/model/EDeviceLabModel.h"
#include "state/StateParams.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

// Takes one set of parameter faults through its whole life: clean data, faults written, the
// panel's own data restored, faults written again, then each value set back by hand. The lab model
// and the panel are not handed to each other here; what one writes is checked through the other.
// The repaired flags are read after UpdateParamRepairFlags, which follows each change they should
// reflect.
class CPanelSystem : public CLibElem {
public:
    const char* GetRuntimeClass() const override { return "CEDeviceSystemSIEMENS802C"; }
};

TEST(PanelParamFaults, ShippedControllerFaultsPlantAndRepair) {
    // Comes first because it sets the directory GetAppDirectory returns below; being declared
    // first, it is also destroyed last, after the panel and the model.
    PanelDataFolder folder;
    namespace fs = std::filesystem;
    const fs::path bin = GetAppDirectory();
    fs::create_directories(bin / "lib");
    for (const char* f : {"lib/fault_CN.ini", "Infor/paramstd.ini"})
        fs::copy_file(fs::path(KT_DIST_DIR "/bin") / f, bin / f, fs::copy_options::overwrite_existing);
    CStateParams state;
    CSIEMENS802SCRTDlg panel;
    panel.Create();
    CEDeviceLabModel model;
    CLibElem* system = model.AddElement(std::make_unique<CPanelSystem>());
    std::vector<const CFaultParam*> params;
    // The raw pointers stay owned by the model's library, so they are good only while the model
    // lives.
    for (const auto& p : model.GetFaultLibrary().GetFaultParams())
        if (p->GetSystemName() == "SIEMENS802C") {
            params.push_back(p.get());
            model.GetFaultParamList().push_back({system->GetEID(), p->GetId(), 0, 2, 1});
        }
    // Stops here on a wrong count, since the loops below would pass on an empty list.
    ASSERT_EQ(params.size(), 5u);
    // The shipped machine data are the standards.
    for (const CFaultParam* p : params) EXPECT_EQ(model.IsParamStandard(system->GetEID(), p->GetId(), p->GetName()), 1) << p->GetName();

    model.ApplyParamFaults();
    model.UpdateParamRepairFlags();
    for (const CFaultParam* p : params) {
        EXPECT_EQ(model.IsParamStandard(system->GetEID(), p->GetId(), p->GetName()), 0) << p->GetName();
        std::string current, standard;
        // Starts at -1 so that a call which leaves it untouched cannot pass for 0.
        int equal = -1;
        model.GetParamValueText(system->GetEID(), p->GetName(), current, equal, standard);
        EXPECT_EQ(equal, 0) << p->GetName();
        EXPECT_NE(current, standard) << p->GetName();
    }
    std::string current, standard;
    int equal = -1;
    model.GetParamValueText(system->GetEID(), "MD14512[16]", current, equal, standard);
    EXPECT_EQ(current, "00000110");
    EXPECT_EQ(standard, "00000000");
    for (const tag_ParamStruct& e : model.GetFaultParamList()) EXPECT_EQ(e.repaired, 0);

    // The lab goes: the faults it planted go with it and the next lab finds the shipped data.
    panel.RestoreOwnData();
    for (const CFaultParam* p : params) EXPECT_EQ(model.IsParamStandard(system->GetEID(), p->GetId(), p->GetName()), 1) << p->GetName();
    model.ApplyParamFaults();

    // The student puts the data back.
    const struct {
        const char *section, *number, *value;
    } back[] = {{"AXISXDATA", "30130[0]", "1"}, {"AXISXDATA", "31020", "2500"}, {"AXISYDATA", "32260", "3000"},
                {"AXISZDATA", "34200[0]", "1"}, {"COMMDATA", "14512[16]", "00000000"}};
    // One row for each of the five faults; a failed write would leave its fault unrepaired.
    for (const auto& b : back) ASSERT_TRUE(panel.WriteMachineData(b.section, b.number, b.value)) << b.number;
    model.UpdateParamRepairFlags();
    for (const tag_ParamStruct& e : model.GetFaultParamList()) EXPECT_EQ(e.repaired, 1);
}

}  // namespace
