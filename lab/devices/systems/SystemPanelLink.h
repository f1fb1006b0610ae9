#pragma once
// The tie between a controller unit and the lab's controller window of its family. The window is
// made through the family's factory and may outlive every unit; the link remembers which unit
// took it last, so that only that unit hands it back and a refused second unit or a drag preview
// never touches it.
#include "common/IniFile.h"
#include "lab/model/LabControllerWindow.h"

#include <string>

class CLibElem;

class CSystemPanelLink {
public:
    explicit CSystemPanelLink(CLabControllerWindow::Family family) : m_family(family) {}

    // The family's window (made hidden through its factory when there is none), with `unit` as
    // its owner from now on; null without a factory.
    CLabControllerWindow* Take(CLibElem* unit);
    // The family's window whoever owns it, or null.
    CLabControllerWindow* Window() const { return CLabControllerWindow::Get(m_family); }
    // The window while `unit` is its owner, else null.
    CLabControllerWindow* Owned(const CLibElem* unit) const;
    // Switches the window off, hides it and leaves it without owner, when `unit` owns it.
    void Release(const CLibElem* unit);
    // Shows the window of `unit`, made again when the user closed it for good; false without one.
    bool Show(CLibElem* unit);

private:
    CLabControllerWindow::Family m_family;
};

// The controller's data of a unit's lab-file section, kept from the moment the unit is read until
// its window is there: a lab file is read before its units are accepted and take their windows,
// and the windows of the lab shown before go when the new one replaces it.
class CPendingControllerData {
public:
    // Copies every entry of `section`.
    void Keep(const std::string& section, CIniFile& file);
    // Hands the kept entries to the window once; false when nothing was kept or no window.
    bool HandTo(CLabControllerWindow* window);

private:
    CIniFile m_file;
    std::string m_section;
    bool m_pending = false;
};
