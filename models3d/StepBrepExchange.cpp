#include "models3d/StepBrepExchange.h"

#include "models3d/MacViewShell.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"

#include <AIS_InteractiveContext.hxx>
#include <AIS_Shape.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <IFSelect_PrintCount.hxx>
#include <STEPControl_Reader.hxx>
#include <Standard_Failure.hxx>
#include <TopTools_HSequenceOfShape.hxx>
#include <TopoDS_Shape.hxx>
#include <Transfer_TransientProcess.hxx>
#include <XSControl_WorkSession.hxx>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<int> g_stepReads{0};
StepFileStandIn g_standIn = nullptr;

IFSelect_ReturnStatus ReadInto(STEPControl_Reader& reader, const std::string& path) {
    // Counted before the attempt, so failed reads are included.
    ++g_stepReads;
    return reader.ReadFile(kt::ResolvePath(path).c_str());
}

void Warn(const char* text) { kt::MessageBox(text, "ERROR", kt::MB_OK | kt::MB_ICONWARNING); }

}  // namespace

int StepReadCount() { return g_stepReads.load(); }

void SetStepFileStandIn(StepFileStandIn standIn) { g_standIn = standIn; }

opencascade::handle<AIS_Shape> ReadStepFile(const std::string& path) {
    if (g_standIn) {
        ++g_stepReads;
        return g_standIn(path);
    }
    TopoDS_Shape shape;
    try {
        STEPControl_Reader reader;
        // A file that did not read leaves the reader without a model to transfer from.
        if (ReadInto(reader, path) != IFSelect_RetDone) return new AIS_Shape(shape);
        const int roots = reader.NbRootsForTransfer();
        for (int i = 1; i <= roots; ++i) reader.TransferRoot(i);
        // OneShape joins the results of the transferred roots: a single result comes back as it
        // is, several as one compound, and none as a null shape.
        shape = reader.OneShape();
    } catch (const Standard_Failure& failure) {
        std::fprintf(stderr, "STEP file %s not read: %s\n", path.c_str(), failure.GetMessageString());
        shape.Nullify();
    }
    return new AIS_Shape(shape);
}

int ReadStepShapes(const std::string& path, const opencascade::handle<TopTools_HSequenceOfShape>& shapes) {
    if (shapes.IsNull()) return IFSelect_RetFail;
    // Emptied before reading, so a sequence used again holds no shapes of an earlier file, even
    // when this read fails.
    shapes->Clear();
    try {
        STEPControl_Reader reader;
        const IFSelect_ReturnStatus status = ReadInto(reader, path);
        if (status != IFSelect_RetDone) return int(status);
        reader.WS()->MapReader()->SetTraceLevel(2);
        reader.PrintCheckLoad(Standard_False, IFSelect_ItemsByEntity);
        const int roots = reader.NbRootsForTransfer();
        reader.PrintCheckTransfer(Standard_False, IFSelect_ItemsByEntity);
        for (int i = 1; i <= roots; ++i) reader.TransferRoot(i);
        // Counted after the transfer, because a root may produce no shape. A file that reads well
        // but yields none returns IFSelect_RetVoid, which ChooseAndReadStepShapes reports as
        // "Nothing to transfer".
        const int count = reader.NbShapes();
        if (count == 0) return IFSelect_RetVoid;
        for (int i = 1; i <= count; ++i) shapes->Append(reader.Shape(i));
        return IFSelect_RetDone;
    } catch (const Standard_Failure& failure) {
        std::fprintf(stderr, "STEP file %s not read: %s\n", path.c_str(), failure.GetMessageString());
        // Drops shapes appended before the exception, so a failure does not leave a partial
        // result.
        shapes->Clear();
        return IFSelect_RetFail;
    }
}

std::string StepDialogFolder() {
    // The sample folder beside CASROOT is offered only if it exists; otherwise the dialog starts
    // in HOME. Both variables may be unset, and a std::string must not be built from a null
    // pointer.
    if (const char* root = std::getenv("CASROOT"); root && *root) {
        const std::string folder = kt::JoinPath(root, "../data/step");
        if (kt::IsDirectory(folder)) return folder;
    }
    const char* home = std::getenv("HOME");
    return home ? home : "";
}

opencascade::handle<TopTools_HSequenceOfShape> ChooseAndReadStepShapes() {
    opencascade::handle<TopTools_HSequenceOfShape> shapes = new TopTools_HSequenceOfShape;
    const std::string path = CMacViewShell::Get().ChooseFileToOpen(
        "STEP Files (*.stp;*.step)|*.stp; *.step|All Files (*.*)|*.*||", StepDialogFolder());
    if (path.empty()) return shapes;
    int status = 0;
    {
        // The inner block ends the wait cursor before a warning box opens.
        CMacViewWaitCursor wait;
        status = ReadStepShapes(path, shapes);
    }
    if (status == IFSelect_RetVoid) Warn("Nothing to transfer");
    else if (status == IFSelect_RetError) Warn("Not a valid Step file");
    else if (status == IFSelect_RetFail) Warn("Reading has failed");
    return shapes;
}

