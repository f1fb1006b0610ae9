// Writes the six general-lab exercise templates through the device factory and the lab writer, so
// that they always match the component folders of the installation:
//   make_lab_templates <installation bin folder> <output folder>
// Each template is a cabinet plate with its ducts and the devices of the exercise's circuit,
// placed in rows and labelled as the guide page labels them (QS, QF, KM, FR, SB, KT, SQ, M). The
// student wires them; only the motor's star links are there where the exercise leaves the motor
// box alone.
#include "common/GlobalIni.h"
#include "common/IniFile.h"
#include "common/AppGlobals.h"
#include "lab/core/ElemPictureLoader.h"
#include "lab/devices/contacts/ContactDevices.h"
#include "lab/devices/general/GeneralDevices.h"
#include "lab/devices/loads/LoadDevices.h"
#include "lab/devices/systems/SystemSiemens802C.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabModelHost.h"
#include "lab/picture/EDevice.h"
#include "lab/picture/EDevicePictureLoader.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Device {
    const char* type;
    const char* label;
};

struct Exercise {
    const char* topic;
    bool starLinked;                    // the motor's winding ends linked in star
    std::vector<std::vector<Device>> rows;  // top row first, at most five a row (the cabinet floor's width)
};

const std::vector<Exercise>& Exercises() {
    static const std::vector<Exercise> all = {
        {"CA6140Lathe", true,
         {{{"HR_31", "QS"}, {"JBK100VA", "TC"}, {"CJX2510", "KM"}, {"T1C10901", "KA1"}, {"T1C10901", "KA2"}},
          {{"JR36_20", "FR1"}, {"JR36_20", "FR2"}, {"LAY_Red", "SB1"}, {"LAY_Green", "SB2"}, {"LAY_Green", "SB3"}},
          {{"SwitchKey", "SA1"}, {"SwitchKey", "SA2"}, {"WH00351", "EL"}, {"B22", "HL"}},
          {{"Y355L2_2", "M1"}, {"DB_12A", "M2"}, {"DB_12A", "M3"}}}},
        {"JOG", true,
         {{{"HR_31", "QS"}, {"DZ47_60_C10_3", "QF"}, {"CJX2_9(F4)", "KM"}},
          {{"JR36_20", "FR"}, {"LAY_Green", "SB"}, {"Y355L2_2", "M"}}}},
        {"JOGLock", true,
         {{{"HR_31", "QS"}, {"DZ47_60_C10_3", "QF"}, {"CJX2_9(F4)", "KM"}},
          {{"JR36_20", "FR"}, {"LAY_Red", "SB1"}, {"LAY_Green", "SB2"}, {"Y355L2_2", "M"}}}},
        {"StartToTri", false,
         {{{"HR_31", "QS"}, {"DZ47_60_C10_3", "QF"}, {"CJX2_9(F4)", "KM"}, {"CJX2_9(F4)", "KMY"}, {"CJX2_9(F4)", "KMD"}},
          {{"JR36_20", "FR"}, {"JS7_1A", "KT"}, {"LAY_Red", "SB1"}, {"LAY_Green", "SB2"}, {"Y355L2_2", "M"}}}},
        {"TravelAuto", true,
         {{{"HR_31", "QS"}, {"DZ47_60_C10_3", "QF"}, {"CJX2_9(F4)", "KM1"}, {"CJX2_9(F4)", "KM2"}, {"JR36_20", "FR"}},
          {{"LAY_Red", "SB1"}, {"LAY_Green", "SB2"}, {"LAY_Green", "SB3"}, {"LX1_11K", "SQ1"}, {"LX1_11K", "SQ2"}},
          {{"Y355L2_2", "M"}}}},
        {"CwCCW", true,
         {{{"HR_31", "QS"}, {"DZ47_60_C10_3", "QF"}, {"CJX2_9(F4)", "KM1"}, {"CJX2_9(F4)", "KM2"}},
          {{"JR36_20", "FR"}, {"LAY_Red", "SB1"}, {"LAY_Green", "SB2"}, {"LAY_Green", "SB3"}, {"Y355L2_2", "M"}}}},
    };
    return all;
}

constexpr double kSlot = 130, kRow = 230, kMargin = 30;

class CToolHost : public CLabModelHost {
public:
    int ShowMessage(const std::string& text, const std::string&, unsigned) override {
        std::fprintf(stderr, "make_lab_templates: %s\n", text.c_str());
        failed = true;
        return 1;
    }
    bool failed = false;
};

