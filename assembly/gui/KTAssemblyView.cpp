/*
 * Keeps what the student holds in the assembly lab, an element and a tool, and turns their
 * pictures into the mouse cursor. It also switches between exercise and demonstration and starts
 * an assembly or disassembly exercise. A choice goes through BuildElementCursor, and the mouse
 * handlers then put the result on the view with ApplyElementCursor. The id on the single menu
 * button doubles as the record of which view is showing, so SetButton and InTrainingView belong
 * together. The mouse and timer handlers wrap those of the base class and look at its state again
 * after it has run, because placing and playing progress there.
 */
#include "assembly/gui/KTAssemblyView.h"
#include "assembly/gui/KTAssemblyFrame.h"
#include "assembly/gui/LabPictures.h"
#include "assembly/gui/LibEleDetailDlg.h"
#include "assembly/gui/LibEleListMainDlg.h"
#include "assembly/gui/LibEleSelectBar.h"
#include "assembly/gui/LibOperateMsg3DViewDlgBar.h"

#include "assembly/AssemblyDoc.h"
#include "assembly/AssemblyMsgSink.h"
#include "assembly/AssemblyObject.h"
#include "assembly/Component.h"
#include "assembly/ModelPart.h"
#include "assembly/ToolObject.h"
#include "common/GlobalIni.h"
#include "common/GlobalInfor.h"
#include "common/AppGlobals.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/gui/Resources.h"
#include "ui/ColorCursor.h"

#include <QPainter>

#include <AIS_InteractiveContext.hxx>
#include <AIS_Shape.hxx>

#include <QToolTip>

namespace {

QImage Strip(const char* name) {
    if (!g_pGlobalInfor) return {};
    return CAssemblyView::KeyedPicture(kt::JoinPath(g_pGlobalInfor->GetDataFolder(), "image", "assembly", name));
}

QCursor ModuleCursor(int id) { return kt::LoadCursorResource(id); }

// The text comes back in the byte encoding of the language table; it has to be converted before Qt
// can show it, as OnMouseMove does with the tip.
std::string ViewText(const char* key) { return g_LangMain.GetValueNoMark("CKTAssemblyView", key); }

// Without the global settings object the lab counts as being in the exercise.
bool Demo() { return g_pGlobalInfor && g_pGlobalInfor->IsDemoMode(); }

CKTAssemblyView* g_labView = nullptr;

constexpr kt::COLORREF kMagenta = kt::RGB(255, 0, 255);

// An empty path or an unreadable file gives a null image. RGB32 carries no alpha, so magenta is
// what marks the see-through pixels later on.
QImage ReadPicture(const std::string& path) {
    if (path.empty()) return {};
    return QImage(QString::fromStdString(kt::ResolvePath(path))).convertToFormat(QImage::Format_RGB32);
}

// The element picture with the tool's picture over it 24 pixels down, magenta see-through in
// both, composed in memory.
QImage Compose(const QImage& element, const QImage& tool) {
    // The canvas holds both pictures in full: a 48x48 element and a 32x32 tool give 48 wide and
    // max(48, 32 + 24) = 56 high. The magenta fill keeps the uncovered area see-through once the
    // cursor is made.
    QImage out(std::max(element.width(), tool.width()), std::max(element.height(), tool.height() + 24), QImage::Format_RGB32);
    out.fill(QColor(255, 0, 255));
    QPainter painter(&out);
    painter.drawImage(0, 0, element);
    painter.drawImage(0, 24, SeeThrough(tool, [](QRgb c) { return (c & 0xFFFFFF) == 0xFF00FF; }));
    return out;
}

// The centre mark of the cursor picture.
void DrawCrossMark(QImage& picture) {
    QPainter painter(&picture);
    painter.setPen(QPen(QColor(200, 0, 0), 1));
    // This point must equal the hot spot passed to CursorFromBitmap, or the cross would no longer
    // show where a click lands.
    const int cx = 24, cy = 24;
    painter.drawLine(cx - 5, cy, cx + 5, cy);
    painter.drawLine(cx, cy - 5, cx, cy + 5);
}

}  // namespace

