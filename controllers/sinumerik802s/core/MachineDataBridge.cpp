/*
 * Moves the active controller's data between the program and one section of a lab file. Saving and
 * loading by machine kind both go through Bridge, which finds the panel's machine-data store or a
 * FANUC CRT window and runs the matching step on it; SaveSinumerikControllerData goes to the store
 * without asking for the kind. On loading, the store's own INI image decides what is accepted:
 * ImportMachineData checks an entry's name and type against it before the value is written. The
 * store's lists are rebuilt once, after the last value.
 */
#include "controllers/sinumerik802s/core/MachineDataBridge.h"

#include "common/AppGlobals.h"
#include "common/IniFile.h"
#include "controllers/sinumerik802s/core/SinumerikMachineData.h"
#include "controllers/sinumerik802s/core/SinumerikPanelCore.h"
#include "lab/model/EDeviceLabModel.h"
#include "platform/DiagnosticLog.h"
#include "platform/Numbers.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <strings.h>

namespace {

// The longest bit datum: the store reads every character as one more binary digit.
constexpr size_t kMaxBitDigits = 32;

// The number must fill the whole text: "12 " and "12a" fail because fewer characters are used than
// there are, and a leading space is refused separately. The used > 0 test comes first so that
// text[0] is not read from an empty text. The 64-bit value lets the range check catch 2147483648,
// one above INT32_MAX.
bool IsDecimalInteger(const std::string& text) {
    long long value = 0;
    const size_t used = kt::ParseIntPrefix(text, value);
    return used > 0 && used == text.size() && !kt::IsSpace(text[0]) && value >= INT32_MIN && value <= INT32_MAX;
}

bool IsFiniteNumber(const std::string& text) {
    double value = 0.0;
    const size_t used = kt::ParseDoublePrefix(text, value);
    return used > 0 && used == text.size() && !kt::IsSpace(text[0]) && std::isfinite(value);
}

// Works on a copy, from which one trailing H is taken off before the length is checked, so 32
// digits and an H still pass. A lone "H" leaves nothing and fails, as does a small h.
bool IsBitString(std::string text) {
    if (!text.empty() && text.back() == 'H') text.pop_back();
    if (text.empty() || text.size() > kMaxBitDigits) return false;
    return text.find_first_not_of("01") == std::string::npos;
}

// Whether the text may stand as the value of the datum whose type entry is given.
bool SuitsType(const std::string& type, const std::string& text) {
    if (strcasecmp(type.c_str(), "INT") == 0) return IsDecimalInteger(text);
    if (strcasecmp(type.c_str(), "FLOAT") == 0) return IsFiniteNumber(text);
    if (strcasecmp(type.c_str(), "STR") == 0) return true;
    // A datum without a type entry arrives here with an empty type and must be a bit string too:
    // "0101" passes, "25" does not.
    return IsBitString(text);
}

bool HasEntry(CIniFile& file, const std::string& section, const std::string& name) {
    const int k = file.FindKey(section);
    return k >= 0 && file.FindValue(k, name) >= 0;
}

void Skip(const std::string& entry, const char* why) {
    kt::WriteDiagnostic("lab file: machine datum " + entry + " skipped: " + why);
}

// `write` stores each value the file brings into the image.
void ImportMachineData(const std::string& section, CIniFile& labFile, ISinumerikMachineData& store,
                       const std::function<void(const std::string&, const std::string&, const std::string&)>& write) {
    int k = -1;
    for (int i = 0; i < labFile.GetNumKeys() && k < 0; ++i)
        if (strcasecmp(labFile.GetSectionName(i).c_str(), section.c_str()) == 0) k = i;
    if (k < 0) return;
    // The file's own spelling of the section is used from here on, since the name asked for may
    // differ in case.
    const std::string found = labFile.GetSectionName(k);
    CIniFile& image = store.GetMachineDataFile();
    const int count = labFile.GetNumValues(found);
    for (int i = 0; i < count; ++i) {
        const std::string entry = labFile.GetKeyName(k, i);
        // "COMMDATA::14512[2]D" splits at 8 into section "COMMDATA" and name "14512[2]D". Entries
        // without the separator are passed over without a log line, because the system device
        // keeps its own entries in the same section.
        const size_t split = entry.find("::");
        if (split == std::string::npos || split == 0) continue;
        const std::string dataSection = entry.substr(0, split);
        const std::string name = entry.substr(split + 2);
        // Only values travel; the definitions (types, units, lists) are the store's own.
        if (name.empty() || name.back() != 'D' || !HasEntry(image, dataSection, name)) {
            Skip(entry, "no such datum");
            continue;
        }
        const std::string value = labFile.GetValue(found, entry);
        // The type of "14512[2]D" stands under "14512[2]DTYPE". It is read from the store and not
        // from the lab file, so a file cannot choose the check its values go through.
        const std::string type = HasEntry(image, dataSection, name + "TYPE") ? image.GetValue(dataSection, name + "TYPE") : "";
        if (!SuitsType(type, value)) {
            Skip(entry, "the value does not suit its type");
            continue;
        }
        write(dataSection, name, value);
    }
}

// What a FANUC kind needs: its CRT window.
CLabControllerWindow* FanucWindow(int kind) {
    if (kind == MACHINE_FANUC_TC) return CLabControllerWindow::Get(CLabControllerWindow::kFanuc0iT);
    if (kind == MACHINE_FANUC_MC || kind == MACHINE_FANUC_MD) return CLabControllerWindow::Get(CLabControllerWindow::kFanuc0iM);
    return nullptr;
}

// FanucWindow returns null both for a missing window and for a kind it does not know. Bridge needs
// the two apart: the first is a failure with 0, the second has nothing to do and gives 1.
bool IsBridgedFanucKind(int kind) {
    return kind == MACHINE_FANUC_TC || kind == MACHINE_FANUC_MC || kind == MACHINE_FANUC_MD;
}

ISinumerikMachineData* PanelStore() {
    CSinumerikPanelCore* panel = CSinumerikPanelCore::Get();
    return panel ? panel->GetMachineData() : nullptr;
}

// The step of the machine kind, on the object it needs; 0 when that is missing.
template <class SinumerikStep, class CrtStep>
int Bridge(SinumerikStep sinumerik, CrtStep crt) {
    if (!CEDeviceLabModel::GetActive()) return 0;
    const int kind = GetCurrentMachineKind();
    if (kind == MACHINE_802C) {
        ISinumerikMachineData* store = PanelStore();
        if (!store) return 0;
        sinumerik(*store);
    } else if (IsBridgedFanucKind(kind)) {
        CLabControllerWindow* window = FanucWindow(kind);
        if (!window) return 0;
        crt(*window);
    }
    return 1;
}

// The panel's own export is preferred; the marked values of the store's file are exported directly
// if there is no panel.
void SaveSinumerikData(ISinumerikMachineData& store, const std::string& section, CIniFile& labFile) {
    if (CSinumerikPanelCore* panel = CSinumerikPanelCore::Get()) panel->ExportMachineData(section, labFile);
    else store.GetMachineDataFile().ExportMarkedValues(section, labFile);
}

}  // namespace