// The plate, centred on the cabinet floor: a duct along every row border and down both sides; one
// mounting area a row.
std::string LayoutText(double width, int rows) {
    std::string t = "[LAYOUT]\nPTNUM=" + std::to_string(2 * (rows + 1)) + "\n";
    const std::string left = std::to_string(-width / 2), right = std::to_string(width / 2);
    for (int r = 0; r <= rows; ++r) {
        const std::string y = std::to_string((r - rows / 2.0) * kRow);
        t += "PT" + std::to_string(2 * r + 1) + "=" + left + " " + y + " 12 12\n";
        t += "PT" + std::to_string(2 * r + 2) + "=" + right + " " + y + " 12 12\n";
    }
    // Ducts 1..rows+1 across, then the two sides of each row.
    t += "LNNUM=" + std::to_string(rows + 1 + 2 * rows) + "\n";
    for (int r = 0; r <= rows; ++r)
        t += "LN" + std::to_string(r + 1) + "=" + std::to_string(2 * r + 1) + " " + std::to_string(2 * r + 2) + "\n";
    for (int r = 0; r < rows; ++r) {
        const int left = rows + 2 + 2 * r, right = left + 1;
        t += "LN" + std::to_string(left) + "=" + std::to_string(2 * r + 1) + " " + std::to_string(2 * r + 3) + "\n";
        t += "LN" + std::to_string(right) + "=" + std::to_string(2 * r + 2) + " " + std::to_string(2 * r + 4) + "\n";
    }
    t += "FENUM=" + std::to_string(rows) + "\n";
    for (int r = 0; r < rows; ++r)
        t += "FE" + std::to_string(r + 1) + "=" + std::to_string(r + 1) + " " + std::to_string(rows + 3 + 2 * r) + " " +
             std::to_string(r + 2) + " " + std::to_string(rows + 2 + 2 * r) + "\n";
    return t;
}

void Link(CEDeviceLabModel& model, CLibElem* e, const char* a, const char* b) {
    CEDeviceLinkSocket* sa = e->FindSocketByNameNoCase(a);
    CEDeviceLinkSocket* sb = e->FindSocketByNameNoCase(b);
    if (!sa || !sb) return;
    auto line = std::make_unique<CEDevicePLine>();
    sa->AddWire(line.get());
    sb->AddWire(line.get());
    CEDevicePLine* wire = model.AddLine(std::move(line));
    for (CEDeviceLinkSocket* s : {sa, sb}) {
        double at[3];
        if (e->GetSocketPosition(s->GetId(), at)) wire->AddPoint(at, 0, 0);
    }
}

bool Write(const Exercise& x, const std::string& out, CToolHost& host) {
    // Every template numbers its devices from 1.
    CLibElem::SetEIDCounter(0);
    CEDeviceLabModel model;
    model.SetHost(&host);
    CEDeviceLabModel::SetActive(&model);
    size_t widest = 0;
    for (const auto& row : x.rows) widest = std::max(widest, row.size());
    const double width = kSlot * double(widest) + 2 * kMargin;
    const int rows = int(x.rows.size());
    const std::string layoutPath = out + "/" + x.topic + ".lot.tmp";
    {
        CIniFile text(layoutPath);
        std::FILE* f = std::fopen(layoutPath.c_str(), "w");
        if (!f) return false;
        const std::string t = LayoutText(width, rows);
        std::fwrite(t.data(), 1, t.size(), f);
        std::fclose(f);
        if (!text.ReadFile()) return false;
        auto layout = std::make_unique<CMachineBoxLayout>();
        layout->LoadLayout(text);
        model.SetLayout(std::move(layout));
    }
    std::filesystem::remove(layoutPath);
    bool ok = true;
    for (int r = 0; r < rows; ++r) {
        const auto& row = x.rows[size_t(r)];
        const double y = (rows / 2.0 - r - 0.5) * kRow;
        for (size_t i = 0; i < row.size(); ++i) {
            const double at[3] = {-width / 2 + kMargin + kSlot * (double(i) + 0.5), y, 0};
            if (!model.AddEDevice(at, row[i].type, 0)) {
                std::fprintf(stderr, "make_lab_templates: %s: %s not placed\n", x.topic, row[i].type);
                ok = false;
                continue;
            }
            CLibElem* e = model.GetElements().back().get();
            e->SetTipText(row[i].label);
            e->SetShowTip(1);
            if (x.starLinked && std::string(row[i].type) == "Y355L2_2") {
                Link(model, e, "U2", "V2");
                Link(model, e, "V2", "W2");
            }
        }
    }
    ok = ok && model.SaveModel(out + "/" + x.topic + ".ltl");
    CEDeviceLabModel::SetActive(nullptr);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_lab_templates <bin folder> <output folder>\n");
        return 2;
    }
    const std::string bin = argv[1], out = argv[2];
    SetAppDirectory(bin);
    const std::string lang = bin + "/../common/lang/lang_en";
    g_LangMain.SetPath(lang + "_main.ini");
    g_LangLab.SetPath(lang + "_lab.ini");
    if (!g_LangMain.ReadFile() || !g_LangLab.ReadFile()) return 1;
    if (!RegisterGeneralLabDevices() || !RegisterContactLabDevices() || !RegisterLoadLabDevices() ||
        !RegisterSystemLabDevices())
        return 1;
    CEDevice::SetLogSink([](const std::string&) {});
    CEDevicePictureLoader pictures;
    CElemPictureLoader::Install(&pictures);
    std::filesystem::create_directories(out);
    CToolHost host;
    bool ok = true;
    for (const Exercise& x : Exercises()) ok = Write(x, out, host) && ok;
    CElemPictureLoader::Install(nullptr);
    return ok && !host.failed ? 0 : 1;
}
