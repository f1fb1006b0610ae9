#include "lab/devices/loads/LoadDevices.h"

#include "lab/devices/loads/Lights.h"
#include "lab/devices/loads/Lubrication.h"
#include "lab/devices/loads/Machines.h"
#include "lab/devices/loads/Motors.h"
#include "lab/devices/loads/PositionSensors.h"
#include "lab/model/LabDeviceRegistry.h"

namespace {

template <class T>
bool Plain(const char* className) {
    return CLabDeviceRegistry::Register(className, [](const tag_LabDeviceType&) { return std::make_unique<T>(); });
}

}  // namespace

bool RegisterLoadLabDevices() {
    // The voltmeter has no type string, so no lab holds one.
    const bool all[] = {
        Plain<CEDeviceLight>("CEDeviceLight"),
        Plain<CEDeviceLightAD38_16A>("CEDeviceLightAD38_16A"),
        Plain<CEDeviceLightAD11B_22_41Y>("CEDeviceLightAD11B_22_41Y"),
        Plain<CEDeviceLightWH00351>("CEDeviceLightWH00351"),
        Plain<CEDeviceLightJY20>("CEDeviceLightJY20"),
        Plain<CEDeviceLightB22>("CEDeviceLightB22"),
        Plain<CEDeviceLightME_2CA>("CEDeviceLightME_2CA"),
        Plain<CEDeviceLightXB6E>("CEDeviceLightXB6E"),
        Plain<CEDeviceAirCompressor001>("CEDeviceAirCompressor001"),
        Plain<CEDeviceAlarmJSL_3D>("CEDeviceAlarmJSL_3D"),
        Plain<CEDeviceAlarmTL_703L>("CEDeviceAlarmTL_703L"),
        Plain<CEDeviceArcEliminator3TX1_31A03>("CEDeviceArcEliminator3TX1_31A03"),
        Plain<CEDeviceFanMU1125M_41>("CEDeviceFanMU1125M_41"),
        Plain<CEDeviceCylinderCA50_20>("CEDeviceCylinderCA50_20"),
        Plain<CEDeviceValve4V210_08>("CEDeviceValve4V210_08"),
        Plain<CEDeviceOilAP822>("CEDeviceOilAP822"),
        Plain<CEDeviceOilMLZ_15_1_5>("CEDeviceOilMLZ_15_1_5"),
        Plain<CEDeviceOil10005L>("CEDeviceOil10005L"),
        Plain<CEDevicePlungerSY_45>("CEDevicePlungerSY_45"),
        Plain<CEDevicePositionSensorLX1_11K>("CEDevicePositionSensorLX1_11K"),
        Plain<CEDevicePositionSensorLX31>("CEDevicePositionSensorLX31"),
        Plain<CEDevicePositionSensorLXZ1>("CEDevicePositionSensorLXZ1"),
        Plain<CEDevicePositionSensorYBLX_JW211Z3>("CEDevicePositionSensorYBLX_JW211Z3"),
        Plain<CEDeviceSpindleMotorY355L2_2>("CEDeviceSpindleMotorY355L2_2"),
        Plain<CEDeviceMotorToolY2_712_2>("CEDeviceMotorToolY2_712_2"),
        Plain<CEDevicePumpMotorDB_12A>("CEDevicePumpMotorDB_12A"),
    };
    bool ok = true;
    for (bool taken : all) ok = ok && taken;
    return ok;
}