int SaveControllerData(const std::string& section, CIniFile& labFile) {
    return Bridge([&](ISinumerikMachineData& store) { SaveSinumerikData(store, section, labFile); },
                  [&](CLabControllerWindow& crt) { crt.SaveState(section, labFile); });
}

int SaveSinumerikControllerData(const std::string& section, CIniFile& labFile) {
    ISinumerikMachineData* store = PanelStore();
    if (!CEDeviceLabModel::GetActive() || !store) return 0;
    SaveSinumerikData(*store, section, labFile);
    return 1;
}

int LoadControllerData(const std::string& section, CIniFile& labFile) {
    return Bridge(
        [&](ISinumerikMachineData& store) {
            CIniFile& image = store.GetMachineDataFile();
            CSinumerikPanelCore* panel = CSinumerikPanelCore::Get();
            auto write = [&](const std::string& dataSection, const std::string& name, const std::string& value) {
                // Holds references to the arguments of the current write call, so it may be used
                // only while that call runs.
                auto put = [&] { image.SetValue(dataSection, name, value, false); };
                if (panel) panel->ChangeForLab(dataSection, name, put);
                else put();
            };
            ImportMachineData(section, labFile, store, write);
            // Has to follow the import, as the lists are built from the values just written. It
            // also runs when the lab file has no such section or every entry was skipped.
            store.LoadMachineData();
        },
        [&](CLabControllerWindow& crt) { crt.LoadState(section, labFile); });
}