CKTAssemblyView* CKTAssemblyView::LabView() { return g_labView; }
void CKTAssemblyView::SetLabView(CKTAssemblyView* view) { g_labView = view; }

CKTAssemblyView::CKTAssemblyView(CAssemblyDoc* document, QWidget* parent) : CAssemblyView(document, parent) {
    m_cursorRotate = ModuleCursor(172);
    m_cursorZoom = ModuleCursor(176);
    m_cursorPan = ModuleCursor(174);
    m_menu.SetTextures(Strip("switch.bmp"), Strip("switch_check.bmp"), Strip("switch_disable.bmp"), 2);
    m_menu.SetDrawBand(false);
    const int ids[] = {kDemoRequested};
    // One handler serves both states of the button: SetButton swaps the item's id, and whatever is
    // not kDemoRequested is taken as the request for the exercise.
    m_menu.SetItems([this](int message, int) { message == kDemoRequested ? OnDemoMode() : OnTrainingMode(); }, ids, 1);
    m_menu.SetToggle(kDemoRequested, true);
    m_menu.SetImage(0, 0);
    m_menu.SetTip(0, ViewText("MYGLMENUMODE0"));
    SetExtraOverlay([this](QPainter& painter) {
        // The position depends on the height of the view, so it is set again at each drawing; with
        // a height of 600 it is (-10, 548).
        m_menu.SetFixedPosition(-10, height() - 52);
        m_menu.Draw(painter, width(), height());
    });
}

CKTAssemblyView::~CKTAssemblyView() {
    // Only the registered view withdraws itself; if another view has been registered meanwhile,
    // that registration stays.
    if (g_labView == this) g_labView = nullptr;
}

// Returns the result of BuildElementCursor: 0 when no cursor could be made from the picture,
// otherwise 1, also when a picture is missing.
int CKTAssemblyView::ChooseElement(int kind, const std::string& key, const std::string& name, const std::string& picture) {
    m_elementKind = kind;
    m_elementId = key;
    m_elementName = name;
    m_elementPicture = picture;
    return BuildElementCursor();
}

int CKTAssemblyView::ChooseTool(const std::string& key, const std::string& name, const std::string& picture, const std::string& overlay) {
    if (Document()) Document()->SetCurToolId(key);
    m_toolId = key;
    m_toolName = name;
    m_toolPicture = picture;
    m_toolOverlayPicture = overlay;
    return BuildElementCursor();
}

// A non-empty picture path is what counts as holding an element here. A choice that RecordChoice
// noted without a picture is left untouched.
void CKTAssemblyView::ClearChosenElement() {
    if (m_elementPicture.empty()) return;
    m_elementPicture.clear();
    m_elementId.clear();
    m_elementName.clear();
    if (CKTAssemblyFrame* frame = CKTAssemblyFrame::LabFrame()) frame->OperationBar()->ClearPreview(0);
    // The base class keeps its own record of the held element, which OfferHeldTargets and
    // OnLButtonUp read; it must be emptied along with the fields here.
    SetChosenElement({});
    ShowHeldTargets(false);
    BuildElementCursor();
}

void CKTAssemblyView::ClearTool() {
    if (!m_toolPicture.empty()) {
        m_toolPicture.clear();
        m_toolId.clear();
        m_toolName.clear();
        m_toolOverlayPicture.clear();
        if (CKTAssemblyFrame* frame = CKTAssemblyFrame::LabFrame()) frame->OperationBar()->ClearPreview(1);
        BuildElementCursor();
    }
    // Done even when no tool picture is held, so the document's current tool is empty after each
    // call.
    if (Document()) Document()->SetCurToolId({});
}

