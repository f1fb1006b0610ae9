// The lab view as a student finds it on opening the HNC-21T cabinet: no tool is chosen, and the
// first click on the main switch QS switches it all the same; so does a click in a view tool or
// in place mode with no device chosen, while wire mode keeps its clicks for wires.
#include "common/AppGlobals.h"
#include "lab/devices/axes/AxisDevices.h"
#include "lab/devices/contacts/ContactDevices.h"
#include "lab/devices/converters/ConverterDevices.h"
#include "lab/devices/general/GeneralDevices.h"
#include "lab/devices/loads/LoadDevices.h"
#include "lab/devices/systems/SystemSiemens802C.h"
#include "lab/picture/EDevice.h"
#include "lab/picture/EDevicePictureLoader.h"
#include "lab/view/gui/EDeviceFrame.h"
#include "lab/view/gui/EDeviceView.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class LabFirstClickTest : public testing::Test {
protected:
    void SetUp() override {
        SetAppDirectory(KT_DIST_DIR "/bin");
        for (bool (*registered)() : {RegisterGeneralLabDevices, RegisterContactLabDevices, RegisterLoadLabDevices,
                                     RegisterSystemLabDevices, RegisterAxisLabDevices, RegisterConverterLabDevices})
            ASSERT_TRUE(registered());
        CEDevicePictureLoader::InstallForProgram();
        CEDevice::SetLogSink([](const std::string&) {});
        m_previousSink = kt::SetMessageBoxSink(&m_boxes);
        m_frame = std::make_unique<CEDeviceFrame>();
        m_view = new CEDeviceView;
        m_frame->setWidget(m_view);
        m_frame->resize(1000, 760);
        m_frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame.get()));
        ASSERT_EQ(m_view->LoadFromPath(KT_DIST_DIR "/bin/lab/exp/template/HNC21T/SysParamBackUP.ltl"), 1);
        for (const auto& e : m_view->GetModel().GetElements())
            if (e->GetTipText() == "QS") m_qs = e.get();
        ASSERT_NE(m_qs, nullptr);
        m_view->FitView(1, m_qs->GetEID());
        m_view->update();
        (void)m_view->grabFramebuffer();
    }
    void TearDown() override {
        m_frame.reset();
        kt::SetMessageBoxSink(m_previousSink);
        CElemPictureLoader::Install(nullptr);
        CEDevice::SetLogSink(nullptr);
        SetAppDirectory("");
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

    kt::RecordingMessageBoxSink m_boxes;
    kt::MessageBoxSink* m_previousSink = nullptr;
    std::unique_ptr<CEDeviceFrame> m_frame;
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
    EXPECT_TRUE(m_boxes.Shown().empty());
}
