#pragma once
// The PROG page of the FANUC 0i T unit: program library, editor and MDI program. Its screens come with the program pages; until then it holds the key-in line.
#include "controllers/fanuc0i/Fanuc0iScreenPage.h"

class CFanuc0iPagePrg : public CFanuc0iScreenPage {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 8101;
    CFanuc0iPagePrg(IFanuc0iScreen& screen, QWidget* parent) : CFanuc0iScreenPage(screen, kTemplateId, parent) {}
};
