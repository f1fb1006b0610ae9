#pragma once
// The OFS/SET page of the FANUC 0i T unit: tool offsets, settings and work shifts. Its screens come with the offset pages; until then it holds the key-in line.
#include "controllers/fanuc0i/Fanuc0iScreenPage.h"

class CFanuc0iPageOft : public CFanuc0iScreenPage {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 8108;
    CFanuc0iPageOft(IFanuc0iScreen& screen, QWidget* parent) : CFanuc0iScreenPage(screen, kTemplateId, parent) {}
};
