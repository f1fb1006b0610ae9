// The FANUC 0i Mate T unit's own alarms for what the machining view refuses: over-travel.
#include "controllers/fanuc0i/Fanuc0iPageAlarm.h"
#include "controllers/fanuc0i/core/Fanuc0iCrtKeys.h"
#include "controllers/fanuc0i/panels/tests/LathePanelFixture.h"
#include "state/MachiningControllers.h"
#include "ui/CNCListCtrl.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class LatheUnitAlarmsTest : public LathePanelFixture {
protected:
    std::vector<int> Alarms() const {
        std::vector<int> numbers;
        for (const ALARMMSG& a : state->m_alarmList) numbers.push_back(a.number);
        return numbers;
    }
};

// A move the machining view refused at a travel end shows 506 or 507 on the unit's alarm page;
// RESET leaves it while the axis stands at the end and takes it once the axis is back inside.
TEST_F(LatheUnitAlarmsTest, AnOverTravelShowsItsAlarmUntilResetAfterTheAxisIsBack) {
    IRunHub* hub = CMachiningDocument::GetWindowRunHub(WINDOW_FANUC_T);
    ASSERT_NE(hub, nullptr);
    state->m_emergencyStop = 0;
    unit->RemoveAlarm(2001, -1);
    for (const int side : {1, -1}) {
        SCOPED_TRACE(side);
        hub->OverTravel(2, side);
        EXPECT_EQ(Alarms(), std::vector<int>{side > 0 ? 506 : 507});
        EXPECT_EQ(unit->ActivePage(), CFanuc0iCrtKeys::kAlarm);
        EXPECT_EQ(unit->AlarmPage().List()->GetItemText(0, 0), side > 0 ? "506" : "507");
        unit->OnResetKey();
        EXPECT_EQ(Alarms().size(), 1u) << "the axis still stands at its end";
        hub->OverTravel(2, 0);
        unit->OnResetKey();
        EXPECT_TRUE(Alarms().empty());
    }
}

}  // namespace
