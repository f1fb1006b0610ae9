/*
 * Creates the graphic driver that the viewers share, on demand, and remembers a failed attempt so
 * that it is neither repeated nor reported again. The shared and the separate driver both come
 * from NewDriver, which takes its X display from DisplayConnection and turns a library exception
 * into a null handle. The state is two flags of the process, the handle and the test display, and
 * has no locking.
 */
#include "models3d/GraphicDriver.h"

#include "platform/MessageBox.h"

#include <Aspect_DisplayConnection.hxx>
#include <OpenGl_GraphicDriver.hxx>
#include <Standard_Failure.hxx>
#include <V3d_AmbientLight.hxx>
#include <V3d_DirectionalLight.hxx>
#include <V3d_Viewer.hxx>

#include <QGuiApplication>

#include <cstdio>
#include <string>

namespace {

// Never destroyed: the driver outlives the viewers that static objects may still hold at exit.
opencascade::handle<Graphic3d_GraphicDriver>& Driver() {
    static auto* driver = new opencascade::handle<Graphic3d_GraphicDriver>();
    return *driver;
}
// Tells "tried and failed" from "not tried yet", since the handle is null in both cases.
bool g_failed = false;
std::string g_testDisplay;

opencascade::handle<Aspect_DisplayConnection> DisplayConnection() {
    if (!g_testDisplay.empty()) return new Aspect_DisplayConnection(TCollection_AsciiString(g_testDisplay.c_str()));
    // Wraps the connection Qt has already opened; without a Qt application or its X11 interface,
    // the default connection below is used.
    if (auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
        if (Display* display = x11->display()) return new Aspect_DisplayConnection(reinterpret_cast<Aspect_XDisplay*>(display));
    return new Aspect_DisplayConnection();
}

// Null when the library refuses; the caller reports it.
opencascade::handle<Graphic3d_GraphicDriver> NewDriver() {
    try {
        opencascade::handle<OpenGl_GraphicDriver> driver = new OpenGl_GraphicDriver(DisplayConnection(), Standard_False);
        driver->ChangeOptions().buffersNoSwap = Standard_True;
        driver->ChangeOptions().buffersOpaqueAlpha = Standard_True;
        return driver;
    } catch (const Standard_Failure& failure) {
        std::fprintf(stderr, "graphic driver: %s\n", failure.GetMessageString());
        return {};
    }
}

}  // namespace

opencascade::handle<Graphic3d_GraphicDriver> GetGraphicDriver() {
    opencascade::handle<Graphic3d_GraphicDriver>& driver = Driver();
    if (!driver.IsNull() || g_failed) return driver;
    driver = NewDriver();
    if (driver.IsNull()) {
        // Set before the message is shown, so a call that arrives while the box is open gets null
        // instead of a second attempt.
        g_failed = true;
        kt::MessageBox("Fatal Error in graphic initialisation");
    }
    return driver;
}

// Neither reads nor sets the shared handle and the failure flag, so a failure here does not block
// GetGraphicDriver.
opencascade::handle<Graphic3d_GraphicDriver> MakeOwnGraphicDriver() { return NewDriver(); }

void SetModelLights(const opencascade::handle<V3d_Viewer>& viewer) {
    if (viewer.IsNull()) return;
    // Towards the scene, to the right and downwards in the eye's frame.
    opencascade::handle<V3d_DirectionalLight> key = new V3d_DirectionalLight(gp_Dir(0.45, -0.6, -1.0), Quantity_NOC_WHITE, Standard_True);
    opencascade::handle<V3d_AmbientLight> fill = new V3d_AmbientLight(Quantity_NOC_WHITE);
    viewer->AddLight(key);
    viewer->AddLight(fill);
    // AddLight only registers the lights with the viewer; this call switches them on.
    viewer->SetLightOn();
}

void ResetGraphicDriverForTests() {
    // Only this reference is dropped: a viewer still holding the old driver keeps it alive by its
    // reference count.
    Driver().Nullify();
    g_failed = false;
}

// Null is stored as an empty name, which DisplayConnection takes as no override. A driver that
// already exists keeps its display.
void UseDisplayForTests(const char* displayName) { g_testDisplay = displayName ? displayName : ""; }
