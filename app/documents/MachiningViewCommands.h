#pragma once
// The switches and mouse tool of the machining view and the commands of its bars and menus that
// set them, headless: the view draws by these switches and the frame asks them for its buttons'
// enabled and checked states.
#include "platform/CmdUI.h"

#include <atomic>

class CMachiningCamera;

// Machining sound (30103) and chips (30104): read by the sounds and the chip drawing.
extern std::atomic<int> g_MachiningSound;
extern std::atomic<int> g_ShowChips;

struct MachiningViewSwitches {
    bool workpiece = true;
    bool blank = false;
    bool tool = true;
    bool transparentTool = false;
    bool axes = true;
    bool toolPath = true;
    bool magazine = true;
    bool pocketNumbers = false;
    bool coolant = true;
    bool transparent = false;
    int bedMode = 0;  // 0 and 1 the machine drawn, 2 the machine and coolant hidden
};

class CMachiningViewCommands {
public:
    static constexpr int kRotate = 30076, kPan = 30077, kZoom = 30078, kWindowZoom = 30079;
    // The tool-path view's own tools; 0 picks a segment.
    static constexpr int kPathZoom = 30024, kPathPan = 30025, kPathRotate = 30026, kPathWindowZoom = 30027,
                         kPathPick = 0;

    // Runs a command of the view on the switches and the camera: false when the command is not
    // one of these.
    bool OnCommand(int id, CMachiningCamera& camera);
    // Enabled and checked of a command while a program runs or not: false when not one of the
    // view's.
    bool OnUpdateCommand(CCmdUI& ui, bool running) const;

    const MachiningViewSwitches& Switches() const { return m_show; }
    int MouseTool() const { return m_mouseTool; }
    int PathTool() const { return m_pathTool; }
    // The normal view's tool that drags as the tool-path tool does; 0 for picking.
    static int DragToolOfPathTool(int pathTool);
    // The command zooms or turns the camera (a fit made earlier no longer holds).
    static bool MovesCamera(int id);
    // Six zoom steps in (true) or out: what the zoom commands do.
    static void SteppedZoom(CMachiningCamera& camera, bool in);

private:
    MachiningViewSwitches m_show;
    int m_mouseTool = kRotate;
    int m_pathTool = kPathPan;
};
