/*
 * Indexes a four-station turret from the T word of an MDI program, using PMC signals and two host
 * timers. StartTurretIndex either finishes at once, when the tool is already in place, or turns
 * the motor output on and arms the timeout. Update then compares the station inputs with the
 * wanted tool, and on arrival swaps the timeout for the clamp timer. OnTimer ends the index, with
 * an alarm on timeout or with the finish signals after clamping.
 */
#include "controllers/fanuc0i/core/Fanuc0iTurret.h"

#include "nc/FanucLexer.h"

namespace fanuc0i {

// The first T word that is reached decides: T0101 gives 1, while T0505 or a value shorter than
// four characters gives 0. Blocks with bad brackets are passed over, and an unreadable address
// drops only the rest of its block.
int TurretToolOfMdi(std::string_view program) {
    size_t pos = 0;
    while (pos <= program.size()) {
        size_t end = program.find_first_of("\n;", pos);
        if (end == std::string_view::npos) end = program.size();
        std::string block(program.substr(pos, end - pos));
        // At the end of the text this moves pos past the size, which ends the loop.
        pos = end + 1;
        std::string error;
        int errPos = 0;
        if (!block.empty() && block.back() == '\r') block.pop_back();
        if (!FanucLexer::CheckBrackets(block, error, errPos)) continue;
        FanucLexer::IsSkippedBlock(block);
        int start = 0;
        while (start < int(block.size())) {
            const FanucLexer::Address a = FanucLexer::ReadAddressEx(block, start, FanucDialect::Lathe);
            if (a.kind != FanucLexer::AddressKind::Valid) break;
            int valueEnd = a.valueStart;
            int isExpr = 0;
            if (!FanucLexer::FindValueEnd(block, a.text, a.valueStart, valueEnd, isExpr, FanucDialect::Lathe)) break;
            if (a.text == "T") {
                // valueEnd is the index of the last character of the value, hence the + 1.
                const std::string value = block.substr(size_t(a.valueStart), size_t(valueEnd - a.valueStart + 1));
                if (value.size() < 4 || value[0] < '0' || value[0] > '9' || value[1] < '0' || value[1] > '9') return 0;
                const int tool = (value[0] - '0') * 10 + (value[1] - '0');
                return tool >= 1 && tool <= 4 ? tool : 0;
            }
            start = valueEnd + 1;
        }
    }
    return 0;
}

void CFanuc0iTurret::StartTurretIndex(std::string_view mdiProgram) {
    const int tool = TurretToolOfMdi(mdiProgram);
    if (tool == 0) return;
    ITurretHost& h = m_host;
    m_tool = tool;
    // The tool number goes out in binary on F26 bits 0 to 2: tool 3 sets bits 0 and 1, tool 4 only
    // bit 2.
    h.SetPmcSignal('F', 26, 0, tool == 1 || tool == 3);
    h.SetPmcSignal('F', 26, 1, tool == 2 || tool == 3);
    h.SetPmcSignal('F', 26, 2, tool == 4);
    // Station inputs are one bit per tool, so tool 3 is read at X3.2. If it is on, no movement or
    // timer is needed and the finish signals are set directly.
    if (h.GetPmcSignal('X', 3, tool - 1)) {
        for (int bit = 0; bit < 3; ++bit) h.SetPmcSignal('R', 120, bit, h.GetPmcSignal('F', 26, bit));
        h.SetPmcSignal('Y', 3, 4, 0);
        h.SetPmcSignal('Y', 3, 0, 0);
        h.SetPmcSignal('R', 131, 0, 1);
        h.SetPmcSignal('G', 4, 3, 1);
        h.ClearMdiProgram();
        m_position = tool;
        return;
    }
    const int x0 = h.GetPmcSignal('X', 3, 0), x1 = h.GetPmcSignal('X', 3, 1), x2 = h.GetPmcSignal('X', 3, 2),
              x3 = h.GetPmcSignal('X', 3, 3);
    // Recodes the one-bit-per-station inputs to binary, so station 3 sets both low bits and
    // m_position reads back as 1 + 2 = 3. With no input on it becomes 0.
    h.SetPmcSignal('R', 120, 0, x0 || x2);
    h.SetPmcSignal('R', 120, 1, x1 || x2);
    h.SetPmcSignal('R', 120, 2, x3);
    m_position = h.GetPmcSignal('R', 120, 0) + 2 * h.GetPmcSignal('R', 120, 1) + 4 * h.GetPmcSignal('R', 120, 2);
    h.SetPmcSignal('Y', 3, 4, 1);
    h.SetPmcSignal('Y', 3, 0, 0);
    UpdateTurret();
    KillTimeout();
    h.StartTimer(kTimeoutTimer, kTimeoutMs);
    m_timeoutId = kTimeoutTimer;
    // Cleared so that Update can lock the turret and start the clamp timer when the tool arrives.
    m_clamped = 0;
    h.RedrawLab();
}

// The lowest input that is on wins; 0 means that the turret is between stations.
int CFanuc0iTurret::DecodeStation() const {
    for (int bit = 0; bit < 4; ++bit)
        if (m_host.GetPmcSignal('X', 3, bit)) return bit + 1;
    return 0;
}

void CFanuc0iTurret::Send(char letter, int byte, int bit) {
    std::string terminal;
    const int value = m_terminals.GetSignalTerminal(m_host, letter, byte, bit, terminal);
    if (!terminal.empty()) m_host.SendToIOUnit(terminal, value);
}

int CFanuc0iTurret::Update() {
    m_position = DecodeStation();
    if (m_position != m_tool) {
        Send('Y', 3, 4);
        Send('Y', 3, 0);
        return 0;
    }
    // The station was reached in time, so the timeout must not raise its alarm during clamping.
    KillTimeout();
    m_host.SetPmcSignal('Y', 3, 4, 0);
    Send('Y', 3, 4);
    // Y3.0 is on only while clamping runs; once m_clamped is 1, further calls keep it off.
    m_host.SetPmcSignal('Y', 3, 0, m_clamped == 0 ? 1 : 0);
    Send('Y', 3, 0);
    // A post locking in reverse asks only on its moving frames, so the lab pass that reports the
    // station must start the clamp time too; a running one is never restarted.
    if (m_clamped == 0 && m_clampId == 0) {
        m_host.StartTimer(kClampTimer, kClampMs);
        m_clampId = kClampTimer;
    }
    return 1;
}

void CFanuc0iTurret::KillTimeout() {
    if (m_timeoutId) m_host.KillTimer(m_timeoutId);
    m_timeoutId = 0;
}

void CFanuc0iTurret::KillClamp() {
    if (m_clampId) m_host.KillTimer(m_clampId);
    m_clampId = 0;
}

void CFanuc0iTurret::StopTimers() {
    KillTimeout();
    KillClamp();
}

bool CFanuc0iTurret::OnTimer(int id) {
    ITurretHost& h = m_host;
    // An id of 0 stands for no running timer, so it must never match the cleared member.
    if (id != 0 && id == m_timeoutId) {
        KillTimeout();
        h.PostAlarm(kAlarmTimeout, -1);
        h.ShowAlarmPage(1);
        h.SetPmcSignal('R', 131, 0, 0);
        h.SetPmcSignal('Y', 3, 4, 0);
        h.SetPmcSignal('Y', 3, 0, 0);
        UpdateTurret();
        h.RedrawLab();
        return true;
    }
    if (id != 0 && id == m_clampId) {
        // Set before the clamp id is cleared, since Update starts a new clamp timer when both are
        // 0.
        m_clamped = 1;
        KillTimeout();
        KillClamp();
        h.SetPmcSignal('Y', 3, 4, 0);
        h.SetPmcSignal('Y', 3, 0, 0);
        h.SetPmcSignal('R', 131, 0, 1);
        h.SetPmcSignal('G', 4, 3, 1);
        UpdateTurret();
        h.ClearMdiProgram();
        m_position = m_tool;
        h.RedrawLab();
        return true;
    }
    return false;
}

}  // namespace fanuc0i
