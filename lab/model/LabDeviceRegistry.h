#pragma once
// The device type table of the lab and the one place where device classes plug into the device
// factory (CEDeviceLabModel::AddEDevice).
//
// The table is complete: every type string a lab file, the component library or the library bar
// may name, the class it creates, the class's constructor argument and the process-wide values
// the type sets when its device is accepted. A class becomes placeable once its creator is
// registered under the class name the table gives; until then the factory refuses its types
// with a message naming the type.
//
// How a device class registers (one function per device family, in lab/devices):
//
//     void RegisterContactorDevices() {
//         CLabDeviceRegistry::Register("CEDeviceContactorT1C10901", [](const tag_LabDeviceType&) {
//             return std::make_unique<CEDeviceContactorT1C10901>();
//         });
//         ...
//     }
//
// The program calls every family's function once at start-up, before a lab opens; the tests of
// a family call it themselves. (Self-registering static objects would be dropped by the linker
// from a static library, so registration is explicit.) Register returns false for a class name
// the table does not hold, which a family's test should check.
//
// The creator gets the table entry of the type string: the spindle motors take their connection
// form from `argument`; the DZ47 breaker presets its auxiliary contacts for
// "SIEMENS_3VU1340_1ME00". A created device may be destroyed without ever being accepted (a drag
// preview, a refused device, a lab file that fails to load): only OpenPanel, which the factory
// calls for an accepted device, may create windows, and the destructor closes only what that
// device's OpenPanel made.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CLibElem;

// One type string of the lab. The four process-wide values are written when a device of the type
// is accepted into a lab; -1 leaves a value as it is.
struct tag_LabDeviceType {
    int row;                 // the table row (types of one row create one class)
    const char* typeName;    // compared without regard to ASCII case
    const char* className;   // the class it creates
    int argument = 0;        // constructor argument (the connection form of the spindle motors)
    int machineKind = -1;    // MachineKind of common/AppGlobals.h
    int crtKeyLayout = -1;   // key layout number of the FANUC CRT units
    int tdGeneration = -1;   // 1 0i Mate TD, 2 TD2
    int controlNumber = -1;  // the controller state's CONTROL setting

    // A controller unit (at most one per lab).
    bool IsSystem() const;
};

class CLabDeviceRegistry {
public:
    using Creator = std::function<std::unique_ptr<CLibElem>(const tag_LabDeviceType& type)>;

    // Every type string, in table order.
    static const std::vector<tag_LabDeviceType>& GetTypes();
    // The entry of a type string (ASCII case ignored), or null.
    static const tag_LabDeviceType* FindType(const std::string& typeName);

    // Makes the class placeable; a second registration replaces the first. False (nothing
    // registered) for a class name that no type creates.
    static bool Register(const std::string& className, Creator creator);
    static void Unregister(const std::string& className);
    static bool IsRegistered(const std::string& className);
    // A new device of the type, or null when its class is not registered (or the creator gave
    // none).
    static std::unique_ptr<CLibElem> Create(const tag_LabDeviceType& type);
};

// Registers a class whose devices are made by its default constructor, whatever the type string.
template <class T>
bool RegisterPlainDevice(const char* className) {
    return CLabDeviceRegistry::Register(className, [](const tag_LabDeviceType&) { return std::make_unique<T>(); });
}
