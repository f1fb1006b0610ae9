#pragma once
// One loaded assembly model: it owns every library entry, tool model, tool, part, component and
// step (all other pointers between them are links), and holds the state of the current work (the
// component being worked on, the placing movement, the step animation). The readers of the
// model's library, tool, model and step files fill it when a model is opened, in that order.
//
// Files live under the shared data folder of the global settings (CGlobalInfor): "model/<model>"
// with "library.ini", "model.ini", "step.ini" and its STEP files, the common library
// "model/comm", the standard library "model/stdandard" and the tool library "model/tools". Every
// problem goes to the message sink (AssemblyMsgSink.h) as a language text of section
// "AssemblyDoc"; nothing is written back.
//
// Without an interactive context (no graphic driver) the model loads and answers all queries, but
// nothing is displayed. Single lookups of an id or a name compare without regard to case and give
// the first match in array order; the id lists of the model and step files match exactly.
//
// The work is split by concern: AssemblyModel.cpp (finders, queries, display, clearing),
// AssemblyModelLibrary.cpp (part libraries), AssemblyModelTools.cpp (tool library),
// AssemblyModelFile.cpp (parts and components), AssemblyModelSteps.cpp (step file),
// AssemblyModelWork.cpp (placing, removing, showing, resets), AssemblyModelHints.cpp (what may
// come next), AssemblyModelMoves.cpp (movements and the step animation).
// GUI thread only.
#include "common/IniFile.h"

#include <Standard_Handle.hxx>
#include <gp_Trsf.hxx>

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AIS_InteractiveContext;
class AIS_InteractiveObject;
class AIS_Shape;
class V3d_View;

namespace KAM {

class AssemblyObject;
class AssemblyStep;
class Component;
class LibraryPart;
class LibraryRef;
class ModelPart;
class ToolModel;
class ToolObject;

class AssemblyModel {
public:
    // The view's play modes of the step animation.
    enum PlayMode : int { kPlay = 30065, kPause = 30066, kStop = 30067, kStepBack = 30068, kStepForward = 30069 };

    // Work positions a tool model may have; a larger count is rejected.
    static constexpr int kMaxWorkPositions = 1000;

    AssemblyModel();
    ~AssemblyModel();
    AssemblyModel(const AssemblyModel&) = delete;
    AssemblyModel& operator=(const AssemblyModel&) = delete;

    void SetContext(const opencascade::handle<AIS_InteractiveContext>& context);
    const opencascade::handle<AIS_InteractiveContext>& GetContext() const { return m_context; }

    const std::vector<std::unique_ptr<ToolModel>>& GetToolModels() const { return m_toolModels; }
    const std::vector<std::unique_ptr<ToolObject>>& GetTools() const { return m_tools; }
    const std::vector<std::unique_ptr<LibraryPart>>& GetLibParts() const { return m_libParts; }
    const std::vector<std::unique_ptr<LibraryRef>>& GetLibRefs() const { return m_libRefs; }
    const std::vector<std::unique_ptr<ModelPart>>& GetParts() const { return m_parts; }
    const std::vector<std::unique_ptr<Component>>& GetComponents() const { return m_components; }
    const std::vector<std::unique_ptr<AssemblyStep>>& GetSteps() const { return m_steps; }
    // The model file as LoadModelParts read it.
    CIniFile& GetModelIni() { return m_modelIni; }

    // State of the current work.
    AssemblyObject* GetMovingObject() const { return m_pMovingObject; }
    // The movement of the item keeps the frame counts of the speeds it starts with.
    void SetMovingObject(AssemblyObject* item);
    Component* GetCurComponent() const { return m_pCurComponent; }
    void SetCurComponent(Component* component) { m_pCurComponent = component; }
    int IsComplete() const { return m_complete; }
    void SetComplete(int flag) { m_complete = flag; }
    int GetMoveFrame() const { return m_moveFrame; }
    void SetMoveFrame(int frame) { m_moveFrame = frame; }
    int GetCurStep() const { return m_curStep; }
    void SetCurStep(int step) { m_curStep = step; }
    int GetCurStepFrame() const { return m_curStepFrame; }
    void SetCurStepFrame(int frame) { m_curStepFrame = frame; }

    // Finders; null when nothing matches.
    ToolObject* FindTool(std::string_view id, bool byModel = false) const;
    ToolObject* FindToolByName(std::string_view name) const;
    ToolModel* FindToolModel(std::string_view id) const;
    LibraryPart* FindLibraryPart(std::string_view id) const;
    LibraryRef* FindLibraryRef(std::string_view id) const;
    ModelPart* FindPart(std::string_view id, bool byLibraryPart = false) const;
    ModelPart* FindPartByName(std::string_view name, bool byLibraryPart = false) const;
    // The part an element key of the lab names: the first part of that library id, else the part
    // of that name, else the part of that instance id (the step list's keys, "BRG7001*2").
    ModelPart* FindPartByKey(std::string_view key) const;
    Component* FindComponent(std::string_view id) const;
    Component* FindComponentByName(std::string_view name) const;

