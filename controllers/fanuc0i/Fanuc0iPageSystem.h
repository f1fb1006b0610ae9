#pragma once
// The SYSTEM group of the FANUC 0i T unit (parameters, diagnosis, PMC), shared with the milling unit. Its screens come with the system pages; until then it holds the key-in line.
#include "controllers/fanuc0i/Fanuc0iScreenPage.h"

class CFanuc0iPageSystem : public CFanuc0iScreenPage {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 9596;
    CFanuc0iPageSystem(IFanuc0iScreen& screen, QWidget* parent) : CFanuc0iScreenPage(screen, kTemplateId, parent) {}
};
