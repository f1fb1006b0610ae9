#pragma once
// The document frame of the machining simulation inside the main frame's document area: a tools
// bar at the left, a standard bar at the top with the view-selection list, the view in the
// middle. Its close box hides it and brings the lab frame forward instead of closing anything.
#include "platform/gui/MessageWindow.h"

#include <QMdiSubWindow>
#include <QPointer>

#include <functional>
#include <string>

class CButtonCombo;
class CTrueColorToolBar;
class QMainWindow;

class CChildFrame : public kt::MessageWindow<QMdiSubWindow> {
    Q_OBJECT
public:
    static constexpr int kMenuResource = 128;
    // File New's title of the frame, shown while no program file is loaded.
    static constexpr const char* kDefaultTitle = "KorvelSoft CNC";
    static constexpr int IDC_VIEWCOMBO = 30184;

    explicit CChildFrame(QWidget* parent = nullptr);

    // Builds the bars and the view list; -1 when a bar or its resource cannot be made.
    int OnCreate();
    // The view of the document (owned by the frame afterwards).
    void SetView(QWidget* view);

    // The lab frame that a close brings forward (may be null).
    static void SetLabFrame(QMdiSubWindow* frame);
    // Told when the machining workspace goes (another workspace takes the screen) and comes back,
    // so that the windows belonging to it go and come with it.
    static void SetWorkspaceListener(std::function<void(bool shown)> listener);

    CTrueColorToolBar* ToolsBar() const { return m_toolsBar; }
    CTrueColorToolBar* StandardBar() const { return m_standardBar; }
    // The tool-path view's mouse tools, fit and return: shown only in that view.
    CTrueColorToolBar* MeasureBar() const { return m_measureBar; }
    CButtonCombo* ViewCombo() const { return m_viewCombo; }
    // Re-applies the bar titles and the view list texts of the current language.
    void ApplyTexts();
    // Activation: caption from the NC program path, the main window's caption and menu texts.
    void OnMDIActivate();
    // The caption: the program file's name, File New's title without one.
    void ShowProgramCaption(const std::string& ncPath);
    // The bars' commands go on to the view.
    kt::LRESULT OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) override;
    // The bars' buttons take the enabled and checked states that the view gives its commands.
    void RefreshCommandStates();
    // The view's answer for one command: false when it has none for it.
    bool UpdateCommand(int id, bool& enabled, bool& checked) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // The bars' tips, looked up as they are asked for.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The main frame's menu bar greyed while this frame shows a measuring.
    void ShowMenuBarFor(bool measuring);

    QMainWindow* m_inner;
    CTrueColorToolBar* m_toolsBar = nullptr;
    CTrueColorToolBar* m_standardBar = nullptr;
    CTrueColorToolBar* m_measureBar = nullptr;
    CButtonCombo* m_viewCombo = nullptr;
};
