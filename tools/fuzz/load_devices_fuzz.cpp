// LINK: lab_devices_loads lab_devices_contacts lab_devices_general lab_model lab_view lab_core common platform
// A lab file of the loads on arbitrary bytes: a main switch and a 24 V supply, the lamps, alarm
// lamps, fan, pumps, plunger, valve, compressor, cylinder, position switches and motors, the
// passive drive devices and the tool magazine, wired as the file says. When it loads, the lab is
// evaluated, every operable part operated, the axis switches fed, the lab evaluated again with
// the device warnings, saved and read back.
#include "FuzzComponents.h"

#include "lab/devices/contacts/ContactDevices.h"
#include "lab/devices/general/GeneralDevices.h"
#include "lab/devices/loads/LoadDevices.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabModelHost.h"

#include <string>
#include <vector>

namespace {

const std::string& Folder() {
    // The static initialiser writes the component folder once per process, on the first input, and
    // later runs reuse it. Each row pairs a component name with its terminals, one string for each
    // terminal. The process-wide setup below needs this folder, so it is built on the first call
    // to Folder.
    static const std::string dir = WriteFuzzComponents("kt_load_devices_fuzz", {
        {"HR_31", {"U P O - 380 L1", "V P O - 380 L2", "W P O - 380 L3", "N P O - 0 N", "PE G O - 0 PE"}},
        {"S_150_24", {"L P I - 220/380/0 L", "N P I - 0/220/380 N", "PE G I - 0 PE", "-V PD O - 0 -V", "+V PD O - 24 +V"}},
        {"JY37_1", {"X1 P I - 380/220/0 X1", "X2 P I - 380/220/0 X2"}},
        {"B22", {"X1 P I - 6/0 X1", "X2 P I - 6/0 X2"}},
        {"ME_2CA", {"X1 PD I - 24/12/0 X1", "X2 PD I - 24/12/0 X2"}},
        {"XB6E", {"X1 PD I - 24/0 X1", "X2 PD I - 24/0 X2"}},
        {"AD38_16A", {"X1 P I - 380/220/0 X1", "X2 P I - 380/220/0 X2"}},
        {"JSL_3D", {"220U P I - 380/220/0 U", "220W P I - 380/220/0 W"}},
        {"TL_703L", {"220U P I - 380/220/0 U", "220W P I - 380/220/0 W"}},
        {"MU1125M_41", {"1 P I - 380/220/0 1", "2 P I - 380/220/0 2"}},
        {"AP822", {"U P I - 380/220/0 U", "V P I - 380/220/0 V", "24V PD I - 24/0 24V", "OL S O OL 24 OL"}},
        {"MLZ_15_1_5", {"1 P I - 380/220/0 1", "2 P I - 380/220/0 2"}},
        {"SY_45", {"001 PD I - 24/0 001", "002 PD I - 24/0 002", "24V1 PD I - 24/0 24V1", "24V2 PD I - 24/0 24V2",
                 "OUT S O PLUNGER 24 OUT"}},
        {"4V210_08", {"24V PD I - 24 24V", "0V PD I - 0 0V", "PIPEIN S I AIR 6 P", "PIPE1 S O AIR 6 A", "PIPE2 S O AIR 6 B"}},
        {"AirCompressor", {"380U P I - 380 U", "380V P I - 380 V", "380W P I - 380 W", "AIR S O AIR 6 AIR"}},
        {"CYLINDER_CA50_20", {"380U P I - 380 U", "380V P I - 380 V", "380W P I - 380 W", "PE G I - 0 PE",
                 "A S O AIR 6 A", "B S O AIR 6 B"}},
        {"LX1_11K", {"1.1 P B - 380/220/110/24/0 1", "1.2 P B - 380/220/110/24/0 2", "2.3 P B - 380/220/110/24/0 3",
                 "2.4 P B - 380/220/110/24/0 4"}},
        {"LXZ1", {"24V PD I - 24 24V", "0V PD I - 0 0V", "SIGNAL1 S O LIMIT- 24 -L", "SIGNAL2 S O REF 24 REF",
                 "SIGNAL3 S O LIMIT+ 24 +L"}},
        {"YBLX_JW211Z3", {"24V PD I - 24 24V", "0V PD I - 0 0V", "SIGNAL S O YBLX 24 OUT"}},
        {"Y355L2_2", {"U P I - 380 U1", "V P I - 380 V1", "W P I - 380 W1", "U2 R B - 0 U2", "V2 R B - 0 V2", "W2 R B - 0 W2"}},
        {"DB_12A", {"U P I - 380 U1", "V P I - 380 V1", "W P I - 380 W1"}},
        {"LAY_Green", {"1.1 P B - 380/220/110/24/0 1", "1.2 P B - 380/220/110/24/0 2",
                 "2.3 P B - 380/220/110/24/0 3", "2.4 P B - 380/220/110/24/0 4"}},
        {"CJX2_9(F4)", {"A1 P I - 380 A1", "AA4 P I - 380 A2", "AB4 P I - 380 A2", "1L1 P B - 380/220/0 1/L1",
                 "2T1 P B - 380/220/0 2/T1", "3L2 P B - 380/220/0 3/L2", "4T2 P B - 380/220/0 4/T2",
                 "5L3 P B - 380/220/0 5/L3", "6T3 P B - 380/220/0 6/T3", "13NO P B - 380/220/110/24/0 13",
                 "14NO P B - 380/220/110/24/0 14", "53NO P B - 380/220/110/24/0 53",
                 "54NO P B - 380/220/110/24/0 54", "61NC P B - 380/220/110/24/0 61", "62NC P B - 380/220/110/24/0 62"}},
        {"WZM_3F075M", {"L P I - 220 L", "N P I - 0 N", "A P O - 0 A", "CP+ B B - 0 CP+"}},
        {"WZM_3H110MS", {"L P I - 220 L", "N P I - 0 N", "A P O - 0 A"}},
        {"J10BYG3501", {"A P I - 0 A", "B P I - 0 B", "C P I - 0 C"}},
        {"GYG152_T2E", {"U P I - 380/220 U", "V P I - 380/220 V", "W P I - 380/220 W", "PE G B - 0 PE"}},
        {"IDS6_50", {"U P I - 380/220 U", "PE G B - 0 PE"}},
        {"LDB4_0630", {"U P I - 380 U", "T1 PD O - 24 T1", "24V PD I - 24 +24V"}},
        {"LDB4_6140", {"U P I - 380 U", "COM PD I - 0 COM"}},
        {"Magazine_Mill", {"PIPE1 S I AIR 6 P"}},
    });
    return dir;
}

// Records timer requests instead of running a clock. The harness fires them itself after the axis
// switches are fed, so a run never waits and the same input gives the same order of events.
class CFuzzHost : public CLabModelHost {
public:
    int ScheduleDeviceTimer(int eid, int, int periodMs) override {
        // A negative period is refused with 0. The size test comes before the push, so the list
        // can reach 65 entries: the request made at 64 is still taken and the next is refused. The
        // cap keeps a file with many devices, or one that keeps asking for timers, from growing
        // the list without end.
        if (periodMs < 0 || eids.size() > 64) return 0;
        eids.push_back(eid);
        return 1;
    }
    // Device ids in the order they asked; a device that asks twice is listed twice and gets two
    // timer calls.
    std::vector<int> eids;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Runs once per process, with the folder prepared before the device types are registered. The
    // && chain stops at the first registration that returns false.
    static const bool ready = [] {
        PrepareFuzzLab(Folder());
        return RegisterGeneralLabDevices() && RegisterContactLabDevices() && RegisterLoadLabDevices();
    }();
    (void)ready;

