/*
 * Enters the converter and motor classes in the lab device registry under their runtime class
 * names, so that a device can be created from its name. Classes built without arguments go through
 * RegisterPlainDevice, while two motors need a lambda to pass an argument to their constructor.
 */
#include "lab/devices/converters/ConverterDevices.h"

#include "lab/devices/converters/Converter7200CX.h"
#include "lab/devices/converters/Converter7200MA.h"
#include "lab/devices/converters/ConverterLGiS5.h"
#include "lab/devices/converters/ConverterMitsubishiD700.h"
#include "lab/devices/converters/ConverterMitsubishiS500.h"
#include "lab/devices/converters/ConverterOmronV10.h"
#include "lab/devices/converters/DriveSpindleMotors.h"
#include "lab/devices/converters/SpindleMotorY80M1_2.h"
#include "lab/model/LabDeviceRegistry.h"

// Each group's result is stored before the results are combined, so a refusal in one group does
// not keep the next from registering. Inside a group && stops at the first refusal: if the 7200MA
// is refused, the 7200CX is not tried and the function returns false.
bool RegisterConverterLabDevices() {
    const bool d700 = RegisterPlainDevice<CEDeviceConverterMitsubishi_D700>("CEDeviceConverterMitsubishi_D700");
    // The argument is read from the device type when the device is made, not at registration, so
    // one class can serve types that differ only in that argument.
    const bool motor = CLabDeviceRegistry::Register("CEDeviceSpindleMotorY80M1_2", [](const tag_LabDeviceType& type) {
        return std::make_unique<CEDeviceSpindleMotorY80M1_2>(type.argument);
    });
    const bool teco = RegisterPlainDevice<CEDeviceConverter7200MA>("CEDeviceConverter7200MA") &&
                      RegisterPlainDevice<CEDeviceConverter7200CX>("CEDeviceConverter7200CX");
    const bool others = RegisterPlainDevice<CEDeviceConverterMitsubishi_S500>("CEDeviceConverterMitsubishi_S500") &&
                        RegisterPlainDevice<CEDeviceConverterLG_iS5>("CEDeviceConverterLG_iS5") &&
                        RegisterPlainDevice<CEDeviceConverterVEICH>("CEDeviceConverterVEICH") &&
                        RegisterPlainDevice<CEDeviceConverterOmron3G3JZA2007>("CEDeviceConverterOmron3G3JZA2007") &&
                        RegisterPlainDevice<CEDeviceConverterSINAMICSV10>("CEDeviceConverterSINAMICSV10");
    const bool driven = CLabDeviceRegistry::Register("CEDeviceSpindleMotorYVP112M_1", [](const tag_LabDeviceType& type) {
        return std::make_unique<CEDeviceSpindleMotorYVP112M_1>(type.argument);
    }) && RegisterPlainDevice<CEDeviceSpindleMotorY90S_6>("CEDeviceSpindleMotorY90S_6") &&
                        RegisterPlainDevice<CEDeviceSpindleMotorIDS1_100>("CEDeviceSpindleMotorIDS1_100") &&
                        RegisterPlainDevice<CEDeviceSpindleMotorGM7103_4SB61>("CEDeviceSpindleMotorGM7103_4SB61");
    return d700 && motor && teco && others && driven;
}
