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
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "common/IniFile.h"
#include "lab/core/ElemPictureLoader.h"
#include "lab/devices/contacts/ContactDevices.h"
#include "lab/devices/converters/Converter7200MA.h"
#include "lab/devices/converters/ConverterDevices.h"
#include "lab/devices/converters/ConverterMitsubishiD700.h"
#include "lab/devices/converters/ConverterMitsubishiS500.h"
#include "lab/devices/general/GeneralDevices.h"
#include "lab/devices/loads/LoadDevices.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabModelHost.h"
#include "lab/picture/EDevice.h"
#include "lab/picture/EDevicePictureLoader.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class CToolHost : public CLabModelHost {
public:
    int ShowMessage(const std::string& text, const std::string&, unsigned) override {
        std::fprintf(stderr, "make_converter_labs: %s\n", text.c_str());
        failed = true;
        return 1;
    }
    bool failed = false;
};

bool Wire(CEDeviceLabModel& model, CLibElem* a, const char* ta, CLibElem* b, const char* tb) {
    CEDeviceLinkSocket* sa = a ? a->FindSocketByNameNoCase(ta) : nullptr;
    CEDeviceLinkSocket* sb = b ? b->FindSocketByNameNoCase(tb) : nullptr;
    if (!sa || !sb) {
        std::fprintf(stderr, "make_converter_labs: no terminal %s or %s\n", ta, tb);
        return false;
    }
    auto line = std::make_unique<CEDevicePLine>();
    sa->AddWire(line.get());
    sb->AddWire(line.get());
    CEDevicePLine* wire = model.AddLine(std::move(line));
    for (CEDeviceLinkSocket* s : {sa, sb}) {
        double at[3];
        if (s->GetOwner()->GetSocketPosition(s->GetId(), at)) wire->AddPoint(at, 0, 0);
    }
    return true;
}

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

struct Place {
    const char* type;
    const char* label;
    double x, y;
};

struct Link {
    int a;
    const char* ta;
    int b;
    const char* tb;
};

// Places, sets up (on the placed elements) and wires one lab, then saves it.
bool WriteLab(CToolHost& host, const std::vector<Place>& places, const std::function<void(std::vector<CLibElem*>&)>& setUp,
              const std::vector<Link>& links, const std::string& out) {
    CLibElem::SetEIDCounter(0);
    CEDeviceLabModel model;
    model.SetHost(&host);
    CEDeviceLabModel::SetActive(&model);
    std::vector<CLibElem*> placed(places.size());
    bool ok = true;
    for (size_t i = 0; i < places.size(); ++i) {
        const double at[3] = {places[i].x, places[i].y, 0};
        if (!model.AddEDevice(at, places[i].type, 0)) {
            std::fprintf(stderr, "make_converter_labs: %s not placed\n", places[i].type);
            ok = false;
            continue;
        }
        placed[i] = model.GetElements().back().get();
        placed[i]->SetTipText(places[i].label);
        placed[i]->SetShowTip(1);
    }
    if (ok) setUp(placed);
    for (const Link& l : links) ok = ok && Wire(model, placed[size_t(l.a)], l.ta, placed[size_t(l.b)], l.tb);
    std::filesystem::create_directories(std::filesystem::path(out).parent_path());
    ok = ok && model.SaveModel(out);
    CEDeviceLabModel::SetActive(nullptr);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_converter_labs <bin folder> <output file>\n");
        return 2;
    }
    const std::string bin = argv[1], out = argv[2];
    SetAppDirectory(bin);
    const std::string lang = bin + "/../common/lang/lang_en";
    g_LangMain.SetPath(lang + "_main.ini");
    g_LangLab.SetPath(lang + "_lab.ini");
    if (!g_LangMain.ReadFile() || !g_LangLab.ReadFile()) return 1;
    if (!RegisterGeneralLabDevices() || !RegisterContactLabDevices() || !RegisterLoadLabDevices() ||
        !RegisterConverterLabDevices())
        return 1;
    CEDevice::SetLogSink([](const std::string&) {});
    CEDevicePictureLoader pictures;
    CElemPictureLoader::Install(&pictures);
    CToolHost host;
    const std::string folder = std::filesystem::path(out).parent_path().string();
    const bool d700 = WriteLab(
        host, {{"HR_31", "QS", -200, 150}, {"JBK3", "TC", 0, 150}, {"Mitsubishi_D700", "VF", 200, 150}, {"Y80M1_2_Y", "M", 200, -120}},
        [](std::vector<CLibElem*>& e) {
            if (auto* d = dynamic_cast<CEDeviceConverterMitsubishi_D700*>(e[2]))
                SetUpTables([d](int g) -> ConverterParamTable& { return d->OwnTable(CD700PanelMachine::Group(g)); });
        },
        {{0, "U", 1, "380U"}, {0, "V", 1, "380V"}, {1, "220V2", 2, "L1"}, {1, "220V1", 2, "N"}, {2, "U", 3, "U"},
         {2, "V", 3, "V"}, {2, "W", 3, "W"}, {0, "PE", 3, "PE"}},
        out);
    const bool teco = WriteLab(
        host, {{"HR_31", "QS", -200, 150}, {"7200MA", "VF", 100, 150}, {"Y80M1_2_Y", "M", 100, -140}},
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
    const bool s500 = WriteLab(
        host, {{"HR_31", "QS", -200, 150}, {"Mitsubishi_S500", "VF", 100, 150}, {"Y80M1_2_Y", "M", 100, -140}},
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
    CElemPictureLoader::Install(nullptr);
    return ok && !host.failed ? 0 : 1;
}
