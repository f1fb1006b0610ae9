#include "app/documents/gui/HandUnitServicesOfApp.h"

#include "common/AppGlobals.h"
#include "machining/gui/LumoHandWheel.h"
#include "platform/Paths.h"
#include "ui/HandUnitServices.h"

namespace {

class HandUnitServicesOfApp final : public HandUnitServices {
public:
    CHandWheelControl* CreateHandWheel(QWidget* parent) override { return new CLumoHandWheel(parent); }
    // The knob of the installation; the drawn pictures for the rest.
    bool GetHandUnitBitmaps(HandUnitBitmaps& out) override {
        out = DrawnBitmaps();
        const QPixmap knob(QString::fromLocal8Bit(kt::JoinPath(GetAppDirectory(), "image", "panels", "handwheel.bmp").c_str()));
        if (!knob.isNull()) out.wheel = knob;
        return true;
    }
};

}  // namespace

void InstallHandUnitServicesOfApp() {
    static HandUnitServicesOfApp services;
    SetHandUnitServices(&services);
}
