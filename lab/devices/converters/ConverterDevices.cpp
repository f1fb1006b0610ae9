#include "lab/devices/converters/ConverterDevices.h"

#include "lab/devices/converters/ConverterMitsubishiD700.h"
#include "lab/devices/converters/SpindleMotorY80M1_2.h"
#include "lab/model/LabDeviceRegistry.h"

bool RegisterConverterLabDevices() {
    const bool d700 = RegisterPlainDevice<CEDeviceConverterMitsubishi_D700>("CEDeviceConverterMitsubishi_D700");
    const bool motor = CLabDeviceRegistry::Register("CEDeviceSpindleMotorY80M1_2", [](const tag_LabDeviceType& type) {
        return std::make_unique<CEDeviceSpindleMotorY80M1_2>(type.argument);
    });
    return d700 && motor;
}
