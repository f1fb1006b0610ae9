/*
 * Turns lathe program text into the document's tool path. The start position, origin and machine
 * zero are read from the document, the conversion runs from them, and on success its points take
 * the place of the store's. One compile function is registered for both lathe kinds.
 */
#include "machining/document/FanucLatheMachining.h"

#include "common/AppGlobals.h"
#include "machining/document/MachiningDocument.h"
#include "nc/FanucLatheConversion.h"
#include "nc/LumoCFLBuffer.h"
#include "state/StateParams.h"

FanucLatheStart FanucLatheStartOf(const CMachiningDocument& doc) {
    FanucLatheStart s;
    const auto& tool = doc.m_translator.m_ptCurrent;
    s.tool = {tool[0], tool[2]};
    s.origin = {doc.m_vWorkOrigin[0], doc.m_vWorkOrigin[2]};
    double zero[3] = {0.0, 0.0, 0.0};
    doc.GetMachineZero(zero);
    s.machineZero = {zero[0], zero[2]};
    // With no controller state, or a selection below zero, the program index falls back to 0.
    s.program = g_pStateParams && g_pStateParams->m_selectedProgram >= 0 ? g_pStateParams->m_selectedProgram : 0;
    s.pathQuality = doc.Settings().pathQuality;
    return s;
}

int CompileFanucLatheText(CMachiningDocument& doc, const std::string& text) {
    CLumoCLFCommand& store = doc.m_translator;
    // Emptied before the conversion, so a failed run leaves no points of the previous program.
    store.DeletePoints();
    store.DeleteBlocks();
    FanucLatheConversion conversion;
    if (!conversion.Run(text, FanucLatheStartOf(doc), store)) return 0;
    // The conversion's compact points are the document's; an M30 block's line is marked
    // -100 - line, the store keeps the line.
    store.m_aPoints.swap(conversion.m_points);
    // A mark of -112 becomes -100 + 112 = 12; lines above -100 pass unchanged.
    store.m_aPoints.MapLines([](int32_t line) { return line <= -100 ? -100 - line : line; });
    store.m_nPointCount = int(store.m_aPoints.size());
    return 1;
}

int CompileFanucLatheProgram(CMachiningDocument& doc) { return CompileFanucLatheText(doc, g_ProgramBuffer.GetText()); }

void RegisterFanucLatheMachining() {
    SetKindTranslator(MACHINE_FANUC_TC, &CompileFanucLatheProgram);
    SetKindTranslator(MACHINE_FANUC_TD, &CompileFanucLatheProgram);
}