void CKTAssemblyView::ShowHeldTargets(bool show) {
    if (!Document()) return;
    KAM::AssemblyModel& model = Document()->GetModel();
    const opencascade::handle<AIS_InteractiveContext>& context = Document()->GetContext();
    Guarded("targets", [&] {
        // In the demonstration and in disassembly a request to show is treated as a request to
        // hide, so callers need not check the mode.
        if (!show || Demo() || (g_pGlobalInfor && g_pGlobalInfor->IsDisassemblyMode())) {
            model.ShowTargets(0);
            return;
        }
        model.ShowTargets(1);
        if (context.IsNull()) return;
        auto seeThrough = [&](const KAM::AssemblyObject& item) {
            // Standard_False puts off the viewer update for each shape; the one redraw at the end
            // covers them all.
            if (item.IsTargetShown() && !item.GetRefShape().IsNull()) context->SetTransparency(item.GetRefShape(), 0.7, Standard_False);
        };
        for (const auto& p : model.GetParts()) seeThrough(*p);
        for (const auto& c : model.GetComponents()) seeThrough(*c);
        if (model.IsNoPartShown()) FitAllZ();
    });
    RequestRedraw();
}

// Changes the record alone: picture, cursor and labels stay as they are.
void CKTAssemblyView::RecordChoice(int kind, const std::string& key, const std::string& name) {
    m_elementKind = kind;
    m_elementId = key;
    m_elementName = name;
}

// Keys do not change with the language, so the names are looked up again by key. A key that is not
// found keeps its old name.
void CKTAssemblyView::RenewChoiceNames() {
    if (const CKTAssemblyFrame* frame = CKTAssemblyFrame::LabFrame(); frame && !m_elementId.empty())
        if (const CLibEleListMainDlg* list = frame->SelectBar()->List(m_elementKind))
            for (const CLibEleDetailDlg* tile : list->Tiles())
                if (tile->Info().m_key == m_elementId) m_elementName = tile->Info().m_name;
    if (Document() && !m_toolId.empty())
        if (const KAM::ToolObject* tool = Document()->GetModel().FindTool(m_toolId)) m_toolName = tool->GetName();
    SetLabelValues(m_elementName, m_toolName);
}

int CKTAssemblyView::BuildElementCursor() {
    SetLabelValues(m_elementName, m_toolName);
    QImage picture;
    // With both in hand the tool contributes its overlay picture; alone, it contributes its
    // ordinary one.
    if (!m_elementPicture.empty() && !m_toolPicture.empty())
        picture = Compose(ReadPicture(m_elementPicture), ReadPicture(m_toolOverlayPicture));
    else if (!m_elementPicture.empty() || !m_toolPicture.empty())
        picture = ReadPicture(!m_elementPicture.empty() ? m_elementPicture : m_toolPicture);
    if (m_elementPicture.empty() && m_toolPicture.empty()) {
        m_hasElementCursor = false;
        m_cursorPicture = {};
        unsetCursor();
        return 1;
    }
    // A missing picture keeps the cursor as it was.
    if (picture.isNull()) return 1;
    DrawCrossMark(picture);
    const std::optional<QCursor> cursor = CColorCursor::CursorFromBitmap(picture, kMagenta, QPoint(24, 24));
    // The members are assigned only after this check, so a failure leaves the previous cursor in
    // use.
    if (!cursor) return 0;
    m_cursorPicture = picture;
    m_elementCursor = *cursor;
    m_hasElementCursor = true;
    return 1;
}

void CKTAssemblyView::ApplyElementCursor(QWidget* widget) const {
    if (!widget) return;
    if (!Demo() && m_hasElementCursor && (!m_elementPicture.empty() || !m_toolPicture.empty()))
        widget->setCursor(m_elementCursor);
    else if (widget != this)  // the view keeps the cursor of its mouse mode
        widget->unsetCursor();
}

// The id names the mode a click will ask for, not the current one: kDemoRequested on the button
// means the training view is showing.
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
    // Must be read before the play mode changes. While a demonstration is running the view is not
    // switched here; OnPlayTick changes the button once playing has ended.
    const bool running = IsPlaying();
    SetPlayMode(kTrainingRequested);
    // Demo() still reports the old mode at this point, so the switch has to come before the flag
    // is cleared.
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
    // The base tick may end the playing, so the test below has to follow it.
    CAssemblyView::OnPlayTick();
    // The demonstration was running when the exercise was asked for: the base has now shown it.
    if (!IsPlaying() && GetPlayMode() == kTrainingRequested) SetButton(0, kDemoRequested, "MYGLMENUMODE0");
}

