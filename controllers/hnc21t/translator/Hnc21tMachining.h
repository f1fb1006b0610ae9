#pragma once
// The HNC-21T translator joined to the machining document and its run: machine kind 8 compiles
// the program in the HNC-21T run buffer with this translator, its points go into the document's
// point store, and every played point hands its words to the HNC-21T state.
#include "controllers/hnc21t/core/LumoCLFCommand_HNC21T.h"
#include "state/ToolPathPoint.h"

class CMachiningDocument;

// A translator point as a point of the store: X (a radius), Y 0 and Z as the machine position;
// the words the run and the HNC-21T state read; workOrigin as its zero offset, so that playing it
// leaves the document's work origin where it is.
ToolPathPoint ToToolPathPoint(const CLumoCLFCommand_HNC21T::point& point, const double workOrigin[3], int edge);
// The words of a store point made by ToToolPathPoint, as the HNC-21T state takes them.
CLumoCLFCommand_HNC21T::point FromToolPathPoint(const ToolPathPoint& point);

// The run buffer translated into the document's point store: 1, or 0 with the store empty (the
// translator has shown why).
int CompileHnc21tProgram(CMachiningDocument& document);
// A played point's words into the HNC-21T state (GUI thread); nothing without the state.
void TakeHnc21tPlayedPoint(const ToolPathPoint& point);
// The seconds the lathe takes for a move of `distance` mm to the point: G00 at the rapid feed
// limit times the rapid override, the others at F times the feed override (F per revolution
// times S under G95); 0 without a feed.
double Hnc21tMoveSeconds(const ToolPathPoint& point, double distance);

// The panel's optional stop (OPTSTOP) and machine lock (LOCK) as the run's M01 and program-test
// options; -1 for the others and without the state.
int Hnc21tRunOption(int option);

// The factor the panel's feed override keys set (1 without the state): the run's cut and run time
// follow it, not the common state's override, which this panel never changes.
double Hnc21tFeedOverride();

// Machine kind 8 compiles, plays, paces, switches and feeds its runs through the five above (GUI
// thread, at start-up).
void RegisterHnc21tMachining();
