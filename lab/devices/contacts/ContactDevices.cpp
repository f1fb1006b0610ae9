/*
 * Fills the device registry with one factory per contact device class, keyed by the class name.
 * RegisterContactLabDevices runs the registrations in list order and folds their answers into one
 * result, so a new device needs its header and one line in the list.
 */
#include "lab/devices/contacts/ContactDevices.h"

#include "lab/devices/contacts/Buttons.h"
#include "lab/devices/contacts/Contactors.h"
#include "lab/devices/contacts/Junctions.h"
#include "lab/devices/contacts/Passives.h"
#include "lab/devices/contacts/Relays.h"
#include "lab/devices/contacts/TimeRelays.h"
#include "lab/model/LabDeviceRegistry.h"

namespace {

// T must be default constructible, since the factory ignores the type record it is given. The name
// and T are passed separately and nothing here compares them, so both have to be changed together.
template <class T>
bool Plain(const char* className) {
    return CLabDeviceRegistry::Register(className, [](const tag_LabDeviceType&) { return std::make_unique<T>(); });
}

}  // namespace

bool RegisterContactLabDevices() {
    // The 3RT5017-1AN21 class is not among them: its type string makes a 3TB40.
    const bool all[] = {
        Plain<CEDeviceContactorCJX2_9_F4>("CEDeviceContactorCJX2_9_F4"),
        Plain<CEDeviceContactorCJX2_9_F4_22>("CEDeviceContactorCJX2_9_F4_22"),
        Plain<CEDeviceContactorSIEMENS_3TB40>("CEDeviceContactorSIEMENS_3TB40"),
        Plain<CEDeviceContactorSIEMENS_3RT5017_1AN22>("CEDeviceContactorSIEMENS_3RT5017_1AN22"),
        Plain<CEDeviceContactorT1C10901>("CEDeviceContactorT1C10901"),
        Plain<CEDeviceBtnLAYGreen>("CEDeviceBtnLAYGreen"),
        Plain<CEDeviceBtnLAYRed>("CEDeviceBtnLAYRed"),
        Plain<CEDeviceButtonAH165_SF>("CEDeviceButtonAH165_SF"),
        Plain<CEDeviceEmergencyStopLJ001_1>("CEDeviceEmergencyStopLJ001_1"),
        Plain<CEDeviceRelayH_163P_F>("CEDeviceRelayH_163P_F"),
        Plain<CEDeviceRelayIDEC_RU2S_D24>("CEDeviceRelayIDEC_RU2S_D24"),
        Plain<EDeviceRelayJZX54P_FL>("EDeviceRelayJZX54P_FL"),
        Plain<CEDeviceRelaySC_N3>("CEDeviceRelaySC_N3"),
        Plain<CEDeviceRelayDeXi1>("CEDeviceRelayDeXi1"),
        Plain<CEDeviceRelayJR36_20>("CEDeviceRelayJR36_20"),
        Plain<CEDeviceRelayTimeJS7_1A>("CEDeviceRelayTimeJS7_1A"),
        Plain<CEDeviceRelayTimeJS7_2A>("CEDeviceRelayTimeJS7_2A"),
        Plain<CEDeviceJunctionL1>("CEDeviceJunctionL1"),
        Plain<CEDeviceJunctionS1>("CEDeviceJunctionS1"),
        Plain<CEDeviceJunctionUK_35N>("CEDeviceJunctionUK_35N"),
        Plain<CEDeviceReactorA81L_0001_0155>("CEDeviceReactorA81L_0001_0155"),
        Plain<CEDeviceResistanceR1J>("CEDeviceResistanceR1J"),
        Plain<CEDeviceResistanceC703090009_7_5>("CEDeviceResistanceC703090009_7_5"),
    };
    // The array is complete before this loop starts, so a refused class does not keep the later
    // ones from being registered. One false among the answers makes the whole result false.
    bool ok = true;
    for (bool taken : all) ok = ok && taken;
    return ok;
}
