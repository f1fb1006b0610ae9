#pragma once
// The boot monitor of the FANUC 0i T unit, entered at power-on with the boot soft keys. Its menus come with the system pages; until then it is empty.
#include "controllers/fanuc0i/Fanuc0iScreenPage.h"

class CFanuc0iPageSysMonitorMenu : public CFanuc0iScreenPage {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 8979;
    CFanuc0iPageSysMonitorMenu(IFanuc0iScreen& screen, QWidget* parent) : CFanuc0iScreenPage(screen, kTemplateId, parent) {}
};
