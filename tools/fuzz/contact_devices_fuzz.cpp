// LINK: lab_devices_contacts lab_devices_general lab_model lab_view lab_core common platform
// A lab file of the contact devices on arbitrary bytes: a main switch and a 24 V supply, the
// contactors, buttons and emergency stop, control, time and thermal relays, terminal blocks,
// reactor and resistors, wired as the file says. When it loads, the lab is evaluated, every
// operable part asked and operated, every device timer the devices asked for run out (and every
// element's timer step run), the lab evaluated again with the device warnings, saved and read
// back.
#include "FuzzComponents.h"

#include "lab/devices/contacts/ContactDevices.h"
#include "lab/devices/general/GeneralDevices.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabModelHost.h"

#include <string>
#include <vector>

namespace {

// Writes the component descriptions once and hands out the same directory from then on. The setup,
// each lab file and the read-back copy all take their folder from here, so they cannot drift
// apart.
const std::string& Folder() {
    // Within a component the first word of a line tells its terminals apart; the last word may
    // repeat, as with AA4 and AB4 of CJX2_9(F4), which both end in A2. It may also differ from the
    // first, as 3NO of CJX2_9(F4_22) ends in 13, so a new line needs a first word of its own.
    static const std::string dir = WriteFuzzComponents("kt_contact_devices_fuzz", {
        {"HR_31", {"U P O - 380 L1", "V P O - 380 L2", "W P O - 380 L3", "N P O - 0 N", "PE G O - 0 PE"}},
        {"S_150_24", {"L P I - 220/380/0 L", "N P I - 0/220/380 N", "PE G I - 0 PE", "-V PD O - 0 -V", "+V PD O - 24 +V"}},
        {"CJX2_9(F4)", {"A1 P I - 380 A1", "AA4 P I - 380 A2", "AB4 P I - 380 A2", "1L1 P B - 380/220/0 1/L1",
                 "2T1 P B - 380/220/0 2/T1", "3L2 P B - 380/220/0 3/L2", "4T2 P B - 380/220/0 4/T2",
                 "5L3 P B - 380/220/0 5/L3", "6T3 P B - 380/220/0 6/T3", "13NO P B - 380/220/110/24/0 13",
                 "14NO P B - 380/220/110/24/0 14", "53NO P B - 380/220/110/24/0 53",
                 "54NO P B - 380/220/110/24/0 54", "61NC P B - 380/220/110/24/0 61", "62NC P B - 380/220/110/24/0 62"}},
        {"CJX2_9(F4_22)", {"A1 P I - 380 A1", "AA2 P I - 380 A2", "AB2 P I - 380 A2", "1L1 P B - 380/220/0 1/L1",
                 "2T1 P B - 380/220/0 2/T1", "3L2 P B - 380/220/0 3/L2", "4T2 P B - 380/220/0 4/T2",
                 "5L3 P B - 380/220/0 5/L3", "6T3 P B - 380/220/0 6/T3", "3NO P B - 380/220/110/24/0 13",
                 "4NO P B - 380/220/110/24/0 14", "53NO P B - 380/220/110/24/0 53", "54NO P B - 380/220/110/24/0 54",
                 "61NC P B - 380/220/110/24/0 61", "62NC P B - 380/220/110/24/0 62",
                 "71NC P B - 380/220/110/24/0 71", "72NC P B - 380/220/110/24/0 72",
                 "83NO P B - 380/220/110/24/0 83", "84NO P B - 380/220/110/24/0 84"}},
        {"SIEMENS_3TB40", {"A1 P I - 220 A1", "A2 P I - 220 A2", "1L1 P B - 380/220/0 1/L1",
                 "2T1 P B - 380/220/0 2/T1", "3L2 P B - 380/220/0 3/L2", "4T2 P B - 380/220/0 4/T2",
                 "5L3 P B - 380/220/0 5/L3", "6T3 P B - 380/220/0 6/T3", "13NO P B - 380/220/110/24/0 13",
                 "14NO P B - 380/220/110/24/0 14", "21NC P B - 380/220/110/24/0 21",
                 "22NC P B - 380/220/110/24/0 22", "31NC P B - 380/220/110/24/0 31",
                 "32NC P B - 380/220/110/24/0 32", "43NO P B - 380/220/110/24/0 43", "44NO P B - 380/220/110/24/0 44"}},
        {"SIEMENS_3RT5017_1AN22", {"A1 P I - 220 A1", "A2 P I - 220 A2", "1L1 P B - 380/220/0 1/L1",
                 "2T1 P B - 380/220/0 2/T1", "3L2 P B - 380/220/0 3/L2", "4T2 P B - 380/220/0 4/T2",
                 "5L3 P B - 380/220/0 5/L3", "6T3 P B - 380/220/0 6/T3", "21NC P B - 380/220/110/24/0 21",
                 "22NC P B - 380/220/110/24/0 22"}},
        {"T1C10901", {"A1 P I - 380/110 A1", "A2 P I - 380/110 A2", "1L1 P B - 380/220/0 1/L1",
                 "2T1 P B - 380/220/0 2/T1", "3L2 P B - 380/220/0 3/L2", "4T2 P B - 380/220/0 4/T2",
                 "5L3 P B - 380/220/0 5/L3", "6T3 P B - 380/220/0 6/T3", "13NO P B - 380/220/110/24/0 13",
                 "14NO P B - 380/220/110/24/0 14", "21NC P B - 380/220/110/24/0 21", "22NC P B - 380/220/110/24/0 22"}},
        {"LAY_Green", {"1.1 P B - 380/220/110/24/0 1", "1.2 P B - 380/220/110/24/0 2",
                 "2.3 P B - 380/220/110/24/0 3", "2.4 P B - 380/220/110/24/0 4"}},
        {"LAY_Red", {"1.1 P B - 380/220/110/24/0 1", "1.2 P B - 380/220/110/24/0 2", "2.3 P B - 380/220/110/24/0 3",
                 "2.4 P B - 380/220/110/24/0 4"}},
        {"AH165_SF", {"24V1 P B - 380/220/110/24/0 13", "24V2 P B - 380/220/110/24/0 14"}},
        {"LJ001_1", {"1 P B - 380/220/110/24/0 1", "2 P B - 380/220/110/24/0 2"}},
        {"H_163P_F", {"1 P B - 220/24/0 1", "L1 PD I - 24/0 2", "NO1 P B - 220/24/0 3", "NC1 P B - 220/24/0 4",
                 "2 P B - 220/24/0 8", "L2 PD I - 24/0 7", "NO2 P B - 220/24/0 6", "NC2 P B - 220/24/0 5"}},
        {"IDEC_RU2S_D24", {"C1 P B - 220/24/0 9", "C2 P B - 220/24/0 12", "P1 PD I - 24/0 13", "P2 PD I - 24/0 14",
                 "NC1 P B - 220/24/0 1", "NO1 P B - 220/24/0 5", "NC2 P B - 220/24/0 4", "NO2 P B - 220/24/0 8"}},
        {"JZX54P_FL", {"COM1 P B - 220/24/0 9", "COM2 P B - 220/24/0 10", "COM3 P B - 220/24/0 11",
                 "COM4 P B - 220/24/0 12", "A1 PD I - 24/0 13", "A2 PD I - 24/0 14", "NC1 P B - 220/24/0 1",
                 "NC2 P B - 220/24/0 2", "NC3 P B - 220/24/0 3", "NC4 P B - 220/24/0 4", "NO1 P B - 220/24/0 5",
                 "NO2 P B - 220/24/0 6", "NO3 P B - 220/24/0 7", "NO4 P B - 220/24/0 8"}},
        {"SC_N3", {"1L1 P B - 380/220/0 1/L1", "2T1 P B - 380/220/0 2/T1", "3L2 P B - 380/220/0 3/L2",
                 "4T2 P B - 380/220/0 4/T2", "5L3 P B - 380/220/0 5/L3", "6T3 P B - 380/220/0 6/T3",
                 "13NO P B - 380/220/110/24/0 13", "14NO P B - 380/220/110/24/0 14",
                 "21NC P B - 380/220/110/24/0 21", "22NC P B - 380/220/110/24/0 22",
                 "31NC P B - 380/220/110/24/0 31", "32NC P B - 380/220/110/24/0 32",
                 "43NO P B - 380/220/110/24/0 43", "44NO P B - 380/220/110/24/0 44"}},
        {"DeXi_1", {"P24 PD I - 24/0 P24", "M PD I - 24/0 M", "X3 PD I - 24/0 X3", "X4 PD I - 24/0 X4",
                 "X5 PD I - 24/0 X5", "X10 PD I - 24/0 X10", "X100 PD I - 24/0 X100", "X101 PD I - 24/0 X101"}},
        {"JR36_20", {"1L1 P B - 380/220/0 1/L1", "2L2 P B - 380/220/0 3/L2", "3L3 P B - 380/220/0 5/L3",
                 "1T1 P B - 380/220/0 2/T1", "2T2 P B - 380/220/0 4/T2", "3T3 P B - 380/220/0 6/T3",
                 "NC51 P B - 380/220/110/24/0 95", "NC61 P B - 380/220/110/24/0 96",
                 "NO72 P B - 380/220/110/24/0 97", "NO82 P B - 380/220/110/24/0 98"}},
        {"JS7_1A", {"A1 P I - 380/220 A1", "A2 P I - 380/220 A2", "NC1 P B - 380/220/110/24/0 55",
                 "NC2 P B - 380/220/110/24/0 56", "NO1 P B - 380/220/110/24/0 67", "NO2 P B - 380/220/110/24/0 68"}},
        {"JS7_2A", {"A1 P I - 380/220 A1", "A2 P I - 380/220 A2", "NC1 P B - 380/220/110/24/0 55",
                 "NC2 P B - 380/220/110/24/0 56", "NO1 P B - 380/220/110/24/0 67", "NO2 P B - 380/220/110/24/0 68"}},
        {"L1", {"1.1 B B - - 1.1", "1.2 B B - - 1.2", "2.1 B B - - 2.1", "2.2 B B - - 2.2", "3.1 B B - - 3.1",
                 "3.2 B B - - 3.2", "4.1 B B - - 4.1", "4.2 B B - - 4.2", "5.1 B B - - 5.1", "5.2 B B - - 5.2",
                 "6.1 B B - - 6.1", "6.2 B B - - 6.2", "7.1 B B - - 7.1", "7.2 B B - - 7.2", "8.1 B B - - 8.1",
                 "8.2 B B - - 8.2", "9.1 B B - - 9.1", "9.2 B B - - 9.2", "10.1 B B - - 10.1", "10.2 B B - - 10.2"}},
        {"S1", {"1.1 B B - - 1.1", "1.2 B B - - 1.2", "2.1 B B - - 2.1", "2.2 B B - - 2.2", "3.1 B B - - 3.1",
                 "3.2 B B - - 3.2", "4.1 B B - - 4.1", "4.2 B B - - 4.2", "5.1 B B - - 5.1", "5.2 B B - - 5.2",
                 "6.1 B B - - 6.1", "6.2 B B - - 6.2"}},
        {"UK_35N", {"1 B B - - 1", "2 B B - - 2"}},
        {"A81L_0001_0155", {"1 P B - 380/220/0 1", "3 P B - 380/220/0 3", "5 P B - 380/220/0 5",
                 "2 P B - 380/220/0 2", "4 P B - 380/220/0 4", "6 P B - 380/220/0 6"}},
        {"R1J", {"1 P B - 380/220/0 1", "2 P B - 380/220/0 2"}},
        {"C703090009_7_5", {"1 P B - 380/220/0 1", "2 P B - 380/220/0 2"}},
    });
    return dir;
}

// The view's timers, run out right away by the fuzzer; the pause after a time relay switches
// is no pause.
class CFuzzTimers : public CLabModelHost {
public:
    // Notes who asked and returns at once; mode and period are not kept, so timers later run in
    // the order they were asked for, not by their length. An element that asks twice is listed
    // twice and its timer runs twice.
    int ScheduleDeviceTimer(int eid, int mode, int periodMs) override {
        // Zero is a valid period, a negative one is refused. The size is tested before adding, so
        // the 65th waiting request is still taken and the 66th gets 0. This bounds the list when a
        // lab holds many devices or one keeps asking.
        if (periodMs < 0 || eids.size() > 64) return 0;
        eids.push_back(eid);
        return 1;
    }
    // Requests not yet run. The entry point empties this list at the start of each round, while
    // the devices it then runs may be filling it again.
    std::vector<int> eids;
};

}  // namespace

