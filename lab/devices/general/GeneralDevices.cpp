/*
 * Fills the device registry with a creation routine for each class, keyed by class name. The
 * breaker is registered through a lambda that looks at the requested type, the others through the
 * RegisterPlainDevice template. The results are gathered into one flag, so a refused class shows
 * in the return value without stopping the remaining registrations.
 */
#include "lab/devices/general/GeneralDevices.h"

#include "lab/devices/general/Breakers.h"
#include "lab/devices/general/Grounds.h"
#include "lab/devices/general/MainSwitches.h"
#include "lab/devices/general/PowerSupply.h"
#include "lab/devices/general/Transformers.h"
#include "lab/model/LabDeviceRegistry.h"

#include <strings.h>

bool RegisterGeneralLabDevices() {
    // The breaker needs its own lambda because one class serves many type names and its
    // constructor argument depends on which one is asked for. The lambda body runs when a device
    // is created, not during registration.
    bool ok = CLabDeviceRegistry::Register("CEDeviceBreakerDZ47", [](const tag_LabDeviceType& type) {
        // strcasecmp returns 0 for equal names and ignores case, so the type name may be written
        // in either case.
        const bool auxiliary = strcasecmp(type.typeName, "SIEMENS_3VU1340_1ME00") == 0;
        auto breaker = std::make_unique<CEDeviceBreakerDZ47>(auxiliary);
        // Puts the contacts in the off position, with the fifth closed, before the device is
        // handed over; the constructor sets only the pole option.
        if (auxiliary) breaker->SetAuxiliaryInitial();
        return breaker;
    });
    // The initializers of a braced list are evaluated in order, so each registration has run
    // before the first result is looked at. Chaining the calls with && instead would skip the
    // classes after the first refusal.
    const bool all[] = {
        RegisterPlainDevice<CEDeviceBoxRS232>("CEDeviceBoxRS232"),
        RegisterPlainDevice<CEDeviceSwitchDisconnectorHR_31>("CEDeviceSwitchDisconnectorHR_31"),
        RegisterPlainDevice<CEDeviceSwitchDisconnectorXSTE>("CEDeviceSwitchDisconnectorXSTE"),
        RegisterPlainDevice<CEDeviceSwitchKey>("CEDeviceSwitchKey"),
        RegisterPlainDevice<CEDeviceTransfomerBK50>("CEDeviceTransfomerBK50"),
        RegisterPlainDevice<CEDeviceTransfomerGA85>("CEDeviceTransfomerGA85"),
        RegisterPlainDevice<CEDeviceTransfomerJBK100VA>("CEDeviceTransfomerJBK100VA"),
        RegisterPlainDevice<CEDeviceTransfomerJBK3>("CEDeviceTransfomerJBK3"),
        RegisterPlainDevice<CEDeviceTransfomerJBK3_400>("CEDeviceTransfomerJBK3_400"),
        RegisterPlainDevice<CEDeviceTransfomerJBK3_630>("CEDeviceTransfomerJBK3_630"),
        RegisterPlainDevice<CEDeviceTransfomerJBK3_630_630VA>("CEDeviceTransfomerJBK3_630_630VA"),
        RegisterPlainDevice<CEDeviceTransfomerJBK4>("CEDeviceTransfomerJBK4"),
        RegisterPlainDevice<CEDeviceTransfomerJBK5_1000>("CEDeviceTransfomerJBK5_1000"),
        RegisterPlainDevice<CEDeviceTransfomerSG_200_4KVA>("CEDeviceTransfomerSG_200_4KVA"),
        RegisterPlainDevice<CEDeviceTransfomerJBK5_1000VA>("CEDeviceTransfomerJBK5_1000VA"),
        RegisterPlainDevice<CEDeviceTransfomerSG_1P5>("CEDeviceTransfomerSG_1P5"),
        RegisterPlainDevice<CEDeviceTransfomerSG_2P5>("CEDeviceTransfomerSG_2P5"),
        RegisterPlainDevice<CEDeviceTransfomerJBK5_400>("CEDeviceTransfomerJBK5_400"),
        RegisterPlainDevice<CEDeviceTransfomerSG_1P5_200>("CEDeviceTransfomerSG_1P5_200"),
        RegisterPlainDevice<CEDeviceTransfomerSG_3P5_200>("CEDeviceTransfomerSG_3P5_200"),
        RegisterPlainDevice<CEDeviceTransfomerSSG_3P5_200>("CEDeviceTransfomerSSG_3P5_200"),
        RegisterPlainDevice<CEDevicePowerS_150_24>("CEDevicePowerS_150_24"),
        RegisterPlainDevice<CEDeviceGround>("CEDeviceGround"),
        RegisterPlainDevice<CEDeviceGroundSUK_25JD>("CEDeviceGroundSUK_25JD"),
        RegisterPlainDevice<CEDeviceHandwheelZSSY1468>("CEDeviceHandwheelZSSY1468"),
    };
    // Starts from the breaker's result, so one false anywhere leaves ok false to the end.
    for (bool taken : all) ok = ok && taken;
    return ok;
}
