// Writes the converter spindle labs through the device factory and the lab writer, so that they
// always match the installation's component folders:
//   make_converter_labs <installation bin folder> <output file>
// The output file is the D700 lab; the TECO 7200MA lab (Teco7200MASpindle.ltl) and the S500 lab
// (S500Spindle.ltl) go beside it.
// D700: the main switch QS feeds the control transformer TC, whose 220 V winding supplies the D700
// (VF) on L1/N; the converter's U V W lead to the Y80M1-2 motor M in star, earthed from QS's PE.
// 7200MA and S500: QS's three phases feed the converter directly, its outputs the motor. Every
// converter carries the exercise's set-up: the catalogue defaults with Cn-09 9.0 A, Bn-02 3.0 s,
// Cn-10 30 % and Bn-12 1; the S500 runs from its terminals (Sn-05 1, 24VG bridged to 1).
#include "lab/devices/converters/Converter7200MA.h"
#include "lab/devices/converters/ConverterMitsubishiD700.h"
#include "lab/devices/converters/ConverterMitsubishiS500.h"
#include "tools/labs/LabTemplateKit.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The catalogue defaults with the exercise's values, in a converter's four tables.
template <class Table>
void SetUpTables(Table table) {
    for (int g = 0; g < 4; ++g) {
        ConverterParamTable& t = table(g);
        for (int i = 0; i < t.GetCount(); ++i) t.SetValue(i, t.FindParam(i)->dftValue);
    }
    table(2).SetValue(8, 90);
    table(1).SetValue(1, 30);
    table(2).SetValue(9, 30);
    table(1).SetValue(11, 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_converter_labs <bin folder> <output file>\n");
        return 2;
    }
    const std::string bin = argv[1], out = argv[2];
    CLabTemplateTool tool("make_converter_labs");
    if (!tool.Start(bin)) return 1;
    const std::string folder = std::filesystem::path(out).parent_path().string();
    const bool d700 = tool.WriteLab(
        {{"HR_31", "QS", -200, 150}, {"JBK3", "TC", 0, 150}, {"Mitsubishi_D700", "VF", 200, 150}, {"Y80M1_2_Y", "M", 200, -120}},
        [](std::vector<CLibElem*>& e) {
            if (auto* d = dynamic_cast<CEDeviceConverterMitsubishi_D700*>(e[2]))
                SetUpTables([d](int g) -> ConverterParamTable& { return d->OwnTable(CD700PanelMachine::Group(g)); });
        },
        {{0, "U", 1, "380U"}, {0, "V", 1, "380V"}, {1, "220V2", 2, "L1"}, {1, "220V1", 2, "N"}, {2, "U", 3, "U"},
         {2, "V", 3, "V"}, {2, "W", 3, "W"}, {0, "PE", 3, "PE"}},
        out);
    const bool teco = tool.WriteLab(
        {{"HR_31", "QS", -200, 150}, {"7200MA", "VF", 100, 150}, {"Y80M1_2_Y", "M", 100, -140}},
        [](std::vector<CLibElem*>& e) {
            if (auto* d = dynamic_cast<CEDeviceConverter7200MA*>(e[1])) {
                SetUpTables([d](int g) -> ConverterParamTable& { return d->OwnTable(CTeco7200MAKeypadMachine::Group(g)); });
                if (CTeco7200MAKeypadMachine* k = d->GetKeypad())
                    k->SetParamTables(d->OwnTable(CTeco7200MAKeypadMachine::kAn), d->OwnTable(CTeco7200MAKeypadMachine::kBn),
                                      d->OwnTable(CTeco7200MAKeypadMachine::kCn), d->OwnTable(CTeco7200MAKeypadMachine::kSn));
            }
        },
        {{0, "U", 1, "R/L1"}, {0, "V", 1, "S/L2"}, {0, "W", 1, "T/L3"}, {1, "U/T1", 2, "U"}, {1, "V/T2", 2, "V"},
         {1, "W/T3", 2, "W"}, {0, "PE", 2, "PE"}},
        folder + "/Teco7200MASpindle.ltl");
    const bool s500 = tool.WriteLab(
        {{"HR_31", "QS", -200, 150}, {"Mitsubishi_S500", "VF", 100, 150}, {"Y80M1_2_Y", "M", 100, -140}},
        [](std::vector<CLibElem*>& e) {
            if (auto* d = dynamic_cast<CEDeviceConverterMitsubishi_S500*>(e[1])) {
                SetUpTables([d](int g) -> ConverterParamTable& { return d->OwnTable(CEDeviceConverterMitsubishi_S500::Group(g)); });
                d->OwnTable(CEDeviceConverterMitsubishi_S500::kSn).SetValue(4, 1);
            }
        },
        {{0, "U", 1, "R"}, {0, "V", 1, "S"}, {0, "W", 1, "T"}, {1, "U", 2, "U"}, {1, "V", 2, "V"}, {1, "W", 2, "W"},
         {0, "PE", 2, "PE"}, {1, "24VG", 1, "1"}},
        folder + "/S500Spindle.ltl");
    const bool ok = d700 && teco && s500;
    return ok && !tool.Failed() ? 0 : 1;
}
