#include "lab/devices/contacts/ContactDevices.h"

#include "lab/devices/contacts/Buttons.h"
#include "lab/devices/contacts/Contactors.h"
#include "lab/devices/contacts/Junctions.h"
#include "lab/devices/contacts/Passives.h"
#include "lab/devices/contacts/Relays.h"
#include "lab/devices/contacts/TimeRelays.h"
#include "lab/model/LabDeviceRegistry.h"

bool RegisterContactLabDevices() {
    // The 3RT5017-1AN21 class is not among them: its type string makes a 3TB40.
    const bool all[] = {
        RegisterPlainDevice<CEDeviceContactorCJX2_9_F4>("CEDeviceContactorCJX2_9_F4"),
        RegisterPlainDevice<CEDeviceContactorCJX2_9_F4_22>("CEDeviceContactorCJX2_9_F4_22"),
        RegisterPlainDevice<CEDeviceContactorSIEMENS_3TB40>("CEDeviceContactorSIEMENS_3TB40"),
        RegisterPlainDevice<CEDeviceContactorSIEMENS_3RT5017_1AN22>("CEDeviceContactorSIEMENS_3RT5017_1AN22"),
        RegisterPlainDevice<CEDeviceContactorT1C10901>("CEDeviceContactorT1C10901"),
        RegisterPlainDevice<CEDeviceBtnLAYGreen>("CEDeviceBtnLAYGreen"),
        RegisterPlainDevice<CEDeviceBtnLAYRed>("CEDeviceBtnLAYRed"),
        RegisterPlainDevice<CEDeviceButtonAH165_SF>("CEDeviceButtonAH165_SF"),
        RegisterPlainDevice<CEDeviceEmergencyStopLJ001_1>("CEDeviceEmergencyStopLJ001_1"),
        RegisterPlainDevice<CEDeviceRelayH_163P_F>("CEDeviceRelayH_163P_F"),
        RegisterPlainDevice<CEDeviceRelayIDEC_RU2S_D24>("CEDeviceRelayIDEC_RU2S_D24"),
        RegisterPlainDevice<EDeviceRelayJZX54P_FL>("EDeviceRelayJZX54P_FL"),
        RegisterPlainDevice<CEDeviceRelaySC_N3>("CEDeviceRelaySC_N3"),
        RegisterPlainDevice<CEDeviceRelayDeXi1>("CEDeviceRelayDeXi1"),
        RegisterPlainDevice<CEDeviceRelayJR36_20>("CEDeviceRelayJR36_20"),
        RegisterPlainDevice<CEDeviceRelayTimeJS7_1A>("CEDeviceRelayTimeJS7_1A"),
        RegisterPlainDevice<CEDeviceRelayTimeJS7_2A>("CEDeviceRelayTimeJS7_2A"),
        RegisterPlainDevice<CEDeviceJunctionL1>("CEDeviceJunctionL1"),
        RegisterPlainDevice<CEDeviceJunctionS1>("CEDeviceJunctionS1"),
        RegisterPlainDevice<CEDeviceJunctionUK_35N>("CEDeviceJunctionUK_35N"),
        RegisterPlainDevice<CEDeviceReactorA81L_0001_0155>("CEDeviceReactorA81L_0001_0155"),
        RegisterPlainDevice<CEDeviceResistanceR1J>("CEDeviceResistanceR1J"),
        RegisterPlainDevice<CEDeviceResistanceC703090009_7_5>("CEDeviceResistanceC703090009_7_5"),
    };
    bool ok = true;
    for (bool taken : all) ok = ok && taken;
    return ok;
}
