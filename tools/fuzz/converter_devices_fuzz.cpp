// LINK: lab_devices_converters lab_devices_loads lab_devices_contacts lab_devices_general lab_model lab_view lab_core common platform
// A lab file of the converters (D700, TECO 7200MA and 7200CX, S500, iS5, VEICH, Omron, V10) and
// the spindle motors they drive on arbitrary bytes: a main switch, a transformer, converters and motors, wired
// and set up as the file says. When it loads, the lab is evaluated, every D700's panel and every
// 7200MA or Omron keypad made (their defaults and the lab file's values read again from disk) and
// driven through every key and timer, parameter faults planted and checked from the file's own
// bytes, the lab saved and read back.
#include "FuzzComponents.h"

#include "common/AppGlobals.h"
#include "lab/devices/contacts/ContactDevices.h"
#include "lab/devices/converters/Converter7200MA.h"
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
        {"7200MA", {"R/L1 P I - 380 R/L1", "S/L2 P I - 380 S/L2", "T/L3 P I - 380 T/L3", "U/T1 P O - 380 U/T1",
                    "V/T2 P O - 380 V/T2", "W/T3 P O - 380 W/T3", "1 S I - 24 1", "2 S I - 24 2", "24VG S O 24VG 24 24VG",
                    "VIN PD I - 10/0 VIN", "GND1 PD I - 0 GND", "GND2 PD I - 0 GND"}},
        {"Mitsubishi_S500", {"R P I - 380 R", "S P I - 380 S", "T P I - 380 T", "U P O - 380 U", "V P O - 380 V",
                             "W P O - 380 W", "1 B B - 0 STF", "2 B B - 0 STR", "24VG B B - 0 SD", "VIN PD I - 10/0 2",
                             "GND1 PD I - 0 5"}},
        {"LG_iS5", {"R P I - 380/220 R", "S P I - 380/220 S", "T P I - 380/220 T", "U P O - 380 U", "V P O - 380 V",
                    "W P O - 380 W", "CM1 S I - 24 CM", "CM2 S I - 24 CM", "V1 PD I - 10/0 V1", "5G PD I - 0 5G"}},
        {"7200CX", {"R/L1 P I - 220 R/L1", "S/L2 P I - 220 S/L2", "T/L3 P I - 220 T/L3", "U/T1 P O - 220 U/T1"}},
        {"VEICH", {"R P I - 380 R", "P24 PD I - 24 P24", "X10 PD I - 24/0 X10"}},
        {"Omron3G3JZA2007", {"R/L1 P I - 220 R/L1", "S/L2 P I - 220 S/L2", "T/L3 P I - 220 T/L3", "U/T1 P O - 220 U/T1",
                             "V/T2 P O - 220 V/T2", "W/T3 P O - 220 W/T3", "S1 S I - 24 S1", "S2 S I - 24 S2",
                             "SC S O SC 24 SC", "A1 PD I - 10/0 A1", "AC PD I - 0 AC"}},
        {"SINAMICS_V10", {"L1 P I - 380/220 L1", "L2 P I - 380/220 L2", "L3 P I - 380/220 L3", "U P O - 380 U",
                          "DO1 S O DO1 24 DO1"}},
        {"Y80M1_2_Y", {"U P I - 380/220 U1", "V P I - 380/220 V1", "W P I - 380/220 W1", "PE G B - 0 PE"}},
        {"Y80M1_2_S", {"U P I - 380/220 U1", "V P I - 380/220 V1", "W P I - 380/220 W1", "PE G B - 0 PE"}},
        {"YVP112M_2_S", {"U P I - 380/220 U1", "V P I - 380/220 V1", "W P I - 380/220 W1", "PE G B - 0 PE"}},
        {"YVP112M_2_Y", {"U P I - 380/220 U1", "V P I - 380/220 V1", "W P I - 380/220 W1", "PE G B - 0 PE"}},
        {"1TL0001_0DB32_1FA4_Z_W08_P75", {"U P I - 380/220 U1", "V P I - 380/220 V1", "W P I - 380/220 W1", "PE G B - 0 PE"}},
        {"Y90S_6_Y", {"U P I - 380/220 U1", "V P I - 380/220 V1", "W P I - 380/220 W1", "PE G B - 0 PE"}},
        {"YVP132S1_2_S", {"U P I - 380/220 U1", "V P I - 380/220 V1", "W P I - 380/220 W1", "PE G B - 0 PE"}},
        {"GM7103_4SB61_Y", {"U P I - 380/220 U1", "V P I - 380/220 V1", "W P I - 380/220 W1", "PE G B - 0 PE"}},
        // A lathe spindle motor lacking its W phase.
        {"GM7103_4SB61_S", {"U P I - 380/220 U1", "V P I - 380/220 V1", "PE G B - 0 PE"}},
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
        // Parameter codes from the file's first bytes.
        const std::string codes(reinterpret_cast<const char*>(data), size < 24 ? size : 24);
        for (const auto& e : model.GetElements()) {
            auto* t = dynamic_cast<CEDeviceConverter7200MA*>(e.get());
            if (!t) continue;
            t->ShowKeypadAt(0, 0);
            if (CTeco7200MAKeypadMachine* k = t->GetKeypad()) {
                const int keys[] = {7242, 7200, 7203, 7205, 7204, 7206, 7205, 7242, 7207, 7202, 7201, 7208, 7200};
                for (size_t i = 0; i < sizeof keys / sizeof keys[0]; ++i) {
                    k->PressKey(keys[i], (i & 1) != 0);
                    for (int timer : {2, 3, 4}) k->OnTimer(timer);
                }
            }
            for (size_t i = 0; i + 4 <= codes.size(); i += 4) {
                const std::string code = codes.substr(i, 4);
                t->ApplyParamFault(code.substr(2), code.substr(0, 2));
                t->SetParamKeepingCurve(code.substr(2), code.substr(0, 2), int(static_cast<unsigned char>(code[3])) * 7);
                int raw = 0, decimals = 0;
                t->GetParamValue(code, raw, decimals);
                t->CheckParam(code, raw);
            }
            model.Update(0);
        }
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
        // The drive state from the file's bytes handed to the motors, in a SINUMERIK and an HNC-21T lab.
        for (int kind : {1, 8}) {
            SetCurrentMachineKind(kind);
            model.SetSpindleState(size > 0 ? data[0] % 4 : 1, size > 1 ? data[1] % 80 : 50, size > 2 ? data[2] % 60 : 50);
            model.Update(0);
            model.UpdateSpindleMotors();
        }
        SetCurrentMachineKind(0);
        const std::string again = Folder() + "/again.ltl";
        if (model.SaveModel(again)) model.LoadModel(again);
    }
    CEDeviceLabModel::SetActive(nullptr);
    return 0;
}
