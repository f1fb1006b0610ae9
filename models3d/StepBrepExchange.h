#pragma once
// Bringing solid models into the viewers and writing them out: STEP files read into one
// displayable shape or into a list of shapes, BREP files imported and exported through the file
// dialogs. Every call on a file catches the library's failures: an unreadable file gives an empty
// shape (or an empty list) and never an exception. GUI thread only.
#include <Standard_Handle.hxx>

#include <string>

class AIS_InteractiveContext;
class AIS_Shape;
class TopTools_HSequenceOfShape;
class TopoDS_Shape;

// Everything transferred from the file as one shape (a compound when there are several); the
// shape inside is empty when the file cannot be read or holds nothing.
opencascade::handle<AIS_Shape> ReadStepFile(const std::string& path);
// The reader's status: 0 nothing to transfer, 1 done, 2 not a valid file, 3 reading failed,
// 4 stopped. The sequence is cleared first and then holds one entry per transferred shape.
int ReadStepShapes(const std::string& path, const opencascade::handle<TopTools_HSequenceOfShape>& shapes);

// The dialogs: each result is a new sequence, empty when cancelled or failed.
opencascade::handle<TopTools_HSequenceOfShape> ChooseAndReadStepShapes();
opencascade::handle<TopTools_HSequenceOfShape> ChooseAndReadBrepShapes();
// Non-zero when written; 0 when cancelled or failed.
int ChooseAndSaveBrepShape(const TopoDS_Shape& shape);

// The shapes of the context's selected displayable shapes, in selection order.
opencascade::handle<TopTools_HSequenceOfShape> GetSelectedShapes(const opencascade::handle<AIS_InteractiveContext>& context);
void ImportBrepToContext(const opencascade::handle<AIS_InteractiveContext>& context);
void ExportSelectedToBrep(const opencascade::handle<AIS_InteractiveContext>& context);
void ImportStepToContext(const opencascade::handle<AIS_InteractiveContext>& context);

// The folder the STEP dialog opens in: CASROOT's data/step when CASROOT is set and that folder
// exists, else the home folder.
std::string StepDialogFolder();

// How many STEP files have been read in this process (each ReadFile of a reader counts).
int StepReadCount();

// For fuzzing the catalogue without the library's STEP reader: ReadStepFile answers from this
// function while it is set (null: the real reader again). The reads are counted all the same.
using StepFileStandIn = opencascade::handle<AIS_Shape> (*)(const std::string& path);
void SetStepFileStandIn(StepFileStandIn standIn);
