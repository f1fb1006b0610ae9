#include "app/documents/gui/MachiningServices.h"

#include "machining/worktable/Worktable.h"
#include "models3d/SelTool.h"

int CMachiningServices::GetMillingMachineType() const { return g_nMagazineKind; }

bool CMachiningServices::ReadFixtureFileInfo(const std::string& path, std::string& description) {
    // A file of another version is described all the same: the preview shows why it will not load.
    std::string text;
    DescribeFixtureFile(path, text);
    if (text.empty()) return false;
    description = std::move(text);
    return true;
}

void CMachiningServices::InstallOnce() {
    static CMachiningServices services;
    CMillingServices::Install(&services);
}