void CKTAssemblyView::OnPlaceTick() {
    CAssemblyView::OnPlaceTick();
    // The part has arrived: the next unit of the element still held goes to the places left,
    // among them those that waited for it.
    if (!IsPlacing()) OfferHeldTargets();
}

void CKTAssemblyView::OfferHeldTargets() {
    if (GetChosenElement().empty() || !Document()) return;
    // The places are worked out anew before they are shown, since an earlier placement may have
    // filled some or opened others.
    Document()->GetModel().OfferTargets(GetChosenElement());
    ShowHeldTargets(true);
}

void CKTAssemblyView::OnLButtonDown(unsigned flags, QPoint point) {
    // The button takes no press while a part is being placed or removed; the press then goes to
    // the base class.
    if (!IsPlacing() && !IsRemoving() && m_menu.Press(flags, point.x(), point.y())) {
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
    // Copied before the base handler runs, because that may change the chosen element. With two
    // units held, the first placement leaves a count of 1 and the places are offered again; the
    // second leaves 0 and the hand is emptied.
    const std::string held = GetChosenElement();
    CAssemblyView::OnLButtonUp(flags, point);
    // The last unit is placed: the hand is empty again; else the places left are offered anew.
    if (!held.empty() && g_pAssemblyMsgSink && g_pAssemblyMsgSink->GetElementCount(held) < 1) {
        ClearChosenElement();
    } else if (!held.empty() && !IsPlacing()) {
        OfferHeldTargets();
    }
    // Brings back the held item's cursor, which the unsetCursor at the top removed together with
    // any mouse-mode cursor.
    ApplyElementCursor(this);
}

void CKTAssemblyView::OnMouseMove(unsigned flags, QPoint point) {
    ApplyElementCursor(this);
    std::string tip;
    // With the left button down in mode 0 the menu only updates its hover state; no tip is shown,
    // and the base class still gets the move.
    if ((flags & MK_LBUTTON) && CurrentMouseMode() == 0) {
        if (m_menu.HoverTip(flags, point.x(), point.y(), tip)) RequestRedraw();
    } else if (!(flags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON))) {
        m_menu.HoverTip(flags, point.x(), point.y(), tip);
        if (!tip.empty()) {
            // Menu texts are in code page 936 and are converted for Qt. The tip appears from 10
            // pixels above the pointer, and the move ends here without reaching the base class.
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
    // Nothing to do when assembly is already at its start. In the animation view it is enough that
    // no part is shown; in the training view no part may be assembled either, so one assembled
    // part leads to the question.
    if (!disassembly && model.IsNoPartShown() && (!training || model.IsNoPartAssembled())) return;
    if (!ConfirmQuitCurrent()) return;
    // Playing stops only after the student has agreed, and before the model is reset, so that no
    // further play step acts on the reset model.
    StopPlaying();
    if (g_pGlobalInfor) g_pGlobalInfor->SetDisassemblyMode(0);
    model.ResetToDisassembled();
    model.SetCurComponent(nullptr);
    if (g_pAssemblyMsgSink) {
        // The element lists and step marks belong to the exercise; started from the animation
        // view, the reset leaves them alone.
        if (training) {
            g_pAssemblyMsgSink->ResetElementListsForAssembly();
            g_pAssemblyMsgSink->MarkAllSteps(0);
        }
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
    // An untouched assembly has no work to lose, so the change to disassembly goes ahead without
    // asking.
    const bool atStart = !disassembly && model.IsNoPartAssembled() && model.IsNoPartShown();
    if (!atStart && !ConfirmQuitCurrent()) return;
    StopPlaying();
    if (g_pGlobalInfor) g_pGlobalInfor->SetDisassemblyMode(1);
    model.ResetToAssembled();
    model.SetCurComponent(nullptr);
    if (g_pAssemblyMsgSink && training) {
        g_pAssemblyMsgSink->ResetElementLists();
        // Disassembly begins with the whole unit together, so the steps start out marked 1, where
        // EnterAssembly marks them 0.
        g_pAssemblyMsgSink->MarkAllSteps(1);
    }
    FitAllZ();
    if (g_pAssemblyMsgSink) g_pAssemblyMsgSink->UpdateProgress();
}
