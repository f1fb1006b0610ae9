#pragma once
// The ALARM page of the FANUC 0i T unit: the alarm and message lists. Its lists come with the alarm page; until then it is empty.
#include "controllers/fanuc0i/Fanuc0iScreenPage.h"

class CFanuc0iPageAlarm : public CFanuc0iScreenPage {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 9597;
    CFanuc0iPageAlarm(IFanuc0iScreen& screen, QWidget* parent) : CFanuc0iScreenPage(screen, kTemplateId, parent) {}
};
