/*
 * Hands each load class to the device registry under its type string and reports whether all were
 * accepted. The calls run while the array is being filled, in the order written, and the results
 * are combined only afterwards.
 */
#include "lab/devices/loads/LoadDevices.h"

#include "lab/devices/loads/DrivePassives.h"
#include "lab/devices/loads/CarriageLD4.h"
#include "lab/devices/loads/Lights.h"
#include "lab/devices/loads/Lubrication.h"
#include "lab/devices/loads/Machines.h"
#include "lab/devices/loads/Motors.h"
#include "lab/devices/loads/PositionSensors.h"
#include "lab/model/LabDeviceRegistry.h"

// Each string repeats the class name by hand, and the compiler does not check that the two agree,
// so a renamed class needs both places changed. A new load device needs its own line here and the
// header of its family included above. The array takes its size from the list, so no count has to
// be kept in step.
bool RegisterLoadLabDevices() {
    // The voltmeter has no type string, so no lab holds one.
    const bool all[] = {
        RegisterPlainDevice<CEDeviceLight>("CEDeviceLight"),
        RegisterPlainDevice<CEDeviceLightAD38_16A>("CEDeviceLightAD38_16A"),
        RegisterPlainDevice<CEDeviceLightAD11B_22_41Y>("CEDeviceLightAD11B_22_41Y"),
        RegisterPlainDevice<CEDeviceLightWH00351>("CEDeviceLightWH00351"),
        RegisterPlainDevice<CEDeviceLightJY20>("CEDeviceLightJY20"),
        RegisterPlainDevice<CEDeviceLightB22>("CEDeviceLightB22"),
        RegisterPlainDevice<CEDeviceLightME_2CA>("CEDeviceLightME_2CA"),
        RegisterPlainDevice<CEDeviceLightXB6E>("CEDeviceLightXB6E"),
        RegisterPlainDevice<CEDeviceAirCompressor001>("CEDeviceAirCompressor001"),
        RegisterPlainDevice<CEDeviceAlarmJSL_3D>("CEDeviceAlarmJSL_3D"),
        RegisterPlainDevice<CEDeviceAlarmTL_703L>("CEDeviceAlarmTL_703L"),
        RegisterPlainDevice<CEDeviceArcEliminator3TX1_31A03>("CEDeviceArcEliminator3TX1_31A03"),
        RegisterPlainDevice<CEDeviceFanMU1125M_41>("CEDeviceFanMU1125M_41"),
        RegisterPlainDevice<CEDeviceCylinderCA50_20>("CEDeviceCylinderCA50_20"),
        RegisterPlainDevice<CEDeviceValve4V210_08>("CEDeviceValve4V210_08"),
        RegisterPlainDevice<CEDeviceOilAP822>("CEDeviceOilAP822"),
        RegisterPlainDevice<CEDeviceOilMLZ_15_1_5>("CEDeviceOilMLZ_15_1_5"),
        RegisterPlainDevice<CEDeviceOil10005L>("CEDeviceOil10005L"),
        RegisterPlainDevice<CEDevicePlungerSY_45>("CEDevicePlungerSY_45"),
        RegisterPlainDevice<CEDevicePositionSensorLX1_11K>("CEDevicePositionSensorLX1_11K"),
        RegisterPlainDevice<CEDevicePositionSensorLX31>("CEDevicePositionSensorLX31"),
        RegisterPlainDevice<CEDevicePositionSensorLXZ1>("CEDevicePositionSensorLXZ1"),
        RegisterPlainDevice<CEDevicePositionSensorYBLX_JW211Z3>("CEDevicePositionSensorYBLX_JW211Z3"),
        RegisterPlainDevice<CEDeviceSpindleMotorY355L2_2>("CEDeviceSpindleMotorY355L2_2"),
        RegisterPlainDevice<CEDeviceMotorToolY2_712_2>("CEDeviceMotorToolY2_712_2"),
        RegisterPlainDevice<CEDevicePumpMotorDB_12A>("CEDevicePumpMotorDB_12A"),
        RegisterPlainDevice<CEDeviceStepperDriverWZM_3F075M>("CEDeviceStepperDriverWZM_3F075M"),
        RegisterPlainDevice<CEDeviceStepperDriverWZM_3H110MS>("CEDeviceStepperDriverWZM_3H110MS"),
        RegisterPlainDevice<CEDeviceStepperMotorJ10BYG3501>("CEDeviceStepperMotorJ10BYG3501"),
        RegisterPlainDevice<CEDeviceSpindleMotorGYG152_T2E>("CEDeviceSpindleMotorGYG152_T2E"),
        RegisterPlainDevice<CEDeviceSpindleMotorIDS6_50>("CEDeviceSpindleMotorIDS6_50"),
        RegisterPlainDevice<CEDeviceToolTurretLDB4_0630>("CEDeviceToolTurretLDB4_0630"),
        RegisterPlainDevice<CEDeviceToolTurretLDB4_6140>("CEDeviceToolTurretLDB4_6140"),
        RegisterPlainDevice<CEDeviceMagazineFanuc0iMCMill>("CEDeviceMagazineFanuc0iMCMill"),
        RegisterPlainDevice<CEDeviceCarriageLD4>("CEDeviceCarriageLD4"),
    };
    // By this point every registration has been tried. Joining the calls with && instead would
    // stop at the first refusal and leave the later classes unregistered.
    bool ok = true;
    // One refusal decides the result for good: true, false, true leaves ok at true, false, false.
    // The result does not tell which class was refused, and the accepted ones are not withdrawn.
    for (bool taken : all) ok = ok && taken;
    return ok;
}