// Each input gets its own timers and model, and only the component folder and the device
// registration carry over. An input that does not load skips straight to clearing the active
// model.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Runs on the first input only. The folder is prepared and the device types registered before
    // any lab is loaded, because loading has to find both.
    static const bool ready = [] {
        PrepareFuzzLab(Folder());
        return RegisterGeneralLabDevices() && RegisterContactLabDevices();
    }();
    (void)ready;

    const std::string path = WriteFuzzLab(Folder(), data, size);
    // Declared before the model so that it is destroyed after it: the model is given its address
    // and may call it for as long as it lives.
    CFuzzTimers timers;
    CEDeviceLabModel model;
    model.SetHost(&timers);
    CEDeviceLabModel::SetActive(&model);
    if (model.LoadModel(path)) {
        // The first evaluation comes before any part is touched, so the parts are operated from a
        // lab whose state has been worked out. Timers asked for from loading onwards already
        // collect in the list.
        model.Update(0);
        const double at[3] = {0, 0, 0};
        std::vector<int> ids;
        for (const auto& e : model.GetElements()) {
            // Reset for each element, so one element's answer does not reach the next. The second
            // call does start with what the first one left in them.
            int id = 0, duration = 0;
            // Each element is called twice at the same point, with only the last argument going
            // from 0 to 1, so it is asked before it is operated.
            e->HitTestControl(at, id, duration, 0);
            e->HitTestControl(at, id, duration, 1);
            e->GetOnOffState();
            // Ids are collected here so that the timer steps can run after this loop. They then
            // work from a plain list of numbers and not from inside a walk over the model's own
            // elements.
            ids.push_back(e->GetEID());
        }
        model.Update(1);
        // The timers asked for, twice over (what they start runs out too), then every element's.
        for (int round = 0; round < 2; ++round) {
            // The list is taken out before it is walked, because a running timer can ask for
            // another and so append to timers.eids. Walking that vector directly would break as
            // soon as it had to grow.
            const std::vector<int> due = std::move(timers.eids);
            // A moved-from vector is only promised to be valid, not empty, so it is cleared
            // outright. New requests are then counted against the limit from zero.
            timers.eids.clear();
            for (int eid : due) model.OnDeviceTimer(eid);
        }
        // Reaches the timer step of elements that never asked for one; an element that did ask
        // gets one more step. Requests made here stay in the list unrun.
        for (int eid : ids) model.OnDeviceTimer(eid);
        // Evaluates what the timers switched, so the lab is saved in its settled state and not in
        // the one before they ran.
        model.Update(1);
        const std::string again = Folder() + "/again.ltl";
        // Reads back into the same model, so loading over a lab that is already filled and
        // operated is exercised too. If saving fails there is nothing new to read and the load is
        // skipped.
        if (model.SaveModel(again)) model.LoadModel(again);
    }
    // The model is a local object about to be destroyed, so the global pointer to it must go
    // first, whether or not the input loaded.
    CEDeviceLabModel::SetActive(nullptr);
    return 0;
}
