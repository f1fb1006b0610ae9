// STEP reading and the BREP import and export through the dialogs.
#include "ModelFixture.h"

#include "models3d/MacViewDoc.h"
#include "models3d/StepBrepExchange.h"

#include <AIS_InteractiveContext.hxx>
#include <AIS_Shape.hxx>
#include <BRepBndLib.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <Bnd_Box.hxx>
#include <gp_Pnt.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <TopAbs_ShapeEnum.hxx>
#include <TopTools_HSequenceOfShape.hxx>
#include <TopoDS_Shape.hxx>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using Sequence = opencascade::handle<TopTools_HSequenceOfShape>;

// Adds nothing to the base and has no document of its own; tests that need one create it locally.
class Exchange : public ModelFixture {};

TEST_F(Exchange, TwoRootsGiveOneShapeButTwoEntries) {
    const std::string path = m_root + "/two.stp";
    // Two separate shapes are written, so the file has two roots, which the two readers return
    // differently.
    WriteStep(path, {BRepPrimAPI_MakeBox(1, 2, 3).Shape(), BRepPrimAPI_MakeCylinder(2, 5).Shape()});
    const int reads = StepReadCount();
    const opencascade::handle<AIS_Shape> one = ReadStepFile(path);
    ASSERT_FALSE(one.IsNull());
    // ReadStepFile has a single object to return, so it gathers several roots in a compound.
    EXPECT_EQ(one->Shape().ShapeType(), TopAbs_COMPOUND);
    Sequence shapes = new TopTools_HSequenceOfShape;
    shapes->Append(BRepPrimAPI_MakeBox(1, 1, 1).Shape());  // cleared first
    // 1 is the result of a good read; the failures in the next test give 0, 2 or 3. It is not the
    // number of shapes, which is 2 here.
    EXPECT_EQ(ReadStepShapes(path, shapes), 1);
    EXPECT_EQ(shapes->Length(), 2);
    // Each reader adds one per file read, however many roots the file has.
    EXPECT_EQ(StepReadCount(), reads + 2);
}

