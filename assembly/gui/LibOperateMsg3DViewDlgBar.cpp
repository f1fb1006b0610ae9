/*
 * Shows the step list and, below it, a 3-D preview with the tip of either the chosen element or
 * the tool. The Preview methods store a link and then act as if the matching switch had been
 * pressed. OnCommand() settles which view is on and which pictures the switches carry, and
 * Refresh() then draws the shapes and sets the tip. A part and a component replace each other
 * while the tool is held beside them, and the two view flags are never both true. The links are
 * borrowed, so ClearPreview() must run before the objects behind them go away.
 */
#include "assembly/gui/LibOperateMsg3DViewDlgBar.h"

#include "assembly/Component.h"
#include "assembly/ModelPart.h"
#include "assembly/ToolModel.h"
#include "assembly/ToolObject.h"
#include "assembly/gui/KTAssemblyView.h"
#include "assembly/gui/LabPictures.h"
#include "assembly/gui/LibEle3DViewDlg.h"
#include "assembly/gui/LibOperateStepDlg.h"
#include "common/GlobalIni.h"
#include "models3d/gui/3DWnd.h"
#include "platform/Codepage.h"

#include <AIS_InteractiveContext.hxx>
#include <AIS_Shape.hxx>

#include <QEvent>
#include <QLabel>

namespace {

// Serves as the preview's title and also as the tip while there is nothing to tell.
QString TitleText() { return kt::FromCp936(g_LangMain.GetValueNoMark("CLibOperateMsg3DViewDlgBar", "3DVIEWTIPTEXT1")); }

}  // namespace

CLibOperateMsg3DViewDlgBar::CLibOperateMsg3DViewDlgBar(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    m_steps = new CLibOperateStepDlg(this);
    m_title = new QLabel(TitleText(), this);
    m_tip = new QLabel(TitleText(), this);
    m_tip->setWordWrap(true);
    m_previewDlg = new CLibEle3DViewDlg(this);
    // The preview window belongs to the dialog made just before, so that one has to be created
    // first.
    m_preview = m_previewDlg->Window();
    m_partSwitch = new QLabel(this);
    m_toolSwitch = new QLabel(this);
    for (QLabel* s : {m_partSwitch, m_toolSwitch}) {
        s->setAlignment(Qt::AlignCenter);
        s->setCursor(Qt::PointingHandCursor);
        s->installEventFilter(this);
    }
    SetBitmapPicture(m_partSwitch, m_partBitmap);
    SetBitmapPicture(m_toolSwitch, m_toolBitmap);
    Layout();
}

void CLibOperateMsg3DViewDlgBar::ApplyTexts() {
    m_steps->RenewTexts();
    m_title->setText(TitleText());
    // The model's tips are renewed first: the shown item's is taken again.
    ShowTip();
}

// Tests the links and view flags in the same order as Refresh(), so the tip belongs to the item
// being previewed. With no item, or an item without a tip, the label falls back to the title text
// while m_tipText stays empty, and TipText() returns that empty string.
void CLibOperateMsg3DViewDlgBar::ShowTip() {
    m_tipText.clear();
    if (m_part && m_partView)
        m_tipText = m_part->GetTip();
    else if (m_component && m_partView)
        m_tipText = m_component->GetTip();
    else if (m_tool && m_toolView && !m_tool->GetShape().IsNull())
        m_tipText = m_tool->GetTip();
    m_tip->setText(m_tipText.empty() ? TitleText() : kt::FromCp936(m_tipText));
}

QString CLibOperateMsg3DViewDlgBar::Title() const { return m_title->text(); }

void CLibOperateMsg3DViewDlgBar::resizeEvent(QResizeEvent*) { Layout(); }

// Two fifths of the height go to the step list. With b = 600, q is 120: the steps take 5 to 240,
// the title starts at 245, the preview runs from 262 to 574 and the switches start at 576. The
// std::max calls keep sizes at 1 or more when the bar is very small.
void CLibOperateMsg3DViewDlgBar::Layout() {
    const int t = 0, b = height(), r = width();
    const int q = (b - t) / 5;
    m_steps->setGeometry(2, t + 5, std::max(1, r - 4), std::max(1, 2 * q - t - 5));
    m_title->setGeometry(2, 2 * q + 5, std::max(1, r - 4), 15);
    m_previewDlg->setGeometry(2, 2 * q + 22, std::max(1, r - 4), std::max(1, b - 26 - (2 * q + 22)));
    m_partSwitch->setGeometry(2, b - 24, 40, 24);
    m_toolSwitch->setGeometry(44, b - 24, 40, 24);
    m_tip->setGeometry(86, b - 24, std::max(1, r - 88), 24);
}

void CLibOperateMsg3DViewDlgBar::mouseMoveEvent(QMouseEvent* event) {
    if (CKTAssemblyView* view = CKTAssemblyView::LabView()) view->ApplyElementCursor(this);
    QWidget::mouseMoveEvent(event);
}

// The switches are labels, so their clicks arrive here as mouse releases. The event is passed on,
// not consumed.
bool CLibOperateMsg3DViewDlgBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_partSwitch) OnCommand(ID_PART_SWITCH);
        if (watched == m_toolSwitch) OnCommand(ID_TOOL_SWITCH);
    }
    return QWidget::eventFilter(watched, event);
}

