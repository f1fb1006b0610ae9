// LINK: lab_devices_general lab_model lab_view lab_core common platform
// A lab file of the general lab's supply chain on arbitrary bytes: main switch, key switch,
// breakers (one with the auxiliary pole), transformers of each input rule, the 24 V supply, a
// ground and the hand wheel, wired as the file says. When it loads, the lab is evaluated, every
// switch operated, evaluated again with the device warnings, saved and read back.
#include "FuzzComponents.h"

#include "lab/devices/general/GeneralDevices.h"
#include "lab/model/EDeviceLabModel.h"

#include <string>

namespace {

const std::string& Folder() {
    static const std::string dir = WriteFuzzComponents("kt_general_devices_fuzz", {
        {"HR_31", {"U P O - 380 L1", "V P O - 380 L2", "W P O - 380 L3", "N P O - 0 N", "PE G O - 0 PE"}},
        {"SwitchKey", {"1 P B - 220/0 1", "2 P B - 220/0 2"}},
        {"DZ47_63_C10", {"1.1 P B - 380/0 1", "2.1 P B - 380/0 3", "1.2 P B - 380/0 2", "2.2 P B - 380/0 4"}},
        {"SIEMENS_3VU1340_1ME00", {"1.1 P B - 380 1", "1.2 P B - 380 2", "2.1 P B - 380 3", "2.2 P B - 380 4",
                                   "3.1 P B - 380 5", "3.2 P B - 380 6", "4.1 P B - 380 13", "4.2 P B - 380 14",
                                   "5.1 P B - 380 21", "5.2 P B - 380 22"}},
        {"BK50", {"0 P I - 380/220/0 0", "1 P I - 0/220 220", "2 P I - 0/380 380", "24V1 P O - 24 0", "24V2 P O - 24 24"}},
        {"GA85", {"380U P I - 380 1U", "380V P I - 380 1V", "380W P I - 380 1W", "220U P O - 220 2U",
                  "220V P O - 220 2V", "220W P O - 220 2W"}},
        {"JBK3", {"380U P I - 380/0 0", "380V P I - 380/0 380", "220V1 P O - 220 0", "220V2 P O - 220 220"}},
        {"JBK4", {"380U P I - 380/0 0", "380V P I - 380/0 380", "24V1 P O - 24 0", "24V2 P O - 24 24"}},
        {"JBK5_1000V", {"0V P I - 380 0", "361V P I - 380 361", "380V P I - 380 380", "PE G I - 0 PE",
                        "110V1 P O - 110 0", "110V2 P O - 110 110"}},
        {"SSG_200_3p5KVA", {"380U P I - 380 1U", "380V P I - 380 1V", "380W P I - 380 1W", "200U P O - 200 2U"}},
        {"S_150_24", {"L P I - 220/380/0 L", "N P I - 0/220/380 N", "PE G I - 0 PE", "-V PD O - 0 -V", "+V PD O - 24 +V"}},
        {"GROUND", {"PE1 G O - 0 PE1", "PE2 G O - 0 PE2"}},
        {"ZSSY1468", {"+5V PD I - 5 +5V", "0V PD I - 0 0V", "A S I - 5 A"}},
    });
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        PrepareFuzzLab(Folder());
        return RegisterGeneralLabDevices();
    }();
    (void)ready;

    const std::string path = WriteFuzzLab(Folder(), data, size);
    CEDeviceLabModel model;
    CEDeviceLabModel::SetActive(&model);
    if (model.LoadModel(path)) {
        model.Update(0);
        const double at[3] = {0, 0, 0};
        for (const auto& e : model.GetElements()) {
            int id = 0, duration = 0;
            e->HitTestControl(at, id, duration, 1);
            e->GetOnOffState();
        }
        model.Update(1);
        const std::string again = Folder() + "/again.ltl";
        if (model.SaveModel(again)) model.LoadModel(again);
    }
    CEDeviceLabModel::SetActive(nullptr);
    return 0;
}
