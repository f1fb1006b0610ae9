#include "models3d/GraphicDriver.h"

#include "platform/MessageBox.h"

#include <Aspect_DisplayConnection.hxx>
#include <OpenGl_GraphicDriver.hxx>
#include <Standard_Failure.hxx>

#include <QGuiApplication>

#include <cstdio>
#include <string>

namespace {

// Never destroyed: the driver outlives the viewers that static objects may still hold at exit.
opencascade::handle<Graphic3d_GraphicDriver>& Driver() {
    static auto* driver = new opencascade::handle<Graphic3d_GraphicDriver>();
    return *driver;
}
bool g_failed = false;
std::string g_testDisplay;

opencascade::handle<Aspect_DisplayConnection> DisplayConnection() {
    if (!g_testDisplay.empty()) return new Aspect_DisplayConnection(TCollection_AsciiString(g_testDisplay.c_str()));
    if (auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
        if (Display* display = x11->display()) return new Aspect_DisplayConnection(reinterpret_cast<Aspect_XDisplay*>(display));
    return new Aspect_DisplayConnection();
}

}  // namespace

opencascade::handle<Graphic3d_GraphicDriver> GetGraphicDriver() {
    opencascade::handle<Graphic3d_GraphicDriver>& driver = Driver();
    if (!driver.IsNull() || g_failed) return driver;
    try {
        driver = new OpenGl_GraphicDriver(DisplayConnection(), Standard_False);
    } catch (const Standard_Failure& failure) {
        std::fprintf(stderr, "graphic driver: %s\n", failure.GetMessageString());
        driver.Nullify();
        g_failed = true;
        kt::MessageBox("Fatal Error in graphic initialisation");
    }
    return driver;
}

void ResetGraphicDriverForTests() {
    Driver().Nullify();
    g_failed = false;
}

void UseDisplayForTests(const char* displayName) { g_testDisplay = displayName ? displayName : ""; }
