#pragma once
// The load lab with the converters registered; D700s set up as the exercise wants them.
#include "lab/devices/converters/ConverterDevices.h"
#include "lab/devices/converters/ConverterMitsubishiD700.h"
#include "lab/devices/converters/SpindleMotorY80M1_2.h"
#include "lab/devices/converters/tests/D700PanelTestSupport.h"
#include "lab/devices/loads/tests/LoadLab.h"

struct ConverterLab : LoadLab {
    explicit ConverterLab(const std::string& language = "en") : LoadLab(language) {
        EXPECT_TRUE(RegisterConverterLabDevices());
    }
    // A D700 with the exercise's values in its own tables, L1 and N fed as given.
    CEDeviceConverterMitsubishi_D700* D700(const char* l1 = "220", const char* n = "0", bool setUp = true) {
        auto* d = Add<CEDeviceConverterMitsubishi_D700>("Mitsubishi_D700");
        if (!d) return nullptr;
        if (setUp) {
            using M = CD700PanelMachine;
            SetUpTables(d->OwnTable(M::kAn), d->OwnTable(M::kBn), d->OwnTable(M::kCn), d->OwnTable(M::kSn));
        }
        Feed(d, "L1", "L1", l1);
        Feed(d, "N", "N", n);
        return d;
    }
    // A motor on the converter's outputs, PE earthed when asked.
    CEDeviceSpindleMotorY80M1_2* Motor(CLibElem* converter, bool earthed = true, const char* type = "Y80M1_2_Y") {
        auto* m = Add<CEDeviceSpindleMotorY80M1_2>(type);
        if (!m) return nullptr;
        for (const char* p : {"U", "V", "W"}) Connect(Terminal(converter, p), Terminal(m, p));
        if (earthed) Connect(Terminal(Add("GROUND"), "PE1"), Terminal(m, "PE"));
        return m;
    }
    int Direction() const { return model.GetSpindleDirection(); }
};
