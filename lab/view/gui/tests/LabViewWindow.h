#pragma once
// The lab view in its frame on the display, as the program shows it: a program folder of the
// test's own made from the installation, every device family registered, pictures from the
// component folders, message boxes recorded.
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
#include "platform/tests/PrivateInstallation.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

class LabViewWindow {
public:
    // Shown at the size and drawn once, so that the camera knows its viewport.
    void Open(int width, int height) {
        ASSERT_TRUE(m_installation.Ready());
        SetAppDirectory(m_installation.Bin());
        for (bool (*registered)() : {RegisterGeneralLabDevices, RegisterContactLabDevices, RegisterLoadLabDevices,
                                     RegisterSystemLabDevices, RegisterAxisLabDevices, RegisterConverterLabDevices})
            ASSERT_TRUE(registered());
        CEDevicePictureLoader::InstallForProgram();
        CEDevice::SetLogSink([](const std::string&) {});
        m_previousSink = kt::SetMessageBoxSink(&boxes);
        frame = std::make_unique<CEDeviceFrame>();
        view = new CEDeviceView;
        frame->setWidget(view);
        frame->resize(width, height);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        view->update();
        (void)view->grabFramebuffer();
    }
    ~LabViewWindow() {
        frame.reset();
        kt::SetMessageBoxSink(m_previousSink);
        CElemPictureLoader::Install(nullptr);
        CEDevice::SetLogSink(nullptr);
        SetAppDirectory("");
    }
    // The client pixel (y down) of a world point.
    QPoint Pixel(const double* world) const {
        const double r = view->devicePixelRatioF();
        double window[3];
        view->ProjectPoint(world, window);
        return QPoint(int(window[0] / r), int(view->height() - window[1] / r));
    }

    kt::RecordingMessageBoxSink boxes;
    std::unique_ptr<CEDeviceFrame> frame;
    CEDeviceView* view = nullptr;

private:
    kt_test::PrivateInstallation& m_installation = kt_test::PrivateInstallation::OfProcess(KT_DIST_DIR);
    kt::MessageBoxSink* m_previousSink = nullptr;
};
