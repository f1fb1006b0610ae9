// The lab view as a student finds it on opening the HNC-21T cabinet: no tool is chosen, and the
// first click on the main switch QS switches it all the same; so does a click in a view tool or
// in place mode with no device chosen, while wire mode keeps its clicks for wires.
#include "lab/view/gui/tests/LabViewWindow.h"

#include <QApplication>
#include <QMouseEvent>

namespace {

class LabFirstClickTest : public testing::Test {
protected:
    void SetUp() override {
        m_window.Open(1000, 760);
        m_view = m_window.view;
        ASSERT_EQ(m_view->LoadFromPath(KT_DIST_DIR "/bin/lab/exp/template/HNC21T/SysParamBackUP.ltl"), 1);
        for (const auto& e : m_view->GetModel().GetElements())
            if (e->GetTipText() == "QS") m_qs = e.get();
        ASSERT_NE(m_qs, nullptr);
        m_view->FitView(1, m_qs->GetEID());
        m_view->update();
        (void)m_view->grabFramebuffer();
    }
    // A left click on QS's handle, sent to the view itself; the pointer comes there first.
    void ClickQs() {
        double window[3];
        m_view->ProjectPoint(m_qs->GetPosition(), window);
        const double r = m_view->devicePixelRatioF();
        const QPointF at(window[0] / r, m_view->height() - window[1] / r);
        for (const QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
            const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(Qt::LeftButton) : Qt::MouseButtons();
            QMouseEvent event(type, at, m_view->mapToGlobal(at), button, held, {});
            QApplication::sendEvent(m_view, &event);
        }
    }
    int MainSwitch() { return m_view->GetModel().GetMainSwitchState(); }

    LabViewWindow m_window;
    CEDeviceView* m_view = nullptr;
    CLibElem* m_qs = nullptr;
};

}  // namespace

TEST_F(LabFirstClickTest, TheFirstClickOnQsSwitchesItInEveryToolButWiring) {
    ASSERT_EQ(m_view->GetEditMode(), 0);
    ASSERT_EQ(m_view->GetViewTool(), 0);
    ASSERT_EQ(MainSwitch(), 0);
    ClickQs();
    EXPECT_EQ(MainSwitch(), 1) << "the lab's first click";
    ClickQs();
    EXPECT_EQ(MainSwitch(), 0);
    struct Tool {
        int command;  // a view tool or an edit mode
        int switches;
    };
    for (const Tool& t : {Tool{4328, 1}, Tool{4330, 1}, Tool{4333, 1}, Tool{4335, 1}, Tool{4334, 0}}) {
        if (t.command >= 4333) m_view->OnEditModeCommand(t.command);
        else m_view->OnLabCommand(t.command);
        const int before = MainSwitch();
        ClickQs();
        EXPECT_EQ(MainSwitch(), t.switches ? 1 - before : before) << t.command;
        if (t.command >= 4333) m_view->OnEditModeCommand(t.command);
        else m_view->OnLabCommand(t.command);
    }
    EXPECT_TRUE(m_window.boxes.Shown().empty());
}
