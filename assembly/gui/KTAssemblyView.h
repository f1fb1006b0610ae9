#pragma once
// The view the assembly lab shows: the 3-D view with the mouse-mode cursors and the mode button
// in its upper left corner, which switches between the exercise (training view) and the step
// demonstration (animation view), and the two ways to start an exercise.
#include "assembly/gui/AssemblyView.h"
#include "assembly/gui/GLMenuBar.h"

#include <QCursor>

class CKTAssemblyView : public CAssemblyView {
    Q_OBJECT
public:
    explicit CKTAssemblyView(CAssemblyDoc* document, QWidget* parent = nullptr);

    CGLMenuBar& Menu() { return m_menu; }
    // The mode button's messages: 706 asks for the demonstration, 707 for the exercise.
    int OnDemoMode();
    int OnTrainingMode();
    void SwitchToDemo();
    void SwitchToTraining();

    // Start the assembly (or disassembly) exercise, asking first when one is under way.
    void EnterAssembly();
    void EnterDisassembly();

    void SetElementName(std::string name) { m_elementName = std::move(name); }
    const std::string& GetElementName() const { return m_elementName; }
    int ShowTransparent() const { return m_showTransparent; }
    void SetShowTransparent(int on) { m_showTransparent = on; }

    void OnLButtonDown(unsigned flags, QPoint point) override;
    void OnLButtonUp(unsigned flags, QPoint point) override;
    void OnMouseMove(unsigned flags, QPoint point) override;
    void OnPlayTick() override;

private:
    bool ConfirmQuitCurrent() const;
    void SetButton(int image, int message, const char* tipKey);
    bool InTrainingView() const;

    CGLMenuBar m_menu;
    std::string m_elementName;
    int m_showTransparent = 0;
    QCursor m_cursorRotate, m_cursorZoom, m_cursorPan;
};
