#include "assembly/gui/KTAssemblyView.h"

#include "assembly/AssemblyDoc.h"
#include "assembly/AssemblyMsgSink.h"
#include "common/GlobalIni.h"
#include "common/GlobalInfor.h"
#include "common/AppGlobals.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/gui/Resources.h"

#include <QToolTip>

namespace {

QImage Strip(const char* name) {
    if (!g_pGlobalInfor) return {};
    return CAssemblyView::KeyedPicture(kt::JoinPath(g_pGlobalInfor->GetDataFolder(), "image", "assembly", name));
}

QCursor ModuleCursor(int id) { return kt::LoadCursorResource(id); }

std::string ViewText(const char* key) { return g_LangMain.GetValueNoMark("CKTAssemblyView", key); }

bool Demo() { return g_pGlobalInfor && g_pGlobalInfor->IsDemoMode(); }

}  // namespace

CKTAssemblyView::CKTAssemblyView(CAssemblyDoc* document, QWidget* parent) : CAssemblyView(document, parent) {
    m_cursorRotate = ModuleCursor(172);
    m_cursorZoom = ModuleCursor(176);
    m_cursorPan = ModuleCursor(174);
    m_menu.SetTextures(Strip("switch.bmp"), Strip("switch_check.bmp"), Strip("switch_disable.bmp"), 2);
    m_menu.SetDrawBand(false);
    const int ids[] = {kDemoRequested};
    m_menu.SetItems([this](int message, int) { message == kDemoRequested ? OnDemoMode() : OnTrainingMode(); }, ids, 1);
    m_menu.SetToggle(kDemoRequested, true);
    m_menu.SetImage(0, 0);
    m_menu.SetTip(0, ViewText("MYGLMENUMODE0"));
    SetExtraOverlay([this](QPainter& painter) {
        m_menu.SetFixedPosition(-10, height() - 52);
        m_menu.Draw(painter, width(), height());
    });
}

void CKTAssemblyView::SetButton(int image, int message, const char* tipKey) {
    m_menu.SetImage(0, image);
    m_menu.SetItemId(0, message);
    m_menu.SetTip(0, ViewText(tipKey));
    RequestRedraw();
}

int CKTAssemblyView::OnDemoMode() {
    SetPlayMode(kDemoRequested);
    SwitchToDemo();
    if (g_pGlobalInfor) g_pGlobalInfor->SetDemoMode(1);
    if (g_pAssemblyMsgSink) g_pAssemblyMsgSink->UpdateProgress();
    return 0;
}

int CKTAssemblyView::OnTrainingMode() {
    const bool running = IsPlaying();
    SetPlayMode(kTrainingRequested);
    if (!running && Demo()) SwitchToTraining();
    if (g_pGlobalInfor) g_pGlobalInfor->SetDemoMode(0);
    if (g_pAssemblyMsgSink) g_pAssemblyMsgSink->UpdateProgress();
    return 0;
}

void CKTAssemblyView::SwitchToDemo() {
    ShowAnimationView();
    SetButton(1, kTrainingRequested, "MYGLMENUMODE01");
}

void CKTAssemblyView::SwitchToTraining() {
    ShowTrainingView();
    SetButton(0, kDemoRequested, "MYGLMENUMODE0");
}

void CKTAssemblyView::OnPlayTick() {
    CAssemblyView::OnPlayTick();
    // The demonstration was running when the exercise was asked for: the base has now shown it.
    if (!IsPlaying() && GetPlayMode() == kTrainingRequested) SetButton(0, kDemoRequested, "MYGLMENUMODE0");
}

void CKTAssemblyView::OnLButtonDown(unsigned flags, QPoint point) {
    if (m_menu.Press(flags, point.x(), point.y())) {
        RequestRedraw();
        return;
    }
    CAssemblyView::OnLButtonDown(flags, point);
    switch (CurrentMouseMode()) {
    case 1: setCursor(m_cursorZoom); break;
    case 2: setCursor(Qt::CrossCursor); break;
    case 3: setCursor(m_cursorPan); break;
    case 5: setCursor(m_cursorRotate); break;
    default: break;
    }
}

void CKTAssemblyView::OnLButtonUp(unsigned flags, QPoint point) {
    unsetCursor();
    if (m_menu.Click(flags, point.x(), point.y())) {
        RequestRedraw();
        return;
    }
    CAssemblyView::OnLButtonUp(flags, point);
}

void CKTAssemblyView::OnMouseMove(unsigned flags, QPoint point) {
    std::string tip;
    if ((flags & MK_LBUTTON) && CurrentMouseMode() == 0) {
        if (m_menu.HoverTip(flags, point.x(), point.y(), tip)) RequestRedraw();
    } else if (!(flags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON))) {
        m_menu.HoverTip(flags, point.x(), point.y(), tip);
        if (!tip.empty()) {
            QToolTip::showText(mapToGlobal(QPoint(point.x(), point.y() - 10)), kt::FromCp936(tip), this);
            return;
        }
        QToolTip::hideText();
    }
    CAssemblyView::OnMouseMove(flags, point);
}

bool CKTAssemblyView::ConfirmQuitCurrent() const {
    return kt::MessageBox(ViewText("MSG_QUERY_QUIT_CUR_DISASS"), {}, kt::MB_YESNO | kt::MB_ICONQUESTION) == kt::IDYES;
}

bool CKTAssemblyView::InTrainingView() const { return m_menu.Count() > 0 && m_menu.ItemId(0) == kDemoRequested; }

void CKTAssemblyView::EnterAssembly() {
    if (!Document()) return;
    KAM::AssemblyModel& model = Document()->GetModel();
    const bool disassembly = g_pGlobalInfor && g_pGlobalInfor->IsDisassemblyMode();
    const bool training = InTrainingView();
    if (!disassembly && model.IsNoPartShown() && (!training || model.IsNoPartAssembled())) return;
    if (!ConfirmQuitCurrent()) return;
    StopPlaying();
    if (g_pGlobalInfor) g_pGlobalInfor->SetDisassemblyMode(0);
    model.ResetToDisassembled();
    model.SetCurComponent(nullptr);
    if (g_pAssemblyMsgSink) {
        if (training) g_pAssemblyMsgSink->ResetElementLists();
        g_pAssemblyMsgSink->UpdateProgress();
    }
    RequestRedraw();
}

void CKTAssemblyView::EnterDisassembly() {
    if (!Document()) return;
    KAM::AssemblyModel& model = Document()->GetModel();
    const bool disassembly = g_pGlobalInfor && g_pGlobalInfor->IsDisassemblyMode();
    const bool training = InTrainingView();
    if (disassembly && model.AreAllPartsShown() && (!training || model.AreAllPartsAssembled())) return;
    const bool atStart = !disassembly && model.IsNoPartAssembled() && model.IsNoPartShown();
    if (!atStart && !ConfirmQuitCurrent()) return;
    StopPlaying();
    if (g_pGlobalInfor) g_pGlobalInfor->SetDisassemblyMode(1);
    model.ResetToAssembled();
    model.SetCurComponent(nullptr);
    if (g_pAssemblyMsgSink && training) g_pAssemblyMsgSink->ResetElementLists();
    FitAllZ();
    if (g_pAssemblyMsgSink) g_pAssemblyMsgSink->UpdateProgress();
}