    const std::string path = WriteFuzzLab(Folder(), data, size);
    // Declared before the model so that it is destroyed after it: the model is given a pointer to
    // this host and must not outlive it.
    CFuzzHost host;
    CEDeviceLabModel model;
    model.SetHost(&host);
    CEDeviceLabModel::SetActive(&model);
    if (model.LoadModel(path)) {
        // A first evaluation of the lab as loaded, before any part is operated, so that the later
        // ones start from a settled state rather than from raw file values.
        model.Update(0);
        const double at[3] = {0, 0, 0};
        for (const auto& e : model.GetElements()) {
            int id = 0, duration = 0;
            // Every element is probed at the origin, whatever its own position. The id and
            // duration it reports are not used; the call matters for what it does to the element.
            e->HitTestControl(at, id, duration, 1);
            e->SetLampState(1);
        }
        // Nine fixed switch values, the same for every input, so differences between runs come
        // from the file alone.
        const int axes[9] = {1, 1, 0, 0, 1, 1, 1, 0, 1};
        model.ApplyAxisPositions(axes, -1);
        model.Update(1);
        // Loops over a copy because a timer call may schedule another, and the push into host.eids
        // could move the vector under the loop. The copy also bounds the work: with three requests
        // pending that each ask again, three are fired and the new ones stay in the list.
        for (int eid : std::vector<int>(host.eids)) model.OnDeviceTimer(eid);
        // Evaluates once more so that whatever the timers changed goes through the lab before it
        // is saved.
        model.Update(1);
        const std::string again = Folder() + "/again.ltl";
        // The second load goes into the same model, which already holds a lab, so it also
        // exercises loading over existing devices. Its result is not checked; the step looks for
        // crashes, not for equal contents.
        if (model.SaveModel(again)) model.LoadModel(again);
    }
    // The active pointer refers to a local, so it must be cleared before the model goes out of
    // scope, or the next run would start with a dangling one.
    CEDeviceLabModel::SetActive(nullptr);
    return 0;
}
