// LINK: lab_devices_converters lab_devices_loads lab_devices_contacts lab_devices_general lab_model lab_view lab_core common platform
// A lab file of the D700 converter and its Y80M1-2 motors on arbitrary bytes: a main switch, a
// transformer, converters and motors, wired and set up as the file says. When it loads, the lab
// is evaluated, every converter's panel made (its defaults and the lab file's values read again
// from disk) and driven through every key and timer, the lab saved and read back.
#include "FuzzComponents.h"

#include "lab/devices/contacts/ContactDevices.h"
#include "lab/devices/converters/ConverterDevices.h"
#include "lab/devices/converters/ConverterMitsubishiD700.h"
#include "lab/devices/general/GeneralDevices.h"
#include "lab/devices/loads/LoadDevices.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabModelHost.h"

#include <string>

namespace {

const std::string& Folder() {
    static const std::string dir = WriteFuzzComponents("kt_converter_devices_fuzz", {
        {"HR_31", {"U P O - 380 L1", "V P O - 380 L2", "W P O - 380 L3", "N P O - 0 N", "PE G O - 0 PE"}},
        {"JBK3", {"380U P I - 380/220/0 0", "380V P I - 380/220/0 380", "220V1 P O - 220 220V-0", "220V2 P O - 220 220V"}},
        {"Mitsubishi_D700", {"L1 P I - 220/0 L1", "N P I - 220/0 N", "U P O - 220 U", "V P O - 220 V", "W P O - 220 W",
                 "24VG B B - 0 SD", "1 B B - 0 STF", "2 B B - 0 STR", "VIN PD I - 10/0 2", "GND1 PD I - 0 5"}},
        {"Y80M1_2_Y", {"U P I - 380/220 U1", "V P I - 380/220 V1", "W P I - 380/220 W1", "PE G B - 0 PE"}},
        {"Y80M1_2_S", {"U P I - 380/220 U1", "V P I - 380/220 V1", "W P I - 380/220 W1", "PE G B - 0 PE"}},
    });
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        PrepareFuzzLab(Folder());
        return RegisterGeneralLabDevices() && RegisterContactLabDevices() && RegisterLoadLabDevices() &&
               RegisterConverterLabDevices();
    }();
    (void)ready;

    const std::string path = WriteFuzzLab(Folder(), data, size);
    CLabModelHost host;
    CEDeviceLabModel model;
    model.SetHost(&host);
    CEDeviceLabModel::SetActive(&model);
    if (model.LoadModel(path)) {
        model.Update(0);
        const double at[3] = {0, 0, 0};
        for (const auto& e : model.GetElements()) {
            int id = 0, duration = 0;
            e->HitTestControl(at, id, duration, 1);
        }
        model.Update(1);
        for (const auto& e : model.GetElements()) {
            auto* d = dynamic_cast<CEDeviceConverterMitsubishi_D700*>(e.get());
            if (!d) continue;
            CD700PanelMachine& panel = d->ShowPanel(0, 0);
            const int keys[] = {7258, 7255, 7257, 7259, 7254, 7252, 7252, 7251, 7255, 7257, 7256, 7257, 7252, 7261, 7258};
            for (size_t i = 0; i < sizeof keys / sizeof keys[0]; ++i) {
                panel.PressKey(keys[i], (i & 1) != 0);
                for (int timer : {2, 3, 4}) panel.OnTimer(timer);
            }
        }
        const std::string again = Folder() + "/again.ltl";
        if (model.SaveModel(again)) model.LoadModel(again);
    }
    CEDeviceLabModel::SetActive(nullptr);
    return 0;
}