TEST_F(Exchange, BadFilesGiveAnEmptyShapeOrTheirMessage) {
    const std::string good = m_root + "/box.stp";
    WriteBoxStep(good);
    std::string text;
    {
        // Binary mode keeps the bytes as written, so cutting the text changes nothing else in it.
        std::ifstream in(good, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Header and data section without any entity: it reads, but nothing transfers.
    const std::string empty = text.substr(0, text.find("DATA;") + 5) + "\nENDSEC;\nEND-ISO-10303-21;\n";
    // A status of -1 means that neither the status nor the message is fixed for that case.
    struct Case { std::string name, content; int status; std::string message; };
    const std::vector<Case> cases = {
        {"truncated", text.substr(0, text.size() / 2), -1, ""},
        {"not STEP at all", "solid box\nfacet normal 0 0 1\n", 3, "Reading has failed"},
        {"nothing to transfer", empty, 0, "Nothing to transfer"},
        {"zero bytes", "", 3, "Reading has failed"},
        {"missing", "", 2, "Not a valid Step file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = m_root + "/bad.stp";
        // All cases share one path, so the missing file must first be deleted after the case
        // before it. It is recognised by name because its content is empty, just like that of the
        // zero bytes case.
        if (c.name == "missing") std::filesystem::remove(path);
        else WriteText(path, c.content);
        // Even on failure the returned handle is not null; it holds an AIS_Shape whose own shape
        // is null.
        EXPECT_TRUE(ReadStepFile(path)->Shape().IsNull());
        m_boxes.Clear();
        // The path that the next file dialog returns in place of a user's choice.
        m_shell.paths = {path};
        const Sequence shapes = ChooseAndReadStepShapes();
        EXPECT_TRUE(shapes->IsEmpty());
        if (c.status >= 0) {
            Sequence again = new TopTools_HSequenceOfShape;
            EXPECT_EQ(ReadStepShapes(path, again), c.status);
            // Both ChooseAndReadStepShapes and ReadStepShapes have met the bad file by now, yet
            // there is one box: only one of the two calls reports the failure.
            ASSERT_EQ(m_boxes.Shown().size(), 1u);
            EXPECT_EQ(m_boxes.Shown()[0].text, c.message);
            EXPECT_EQ(m_boxes.Shown()[0].caption, "ERROR");
        } else {
            // A cut file may read in part or fail; it never gives a shape and at most one message.
            EXPECT_LE(m_boxes.Shown().size(), 1u);
        }
        EXPECT_EQ(m_shell.waits, 0);
    }
}

TEST_F(Exchange, StepDialogOpensInCasrootDataOrHome) {
    const char* old = std::getenv("CASROOT");
    // Copied at once, because the pointer from getenv may no longer be valid after setenv or
    // unsetenv.
    const std::string saved = old ? old : "";
    std::filesystem::create_directories(m_root + "/occ/data/step");
    std::filesystem::create_directories(m_root + "/occ/src");
    // Longer than the old 80-character buffer.
    const std::string longRoot = m_root + "/occ/src/" + std::string(90, 'x');
    std::filesystem::create_directories(longRoot);
    // This is where longRoot + "/../data/step" leads: the .. goes from the long folder back to
    // occ/src. Both it and the long folder must exist for the path to be usable.
    std::filesystem::create_directories(m_root + "/occ/src/data/step");
    struct Case { const char* value; std::string expected; };
    // An unset, empty or nonexistent CASROOT falls back to HOME, which must be set, as a string
    // cannot be built from a null pointer.
    for (const Case& c : std::vector<Case>{{nullptr, std::getenv("HOME")},
                                           {"", std::getenv("HOME")},
                                           {"/nonexistent/root", std::getenv("HOME")},
                                           {longRoot.c_str(), longRoot + "/../data/step"}}) {
        if (c.value) setenv("CASROOT", c.value, 1);
        else unsetenv("CASROOT");
        // The folder is compared as text, with its .. still in it. EXPECT rather than ASSERT lets
        // the test go on to restore CASROOT after a mismatch.
        EXPECT_EQ(StepDialogFolder(), c.expected) << (c.value ? c.value : "unset");
    }
    // The environment belongs to the whole process, so later tests would otherwise see the last
    // value set here.
    if (old) setenv("CASROOT", saved.c_str(), 1);
    else unsetenv("CASROOT");
    m_shell.paths.clear();  // cancelled
    EXPECT_TRUE(ChooseAndReadStepShapes()->IsEmpty());
    // The filter is recorded even when the dialog is cancelled. It is made of pairs of description
    // and pattern separated by | and ends with a double ||.
    EXPECT_EQ(m_shell.filters.back(), "STEP Files (*.stp;*.step)|*.stp; *.step|All Files (*.*)|*.*||");
}

TEST_F(Exchange, BrepRoundTripThroughTheContext) {
    CMacViewDoc doc;
    const opencascade::handle<AIS_InteractiveContext>& context = doc.GetInteractiveContext();
    ASSERT_FALSE(context.IsNull());
    // Nothing selected: no dialog.
    ExportSelectedToBrep(context);
    // Each dialog records its filter, so an empty list shows that none was opened.
    EXPECT_TRUE(m_shell.filters.empty());

    opencascade::handle<AIS_Shape> box = new AIS_Shape(BRepPrimAPI_MakeBox(3, 4, 5).Shape());
    context->Display(box, Standard_False);
    // The export takes the selection, so displaying the box alone would not be enough.
    context->AddOrRemoveSelected(box, Standard_False);
    const std::string path = m_root + "/out.brep";
    m_shell.paths = {path};
    ASSERT_TRUE(doc.OnCommand(CMacViewDoc::ID_FILE_EXPORT_BREP));
    EXPECT_EQ(m_shell.filters.back(), "BREP Files (*.brep)|*.brep;|BREP Files (*.BREP)|*.BREP;||");
    ASSERT_TRUE(std::filesystem::exists(path));

    m_shell.paths = {path};
    ASSERT_TRUE(doc.OnCommand(CMacViewDoc::ID_FILE_IMPORT_BREP));
    AIS_ListOfInteractive shown;
    context->DisplayedObjects(shown);
    // The import adds to the display and does not replace it: the original box and the one read
    // back.
    ASSERT_EQ(shown.Size(), 2);
    opencascade::handle<AIS_Shape> read;
    // The imported object is found as the one whose handle is not that of the original.
    for (const auto& object : shown)
        if (object != box) read = opencascade::handle<AIS_Shape>::DownCast(object);
    ASSERT_FALSE(read.IsNull());
    EXPECT_EQ(read->DisplayMode(), 1);
    EXPECT_EQ(read->HilightMode(), 1);
    Bnd_Box bounds;
    BRepBndLib::Add(read->Shape(), bounds);
    // The bounds include the tolerance of the shape, so the corner lies slightly beyond (3, 4, 5),
    // and the limit of 1e-6 leaves room for that.
    EXPECT_NEAR(bounds.CornerMax().Distance(gp_Pnt(3, 4, 5)), 0, 1e-6);
    EXPECT_TRUE(BoxTexts().empty());

    // Cancelled import: nothing changes.
    m_shell.paths.clear();
    doc.OnCommand(CMacViewDoc::ID_FILE_IMPORT_BREP);
    // DisplayedObjects appends to the list, so without clearing it the two objects would be
    // counted twice, as 4.
    shown.Clear();
    context->DisplayedObjects(shown);
    EXPECT_EQ(shown.Size(), 2);
}

TEST_F(Exchange, BrepFailuresShowTheirMessages) {
    WriteText(m_root + "/bad.brep", "this is not a shape");
    m_shell.paths = {m_root + "/bad.brep"};
    EXPECT_TRUE(ChooseAndReadBrepShapes()->IsEmpty());
    m_shell.paths = {m_root + "/no/such/folder/out.brep"};
    // The folder does not exist, so the file cannot be created and the save fails.
    EXPECT_EQ(ChooseAndSaveBrepShape(BRepPrimAPI_MakeBox(1, 1, 1).Shape()), 0);
    m_shell.paths.clear();
    // A cancelled dialog also returns 0; only the message box tells a failure from a cancellation.
    EXPECT_EQ(ChooseAndSaveBrepShape(BRepPrimAPI_MakeBox(1, 1, 1).Shape()), 0);
    // Three attempts but two boxes, as cancelling shows none.
    ASSERT_EQ(m_boxes.Shown().size(), 2u);
    EXPECT_EQ(m_boxes.Shown()[0].text, "Error : The file is not read");
    EXPECT_EQ(m_boxes.Shown()[0].caption, "CasCade Error");
    EXPECT_EQ(m_boxes.Shown()[1].text, "Error : The shape or shapes were not saved.");
    EXPECT_EQ(m_shell.waits, 0);
}

TEST_F(Exchange, SelectedShapesInSelectionOrder) {
    CMacViewDoc doc;
    const auto& context = doc.GetInteractiveContext();
    opencascade::handle<AIS_Shape> a = new AIS_Shape(BRepPrimAPI_MakeBox(1, 1, 1).Shape());
    opencascade::handle<AIS_Shape> b = new AIS_Shape(BRepPrimAPI_MakeBox(2, 2, 2).Shape());
    context->Display(a, Standard_False);
    context->Display(b, Standard_False);
    // Selected in the opposite order to the display, so the result shows which of the two orders
    // is followed.
    context->AddOrRemoveSelected(b, Standard_False);
    context->AddOrRemoveSelected(a, Standard_False);
    const Sequence shapes = GetSelectedShapes(context);
    ASSERT_EQ(shapes->Length(), 2);
    // The sequence counts from 1. IsSame asks for the same underlying shape at the same location,
    // so an equal box built separately would not pass.
    EXPECT_TRUE(shapes->Value(1).IsSame(b->Shape()));
    EXPECT_TRUE(shapes->Value(2).IsSame(a->Shape()));
    // A null context gives an empty sequence and not a null handle, so callers can use the result
    // directly.
    EXPECT_TRUE(GetSelectedShapes(opencascade::handle<AIS_InteractiveContext>())->IsEmpty());

    const std::string path = m_root + "/two.stp";
    WriteStep(path, {BRepPrimAPI_MakeBox(1, 2, 3).Shape(), BRepPrimAPI_MakeBox(3, 2, 1).Shape()});
    m_shell.paths = {path};
    ImportStepToContext(context);
    AIS_ListOfInteractive shown;
    context->DisplayedObjects(shown);
    // Two boxes were there already and each root of the file becomes an object of its own, so 2 +
    // 2 = 4. A compound, as from ReadStepFile, would have given 3.
    EXPECT_EQ(shown.Size(), 4);
}

}  // namespace