    // Queries. The "all"/"none" queries answer 1 for an empty model; the fractions 0.
    int IsRefShape(const opencascade::handle<AIS_InteractiveObject>& object) const;
    int AreAllPartsShown() const;
    int IsNoPartShown() const;
    int AreAllPartsAssembled() const;
    int IsNoPartAssembled() const;
    int AreAllComponentsDone() const;
    // 1 when every assembled part belongs to that component.
    int AreAssembledPartsIn(const Component* component) const;
    void CollectFreeParts(std::vector<ModelPart*>& list) const;
    // (assembled parts + assembled components) / (parts + components).
    double GetAssembledFraction() const;
    // Frames of the steps before the current one plus the current frame, over all frames.
    double GetStepProgress() const;

    // Display (no viewer update). Transparency 0.6 for the flag, else opaque.
    void SetTransparent(int flag);
    // The part of that key (FindPartByKey), and every part of the component with that id (else
    // that name).
    void SetTransparentById(std::string_view id, int flag);
    // The model shape of every part shown in the animation view is displayed (half transparent
    // when the part is transparent); every other part's model shape is erased.
    void ShowAnimationParts();
    // Show: builds and displays the reference shape shaded the first time (an existing one is left
    // as it is); 0 when it cannot be built. Hide: erases it. 1 otherwise.
    int ShowRefShape(AssemblyObject* item, int show);
    // Frames of the removal movement of the moving item, from the disassembly speed of its kind
    // (speed x 6 below 6, else speed x 3): 1, or 0 without a moving item.
    int SetMoveFrames();
    void Unhilight(const opencascade::handle<AIS_InteractiveObject>& object);
    void UnhilightDetected();
    // The viewer's selector takes the projection from the view at every pick: nothing to
    // recompute after the camera changed.
    void UpdateSelector();
    // The part whose model shape lies under the pixel, or null.
    ModelPart* PickPart(int x, int y, const opencascade::handle<V3d_View>& view);

    // Deleting. ClearAll removes every object from the context, deletes everything and resets the
    // state of the work. The others delete one kind and clear every link to it that stays.
    void ClearAll();
    void ClearTools();
    void ClearComponents();
    void ClearSteps();

    // The progress text: parts with their shown, animation and assembled flags, components with
    // their done and assembled flags.
    void WriteProgress(std::ostream& out) const;

    // The student's work. Refusals leave the model unchanged and give one text of section
    // "AssemblyDoc" in the message (or to the sink's error list); the tool id is the one in hand,
    // empty for none. The demo and disassembly modes and the assembly options come from the
    // global settings.
    // Every part of that library element whose reference items are assembled, and the component
    // of that id, become targets while not assembled.
    void OfferTargets(std::string_view heldId);
    void ShowTargets(int show);
    // The shape under the pixel with the targets shown, or null.
    opencascade::handle<AIS_Shape> DetectTarget(int x, int y, const opencascade::handle<V3d_View>& view);
    ModelPart* FindPartToPlace(std::string_view heldId, const opencascade::handle<AIS_InteractiveObject>& target,
                               std::string& message) const;
    int CheckTool(const AssemblyObject* item, std::string_view toolId, std::string& message) const;
    // Before a component is placed as a unit: 1 when everything it depends on is in place.
    int CheckDependencies(const AssemblyObject* item, std::string& message) const;
    // The placed part; with the animation option on the placing movement finishes it. A
    // component-finished text is left in the message of a successful placement.
    ModelPart* PlacePart(std::string_view heldId, const opencascade::handle<AIS_InteractiveObject>& target,
                         std::string_view toolId, std::string& message);
    // Appends the items that rest on the item (for a component: on any of its parts, its own
    // parts aside), each once.
    void CollectDependants(const AssemblyObject* item, std::vector<AssemblyObject*>& list) const;
    // The part under the pixel comes off (or its finished component as a whole): the removed
    // item, or null when refused.
    AssemblyObject* RemoveWithTool(int x, int y, const opencascade::handle<V3d_View>& view, std::string_view toolId);
    AssemblyObject* RemovePickedPart(ModelPart* part, std::string_view toolId);
    int SelectComponentToDisassemble(std::string_view componentId);
    // The one display routine of model shapes, in the training or the animation view: 0 when the
    // shape cannot be built.
    int ShowPart(ModelPart* part, int show, int animView);
    void ShowComponentParts(const Component* component, int show);
    // The training view again: its parts at their places, every other part and every tool erased.
    void RefreshShownParts();
    // The starts of assembly and of disassembly (in the demo mode: of the step animation).
    void ResetToDisassembled();
    void ResetToAssembled();
    // Name and tip of the part whose model shape that is ("$" breaks lines); empty otherwise.
    std::string& GetPartTipText(std::string& out, const opencascade::handle<AIS_InteractiveObject>& detected) const;
    // "PART", "REF" or a part id.
    int ShowByKeyword(std::string_view keyword, int show);
    // The flags WriteProgress wrote; unknown ids are told in a message box and skipped.
    void ReadProgress(CIniFile& progress);