opencascade::handle<TopTools_HSequenceOfShape> ChooseAndReadBrepShapes() {
    opencascade::handle<TopTools_HSequenceOfShape> shapes = new TopTools_HSequenceOfShape;
    const std::string path = CMacViewShell::Get().ChooseFileToOpen(
        "BREP Files (*.brep , *.BREP)|*.brep;  *.BREP; |All Files (*.*)|*.*||", std::string());
    if (path.empty()) return shapes;
    CMacViewWaitCursor wait;
    TopoDS_Shape shape;
    bool read = false;
    try {
        BRep_Builder builder;
        // A read that reports success but leaves a null shape counts as failed, so the sequence
        // holds either one usable shape or nothing.
        read = BRepTools::Read(shape, kt::ResolvePath(path).c_str(), builder) && !shape.IsNull();
    } catch (const Standard_Failure&) {
        read = false;
    }
    if (read) shapes->Append(shape);
    else kt::MessageBox("Error : The file is not read", "CasCade Error", kt::MB_OK | kt::MB_ICONERROR);
    return shapes;
}

// Returns 0 both when the dialog is cancelled and when writing fails; the message box appears only
// for the failure.
int ChooseAndSaveBrepShape(const TopoDS_Shape& shape) {
    const std::string path = CMacViewShell::Get().ChooseFileToSave(
        "BREP Files (*.brep)|*.brep;|BREP Files (*.BREP)|*.BREP;||", "*.brep", {});
    if (path.empty()) return 0;
    CMacViewWaitCursor wait;
    bool written = false;
    try {
        written = BRepTools::Write(shape, kt::ToNativePath(path).c_str());
    } catch (const Standard_Failure&) {
        written = false;
    }
    if (!written) kt::MessageBox("Error : The shape or shapes were not saved.", "CasCade Error", kt::MB_OK | kt::MB_ICONERROR);
    return written ? 1 : 0;
}

opencascade::handle<TopTools_HSequenceOfShape> GetSelectedShapes(const opencascade::handle<AIS_InteractiveContext>& context) {
    opencascade::handle<TopTools_HSequenceOfShape> shapes = new TopTools_HSequenceOfShape;
    if (context.IsNull()) return shapes;
    for (context->InitSelected(); context->MoreSelected(); context->NextSelected()) {
        // The selection can hold interactive objects that are not an AIS_Shape. DownCast gives a
        // null handle for those, and they are skipped.
        const opencascade::handle<AIS_Shape> shape = opencascade::handle<AIS_Shape>::DownCast(context->SelectedInteractive());
        if (!shape.IsNull()) shapes->Append(shape->Shape());
    }
    return shapes;
}

void ImportBrepToContext(const opencascade::handle<AIS_InteractiveContext>& context) {
    if (context.IsNull()) return;
    const opencascade::handle<TopTools_HSequenceOfShape> shapes = ChooseAndReadBrepShapes();
    for (int i = 1; i <= shapes->Length(); ++i) {
        opencascade::handle<AIS_Shape> shape = new AIS_Shape(shapes->Value(i));
        shape->SetHilightMode(1);
        // Mode 1 is shaded display. It is set without a redraw before Display, which then updates
        // the viewer once for each shape.
        context->SetDisplayMode(shape, 1, Standard_False);
        context->Display(shape, Standard_True);
    }
}

void ExportSelectedToBrep(const opencascade::handle<AIS_InteractiveContext>& context) {
    const opencascade::handle<TopTools_HSequenceOfShape> shapes = GetSelectedShapes(context);
    if (shapes->IsEmpty()) return;
    // Just the first selected shape is written; further ones are ignored.
    ChooseAndSaveBrepShape(shapes->First());
}

void ImportStepToContext(const opencascade::handle<AIS_InteractiveContext>& context) {
    if (context.IsNull()) return;
    const opencascade::handle<TopTools_HSequenceOfShape> shapes = ChooseAndReadStepShapes();
    if (shapes.IsNull() || shapes->IsEmpty()) return;
    // Displayed without updating the viewer, so that many shapes cause no redraw each. They become
    // visible with the next viewer update, which is left to the caller.
    for (int i = 1; i <= shapes->Length(); ++i) context->Display(new AIS_Shape(shapes->Value(i)), Standard_False);
}
