// The FANUC 0i T unit during a run: the positions the machining document reports, refreshed at
// a bounded pace, and the run's calls, copied and queued to the GUI thread.
#include "controllers/fanuc0i/Fanuc0iCRT.h"

#include "controllers/fanuc0i/Fanuc0iCRTParts.h"
#include "controllers/fanuc0i/Fanuc0iBlockPage.h"
#include "controllers/fanuc0i/Fanuc0iCheckPage.h"
#include "controllers/fanuc0i/Fanuc0iPrgCtrl.h"
#include "machining/run/FanucLatheMdi.h"
#include "nc/FanucLatheConversion.h"
#include "state/LathePosition.h"
#include "state/PositionFormat.h"

#include <QMetaObject>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <mutex>
#include <utility>

using namespace fanuc0i;
using namespace fanuc0i::crt;

void CFanuc0iCRT::StoreReportedPosition(std::array<double, 3>& to, const double* xyz, bool* reported) {
    std::lock_guard<std::mutex> lock(m_positionLock);
    std::copy(xyz, xyz + 3, to.begin());
    if (reported) *reported = true;
}

void CFanuc0iCRT::SetMachinePosition(const double* xyz) {
    StoreReportedPosition(m_reportedMachine, xyz, nullptr);
    RefreshPages();
}

void CFanuc0iCRT::SetWorkPosition(const double* xyz) {
    StoreReportedPosition(m_reportedWork, xyz, &m_positionReported);
    RefreshPages();
}

void CFanuc0iCRT::ClearDistanceToGo() {
    std::lock_guard<std::mutex> lock(m_positionLock);
    m_blockEndReported = false;
}

void CFanuc0iCRT::TakeTurretTool() {
    // The configuration just read starts T at the machining centre's empty spindle place.
    if (State()) State()->SetCurrentTool(uint8_t(g_FanucLatheSettings.turretTool));
}

void CFanuc0iCRT::SetRemainingDistance(const double* xyz) {
    StoreReportedPosition(m_blockEnd, xyz, &m_blockEndReported);
    RefreshPages();
}

void CFanuc0iCRT::RequestRunRefresh() {
    // Every page refresh of every point would take the GUI thread from the run's frames.
    if (m_runRefresh->isActive()) return;
    const qint64 since = m_sinceRunRefresh.isValid() ? m_sinceRunRefresh.elapsed() : kRunRefreshMs;
    m_runRefresh->start(int(std::clamp<qint64>(kRunRefreshMs - since, 0, kRunRefreshMs)));
}

void CFanuc0iCRT::ApplyRunRefresh() {
    m_sinceRunRefresh.restart();
    if (m_pendingBlock >= 0) ApplyExecutingBlock(std::exchange(m_pendingBlock, -1));
    if (m_pendingLine >= 0) ApplyExecutingLine(std::exchange(m_pendingLine, -1));
    RefreshPages();
}

void CFanuc0iCRT::FillPositionInputs(AxisPositionInputs& in) const {
    FillDefaultAxisPositionInputs(in);
    if (in.machineKind != 4 && in.machineKind != 5) return;
    // The lathe's own position; the work origin and the block end as the run last reported them.
    const std::array<double, 3> p = GetLathePosition().current;
    std::lock_guard<std::mutex> lock(m_positionLock);
    in.P = {p[0], p[1], p[2]};
    in.Q = in.P;
    if (m_positionReported) {
        in.O = {m_reportedMachine[0] - m_reportedWork[0], m_reportedMachine[1] - m_reportedWork[1],
                m_reportedMachine[2] - m_reportedWork[2]};
        in.S = {m_reportedWork[0], m_reportedWork[1], m_reportedWork[2]};
    } else {
        in.O = {};
        in.S = in.P;
    }
    in.R = m_blockEndReported ? AxisPositionInputs::Xyz{m_blockEnd[0], m_blockEnd[1], m_blockEnd[2]} : in.S;
}

// ---- the run's calls: copied values, queued to the GUI thread -----------------------------------

void CFanuc0iCRT::ShowExecutingBlock(int line) {
    // The program display's cursor follows RESET and the run.
    QMetaObject::invokeMethod(this, [this, line] { ApplyExecutingBlock(line); }, Qt::QueuedConnection);
}

void CFanuc0iCRT::ApplyExecutingBlock(int line) {
    m_pagePrg.ProgramText().ShowBlock(line);
    m_pagePrg.CheckView().ProgramWindow().SetCurrentLine(line);
    m_pagePrg.BlockView().SetExecutingLine(line);
    UpdateTitleLine();
}

void CFanuc0iCRT::UpdateRunPages(double x, double y, double z) {
    QMetaObject::invokeMethod(this, [this, x, y, z] {
        (void)x, (void)y, (void)z;
        m_pagePrg.CheckView().UpdateValues(!g_FanucLatheSettings.hasPlayed);
        m_pagePrg.BlockView().ShowModalCodes();
        RefreshPages();
    }, Qt::QueuedConnection);
}

void CFanuc0iCRT::SetExecutingLine(int line) {
    QMetaObject::invokeMethod(this, [this, line] { ApplyExecutingLine(line); }, Qt::QueuedConnection);
}

void CFanuc0iCRT::ApplyExecutingLine(int line) {
    if (m_mdiRunning) m_pagePrg.ShowMdiLine(line);
    m_pagePrg.ProgramText().ShowBlock(line);
    UpdateTitleLine();
}

void CFanuc0iCRT::ClearMdiProgram() {
    QMetaObject::invokeMethod(this, [this] {
        m_pagePrg.ResetMdiProgram();
        m_pagePrg.Refresh();
    }, Qt::QueuedConnection);
}

int CFanuc0iCRT::StartMdiRun() {
    QPointer<CFanuc0iCRT> self(this);
    const int started = StartFanucLatheMdiRun(m_pagePrg.MdiProgramText(), [self] {
        if (!self) return;
        self->m_mdiRunning = false;
        self->m_pagePrg.ResetMdiProgram();
        self->m_pagePrg.Refresh();
    });
    m_mdiRunning = started != 0;
    return started;
}
