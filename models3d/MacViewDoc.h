#pragma once
// The model view's document: the viewer and interactive context in which every part of the loaded
// model is displayed, the part list of the model's catalogue ("model.ini") and the catalogue
// itself. Parts are listed at once and their STEP files read when they are first shown. For the
// assembly and disassembly exercises it also holds the assembly structure of the folder
// ("assem.ini"): assembly parts, connection types, the connection menu and the part in progress.
//
// Without a graphic driver (see GraphicDriver.h) the document has no viewer and no context: the
// catalogue still lists its parts, but nothing is read, shown or selected.
//
// The work is split by concern: MacViewDoc.cpp (set-up, parts, show and hide, transparency, the
// colour and shading of the selection), MacViewDocLoad.cpp (the catalogue and the part loaders),
// MacViewDocCommands.cpp (commands, their update rules, picking), MacViewDocAssembly.cpp (the
// assembly file and the structure), MacViewDocRules.cpp (what may be mounted, fitted or removed).
// GUI thread only; texts CP936.
#include "common/IniFile.h"
#include "models3d/AssemblyPart.h"
#include "models3d/ConRMenuItem.h"
#include "models3d/ModelPart.h"
#include "platform/Document.h"

#include <Standard_Handle.hxx>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class AIS_InteractiveContext;
class AIS_InteractiveObject;
class AIS_Shape;
class CCmdUI;
class CConnectionCountBar;
class V3d_View;
class V3d_Viewer;

class CMacViewDoc : public CDocument {
public:
    // Commands of the document (ids of the program's command table).
    enum Command : int {
        ID_FILE_IMPORT_BREP = 681,
        ID_FILE_EXPORT_BREP = 682,
        ID_COMMAND_685 = 685,
        ID_COMMAND_686 = 686,
        ID_OBJECT_COLOR = 690,
        ID_OBJECT_SHADING = 691,
        ID_OBJECT_WIREFRAME = 692,
        ID_OBJECT_TRANSPARENCY = 693,
        ID_OBJECT_DISPLAYED = 694,
        ID_OBJECT_MATERIAL_FIRST = 30193,  // material 0
        ID_OBJECT_MATERIAL_LAST = 30212,   // material 19
    };
    // Nested loads of parts placed against each other stop at this depth.
    static constexpr int kMaxLoadDepth = 20;
    // LoadAssembly's modes: everything starts removed, or (any other value) mounted.
    static constexpr int kAssemblyExercise = 1;
    static constexpr int kDisassemblyExercise = 2;
    // The connection menu's first entry id.
    static constexpr int kFirstMenuEntry = 10;
    // A count after "_" in the assembly file above this reads as no count.
    static constexpr int kMaxEntryCount = 999;

    CMacViewDoc();
    ~CMacViewDoc() override;
    CMacViewDoc(const CMacViewDoc&) = delete;
    CMacViewDoc& operator=(const CMacViewDoc&) = delete;

    const opencascade::handle<V3d_Viewer>& GetViewer() const { return m_viewer; }
    const opencascade::handle<AIS_InteractiveContext>& GetInteractiveContext() const { return m_context; }

    // The view's fit-all (margin 0.01, depth fit 1.0), with an immediate repaint when asked. The
    // view sets it; until then fitting does nothing.
    void SetFitAllHook(std::function<void(bool repaint)> hook) { m_fitAll = std::move(hook); }
    void FitAll(bool repaint);

    // Parts. Keys compare without regard to letter case; the first part of a key wins.
    const std::vector<ModelPart>& GetParts() const { return m_parts; }
    ModelPart* FindPart(std::string_view key);
    // 1 and the part's shape (which may be null) when a part has that key; 0 and shape untouched.
    int FindPartShape(std::string_view key, opencascade::handle<AIS_Shape>& shape);
    void SetPartShape(std::string_view key, const opencascade::handle<AIS_Shape>& shape);
    // Drops an assembly structure built on the list first: its pointers into the list would go stale.
    void AddPart(std::string_view name, std::string file, std::string_view key, std::string_view tip,
                 const opencascade::handle<AIS_Shape>& shape);
    // Empty outside the list.
    std::string GetPartKey(int position) const;
    // Name, or name, a blank line and the tip; every "$" becomes a line break. Empty for a shape of
    // no part.
    std::string GetShapeTip(const opencascade::handle<AIS_Shape>& shape) const;

