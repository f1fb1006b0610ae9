#pragma once
// The 802D translator joined to the machining document: machine kind 3 compiles the current
// program file with the 802D translator, and its points go into the document's point store,
// which the run loops play.
#include "controllers/sinumerik802d/translator/LumoCLFCommand_802DM.h"
#include "state/ToolPathPoint.h"

class CMachiningDocument;

// A translator point as a point of the store: the machine position and the words the run and
// the controller state read.
ToolPathPoint To802DToolPathPoint(const CLumoCLFCommand_802DM::point& point);

// The 802D buffer reloaded from the current program file (so that the text edited last runs),
// translated from the tool's position into the document's store: 1, or 0 with the store empty
// (the translator has shown why).
int Compile802DProgram(CMachiningDocument& document);

// Machine kind 3 compiles through the above (GUI thread, at start-up).
void Register802DMachining();
