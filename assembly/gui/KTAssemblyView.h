#pragma once
// The view the assembly lab shows: the 3-D view with the mouse-mode cursors and the mode button
// in its upper left corner, which switches between the exercise (training view) and the step
// demonstration (animation view), and the two ways to start an exercise.
#include "assembly/gui/AssemblyView.h"
#include "assembly/gui/GLMenuBar.h"

#include <QCursor>
#include <QImage>

class CKTAssemblyView : public CAssemblyView {
    Q_OBJECT
public:
    explicit CKTAssemblyView(CAssemblyDoc* document, QWidget* parent = nullptr);
    ~CKTAssemblyView() override;

    // The lab's one view, as its frame registered it; null while there is none.
    static CKTAssemblyView* LabView();
    static void SetLabView(CKTAssemblyView* view);

    // The element the student holds (from its tile) and the tool in hand; each change rebuilds
    // the cursor from the element's picture with the tool's picture 24 pixels below its top.
    int ChooseElement(int kind, const std::string& key, const std::string& name, const std::string& picture);
    int ChooseTool(const std::string& key, const std::string& name, const std::string& picture, const std::string& overlay);
    void ClearChosenElement();
    void ClearTool();
    // The places the held element may go, shown see-through while it is held (the exercise only),
    // with the camera fitted to them when nothing else is shown yet.
    void ShowHeldTargets(bool show);
    // Offers and shows the places of the held element as they stand now.
    void OfferHeldTargets();
    // The tile's record of a highlighted choice.
    void RecordChoice(int kind, const std::string& key, const std::string& name);
    int ElementKind() const { return m_elementKind; }
    const std::string& ElementId() const { return m_elementId; }
    const std::string& ElementPicture() const { return m_elementPicture; }
    const std::string& ToolId() const { return m_toolId; }
    const std::string& ToolPicture() const { return m_toolPicture; }
    bool HasElementCursor() const { return m_hasElementCursor; }
    const QImage& CursorPicture() const { return m_cursorPicture; }
    // Shows the held item's cursor over a window of the lab while an element or a tool is held.
    void ApplyElementCursor(QWidget* widget) const;

    CGLMenuBar& Menu() { return m_menu; }
    // The mode button's messages: 706 asks for the demonstration, 707 for the exercise.
    int OnDemoMode();
    int OnTrainingMode();
    void SwitchToDemo();
    void SwitchToTraining();

    // Start the assembly (or disassembly) exercise, asking first when one is under way.
    void EnterAssembly();
    void EnterDisassembly();

    // The held element's and tool's names in the current language, after a language switch
    // renamed the model and the tiles they were taken from.
    void RenewChoiceNames();
    void SetElementName(std::string name) { m_elementName = std::move(name); }
    const std::string& GetElementName() const { return m_elementName; }
    int ShowTransparent() const { return m_showTransparent; }
    void SetShowTransparent(int on) { m_showTransparent = on; }

    void OnLButtonDown(unsigned flags, QPoint point) override;
    void OnLButtonUp(unsigned flags, QPoint point) override;
    void OnMouseMove(unsigned flags, QPoint point) override;
    void OnPlayTick() override;
    void OnPlaceTick() override;

private:
    int BuildElementCursor();
    bool ConfirmQuitCurrent() const;
    void SetButton(int image, int message, const char* tipKey);
    bool InTrainingView() const;

    CGLMenuBar m_menu;
    std::string m_elementName;
    int m_elementKind = 0;
    std::string m_elementId, m_elementPicture;
    std::string m_toolId, m_toolName, m_toolPicture, m_toolOverlayPicture;
    QCursor m_elementCursor;
    QImage m_cursorPicture;
    bool m_hasElementCursor = false;
    int m_showTransparent = 0;
    QCursor m_cursorRotate, m_cursorZoom, m_cursorPan;
};
