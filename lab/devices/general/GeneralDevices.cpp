#include "lab/devices/general/GeneralDevices.h"

#include "lab/devices/general/Breakers.h"
#include "lab/devices/general/Grounds.h"
#include "lab/devices/general/MainSwitches.h"
#include "lab/devices/general/PowerSupply.h"
#include "lab/devices/general/Transformers.h"
#include "lab/model/LabDeviceRegistry.h"

#include <strings.h>

namespace {

template <class T>
bool Plain(const char* className) {
    return CLabDeviceRegistry::Register(className, [](const tag_LabDeviceType&) { return std::make_unique<T>(); });
}

}  // namespace

bool RegisterGeneralLabDevices() {
    bool ok = CLabDeviceRegistry::Register("CEDeviceBreakerDZ47", [](const tag_LabDeviceType& type) {
        const bool auxiliary = strcasecmp(type.typeName, "SIEMENS_3VU1340_1ME00") == 0;
        auto breaker = std::make_unique<CEDeviceBreakerDZ47>(auxiliary);
        if (auxiliary) breaker->SetAuxiliaryInitial();
        return breaker;
    });
    const bool all[] = {
        Plain<CEDeviceBoxRS232>("CEDeviceBoxRS232"),
        Plain<CEDeviceSwitchDisconnectorHR_31>("CEDeviceSwitchDisconnectorHR_31"),
        Plain<CEDeviceSwitchDisconnectorXSTE>("CEDeviceSwitchDisconnectorXSTE"),
        Plain<CEDeviceSwitchKey>("CEDeviceSwitchKey"),
        Plain<CEDeviceTransfomerBK50>("CEDeviceTransfomerBK50"),
        Plain<CEDeviceTransfomerGA85>("CEDeviceTransfomerGA85"),
        Plain<CEDeviceTransfomerJBK100VA>("CEDeviceTransfomerJBK100VA"),
        Plain<CEDeviceTransfomerJBK3>("CEDeviceTransfomerJBK3"),
        Plain<CEDeviceTransfomerJBK3_400>("CEDeviceTransfomerJBK3_400"),
        Plain<CEDeviceTransfomerJBK3_630>("CEDeviceTransfomerJBK3_630"),
        Plain<CEDeviceTransfomerJBK3_630_630VA>("CEDeviceTransfomerJBK3_630_630VA"),
        Plain<CEDeviceTransfomerJBK4>("CEDeviceTransfomerJBK4"),
        Plain<CEDeviceTransfomerJBK5_1000>("CEDeviceTransfomerJBK5_1000"),
        Plain<CEDeviceTransfomerSG_200_4KVA>("CEDeviceTransfomerSG_200_4KVA"),
        Plain<CEDeviceTransfomerJBK5_1000VA>("CEDeviceTransfomerJBK5_1000VA"),
        Plain<CEDeviceTransfomerSG_1P5>("CEDeviceTransfomerSG_1P5"),
        Plain<CEDeviceTransfomerSG_2P5>("CEDeviceTransfomerSG_2P5"),
        Plain<CEDeviceTransfomerJBK5_400>("CEDeviceTransfomerJBK5_400"),
        Plain<CEDeviceTransfomerSG_1P5_200>("CEDeviceTransfomerSG_1P5_200"),
        Plain<CEDeviceTransfomerSG_3P5_200>("CEDeviceTransfomerSG_3P5_200"),
        Plain<CEDeviceTransfomerSSG_3P5_200>("CEDeviceTransfomerSSG_3P5_200"),
        Plain<CEDevicePowerS_150_24>("CEDevicePowerS_150_24"),
        Plain<CEDeviceGround>("CEDeviceGround"),
        Plain<CEDeviceGroundSUK_25JD>("CEDeviceGroundSUK_25JD"),
        Plain<CEDeviceHandwheelZSSY1468>("CEDeviceHandwheelZSSY1468"),
    };
    for (bool taken : all) ok = ok && taken;
    return ok;
}
