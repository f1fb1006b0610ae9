// LINK: sinumerik802s_core
// A lab file of arbitrary bytes loaded into the SINUMERIK panel's machine data through the
// lab-file bridge: nothing is created in the store, the definitions stay, every INT value is
// still a decimal integer and every FLOAT value a finite number; when the lab goes, every value
// is as before.
#include "FuzzFile.h"
#include "QuietMessageBoxSink.h"

#include "common/AppGlobals.h"
#include "common/IniFile.h"
#include "controllers/sinumerik802s/core/MachineDataBridge.h"
#include "controllers/sinumerik802s/core/SinumerikMachineData.h"
#include "controllers/sinumerik802s/core/SinumerikPanelCore.h"
#include "lab/model/EDeviceLabModel.h"
#include "platform/DiagnosticLog.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// Traps whether or not NDEBUG is set, so a broken rule stops the fuzzer on the input that caused
// it, which assert would not do in a release build.
void Check(bool condition) {
    if (!condition) __builtin_trap();
}

// The typed getters are stubs that return 0. The data live only in the public ini, which the
// checks below read directly.
class Store : public ISinumerikMachineData {
public:
    int GetIntValue(const std::string&, const std::string&, int&, int&) override { return 0; }
    int GetFloatValue(const std::string&, const std::string&, double&) override { return 0; }
    int GetStringValue(const std::string&, const std::string&, std::string&) override { return 0; }
    bool IsActivated() override { return false; }
    void LoadMachineData() override {}
    CIniFile& GetMachineDataFile() override { return ini; }
    CIniFile ini;
};

struct Datum {
    const char* section;
    const char* key;
    const char* type;
    const char* value;
};
// Keys stand without their suffix. Reset stores each row as two entries, so "14512[2]" becomes
// "14512[2]DTYPE" = HEX and "14512[2]D" = 10000000.
constexpr Datum kData[] = {{"COMMDATA", "14512[2]", "HEX", "10000000"}, {"COMMDATA", "14510[17]", "INT", "1"},
                           {"AXISXDATA", "30200", "INT", "1"}, {"AXISSPDATA", "32260[0]", "FLOAT", "3000.0"},
                           {"OTHERDATA", "NAME", "STR", "802C"}};

// The store is static and outlives each input, so the table has to be put back before every load.
void Reset(Store& store) {
    store.ini.Reset();
    for (const Datum& d : kData) {
        store.ini.SetValue(d.section, std::string(d.key) + "DTYPE", d.type);
        store.ini.SetValue(d.section, std::string(d.key) + "D", d.value);
    }
    store.ini.SetValue("GENERAL", "ACTIVED", "0");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietMessageBoxSink boxes;
    // The initializer runs once per process, for its side effects. The model is never deleted, so
    // it stays the active lab for all inputs.
    static CEDeviceLabModel* lab = [] {
        kt::SetMessageBoxSink(&boxes);
        kt::SetDiagnosticSink([](const std::string&) {});
        auto* model = new CEDeviceLabModel();
        CEDeviceLabModel::SetActive(model);
        return model;
    }();
    static CSinumerikPanelCore panel;
    static Store store;
    (void)lab;
    SetCurrentMachineKind(MACHINE_802C);
    panel.SetMachineData(&store);
    Reset(store);
    // Counted after Reset, as the baseline that shows whether the load added a section.
    const int sections = store.ini.GetNumKeys();

    CIniFile file(FuzzWriteFile("bridge.ltl", data, size));
    // Nothing has been loaded at this point, so leaving early needs no restore.
    if (!file.ReadFile()) return 0;
    for (int k = 0; k < file.GetNumKeys(); ++k) LoadControllerData(file.GetSectionName(k), file);

    Check(store.ini.GetNumKeys() == sections);
    for (const Datum& d : kData) {
        // COMMDATA is exempt because it holds two rows, hence four entries; its count is checked
        // after the loop.
        Check(store.ini.GetNumValues(d.section) == 2 || std::string(d.section) == "COMMDATA");
        Check(store.ini.GetValue(d.section, std::string(d.key) + "DTYPE") == d.type);
        const std::string value = store.ini.GetValue(d.section, std::string(d.key) + "D");
        char* end = nullptr;
        if (std::string(d.type) == "INT") {
            std::strtol(value.c_str(), &end, 10);
            // An empty text would also leave end on the terminator, so it is ruled out separately.
            // "12x" fails because parsing stops at the x.
            Check(!value.empty() && *end == '\0');
        } else if (std::string(d.type) == "FLOAT") {
            // The order matters: strtod sets end before it is read. isfinite turns down "nan",
            // "inf" and overflow such as "1e999".
            Check(!value.empty() && std::isfinite(std::strtod(value.c_str(), &end)) && *end == '\0');
        }
    }
    Check(store.ini.GetNumValues("COMMDATA") == 4);

    // The lab goes: every datum it brought has its value from before again.
    panel.RestoreOwnData();
    // Compared as text, so 3000.0 must not come back as 3000.
    for (const Datum& d : kData) Check(store.ini.GetValue(d.section, std::string(d.key) + "D") == d.value);
    Check(store.ini.GetValue("GENERAL", "ACTIVED") == "0");
    return 0;
}
