#pragma once
// The GRAPH page of the FANUC 0i T unit: the tool path of the lathe. Its screens come with the graphics page; until then it holds the key-in line.
#include "controllers/fanuc0i/Fanuc0iScreenPage.h"

class CFanuc0iPageGraph : public CFanuc0iScreenPage {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 8114;
    CFanuc0iPageGraph(IFanuc0iScreen& screen, QWidget* parent) : CFanuc0iScreenPage(screen, kTemplateId, parent) {}
};
