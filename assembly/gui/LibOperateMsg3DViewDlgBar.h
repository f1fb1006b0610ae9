#pragma once
// The lab's left bar: the step list above, and below it a 3-D preview of the part or component
// last clicked or of the tool in hand, chosen by two switches, with the element's tip. The bar
// holds links into the document's model: they are dropped whenever the model is cleared or opened.
#include <QWidget>

#include <string>

class C3DWnd;
class CLibEle3DViewDlg;
class CLibOperateStepDlg;
class QLabel;
namespace KAM {
class Component;
class ModelPart;
class ToolObject;
}  // namespace KAM

class CLibOperateMsg3DViewDlgBar : public QWidget {
    Q_OBJECT
public:
    enum Switch : int { ID_PART_SWITCH = 716, ID_TOOL_SWITCH = 717 };

    explicit CLibOperateMsg3DViewDlgBar(QWidget* parent = nullptr);

    void PreviewPart(KAM::ModelPart* part);
    void PreviewComponent(KAM::Component* component);
    void PreviewTool(KAM::ToolObject* tool);
    // 0: the part or component; 1: the tool; anything else: all three.
    void ClearPreview(int what);
    void OnCommand(int id);
    // Sets the step list's headers, the preview's title and its tip again, after a language switch.
    void ApplyTexts();

    CLibOperateStepDlg* StepList() const { return m_steps; }
    C3DWnd* PreviewWindow() const { return m_preview; }
    CLibEle3DViewDlg* PreviewDialog() const { return m_previewDlg; }
    bool PartView() const { return m_partView; }
    bool ToolView() const { return m_toolView; }
    int PartSwitchBitmap() const { return m_partBitmap; }
    int ToolSwitchBitmap() const { return m_toolBitmap; }
    std::string TipText() const;
    QString Title() const;
    int ShownShapes() const;
    const KAM::ModelPart* PreviewedPart() const { return m_part; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Layout();
    void Refresh();
    // The tip of the item shown, else the idle tip.
    void ShowTip();
    void SetSwitch(QLabel* label, int& current, int bitmap);

    CLibOperateStepDlg* m_steps;
    QLabel* m_title;
    QLabel* m_tip;
    QLabel* m_partSwitch;
    QLabel* m_toolSwitch;
    CLibEle3DViewDlg* m_previewDlg;
    C3DWnd* m_preview;
    std::string m_tipText;
    KAM::ModelPart* m_part = nullptr;
    KAM::Component* m_component = nullptr;
    KAM::ToolObject* m_tool = nullptr;
    bool m_partView = false, m_toolView = false;
    int m_partBitmap = 723, m_toolBitmap = 720;
};
