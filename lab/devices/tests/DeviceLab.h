#pragma once
// The lab of the device tests: an active lab model on the installation tree (its component
// library, the generated component folders and the language files), every device family
// registered with the factory, pictures read from the component folders, and a host and a meter
// that record what the lab tells them (the host doubles the view's timers). Devices are placed
// through the factory by type string on a grid of their own, wired terminal to terminal, fed from
// test sources and evaluated.
#include "lab/devices/tests/LabTimers.h"
#include "lab/model/tests/LabModelTestSupport.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "lab/core/ElemPictureLoader.h"
#include "lab/devices/contacts/ContactDevices.h"
#include "lab/devices/general/GeneralDevices.h"
#include "lab/model/LabDeviceRegistry.h"
#include "lab/picture/EDevice.h"
#include "platform/tests/PrivateInstallation.h"

#include <gtest/gtest.h>

#include <string>

// The component folders' pictures, as the lab view loads them.
class CFolderPictureLoader : public CElemPictureLoader {
public:
    CFolderPictureLoader() {
        CEDevice::SetLogSink([](const std::string&) {});
        Install(this);
    }
    ~CFolderPictureLoader() override {
        Install(nullptr);
        CEDevice::SetLogSink(nullptr);
    }
    std::unique_ptr<CElemPicture> LoadPicture(const tag_ComponentPictureSource& source, std::string& error) override {
        auto picture = CEDevice::FromFolder(source.typeName, source.classIndex + 1, source.itemIndex + 1, source.folder);
        if (!picture->IsLoaded()) {
            error = picture->GetLoadError();
            return nullptr;
        }
        return picture;
    }
};

// The installation tree as the program folder (a private one made from it, so that what the
// controllers write stays out of the installation), in one language ("en" or "cn").
struct DeviceLabRoot {
    explicit DeviceLabRoot(const std::string& language = "en") {
        EXPECT_TRUE(installation.Ready());
        SetAppDirectory(installation.Bin());
        const std::string lang = std::string(KT_DIST_DIR) + "/common/lang/lang_" + language;
        g_LangMain.SetPath(lang + "_main.ini");
        EXPECT_TRUE(g_LangMain.ReadFile());
        g_LangLab.SetPath(lang + "_lab.ini");
        EXPECT_TRUE(g_LangLab.ReadFile());
        EXPECT_TRUE(RegisterGeneralLabDevices());
        EXPECT_TRUE(RegisterContactLabDevices());
    }
    ~DeviceLabRoot() { SetAppDirectory(""); }
    kt_test::PrivateInstallation& installation = kt_test::PrivateInstallation::OfProcess(KT_DIST_DIR);
};

struct DeviceLab {
    explicit DeviceLab(const std::string& language = "en") : root(language) {
        model.SetHost(&host);
        host.model = &model;
        CEDeviceLabModel::SetActive(&model);
        SetCurrentMachineKind(0);
    }
    ~DeviceLab() {
        CEDeviceLabModel::SetActive(nullptr);
        SetCurrentMachineKind(0);
    }

    // A device of the type through the factory, on the next free place; null when refused.
    CLibElem* Add(const std::string& type) {
        const double at[3] = {300.0 * (placed % 10), 300.0 * (placed / 10) + 600.0, 0.0};
        ++placed;
        if (!model.AddEDevice(at, type, 0)) return nullptr;
        return model.GetElements().back().get();
    }
    template <class T>
    T* Add(const std::string& type) {
        return dynamic_cast<T*>(Add(type));
    }
    // An output of a source of its own: a phase or line ("P", the level, the source name), the 0 V
    // conductor ("P", "0", "N") or a DC level ("PD").
    Sock* Source(const char* name, const char* value, const char* type = "P") {
        return Place<CTestSource>(model, type, value, name)->out;
    }
    // The terminal takes the value of a source of its own at once, outside any evaluation.
    void Put(Sock* terminal, const char* value, const char* sourceName, const char* type = "P") {
        Sock* s = Source(sourceName, value, type);
        s->Initialize();
        terminal->SetValue(s, 0, 1, CEDeviceLinkSocket::kNoValue);
    }
    // A click on the device's operable part as the view takes it: a push button is operated only
    // when its release timer was newly started; the lab is evaluated after an operation. False
    // when nothing was operated.
    bool Click(CLibElem* e) {
        const double at[3] = {0, 0, 0};
        int id = -1, duration = -1;
        if (!e->HitTestControl(at, id, duration, 0)) return false;
        if (id >= 0 && duration >= 0 && !RunLabViewCommand(id, 1, duration)) return false;
        e->HitTestControl(at, id, duration, 1);
        Update();
        return true;
    }
    static Sock* Terminal(CLibElem* e, const std::string& name) {
        Sock* s = e ? e->FindSocketByNameNoCase(name) : nullptr;
        EXPECT_NE(s, nullptr) << name;
        return s;
    }
    // A wire from terminal to terminal, with its two end points as the view lays them.
    CEDevicePLine* Connect(Sock* a, Sock* b) {
        CEDevicePLine* line = ::Wire(model, a, b);
        for (Sock* s : {a, b}) {
            double at[3];
            if (s->GetOwner() && s->GetOwner()->GetSocketPosition(s->GetId(), at)) line->AddPoint(at, 0, 0);
        }
        return line;
    }
    void Update(int interactive = 1) { model.Update(interactive); }
    // The meter's reading with the red probe on `a` and the black one on `b`.
    double Measure(Sock* a, Sock* b) {
        for (int i = 0; i < 2; ++i) {
            Sock* s = i ? b : a;
            if (!model.GetProbe(i).element) model.GetProbe(i).element = std::make_unique<CTestElem>();
            model.GetProbe(i).Attach(s->GetId());
        }
        meter.reading = -12345.0;
        model.GetMultimeterReading();
        return meter.reading;
    }

    DeviceLabRoot root;
    CFolderPictureLoader loader;
    CTimerHost host;
    CFakeMeter meter;
    CEDeviceLabModel model;
    int placed = 0;
};
