/*
 * Reloads the current program text into the 802D buffer, translates it from the tool's current
 * position and copies the resulting points into the document's store. The work is split into a
 * preparing and a translating step: Compile802DProgram chains them, while Register802DMachining
 * hands the same two functions over separately for machine kind 3. Both steps report 1 for success
 * and 0 for failure, and a failure in either leaves the store emptied, so no points of an earlier
 * program remain.
 */
#include "controllers/sinumerik802d/translator/Sinumerik802DMachining.h"

#include "common/AppGlobals.h"
#include "controllers/sinumerik802d/translator/LumoCFLBuffer_802DM.h"
#include "machining/document/MachiningDocument.h"

namespace {
constexpr int kMachine802D = 3;
}  // namespace

ToolPathPoint To802DToolPathPoint(const CLumoCLFCommand_802DM::point& p) {
    ToolPathPoint t;
    t.m_dX = p.x;
    t.m_dY = p.y;
    t.m_dZ = p.z;
    t.feed = t.m_fFeed = p.feed;
    t.speed = t.m_fSpeed = float(p.spindleSpeed);
    // The cast keeps the low eight bits, so a key of 257 would read 1 here; m_nTool below is
    // assigned from the key without it.
    t.tool = uint8_t(p.toolKey);
    t.m_nTool = p.toolKey;
    t.m_nEdge = p.dNumber;
    t.m_dDwell = p.dwell;
    t.m_nNonModal = p.nonModalCode;
    t.m_nTapping = p.threadCode;
    t.m_nFrameCode = p.poleCode;
    t.m_nMotion = p.motion;
    t.m_nArcDir = p.arcSense;
    t.mCode = t.m_nMCode = p.mCode;
    t.m_nSpindle = p.spindleState;
    t.m_nCoolant = p.coolant;
    t.m_nLine = p.lineIndex;
    t.m_nProgram = t.programIndex = p.programIndex;
    t.m_nPlane = p.plane;
    t.m_nCutComp = p.compensation;
    t.m_nCoordSys = p.zeroOffset;
    t.m_nSuppressOffset = p.suppressCode;
    t.m_nPathMode = p.exactStop;
    t.m_nExactStopBlock = p.exactStopBlock;
    t.m_nStopWindow = p.exactStopWindow;
    t.m_nUnits = int8_t(p.unitCode);
    t.m_nDistMode = p.distanceMode;
    t.m_nFeedMode = p.feedMode;
    t.m_nG900 = p.g900Code;
    t.m_nCornerMode = p.cornerMode;
    t.m_dZeroOffset[0] = p.originX, t.m_dZeroOffset[1] = p.originY, t.m_dZeroOffset[2] = p.originZ;
    t.m_dProgOffset[0] = p.offsetX, t.m_dProgOffset[1] = p.offsetY, t.m_dProgOffset[2] = p.offsetZ;
    t.modal.motion = uint8_t(p.motion);
    t.modal.plane = uint8_t(p.plane);
    t.modal.radiusComp = uint8_t(p.compensation);
    t.modal.zeroOffset = p.zeroOffset;
    t.modal.exactStop = uint8_t(p.exactStop);
    t.modal.stopCriterion = p.exactStopWindow;
    t.modal.unit = uint8_t(p.unitCode);
    t.modal.distance = p.distanceMode;
    t.modal.feedMode = uint8_t(p.feedMode);
    t.modal.cornerMode = p.cornerMode;
    return t;
}

namespace {

// The PROGRAM area writes every edit to the file: the run takes the text as it stands there. The
// buffer, which the screen shows, is loaded on the GUI thread.
int Prepare802DProgram(CMachiningDocument& doc) {
    CLumoCFLBuffer_802DM* buffer = Get802DProgramBuffer();
    // A missing buffer counts as a failed load and falls through to the clearing below.
    if (buffer && buffer->LoadProgram(0, {})) return 1;
    doc.m_translator.DeletePoints();
    doc.m_translator.DeleteBlocks();
    return 0;
}

int Translate802DProgram(CMachiningDocument& doc) {
    CLumoCLFCommand& store = doc.m_translator;
    // Emptied before the run, so the early return on a failed Run leaves nothing of the last
    // program.
    store.DeletePoints();
    store.DeleteBlocks();
    CLumoCLFCommand_802DM translator;
    translator.startX = store.m_ptCurrent[0];
    translator.startY = store.m_ptCurrent[1];
    translator.startZ = store.m_ptCurrent[2];
    if (!translator.Run()) return 0;
    for (const CLumoCLFCommand_802DM::point& p : translator.points) store.m_aPoints.push_back(To802DToolPathPoint(p));
    // The count is held apart from the vector and has to be set again once the points are in.
    store.m_nPointCount = int(store.m_aPoints.size());
    return 1;
}

}  // namespace

// A failed preparation ends the chain here, so the translator does not run on a text that was not
// loaded.
int Compile802DProgram(CMachiningDocument& doc) { return Prepare802DProgram(doc) && Translate802DProgram(doc); }

void Register802DMachining() {
    SetKindPreparer(kMachine802D, &Prepare802DProgram);
    SetKindTranslator(kMachine802D, &Translate802DProgram);
}
