// Writes the D700 spindle lab through the device factory and the lab writer, so that it always
// matches the installation's component folders:
//   make_converter_labs <installation bin folder> <output file>
// The main switch QS feeds the control transformer TC, whose 220 V winding supplies the D700 (VF)
// on L1/N; the converter's U V W lead to the Y80M1-2 motor M in star, earthed from QS's PE. The
// converter carries the exercise's set-up: the catalogue defaults with Cn-09 9.0 A, Bn-02 3.0 s,
// Cn-10 30 % and Bn-12 1.
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "common/IniFile.h"
#include "lab/core/ElemPictureLoader.h"
#include "lab/devices/contacts/ContactDevices.h"
#include "lab/devices/converters/ConverterDevices.h"
#include "lab/devices/converters/ConverterMitsubishiD700.h"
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
#include <memory>
#include <string>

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

void SetUp(CEDeviceConverterMitsubishi_D700& d) {
    using M = CD700PanelMachine;
    for (M::Group g : {M::kAn, M::kBn, M::kCn, M::kSn}) {
        ConverterParamTable& t = d.OwnTable(g);
        for (int i = 0; i < t.GetCount(); ++i) t.SetValue(i, t.FindParam(i)->dftValue);
    }
    d.OwnTable(M::kCn).SetValue(8, 90);
    d.OwnTable(M::kBn).SetValue(1, 30);
    d.OwnTable(M::kCn).SetValue(9, 30);
    d.OwnTable(M::kBn).SetValue(11, 1);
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
    CLibElem::SetEIDCounter(0);
    CEDeviceLabModel model;
    model.SetHost(&host);
    CEDeviceLabModel::SetActive(&model);
    struct Place {
        const char* type;
        const char* label;
        double x, y;
    };
    const Place places[] = {{"HR_31", "QS", -200, 150}, {"JBK3", "TC", 0, 150}, {"Mitsubishi_D700", "VF", 200, 150},
                            {"Y80M1_2_Y", "M", 200, -120}};
    CLibElem* placed[4] = {};
    bool ok = true;
    for (int i = 0; i < 4; ++i) {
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
    if (auto* d = dynamic_cast<CEDeviceConverterMitsubishi_D700*>(placed[2])) SetUp(*d);
    CLibElem *qs = placed[0], *tc = placed[1], *vf = placed[2], *m = placed[3];
    ok = ok && Wire(model, qs, "U", tc, "380U") && Wire(model, qs, "V", tc, "380V") && Wire(model, tc, "220V2", vf, "L1") &&
         Wire(model, tc, "220V1", vf, "N") && Wire(model, vf, "U", m, "U") && Wire(model, vf, "V", m, "V") &&
         Wire(model, vf, "W", m, "W") && Wire(model, qs, "PE", m, "PE");
    std::filesystem::create_directories(std::filesystem::path(out).parent_path());
    ok = ok && model.SaveModel(out);
    CEDeviceLabModel::SetActive(nullptr);
    CElemPictureLoader::Install(nullptr);
    return ok && !host.failed ? 0 : 1;
}
