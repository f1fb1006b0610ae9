#pragma once
// The assembly lab's document: the viewer and the interactive context that every view of the lab
// shares (on the process's one graphic driver), the loaded model and the tool in hand. Without a
// graphic driver the document has no viewer and no context: the model still loads, but nothing
// is shown or picked. GUI thread only.
#include "assembly/AssemblyModel.h"
#include "platform/Document.h"

#include <Standard_Handle.hxx>

#include <string>

class AIS_InteractiveContext;
class V3d_View;
class V3d_Viewer;

class CAssemblyDoc : public CDocument {
public:
    CAssemblyDoc();
    ~CAssemblyDoc() override;
    CAssemblyDoc(const CAssemblyDoc&) = delete;
    CAssemblyDoc& operator=(const CAssemblyDoc&) = delete;

    KAM::AssemblyModel& GetModel() { return m_model; }
    const opencascade::handle<V3d_Viewer>& GetViewer() const { return m_viewer; }
    const opencascade::handle<AIS_InteractiveContext>& GetContext() const { return m_context; }

    // The context's detection at a pixel of the view, and its selection of what is detected
    // (replacing, or toggled with Shift), each updating the viewer; 0 without a context.
    int MoveTo(int x, int y, const opencascade::handle<V3d_View>& view);
    int Select();
    int ShiftSelect();

    void ClearModel() {
        m_model.ClearAll();
        m_modelLoaded = false;
    }
    // Whether the lab's model was loaded into this document since it was last cleared.
    bool HasLoadedModel() const { return m_modelLoaded; }
    void SetModelLoaded(bool loaded) { m_modelLoaded = loaded; }
    // BREP files through the file dialogs: every shape read is displayed shaded; the first
    // selected shape is written.
    void ImportBrep();
    void ExportBrep();

    // The id of the tool the student holds; empty when none.
    const std::string& GetCurToolId() const { return m_curToolId; }
    void SetCurToolId(std::string id) { m_curToolId = std::move(id); }

private:
    KAM::AssemblyModel m_model;
    std::string m_curToolId;
    bool m_modelLoaded = false;
    opencascade::handle<V3d_Viewer> m_viewer;
    opencascade::handle<AIS_InteractiveContext> m_context;
};
