#include "app/documents/gui/HandUnitServicesOfApp.h"

#include "app/startup/AuxLibraries.h"

#include "common/AppGlobals.h"
#include "machining/gui/LumoHandWheel.h"
#include "platform/Paths.h"
#include "ui/HandUnitServices.h"

namespace {

class HandUnitServicesOfApp final : public HandUnitServices {
public:
    CHandWheelControl* CreateHandWheel(QWidget* parent) override { return new CLumoHandWheel(parent); }
    // The wheel of the panel-picture library, else the knob of the installation; the drawn pictures
    // for the rest (the library's selectors and plate are cut for another layout of the panel).
    bool GetHandUnitBitmaps(HandUnitBitmaps& out) override {
        out = DrawnBitmaps();
        const HandUnitPictures library = LoadHandUnitPictures();
        const QPixmap knob = library.wheel ? QPixmap::fromImage(*library.wheel)
                                           : QPixmap(QString::fromLocal8Bit(kt::JoinPath(GetAppDirectory(), "image", "panels", "handwheel.bmp").c_str()));
        if (!knob.isNull()) out.wheel = knob;
        return true;
    }
};

}  // namespace

void InstallHandUnitServicesOfApp() {
    static HandUnitServicesOfApp services;
    SetHandUnitServices(&services);
}
