// A move refused on the run thread reaches the output list only through the call queued for the
// GUI thread, with the status text beside it.
#include "app/documents/LumoMillingDoc.h"

#include "AppFixture.h"

#include <functional>
#include <vector>

namespace {

class MachiningReportTest : public AppFixture {};

TEST_F(MachiningReportTest, ARefusedMoveIsReportedByTheQueuedCall) {
    g_LangMain.SetValue("TOOL", "OVERTRAVEL", "over travel", true);
    CLumoMillingDoc doc;
    std::vector<std::function<void()>> queued;
    std::vector<std::string> status;
    doc.m_postToGui = [&](std::function<void()> call) { queued.push_back(std::move(call)); };
    doc.m_onStatusText = [&](const std::string& text) { status.push_back(text); };
    SetCurrentMachineKind(MACHINE_FANUC_MC);
    const double beyond[3] = {doc.m_machine.m_travelMax[0] + 1, -100, -100};
    EXPECT_EQ(doc.CheckTravelAndTable(beyond), 1);
    EXPECT_EQ(g_OutputMessages.Size(), 0u);
    ASSERT_EQ(queued.size(), 1u);
    queued[0]();
    ASSERT_EQ(g_OutputMessages.Size(), 1u);
    EXPECT_EQ(status, (std::vector<std::string>{"X over travel"}));
}

}  // namespace
