// LINK: fanuc0i_core
// Arbitrary bytes as the spindle set-up data file "dgnos_mainaxisset2.txt", then the spindle page's
// keys over what it read: the motor table, the head and body rows, typed values; the same bytes
// as the servo page's definition "dgnos_servro_set2.ini" with its cursor and inputs.
#include "common/IniFile.h"
#include "controllers/fanuc0i/core/Fanuc0iServoSetup.h"
#include "controllers/fanuc0i/core/Fanuc0iSpindleSetup.h"
#include "controllers/fanuc0i/core/MemorySetupParams.h"
#include "tools/fuzz/FuzzFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CIniFile file(FuzzWriteFile("dgnos_mainaxisset2.txt", data, size));
    if (!file.ReadFile()) return 0;
    fanuc0i::CMemorySetupParams params;
    fanuc0i::CServoSetup servo(params, [](const std::string& key) { return key; }, [](const std::string& key) { return key; });
    if (servo.ReadPageDefinition(file)) {
        if (servo.GuidanceItems().size() > size_t(fanuc0i::CServoSetup::kMaxItems)) std::abort();
        servo.RefreshGuidanceValues();
        for (int i = 0; i < 12; ++i) servo.CursorDown(), servo.Input("1"), servo.PageDown(), servo.SoftKey4();
        servo.SoftKeyNext(), servo.SoftKey2();
        for (int i = 0; i < 12; ++i) servo.CursorRight(), servo.SoftKey2(), servo.CursorUp(), servo.Input("10/3");
    }
    fanuc0i::CSpindleSetup setup(params, [](const std::string& key) { return key; });
    if (!setup.LoadItems(file)) return 0;
    const fanuc0i::SpindleData& d = setup.Data();
    if (setup.Items().size() > size_t(fanuc0i::SpindleData::kMaxItems) || setup.BodyRows().size() > fanuc0i::g_spindleBodyValues.size() ||
        d.motors.size() > size_t(fanuc0i::SpindleData::kMaxRows) || setup.HeadRows().size() > size_t(fanuc0i::SpindleData::kMaxRows))
        std::abort();
    setup.MainRows(), setup.TipLines();
    setup.Input(d.motors.empty() ? "1" : std::to_string(d.motors.back().code));
    setup.SoftKey2();  // the motor table on the code row
    for (int i = 0; i < int(d.motors.size()) + 8; ++i) setup.CursorDown(), setup.PageDown(), setup.TableRows();
    setup.SoftKey1();
    for (int i = 0; i < 9; ++i) setup.CursorDown(), setup.Input("1"), setup.MainRows();
    setup.SoftKeyNext();
    setup.SoftKey2();  // the head and body view
    for (int i = 0; i < 6; ++i) setup.SoftKey5("7"), setup.Input("8"), setup.CursorDown();
    fanuc0i::g_spindleBodyValues = {};
    return 0;
}
