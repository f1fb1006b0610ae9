// A lab on a cabinet plate, drawn from the kept image while the plate changes under its devices:
// the ducts light up while a wire is laid and go dark when it ends. The plate and its floor come
// first in the lab's drawing order, under every device: drawn over the kept image they must not
// cover the devices kept in it.
#include "lab/view/gl/LabScene.h"
#include "lab/view/gui/tests/FrameDifference.h"
#include "lab/view/gui/tests/LabViewWindow.h"

TEST(CabinetFrame, DevicesStayDrawnWhileTheDuctsLightUpAndGoDark) {
    LabViewWindow w;
    w.Open(660, 520);
    CEDeviceView* view = w.view;
    ASSERT_EQ(view->LoadFromPath(KT_DIST_DIR "/bin/lab/exp/template/normal/CwCCW.ltl"), 1);
    CEDeviceLabModel& model = view->GetModel();
    ASSERT_TRUE(model.HasLayout());
    // The lab opens fitted into the view: the frames of that zoom settle first.
    QTest::qWait(CEDeviceView::kSettleMs * 3);
    CLabFrameCache* cache = view->FrameCache();
    ASSERT_NE(cache, nullptr);
    auto frame = [&] {
        view->update();
        return view->grabFramebuffer();
    };
    auto whole = [&] {
        cache->SetEnabled(false);
        const QImage image = frame();
        cache->SetEnabled(true);
        return image;
    };
    for (const int selected : {1, 0}) {
        SCOPED_TRACE(selected ? "the ducts light up" : "the ducts go dark");
        frame();
        frame();
        frame();
        ASSERT_EQ(cache->LastMade(), CLabFrameCache::Made::KeptImage);
        ASSERT_LE(Differing(frame(), whole()), 8);
        model.SelectLayoutFrame(selected);
        // The frame the change comes in and the ones after, as they come from the kept image.
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const QImage shown = frame();
            EXPECT_LE(Differing(shown, whole()), 8);
        }
    }
}