    // Show (non-zero) or hide one part, or every part when key is "ALL" (any case). An unloaded
    // part is loaded first.
    void ShowPart(int show, std::string_view key);
    // Half transparent (on) or opaque; "ALL": every displayed object.
    void SetPartTransparency(int on, std::string_view key);
    // The same for one record of the list (no key lookup, so no "ALL").
    void ShowModelPart(ModelPart& part, int show);
    void SetModelPartTransparency(ModelPart& part, int on);
    // Every element part of the assembly part; null does nothing.
    void SetAssemblyPartTransparency(int on, CAssemblyPart* part);

    // The catalogue. LoadModel lists the parts of the folder ("...\<family>\<model>") without
    // reading a shape: 1 when model.ini was read. A new list drops the assembly structure. LoadPart reads, colours, places and (show) displays
    // one part, first loading the part it is placed against: 1 when the part has a shape
    // afterwards. Outside callers pass depth 0. LoadAllParts reads and shows every unloaded part.
    int LoadModel(const std::string& folder);
    int LoadPart(std::string_view key, int show, int redraw, int depth);
    void LoadAllParts();
    // Names and tips of the loaded model's parts, assembly parts and connection types read again
    // from the language texts, after a language switch; shapes, ticks and the exercise stay.
    void ReadPartTexts();
    const std::string& GetModelFolder() const { return m_modelFolder; }
    CIniFile& GetModelFile() { return m_modelFile; }
    // Writes the tool, common-part and current model catalogues in the binary INI form.
    void ConvertModelFiles();
    // With the English language, the catalogue's NAME_EN of the part named name.
    void TranslatePartName(std::string& name);

    // The assembly structure. LoadAssembly lists the folder's parts (LoadModel), reads its
    // assem.ini and puts every part in the start state of the exercise (kAssemblyExercise: all
    // removed; otherwise all mounted), loading every shape it needs. 0 only when the folder has no
    // family and model component; an unreadable assem.ini leaves no structure and still gives 1.
    int LoadAssembly(const std::string& folder, int mode);
    // Empties the part list and the structure; the display is left as it is.
    void ClearAssembly();
    // Resolves one element entry ("base" or "base_n") and its connection entry ("id" or "id_m")
    // of the assembly part: elements and connectors are claimed from the part list.
    void BuildElement(CAssemblyPart& part, std::string_view elementEntry, std::string_view connectionEntry);
    // First match, letter case ignored, or null.
    CAssemblyPart* FindAssemblyPart(std::string_view id);
    CAssemblyBase* FindConnection(std::string_view id);
    const std::vector<std::unique_ptr<CAssemblyPart>>& GetAssemblyParts() const { return m_assemblyParts; }
    const std::vector<std::unique_ptr<CAssemblyBase>>& GetConnections() const { return m_connections; }
    const std::vector<std::unique_ptr<CConRMenuItem>>& GetMenuItems() const { return m_menuItems; }
    CIniFile& GetAssemblyFile() { return m_assemblyFile; }
    // The part whose connector work is unfinished: while it is set, no other part takes a
    // connector action. Null after every assembly load.
    CAssemblyPart* GetCurrentPart() const { return m_currentPart; }
    void SetCurrentPart(CAssemblyPart* part) { m_currentPart = part; }

    // The rules. CheckPartAction: whether the part with that ID may be mounted (mount non-zero) or
    // removed; 1 for an ID of no part. SetAssembled: mounts or removes the elements of one part,
    // or of every part and connection type for "ALL" (any case); apply 0 with another ID does
    // nothing; always 1.
    int CheckPartAction(std::string_view id, int mount);
    int SetAssembled(int state, std::string_view id, int apply);
    // The part list's tick: refused while another part is in progress (Busy) or by the rules
    // (Refused); otherwise mounts or removes the part, which becomes the part in progress unless
    // it is uniform afterwards.
    enum class PartTick { Done, Busy, Refused };
    PartTick TickAssemblyPart(std::string_view id, int mount);
    // The connection menu entry with that id: fits the part's connectors of the type when none is
    // in place (its elements must be placed), else removes them (its dependents must be removed).
    // count: connectors that changed (refused: the part's connectors of the type); fitting: 1 when
    // fitting was asked; busy: 1 when another part is in progress (its name and
    // WARNUNFINISHEDCANNTASSOTHERPART are shown). 1 when done, 0 when refused.
    int ApplyConnection(std::string_view connectionId, int entryId, int& count, int& fitting, int& busy);
    // One entry per part that uses the type, ids from kFirstMenuEntry in the order of its users;
    // texts: the part's name and "#1" when some of its connectors of the type are in place, else "#0".
    void BuildConnectionMenu(std::string_view connectionId, std::vector<std::string>& texts);
    void ClearMenuItems();
    // The view's remove command on a picked shape of a placed claimed part: takes off the owner's
    // connectors of the picked part's kind (all its kinds for a picked element) when the owner's
    // dependents are removed, and tells the bar how many are free again.
    void RemovePickedPart(const opencascade::handle<AIS_InteractiveObject>& shape);
    // Not owned; null: nobody is told.
    void SetConnectionCountBar(CConnectionCountBar* bar) { m_countBar = bar; }
    // Shows or removes one part for the rules, loading its shape when needed: 1 done, 0 when the
    // shape cannot be loaded (the placed value stays; the part is named once in the status line).
    int PlaceForRules(ModelPart& part, int placed);

