/*
 * Holds the parsers' shared FANUC values and copies them, with the controller state's modal
 * values, into the seeds of a new block record.
 */
#include "nc/FanucParserState.h"

#include "state/StateParams.h"

FanucParserState g_FanucParserState;

FanucRecordSeeds ReadFanucRecordSeeds() {
    FanucRecordSeeds seeds;
    seeds.gear = g_FanucParserState.gear;
    seeds.spindleState = g_FanucParserState.spindleState;
    seeds.offsetH = g_FanucParserState.offsetH;
    seeds.workOffset = g_FanucParserState.workOffset;
    if (CStateParams* state = g_pStateParams) {
        seeds.tool = state->m_currentTool;
        seeds.feed = state->m_programmedFeed;
        seeds.spindleSpeed = state->m_programmedSpeed;
        uint8_t coolant = state->m_lastCoolantCode;
        // Codes outside 7 to 9 are not taken over: a last code of 0 leaves the seed at 9.
        if (coolant >= 7 && coolant <= 9) seeds.coolant = coolant;
        int distance = state->GetModalState().distance;
        if (distance == 90 || distance == 91) seeds.distance = distance;
        seeds.m06StopsSpindle = state->m_settings.spindleOffInToolChange;
    }
    return seeds;
}
