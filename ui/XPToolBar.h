#pragma once
// The flat toolbar of the frames: buttons from a toolbar resource, a background of the button face
// lightened by 20 percent, a striped gripper, controls in separator places that hide while the bar
// is docked vertically, and drop-down clicks forwarded to the owner as WM_COMMAND with the
// negated command id.
#include "platform/gui/WindowMessage.h"

#include <QToolBar>

#include <map>
#include <vector>

class QToolButton;

class CXPToolBar : public QToolBar {
    Q_OBJECT
public:
    // Answers of a drop-down click.
    static constexpr int TBDDRET_DEFAULT = 0;
    static constexpr int TBDDRET_TREATPRESSED = 2;

    explicit CXPToolBar(QWidget* parent = nullptr);

    // A toolbar resource: the command ids of its buttons in order, 0 for a separator.
    static void RegisterToolBarResource(int resourceId, std::vector<int> commands);
    // False when the resource is unknown.
    bool LoadToolBar(int resourceId);
    virtual void CreateGripperBrushes();

    // Receives the buttons' WM_COMMAND (default: the parent).
    void SetOwner(QObject* owner) { m_owner = owner; }
    QObject* Owner() const;
    QAction* ActionFor(int commandId) const;
    QToolButton* ButtonFor(int commandId) const;
    // Puts a control into the place of a separator carrying commandId (width in pixels).
    void SetSeparatorControl(int commandId, QWidget* control);
    // Gives a button a drop-down arrow.
    void SetDropDownStyle(int commandId);
    // Lays the bar out for vertical or horizontal docking; the embedded controls follow.
    void CalcDynamicLayout(bool vertical);
    bool IsFloating() const { return isFloating(); }
    // A click on a drop-down arrow; returns the notification result.
    virtual int OnDropDown(int commandId);

    const QBrush& HorizontalGripperBrush() const { return m_horzBrush; }
    const QBrush& VerticalGripperBrush() const { return m_vertBrush; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_layoutMode = 0;  // 1 vertical layout in progress, 2 horizontal
    bool m_brushesMade = false;
    QBrush m_horzBrush;
    QBrush m_vertBrush;
    QObject* m_owner = nullptr;
    std::map<int, QAction*> m_actions;
    std::map<int, QAction*> m_controls;  // separator id -> the control's action
};
