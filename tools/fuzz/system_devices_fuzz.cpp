// LINK: lab_devices_systems lab_devices_general lab_model lab_view lab_core common platform
// A lab file with the SINUMERIK 802C/802S unit on arbitrary bytes: a 24 V supply and the unit,
// wired as the file says, its controller data read into a recording panel. When it loads, the lab
// is evaluated, the spindle output driven in every direction, the lab model's questions asked,
// the panel opened, the lab saved and read back (the second unit of the file being refused).
#include "FuzzComponents.h"

#include "common/IniFile.h"
#include "lab/devices/general/GeneralDevices.h"
#include "lab/devices/systems/SystemSiemens802C.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabControllerWindow.h"
#include "lab/model/LabModelHost.h"

#include <memory>
#include <string>

namespace {

const std::string& Folder() {
    static const std::string dir = WriteFuzzComponents("kt_system_devices_fuzz", {
        {"S_150_24", {"L P I - 220/380/0 L", "N P I - 0/220/380 N", "PE G I - 0 PE", "-V PD O - 0 -V", "+V PD O - 24 +V"}},
        {"SIEMENS802C", {"P24 PD I - 24 P24", "M PD I - 0 M", "X3 S B X3 0 X3", "X4 S B X4 0 X4", "X5 S B X5 0 X5",
                         "X10 S B X10 0 X10", "X100 S B X100 0 X100", "X101 S B X101 0 X101", "X200 S B X200 0 X200",
                         "X7.XOUT S O XOUT 0 XOUT", "X7.YOUT S O YOUT 0 YOUT", "X7.ZOUT S O ZOUT 0 ZOUT",
                         "X7.4.56 PD O - 0/10/-10 4.56", "X7.4.14 PD O - 0 4.14"}},
        {"SIEMENS802S", {"P24 PD I - 24 P24", "M PD I - 0 M", "X7.4.56 PD O - 0/10/-10 4.56"}},
    });
    return dir;
}

// The panel keeps one value of the unit's section, as the machine data would.
class CFuzzPanel : public CLabControllerWindow {
public:
    CFuzzPanel() { Set(kSiemens802S, this); }
    ~CFuzzPanel() override {
        if (Get(kSiemens802S) == this) Set(kSiemens802S, nullptr);
    }
    int SetOwnerDevice(CLibElem* device) override {
        owner = device;
        return 1;
    }
    CLibElem* GetSystemElement() const override { return owner; }
    int SaveControllerData(const std::string& section, CIniFile& file) override {
        file.SetValue(section, "COMMDATA::14512[16]D", value);
        return 1;
    }
    int LoadControllerData(const std::string& section, CIniFile& file) override {
        value = file.GetValue(section, "COMMDATA::14512[16]D");
        return 1;
    }
    int GetSpindleOutputPolarity(int& mode) override {
        mode = value.size() > 2 && value[value.size() - 3] == '1' ? 1 : 2;
        return 1;
    }
    int GetSpindleOutputSpeeds(double& actual, double& maximum) override {
        actual = double(value.size()) * 100.0;
        maximum = 1000.0;
        return 1;
    }
    CLibElem* owner = nullptr;
    std::string value;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::unique_ptr<CFuzzPanel> panel;
    static const bool ready = [] {
        PrepareFuzzLab(Folder());
        CLabControllerWindow::SetFactory(CLabControllerWindow::kSiemens802S, [] {
            panel = std::make_unique<CFuzzPanel>();
            return panel.get();
        });
        return RegisterGeneralLabDevices() && RegisterSystemLabDevices();
    }();
    (void)ready;

    const std::string path = WriteFuzzLab(Folder(), data, size);
    CLabModelHost host;
    {
        CEDeviceLabModel model;
        model.SetHost(&host);
        CEDeviceLabModel::SetActive(&model);
        if (model.LoadModel(path)) {
            model.Update(0);
            for (const auto& e : model.GetElements()) {
                auto* unit = dynamic_cast<CEDeviceSystemSIEMENS802C*>(e.get());
                if (!unit) continue;
                for (int direction = 0; direction < 3; ++direction) unit->DriveSpindleOutput(direction);
                int a[3], b[3], c[3];
                unit->GetAxisTerminals(a, b, c);
                for (const char* letter : {"X", "Y", "Z", "W"}) unit->GetAxisElementIndex(letter);
                unit->GetX100X101State();
                unit->IsX200PairLinked(0, 0, 1);
                unit->IsAxisInputOk("x4");
                unit->ShowPanel();
            }
            model.Update(1);
            const std::string again = Folder() + "/again.ltl";
            if (model.SaveModel(again)) model.LoadModel(again);
        }
        CEDeviceLabModel::SetActive(nullptr);
    }
    // Whatever the file held, the window no longer points at a unit.
    if (panel && panel->owner) __builtin_trap();
    return 0;
}
