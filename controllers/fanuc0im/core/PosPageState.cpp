/*
 * Handles the keys of the position page as a state machine over form, level, submenu, chosen axis
 * and key-in text. A soft key is read by context: the return key first, then an open submenu, then
 * the level. Captions() tests submenu and level in the same order, so a change to one must be
 * matched in the other. Coordinates and counters belong to the caller and are changed only through
 * the PosValues passed to OnSoftKey.
 */
#include "controllers/fanuc0im/core/PosPageState.h"

#include "controllers/fanuc0im/core/PosFormats.h"

namespace fanuc0im {

void CPosPageState::OnSoftKey(int n, PosValues& values) {
    if (n == 0) {
        if (m_submenu == 1) {
            m_submenu = 0;
        } else if (m_submenu >= 2) {
            // Both armed resets go back to the counter choice, so leaving from submenu 3 takes two
            // presses: 3, 1, 0.
            m_submenu = 1;
        } else if (m_level == 1) {
            m_axis = kNoAxis;
            m_level = 0;
            m_keyIn.clear();
        }
        return;
    }
    if (m_submenu == 1) {
        if (n == 4) m_submenu = 2;
        if (n == 5) m_submenu = 3;
        return;
    }
    if (m_submenu >= 2) {
        // The reset stays armed afterwards; only the return key or leaving the operation disarms
        // it.
        if (n == 5 && m_submenu == 2) values.partsCount = 0;
        if (n == 5 && m_submenu == 3) values.runTime = 0.0;
        return;
    }
    if (m_level == 0) {
        if (n >= 1 && n <= 3) m_form = n - 1;
        if (n == 5) {
            // Only the relative form opens the operation level here; the other two open the
            // counter submenu.
            if (m_form == kRelative) {
                m_axis = kNoAxis;
                m_level = 1;
            } else {
                m_submenu = 1;
            }
        }
        return;
    }
    // The operation level: preset (relative form only) and origin.
    if (n == 1 && m_selectionForm == 0 && !m_keyIn.empty()) {
        const Preset preset = ReadPreset(m_keyIn);
        // Solves Relative() for the origin. With tool Z 150, length 50 and "Z10" typed, Programmed
        // is 100 and the origin 90, so the relative Z reads 10. Text without an axis changes no
        // origin but is still cleared.
        if (preset.axis >= 0) values.relativeOrigin[preset.axis] = values.Programmed(preset.axis) - preset.value;
        m_keyIn.clear();
        m_keyInDone = true;
    } else if (n == 2 && m_axis != kNoAxis) {
        values.relativeOrigin[m_axis] = values.Programmed(m_axis);
        m_keyIn.clear();
        m_keyInDone = true;
        m_axis = kNoAxis;
    }
}

void CPosPageState::OnPageDown() {
    if (m_level == 0 && m_submenu == 0) m_form = (m_form + 1) % 3;
}

void CPosPageState::OnPageUp() {
    // Adding 2 modulo 3 steps back one form without going negative: 0 becomes 2.
    if (m_level == 0 && m_submenu == 0) m_form = (m_form + 2) % 3;
}

void CPosPageState::OnAxisKey(int axis) {
    if (m_form == kAbsolute || axis < 0 || axis > 2) return;
    m_keyIn.clear();
    m_level = 1;
    m_axis = axis;
    m_selectionForm = m_form == kRelative ? 0 : 1;
    m_keyInDone = false;
    // Relies on X, Y and Z being consecutive character codes. The letter starts the text because
    // ReadPreset takes the axis from the first character.
    m_keyIn.push_back(char('X' + axis));
}

void CPosPageState::TypeChar(char c) {
    if (m_level == 0) return;
    // Only the first character picks the axis; later ones are appended unchecked and left to
    // ReadPreset.
    if (!m_keyIn.empty()) {
        m_keyIn.push_back(c);
    } else if (c == 'X' || c == 'Y' || c == 'Z') {
        m_axis = c - 'X';
        m_keyIn.push_back(c);
    }
}

// Form, axis and typed text survive; Reset() clears those too.
void CPosPageState::LeaveOperation() {
    m_level = 0;
    m_submenu = 0;
}

void CPosPageState::Reset() {
    LeaveOperation();
    m_form = kAbsolute;
    m_axis = kNoAxis;
    m_keyIn.clear();
}

const CPosPageState::Caption* CPosPageState::Captions() const {
    static const Caption kMain[7] = {{"MAIN0", "", false}, {"MAIN1", "", false}, {"MAIN2", "", false}, {"", "", false},
                                     {"", "OPRT", false},  {"", "", true},       {"", "", true}};
    static const Caption kOperation[7] = {{"SETCOOR0", "", false},   {"SETCOOR1", "", false},   {"SETCOOR2", "", false},
                                          {"SETCOOR3", ":0", false}, {"SETCOOR4", ":0", false}, {"", "", true},
                                          {"", "", true}};
    static const Caption kCounters[7] = {{"", "", false},       {"", "", false},       {"", "", false}, {"", "PTSPRE", false},
                                         {"", "RUNPRE", false}, {"", "<", false},      {"", "", false}};
    static const Caption kExec[7] = {{"", "", false},     {"", "", false},  {"", "", false}, {"", "", false},
                                     {"", "EXEC", false}, {"", "<", false}, {"", "", false}};
    return m_submenu == 1 ? kCounters : m_submenu >= 2 ? kExec : m_level == 1 ? kOperation : kMain;
}

}  // namespace fanuc0im
