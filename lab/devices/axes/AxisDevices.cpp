/*
 * Registers the axis device classes one by one under their own class names and folds the results
 * into a single answer. A failed registration does not stop those after it, so the caller learns
 * that something was refused but not which class.
 */
#include "lab/devices/axes/AxisDevices.h"

#include "lab/devices/axes/ProximitySensors.h"
#include "lab/devices/axes/RelayXA350.h"
#include "lab/devices/axes/RotaryEncoder.h"
#include "lab/devices/axes/ServoDriveHSV16.h"
#include "lab/devices/axes/ServoDrivesTSDA.h"
#include "lab/devices/axes/ServoMotors.h"
#include "lab/model/LabDeviceRegistry.h"

bool RegisterAxisLabDevices() {
    // The braced list runs the calls from top to bottom before any result is looked at; chaining
    // them with && would skip the rest after the first false.
    const bool all[] = {
        RegisterPlainDevice<CEDeviceProximitySensorLJ20C5_P>("CEDeviceProximitySensorLJ20C5_P"),
        RegisterPlainDevice<CEDeviceProximitySensorBI10_30M50_P4>("CEDeviceProximitySensorBI10_30M50_P4"),
        RegisterPlainDevice<CEDeviceRelayXA_350>("CEDeviceRelayXA_350"),
        RegisterPlainDevice<CEDeviceACServoMotorGK6040_6>("CEDeviceACServoMotorGK6040_6"),
        RegisterPlainDevice<CEDeviceACServoMotorTSB1310B_3NHA>("CEDeviceACServoMotorTSB1310B_3NHA"),
        RegisterPlainDevice<CEDeviceACServoMotorTSC06401C_2NHA>("CEDeviceACServoMotorTSC06401C_2NHA"),
        RegisterPlainDevice<CEDeviceServoHSV_16_020>("CEDeviceServoHSV_16_020"),
        RegisterPlainDevice<CEDeviceServoTSDA15B_TSB301C27H>("CEDeviceServoTSDA15B_TSB301C27H"),
        RegisterPlainDevice<CEDeviceServoTSDA30B_TSB102B27H>("CEDeviceServoTSDA30B_TSB102B27H"),
        RegisterPlainDevice<CEDeviceRotaryEncoderERN1381>("CEDeviceRotaryEncoderERN1381"),
    };
    bool ok = true;
    // One false entry keeps ok false to the end.
    for (bool taken : all) ok = ok && taken;
    return ok;
}