    // Hints: what may come off next (empty when nothing), and what may be assembled after the
    // item.
    std::string GetDisassemblyHint() const;
    std::string& GetAssemblyHint(std::string& out, const AssemblyObject* item) const;

    // One tick of the placing or removal movement of the moving item: 1 while it runs, 0 when it
    // has ended (the last tick finishes the operation).
    int StepAssemblyMove();
    int StepDisassemblyMove();
    // Frames of a movement: from the speed of the item's kind (speed x 6 below 6, else x 3).
    static int MoveFrameCount(const AssemblyObject& item, bool placing);
    // The step animation: a frame of a step (0 outside 0..its frame count), the undoing of a
    // step's display changes, one tick in a play mode, and single frames forward and back.
    int ShowStepFrame(int step, int frame);
    int UndoStep(int step);
    int StepAnimation(int playMode);
    int AdvanceAnimation();
    int RewindAnimation();

    // Part libraries.
    int LoadLibrary(const std::string& modelName);
    int LoadSelfPart(const std::string& item, const std::string& modelName, const std::string& name, const std::string& tip);
    void LoadSelfRef(const std::string& item, const std::string& id, const std::string& modelName);
    int LoadCommonPart(const std::string& type, const std::string& id, const std::string& name, const std::string& tip);
    int LoadStandardPart(const std::string& type, const std::string& id, const std::string& name, const std::string& tip);
    int LoadCommonRef(const std::string& id, const std::string& type);
    int LoadStandardRef(const std::string& id, const std::string& type);
    // The older list form of a library file in the folder.
    int LoadLibraryFrom(const std::string& folder);

    // The tool library and the model's tool types: 1 when every tool is loaded and prepared.
    int LoadTools(const std::string& modelName);

    // The model file: parts (which fail as a whole: no parts), then components (no components).
    void LoadModelParts(const std::string& modelName);
    void LoadComponents(const std::string& modelName);
    // "model.ini" of the folder, with the model name of the global settings for the texts.
    void LoadComponentsFrom(const std::string& folder);

    // The step file (fails as a whole: no steps).
    void LoadSteps(const std::string& modelName);

    // The names and tips of the tools, library parts, parts and components and the step texts
    // read again from the language file, after a language switch; states and places stay as they
    // are.
    void RenewTexts();

private:
    struct IndexLibrary;
    static IndexLibrary Common();
    static IndexLibrary Standard();
    int LoadIndexPart(const IndexLibrary& library, const std::string& type, const std::string& id, std::string name,
                      std::string tip);
    int LoadIndexRef(const IndexLibrary& library, const std::string& id, const std::string& type);
    int LoadToolModels(CIniFile& tools);
    int LoadToolsOfTypes(CIniFile& library, CIniFile& tools);
    int PrepareTools();
    void LoadComponentsFromFile(const std::string& path, const std::string& modelName);
    bool ReadPart(const std::string& section, const std::string& modelName);
    // Every part goes, and with it every link to a part.
    void DeleteParts();
    void RemoveFromContext(const opencascade::handle<AIS_InteractiveObject>& object);
    void DisplayShaded(const opencascade::handle<AIS_InteractiveObject>& object);
    void EraseObject(const opencascade::handle<AIS_InteractiveObject>& object);
    // The finishing of an item placed or taken off, shared by the plain operations and the last
    // tick of their movements. A finished component's text is returned, and told first when asked.
    std::string FinishComponentIfDone(const char* lastKey, const char* otherKey, bool tell);
    void FinishPartRemoval(ModelPart* part);
    void FinishComponentRemoval(Component* component);
    // The model shape displaced by the frame's share of the explode vector, or back in place at
    // the last frame; the frame's translation.
    gp_Trsf MoveShape(ModelPart* part, const AssemblyObject& mover, int frame, int frameCount);
    void DrawToolPose(const AssemblyObject& item, const gp_Trsf& translation, int frame, int frameCount);
    void EraseTool(const AssemblyObject& item);
    void ReportStep(bool firstStepToo);
    bool StepInRange() const;
    // One frame towards the last frame of the last step, or towards frame 0 of step 0 (undoing
    // each step it passes below).
    int FrameForward();
    int FrameBack();

    opencascade::handle<AIS_InteractiveContext> m_context;
    CIniFile m_modelIni;
    std::vector<std::unique_ptr<ToolModel>> m_toolModels;
    std::vector<std::unique_ptr<ToolObject>> m_tools;
    std::vector<std::unique_ptr<LibraryPart>> m_libParts;
    std::vector<std::unique_ptr<LibraryRef>> m_libRefs;
    std::vector<std::unique_ptr<ModelPart>> m_parts;
    std::vector<std::unique_ptr<Component>> m_components;
    std::vector<std::unique_ptr<AssemblyStep>> m_steps;
    AssemblyObject* m_pMovingObject = nullptr;  // a link into m_parts or m_components
    Component* m_pCurComponent = nullptr;       // a link into m_components
    int m_complete = 0;
    int m_moveFrame = 0;
    int m_placeFrames = 0;   // frame counts of the running movement
    int m_removeFrames = 0;
    int m_curStep = 0;
    int m_curStepFrame = 0;
};

}  // namespace KAM
