// Every terminal of every device of the component library is where the wiring gestures find it:
// each device placed alone in the lab view, seen at the scale a new lab opens with on a small
// screen (0.25 pixels a unit: terminals a pixel or two across) and zoomed to the terminal and its
// neighbours, the pointer over the terminal's own position shows its tip and a click there starts
// a wire on it (a connector takes cables only, and says so).
#include "common/IniFile.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/LabCamera.h"
#include "lab/view/gui/tests/LabViewWindow.h"

#include <QApplication>
#include <QMouseEvent>

#include <string>
#include <vector>

namespace {

struct LibraryDevice {
    std::string type, folder;
};

constexpr int kClasses = 19;

// The types of a class of cmp.ini (1 .. kClasses) with their folders; the cables have plugs and
// the meter's probe tip goes onto terminals, neither has terminals of its own.
std::vector<LibraryDevice> LibraryDevices(int c) {
    CIniFile catalogue(KT_DIST_DIR "/bin/Component/cmp.ini");
    std::vector<LibraryDevice> devices;
    if (!catalogue.ReadFile()) return devices;
    EXPECT_EQ(catalogue.GetValueI("GENERAL", "CLASSNUM"), kClasses);
    const std::string section = "CLASS" + std::to_string(c);
    const std::string dir = catalogue.GetValue(section, "CLASSDIR");
    if (dir == "Cable") return devices;
    const int items = catalogue.GetValueI(section, "CLASSNUM");
    for (int i = 1; i <= items; ++i) {
        const std::string type = catalogue.GetValue(section, "NAME" + std::to_string(i));
        if (type != "MULTIMETER_PROBE")
            devices.push_back({type, dir + "/" + catalogue.GetValue(section, "DIR" + std::to_string(i))});
    }
    return devices;
}

class TerminalPickTest : public testing::TestWithParam<int> {
protected:
    void SetUp() override { w.Open(480, 400); }  // small frames: the test draws thousands
    QPoint Pixel(const double* world) const { return w.Pixel(world); }
    // The view centred on the point at the scale.
    void ViewAt(const double* at, double pixelsPerUnit) {
        CLabCamera& camera = m_view->ActiveCamera();
        const double halfW = camera.viewport[2] / pixelsPerUnit / 2, halfH = camera.viewport[3] / pixelsPerUnit / 2;
        camera.left = at[0] - halfW, camera.right = at[0] + halfW;
        camera.bottom = at[1] - halfH, camera.top = at[1] + halfH;
    }
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::MouseButtons();
        QMouseEvent event(type, QPointF(at), m_view->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(m_view, &event);
    }

    LabViewWindow w;
    CEDeviceView*& m_view = w.view;
    kt::RecordingMessageBoxSink& m_boxes = w.boxes;
};

}  // namespace

TEST_P(TerminalPickTest, EveryTerminalOfTheClassesDevicesIsFoundAtItsOwnPosition) {
    const std::vector<LibraryDevice> devices = LibraryDevices(GetParam());
    int terminals = 0;
    for (const LibraryDevice& device : devices) {
        SCOPED_TRACE(device.type + " (" + device.folder + ")");
        m_view->NewLab();
        CEDeviceLabModel& model = m_view->GetModel();
        const double origin[3] = {0, 0, 0};
        ASSERT_TRUE(model.AddEDevice(origin, device.type, 0)) << (m_boxes.Shown().empty() ? "" : m_boxes.Shown().back().text);
        CLibElem* element = model.GetElements().back().get();
        if (m_view->GetEditMode() != 4334) m_view->OnEditModeCommand(4334);  // wire mode
        for (int i = 0; i < element->GetSocketCount(); ++i) {
            const CEDeviceLinkSocket* socket = element->GetSocket(i);
            double at[3];
            ASSERT_TRUE(model.GetSocketPosition(socket->GetId(), at));
            for (const double scale : {0.25, 18.0}) {
                SCOPED_TRACE(socket->GetName() + " at " + std::to_string(scale) + " pixels a unit");
                // Zoomed out the whole device is in the view, zoomed in the terminal is its middle.
                ViewAt(scale < 1 ? origin : at, scale);
                const QPoint pixel = Pixel(at);
                int kind = 0, id = -1;
                EXPECT_TRUE(m_view->PickNearest(pixel.x(), pixel.y(), 4, kind, id) && kind == 4 && id == socket->GetId())
                    << "at " << at[0] << ", " << at[1] << " the pick finds kind " << kind << " id " << id << " for "
                    << socket->GetId();
                // The tip of the first end is this terminal's.
                Mouse(QEvent::MouseMove, pixel, Qt::NoButton);
                EXPECT_TRUE(model.IsHoverSocketNoted(0, socket->GetId()));
                const size_t boxes = m_boxes.Shown().size();
                Mouse(QEvent::MouseButtonPress, pixel, Qt::LeftButton);
                Mouse(QEvent::MouseButtonRelease, pixel, Qt::LeftButton);
                const int wire = model.GetPendingWireId();
                if (socket->IsConnector()) {
                    EXPECT_EQ(wire, -1);
                    EXPECT_EQ(m_boxes.Shown().size(), boxes + 1);  // "LINKCABLEERROR"
                } else {
                    double first[3];
                    ASSERT_GE(wire, 0) << (m_boxes.Shown().size() > boxes ? m_boxes.Shown().back().text : "");
                    ASSERT_TRUE(model.GetWireFirstPoint(wire, first));
                    EXPECT_EQ(model.FindSocketAtPoint(first), socket->GetId());
                }
                QTest::keyClick(m_view, Qt::Key_Escape);
                ASSERT_EQ(model.GetPendingWireId(), -1);
                // The pointer leaves: the tip goes with it.
                Mouse(QEvent::MouseMove, QPoint(2, 2), Qt::NoButton);
            }
            ++terminals;
        }
    }
    EXPECT_EQ(terminals > 0, !devices.empty());
}

INSTANTIATE_TEST_SUITE_P(ComponentLibrary, TerminalPickTest, testing::Range(1, kClasses + 1));