    // Commands: true when the id is one of the document's. The update handler answers false for an
    // id it has no rule for, and leaves ui as it was.
    bool OnCommand(int id);
    bool OnUpdateCommand(CCmdUI& ui);
    void OnObjectColor();
    void OnObjectShaded();

    // Picking in a view of the viewer: the detection and selection status of the context.
    int MoveTo(int x, int y, const opencascade::handle<V3d_View>& view);
    int Select(int x, int y, const opencascade::handle<V3d_View>& view);
    int ShiftSelect(int x, int y, const opencascade::handle<V3d_View>& view);

    void RemoveAllDisplayed();

    // Views of the document register how their frame is activated; ActivateViewFrames activates
    // the frames of the views of one class.
    using FrameActivator = std::function<void(int showCommand)>;
    int AddView(std::string viewClass, FrameActivator activate);
    void RemoveView(int id);
    void ActivateViewFrames(std::string_view viewClass, int showCommand);

private:
    struct ViewEntry {
        int id;
        std::string viewClass;
        FrameActivator activate;
    };

    // The selected objects, collected before a walk changes them.
    std::vector<opencascade::handle<AIS_InteractiveObject>> SelectedObjects() const;
    // Steps shared by both loaders for catalogue section n: read, colour, place. Null when the
    // file gives no shape.
    opencascade::handle<AIS_Shape> ReadCataloguePart(int n, const std::string& name);
    void PlaceAgainst(const opencascade::handle<AIS_Shape>& shape, const ModelPart& reference);
    // The first catalogue section (1 .. NUMMODEL) with a FILE whose NAME is key; 0 when none.
    int FindCatalogueSection(std::string_view key);
    int CatalogueCount();
    // The folder's last two components in upper case; false when either is missing.
    static bool SplitModelFolder(const std::string& folder, std::string& family, std::string& model);
    // A count of the assembly file, no higher than the numbered sections present.
    int AssemblyCount(const char* key, const char* sectionPrefix);
    void ReadAssemblyTexts(const std::string& family, const std::string& model);
    void ClaimPart(ModelPart& part, CAssemblyPart& owner, std::string_view group);
    void ResolveConnectors(CAssemblyPart& owner, CAssemblyBase& type, const std::string& base, int count, ModelPartConn* element);
    // Deletes assembly parts, connection types and menu entries, and frees the part list's claims.
    void DropAssemblyStructure();

    std::vector<std::unique_ptr<CConRMenuItem>> m_menuItems;
    std::vector<std::unique_ptr<CAssemblyPart>> m_assemblyParts;
    std::vector<std::unique_ptr<CAssemblyBase>> m_connections;
    CIniFile m_assemblyFile;
    CAssemblyPart* m_currentPart = nullptr;  // not owned
    std::vector<ModelPart> m_parts;
    opencascade::handle<V3d_Viewer> m_viewer;
    opencascade::handle<AIS_InteractiveContext> m_context;
    CIniFile m_modelFile;
    std::string m_modelFolder;
    std::function<void(bool)> m_fitAll;
    std::vector<ViewEntry> m_views;
    int m_nextViewId = 1;
    CConnectionCountBar* m_countBar = nullptr;
    // Keys of parts already named in the status line as not loadable, since the last assembly load.
    std::set<std::string> m_namedUnloadable;
};