// Changes the number and the picture together, so that PartSwitchBitmap() and ToolSwitchBitmap()
// report what is on the label.
void CLibOperateMsg3DViewDlgBar::SetSwitch(QLabel* label, int& current, int bitmap) {
    current = bitmap;
    SetBitmapPicture(label, bitmap);
}

// Drops the component, because ShowTip() and Refresh() look at the part first and the two must not
// be held together. The tool link stays, so its switch can still bring it back. A null part
// empties the element side.
void CLibOperateMsg3DViewDlgBar::PreviewPart(KAM::ModelPart* part) {
    m_part = part;
    m_component = nullptr;
    OnCommand(ID_PART_SWITCH);
}

void CLibOperateMsg3DViewDlgBar::PreviewComponent(KAM::Component* component) {
    m_component = component;
    m_part = nullptr;
    OnCommand(ID_PART_SWITCH);
}

void CLibOperateMsg3DViewDlgBar::PreviewTool(KAM::ToolObject* tool) {
    m_tool = tool;
    OnCommand(ID_TOOL_SWITCH);
}

// The links are set to null before any command runs, since each OnCommand() ends in Refresh(),
// which would follow a link that was still set. Clearing one side leaves the other's link and view
// flag alone: after ClearPreview(0) a tool on show stays on show.
void CLibOperateMsg3DViewDlgBar::ClearPreview(int what) {
    if (what != 1) m_part = nullptr, m_component = nullptr;
    if (what != 0) m_tool = nullptr;
    if (what != 1) OnCommand(ID_PART_SWITCH);
    if (what != 0) OnCommand(ID_TOOL_SWITCH);
}

// Each switch has three pictures. The part switch carries 722 while its element is shown, 721
// while the element is held behind the tool, and 723 when there is none; the tool switch uses 719,
// 718 and 720 in the same way. Pressing a switch with nothing behind it turns off its own view
// flag and does not bring up the other side.
void CLibOperateMsg3DViewDlgBar::OnCommand(int id) {
    const bool element = m_part || m_component;
    if (id == ID_PART_SWITCH) {
        if (element) {
            if (m_tool) SetSwitch(m_toolSwitch, m_toolBitmap, 718);
            SetSwitch(m_partSwitch, m_partBitmap, 722);
            m_partView = true;
            m_toolView = false;
        } else {
            SetSwitch(m_partSwitch, m_partBitmap, 723);
            m_partView = false;
        }
    } else if (id == ID_TOOL_SWITCH) {
        if (m_tool) {
            SetSwitch(m_toolSwitch, m_toolBitmap, 719);
            m_partView = false;
            m_toolView = true;
            if (element) SetSwitch(m_partSwitch, m_partBitmap, 721);
        } else {
            SetSwitch(m_toolSwitch, m_toolBitmap, 720);
            m_toolView = false;
        }
    } else {
        // An unknown id leaves before Refresh(), so the preview and its camera stay as they are.
        return;
    }
    Refresh();
}

void CLibOperateMsg3DViewDlgBar::Refresh() {
    auto showPart = [this](const KAM::ModelPart* part, bool first) {
        if (part->GetModelShape().IsNull()) return;
        // A material number beyond kLastMaterial is handed on as -1, so the window is not given a
        // number past its last one.
        const int material = part->GetMaterial() > C3DWnd::kLastMaterial ? -1 : part->GetMaterial();
        m_preview->ShowShape(part->GetModelShape(), part->GetColor(), material, first);
        m_preview->SetShapeTransparency(part->GetModelShape(), part->IsTransparent() != 0);
    };
    if (m_part && m_partView) {
        showPart(m_part, true);
    } else if (m_component && m_partView) {
        // The flag is true for the first part and false for the rest, so the parts of a component
        // add up to one scene.
        bool first = true;
        for (const KAM::ModelPart* p : m_component->GetParts()) {
            showPart(p, first);
            first = false;
        }
    } else if (m_tool && m_toolView && !m_tool->GetShape().IsNull()) {
        const KAM::ToolModel* model = m_tool->GetModel();
        // A tool without a model is drawn with the grey 0xC0C0C0 and material 0.
        m_preview->ShowShape(m_tool->GetShape(), model ? model->GetColor() : 0xC0C0C0, model ? model->GetMaterial() : 0, true);
    } else {
        // Reached when neither view is on, and also when the tool to be shown has no shape.
        m_preview->RemoveAllShapes();
    }
    ShowTip();
    m_preview->FitView();
    // The window paints what it now holds (its picture of an empty scene, too).
    m_preview->RequestRedraw();
}

std::string CLibOperateMsg3DViewDlgBar::TipText() const { return m_tipText; }

// Counts what the viewer's context displays, not what the links say. A context that does not exist
// yet counts as 0.
int CLibOperateMsg3DViewDlgBar::ShownShapes() const {
    if (m_preview->Context().IsNull()) return 0;
    AIS_ListOfInteractive shown;
    m_preview->Context()->DisplayedObjects(shown);
    return shown.Extent();
}
