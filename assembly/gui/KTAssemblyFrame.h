#pragma once
// The assembly lab's frame: a tool bar with the lab's commands, the 3-D view over the message
// row, and a status line with the text, a text progress bar and the two switches of the message
// row. It is the lab's message sink: the model's operations report to the student through it.
#include "assembly/AssemblyMsgSink.h"
#include "assembly/gui/AssemblyFrame.h"

#include <functional>
#include <map>
#include <string>

class CAssemblyDoc;
class CKTAssemblyView;
class CLibEleSelectBar;
class CLibEleToolSelectDlg;
class CLibMessageFormView;
class CLibOperateMsg3DViewDlgBar;
class CTextProgressCtrl;
class QAction;
class QDockWidget;
class QLabel;
class QMainWindow;
class QSplitter;
class QToolBar;

class CKTAssemblyFrame : public CAssemblyFrame, public CAssemblyMsgSink {
    Q_OBJECT
public:
    // Commands of the frame.
    enum Command : int {
        ID_OPEN_MODEL = 4010,
        ID_WINDOW_ZOOM = 4241, ID_DYNAMIC_ZOOM = 4242, ID_PAN = 4243, ID_ROTATE = 4244, ID_FIT_ALL = 4245, ID_TRANSPARENT = 4246,
        ID_PLAY = 4261, ID_PAUSE = 4262, ID_STOP = 4263, ID_STEP_BACK = 4264, ID_STEP_FORWARD = 4265,
        ID_TOOLS_SWITCH = 755, ID_MESSAGES_SWITCH = 756,
        ID_IMPORT_BREP = 681, ID_EXPORT_BREP = 682,
    };

    explicit CKTAssemblyFrame(QWidget* parent = nullptr);
    ~CKTAssemblyFrame() override;

    // The lab's one frame; null while there is none.
    static CKTAssemblyFrame* LabFrame();

    // The template hands the view over; the frame lays it out over the message row.
    Q_INVOKABLE void SetView(QWidget* view);
    CKTAssemblyView* View() const { return m_view; }
    CAssemblyDoc* Document() const;

    // Runs a command; false when the frame does not know it.
    bool OnCommand(int id);
    // Whether a command's button is enabled, and checked.
    bool IsCommandEnabled(int id) const;
    bool IsCommandChecked(int id) const;
    void UpdateCommands();

    // The buttons of the main window's assembly bars (4010-4017, 4241-4246, 4261-4265): each
    // update hands their states to this sink. A button the frame has no command for is disabled.
    using CommandStateSink = std::function<void(int id, bool enabled, bool checkable, bool checked)>;
    static void SetCommandStateSink(CommandStateSink sink);
    static bool HasCommand(int id);

    // Loads the ball-screw unit into the document, unless the document holds it already.
    void OnOpenModel();

    void SetStatusText(const std::string& text) override;
    std::string StatusText() const;
    int ProgressValue() const;
    bool ToolsSwitchOn() const { return m_toolsOn; }
    bool MessagesSwitchOn() const { return m_messagesOn; }
    bool MessageRowShown() const { return m_rowShown; }
    int MessageRowMode() const { return m_rowMode; }
    void OnToolsSwitch();
    void OnMessagesSwitch();
    int MessageCount() const;
    std::string MessageAt(int row) const;

    CLibEleSelectBar* SelectBar() const { return m_selectBar; }
    CLibEleToolSelectDlg* ToolDialog() const;
    CLibMessageFormView* MessageView() const { return m_messageView; }
    CLibOperateMsg3DViewDlgBar* OperationBar() const { return m_operationBar; }
    // The step list refilled from the model; both bars hidden or shown again.
    void RefreshStepList();
    void ToggleBars();
    // The options dialog; after OK the view takes the new background at once.
    void OpenOptions();
    // The message colours of the settings, on white.
    void ApplyMessageColours();
    bool BarsShown() const { return m_barsShown; }
    // The kind of the select-bar list holding an element, by key or by display name; -1: none.
    int GetElementKind(const std::string& name) const;
    int GetElementKindByName(const std::string& name) const;
    // An element clicked in a list: its shapes are built; unknown or ambiguous names are told.
    void PreviewElement(const std::string& name);

    // CAssemblyMsgSink.
    int GetElementCount(const std::string& key) override;
    int TakeElement(const std::string& key) override;
    int ReturnElement(const std::string& key) override;
    int ReturnComponent(const std::string& key) override;
    void ResetElementLists() override;
    void ResetElementListsForAssembly() override;
    void MarkStep(const std::string& key, int done) override;
    void MarkAllSteps(int done) override;
    void MarkTransparent(int flag) override;
    void ShowTip(const std::string& text) override;
    void ShowBars(int show) override;
    void AddTipMessage(const std::string& text) override { AddMessage(text, 1); }
    void AddErrorMessage(const std::string& text) override { AddMessage(text, 2); }
    void UpdateProgress() override;

signals:
    // The lab's Exit: back to the welcome page.
    void ExitRequested();

private:
    void AddMessage(const std::string& text, int kind);
    void UpdateMessageRow();
    void SetSwitchPicture(QLabel* label, int bitmap);
    void Build();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // A language switch: the bar's captions, the dock titles and the switches in the new language.
    void changeEvent(QEvent* event) override;
    void ApplyTexts();

    CKTAssemblyView* m_view = nullptr;
    QMainWindow* m_client = nullptr;
    QDockWidget* m_selectDock = nullptr;
    CLibEleSelectBar* m_selectBar = nullptr;
    CLibMessageFormView* m_messageView = nullptr;
    QDockWidget* m_operationDock = nullptr;
    CLibOperateMsg3DViewDlgBar* m_operationBar = nullptr;
    bool m_barsHidden = false;
    QToolBar* m_toolBar = nullptr;
    QSplitter* m_splitter = nullptr;
    QLabel* m_status = nullptr;
    CTextProgressCtrl* m_progress = nullptr;
    QLabel* m_toolsSwitch = nullptr;
    QLabel* m_messagesSwitch = nullptr;
    std::map<int, QAction*> m_actions;
    bool m_toolsOn = false, m_messagesOn = false, m_rowShown = false;
    int m_rowMode = 0;
    bool m_barsShown = true;
    bool m_barsSized = false;
};
