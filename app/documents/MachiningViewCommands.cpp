#include "app/documents/MachiningViewCommands.h"

#include "app/documents/MachiningCamera.h"
#include "common/AppGlobals.h"
#include "machining/document/SettingToolCommands.h"
#include "machining/run/ProgramRun.h"

#include <cmath>

std::atomic<int> g_MachiningSound{1};
std::atomic<int> g_ShowChips{1};

namespace {

constexpr double kZoomStep = 0.8;

bool LatheShown() {
    const int kind = GetCurrentMachineKind();
    return kind == MACHINE_FANUC_TC || kind == MACHINE_FANUC_TD || kind == MACHINE_HNC21T;
}

bool* Toggle(MachiningViewSwitches& s, int id) {
    switch (id) {
    case 30084: return &s.blank;
    case 30085: return &s.axes;
    case 30086: return &s.tool;
    case 30087: return &s.transparentTool;
    case 30088: return &s.toolPath;
    case 30089: return &s.workpiece;
    case 30110: return &s.magazine;
    case 30115: return &s.pocketNumbers;
    case 30129: return &s.coolant;
    case 30130: return &s.transparent;
    default: return nullptr;
    }
}

std::atomic<int>* GlobalToggle(int id) {
    if (id == 30103) return &g_MachiningSound;
    if (id == 30104) return &g_ShowChips;
    return nullptr;
}

}  // namespace

void CMachiningViewCommands::SteppedZoom(CMachiningCamera& camera, bool in) {
    // Six small steps, each refused on its own at a limit.
    const double step = std::pow(in ? kZoomStep : 1.0 / kZoomStep, 1.0 / 6.0);
    for (int i = 0; i < 6; ++i) camera.Zoom(step);
}

bool CMachiningViewCommands::MovesCamera(int id) {
    switch (id) {
    case 30105:
    case 30106:
    case 30116:
    case 30117:
    case 30121:
    case 30122:
    case 30123: return true;
    default: return false;
    }
}

int CMachiningViewCommands::DragToolOfPathTool(int pathTool) {
    switch (pathTool) {
    case kPathZoom: return kZoom;
    case kPathPan: return kPan;
    case kPathRotate: return kRotate;
    case kPathWindowZoom: return kWindowZoom;
    default: return 0;
    }
}

bool CMachiningViewCommands::OnCommand(int id, CMachiningCamera& camera) {
    if (bool* flag = Toggle(m_show, id)) {
        *flag = !*flag;
        return true;
    }
    if (std::atomic<int>* flag = GlobalToggle(id)) {
        flag->store(flag->load() ? 0 : 1);
        return true;
    }
    switch (id) {
    // The bar's 30105 carries the minus picture and the zoom-out tip, 30106 the plus.
    case 30106:
    case 30116: SteppedZoom(camera, true); return true;
    case 30105:
    case 30117: SteppedZoom(camera, false); return true;
    case kRotate:
    case kPan:
    case kZoom:
    case kWindowZoom: m_mouseTool = id; return true;
    // The context menu's zoom, pan and rotate.
    case 30118: m_mouseTool = kZoom; return true;
    case 30119: m_mouseTool = kPan; return true;
    case 30120: m_mouseTool = kRotate; return true;
    // The active tool chosen again picks; picking, it comes back.
    case kPathZoom:
    case kPathPan:
    case kPathRotate:
    case kPathWindowZoom: m_pathTool = m_pathTool == id ? kPathPick : id; return true;
    case 30121: camera.SetFront(); return true;
    case 30122: camera.SetSide(); return true;
    case 30123: camera.SetTop(); return true;
    case 30109: m_show.bedMode = (m_show.bedMode + 1) % 3; return true;
    case 30040:
    case 30041:
    case 30042: g_RunSpeed.store(id - 30041); return true;
    default: break;
    }
    return false;
}

bool CMachiningViewCommands::OnUpdateCommand(CCmdUI& ui, bool running) const {
    const int id = ui.GetID();
    MachiningViewSwitches s = m_show;
    if (const bool* flag = Toggle(s, id)) {
        // The transparent tool shows only while tools are shown.
        ui.SetCheck(id == 30087 ? (s.tool && s.transparentTool) : *flag);
        return true;
    }
    if (const std::atomic<int>* flag = GlobalToggle(id)) {
        ui.SetCheck(flag->load() != 0);
        return true;
    }
    switch (id) {
    case kRotate:
    case kPan:
    case kZoom:
    case kWindowZoom: ui.SetCheck(m_mouseTool == id); return true;
    case kPathZoom:
    case kPathPan:
    case kPathRotate:
    case kPathWindowZoom: ui.SetCheck(m_pathTool == id); return true;
    case 30040:
    case 30041:
    case 30042: ui.SetCheck(g_RunSpeed.load() == id - 30041); return true;
    // A file opened under a run would replace the program shown for it or the tool table it reads;
    // the workpiece pop-up's clamping and placing would move what the run cuts.
    case 30074:
    case 30090:
    case 57601: ui.Enable(!running); return true;
    case 30092:
        ui.Enable(!running);
        ui.SetCheck(g_StaticDisplay.load() != 0);
        return true;
    // The tool library's magazine is the machining centre's: on a lathe it does nothing.
    case 30205: ui.Enable(!running && !LatheShown()); return true;
    // The blank and registers of a mill, which a run would cut on and move by.
    case 30125: ui.Enable(!running && !LatheShown()); return true;
    // The clamps, the reference stick and the edge finder are the mill's: on a lathe they would
    // clamp its bar on the mill's table and test a stick at the mill's spindle. A tool mounted on
    // the mill can still be taken out there.
    case 30132: ui.Enable(!LatheShown()); return true;
    case 30126: ui.Enable(!LatheShown() || g_RefStickMounted.load() != 0); return true;
    case 30131: ui.Enable(!LatheShown() || g_EdgeFinderMounted.load() != 0); return true;
    case 30105:
    case 30106:
    case 30109:
    case 30116:
    case 30117:
    case 30118:
    case 30119:
    case 30120:
    case 30121:
    case 30122:
    case 30123: return true;
    default: return false;
    }
}
