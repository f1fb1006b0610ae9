#pragma once
// The converter lab with the cabinet converters: a 7200MA set up as the exercise wants it, fed
// from three phases, and the state the lab was told.
#include "lab/devices/converters/Converter7200MA.h"
#include "lab/devices/converters/tests/ConverterLab.h"
#include "lab/devices/converters/tests/TecoKeypadTestSupport.h"

#include <array>
#include <tuple>

struct CabinetLab : ConverterLab {
    using G = CTeco7200MAKeypadMachine;
    using ConverterLab::ConverterLab;
    // The three phases L1 L2 L3 at their own levels on the named terminals.
    void Phases(CLibElem* e, std::array<const char*, 3> names, const char* a, const char* b, const char* c) {
        Feed(e, names[0], "L1", a);
        Feed(e, names[1], "L2", b);
        Feed(e, names[2], "L3", c);
    }
    // Three phases of `volts` from the sources L1 L2 L3 on the named terminals.
    void Mains(CLibElem* e, const char* a, const char* b, const char* c, const char* volts = "380") {
        Feed(e, a, "L1", volts);
        Feed(e, b, "L2", volts);
        Feed(e, c, "L3", volts);
    }
    // The exercise's values (motor current, deceleration time, Cn-10 30 %, Bn-12 1) in the
    // converter's and its keypad's tables.
    CEDeviceConverter7200MA* Teco(bool fed = true) {
        auto* d = Add<CEDeviceConverter7200MA>("7200MA");
        if (!d) return nullptr;
        ConverterParamTable t[4];
        SetUpTables(t[0], t[1], t[2], t[3]);
        t[2].SetValue(9, 30);
        t[1].SetValue(11, 1);
        for (int g = 0; g < 4; ++g) d->OwnTable(G::Group(g)) = t[g];
        if (d->GetKeypad()) d->GetKeypad()->SetParamTables(t[0], t[1], t[2], t[3]);
        if (fed) Mains(d, "R/L1", "S/L2", "T/L3");
        return d;
    }
    // A motor on the 7200MA's outputs, earthed.
    CEDeviceSpindleMotorY80M1_2* TecoMotor(CLibElem* converter) {
        auto* m = Add<CEDeviceSpindleMotorY80M1_2>("Y80M1_2_Y");
        if (!m) return nullptr;
        const char* outs[][2] = {{"U/T1", "U"}, {"V/T2", "V"}, {"W/T3", "W"}};
        for (auto& o : outs) Connect(Terminal(converter, o[0]), Terminal(m, o[1]));
        Connect(Terminal(Add("GROUND"), "PE1"), Terminal(m, "PE"));
        return m;
    }
    // The keypad's or own table, whichever the converter reads.
    static ConverterParamTable& Table(CEDeviceConverter7200MA* d, G::Group g) {
        return d->GetKeypad() ? d->GetKeypad()->Table(g) : d->OwnTable(g);
    }
    std::tuple<int, double, double> Spindle() const {
        return {model.GetSpindleDirection(), model.GetSpindleSpeed(), model.GetSpindleValue2()};
    }
};
