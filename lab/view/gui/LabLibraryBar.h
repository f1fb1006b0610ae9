#pragma once
// The device library bar as the lab frame hosts it: the bar installs a factory, and the frame
// makes one bar each time a lab opens from the welcome page. Without a factory there is no bar,
// and every bar service of the frame answers as for a missing bar.
#include <functional>
#include <string>

class CEDeviceFrame;
class QWidget;

class CLabLibraryBar {
public:
    virtual ~CLabLibraryBar() = default;
    // The bar's window (owned by the bar object).
    virtual QWidget* Widget() = 0;
    // Shows the view's tool mode (4333 place, 4334 wire, 4335 select).
    virtual void ShowToolMode(int mode) = 0;
    // 1 with the device type the user picked, else 0.
    virtual int TakePickedDeviceType(std::string& type) = 0;
    // 1 with the cable chosen in the cable list of the wiring mode, else 0.
    virtual int GetPickedCable(std::string& cable) = 0;
    // Forgets the picked type and the device list's selection and lays the bar out again.
    virtual void ClearSelection() = 0;
    // The bar goes with the minimised frame (not closed by the user).
    virtual void SetMinimised(int flag) = 0;
    // The text colour of the wire type list (0x00BBGGRR).
    virtual void SetWireListColour(unsigned colour) = 0;

    // The device list's rows.
    virtual void AddElementRow(int id, const std::string& label, const std::string& name) {}
    virtual void SetLastElementRow(int id, const std::string& label) {}
    virtual void AddLinkRow(int id, const std::string& label, const std::string& first, const std::string& second) {}
    virtual void RemoveElementItem(int id) {}

    using Factory = std::function<CLabLibraryBar*(CEDeviceFrame& frame)>;
    // The bar's factory (null: no bar).
    static void SetFactory(Factory factory);
    static const Factory& GetFactory();
};
