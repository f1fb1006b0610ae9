#pragma once
// The model view's document: the viewer and interactive context in which every part of the loaded
// model is displayed, the part list of the model's catalogue ("model.ini") and the catalogue
// itself. Parts are listed at once and their STEP files read when they are first shown.
//
// Without a graphic driver (see GraphicDriver.h) the document has no viewer and no context: the
// catalogue still lists its parts, but nothing is read, shown or selected.
//
// The work is split by concern: MacViewDoc.cpp (set-up, parts, show and hide, transparency, the
// colour and shading of the selection), MacViewDocLoad.cpp (the catalogue and the part loaders),
// MacViewDocCommands.cpp (commands, their update rules, picking). GUI thread only; texts CP936.
#include "app/documents/Document.h"
#include "common/IniFile.h"
#include "models3d/ModelPart.h"

#include <Standard_Handle.hxx>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class AIS_InteractiveContext;
class AIS_InteractiveObject;
class AIS_Shape;
class CCmdUI;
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

    CMacViewDoc();
    ~CMacViewDoc() override;
    CMacViewDoc(const CMacViewDoc&) = delete;
    CMacViewDoc& operator=(const CMacViewDoc&) = delete;

    const opencascade::handle<V3d_Viewer>& GetViewer() const { return m_viewer; }
    const opencascade::handle<AIS_InteractiveContext>& GetInteractiveContext() const { return m_context; }

    // The view's fit-all (margin 0.01, depth fit 1.0), with an immediate repaint when asked. The
    // view sets it; until then fitting does nothing.
    void SetFitAllHook(std::function<void(bool repaint)> hook) { m_fitAll = std::move(hook); }

    // Parts. Keys compare without regard to letter case; the first part of a key wins.
    const std::vector<ModelPart>& GetParts() const { return m_parts; }
    ModelPart* FindPart(std::string_view key);
    // 1 and the part's shape (which may be null) when a part has that key; 0 and shape untouched.
    int FindPartShape(std::string_view key, opencascade::handle<AIS_Shape>& shape);
    void SetPartShape(std::string_view key, const opencascade::handle<AIS_Shape>& shape);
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

    // The catalogue. LoadModel lists the parts of the folder ("...\<family>\<model>") without
    // reading a shape: 1 when model.ini was read. LoadPart reads, colours, places and (show) displays
    // one part, first loading the part it is placed against: 1 when the part has a shape
    // afterwards. Outside callers pass depth 0. LoadAllParts reads and shows every unloaded part.
    int LoadModel(const std::string& folder);
    int LoadPart(std::string_view key, int show, int redraw, int depth);
    void LoadAllParts();
    const std::string& GetModelFolder() const { return m_modelFolder; }
    CIniFile& GetModelFile() { return m_modelFile; }
    // Writes the tool, common-part and current model catalogues in the binary INI form.
    void ConvertModelFiles();
    // With the English language, the catalogue's NAME_EN of the part named name.
    void TranslatePartName(std::string& name);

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

    void FitAll(bool repaint);
    // The selected objects, collected before a walk changes them.
    std::vector<opencascade::handle<AIS_InteractiveObject>> SelectedObjects() const;
    // Steps shared by both loaders for catalogue section n: read, colour, place. Null when the
    // file gives no shape.
    opencascade::handle<AIS_Shape> ReadCataloguePart(int n, const std::string& name);
    void PlaceAgainst(const opencascade::handle<AIS_Shape>& shape, const ModelPart& reference);
    // The first catalogue section (1 .. NUMMODEL) with a FILE whose NAME is key; 0 when none.
    int FindCatalogueSection(std::string_view key);
    int CatalogueCount();

    std::vector<ModelPart> m_parts;
    opencascade::handle<V3d_Viewer> m_viewer;
    opencascade::handle<AIS_InteractiveContext> m_context;
    CIniFile m_modelFile;
    std::string m_modelFolder;
    std::function<void(bool)> m_fitAll;
    std::vector<ViewEntry> m_views;
    int m_nextViewId = 1;
};
