#pragma once
// The model view's frame in the main window's document area: the view with the dialog bar docked
// at its left. The welcome page switches it to one of six lab items (study a model, assemble,
// disassemble, measurement standards, pneumatic and hydraulic components); the main frame's model
// tool bar loads one of eight models into the document; a click on a documentation entry opens
// its page in the main frame's side pane. The user cannot close it. Commands the frame does not
// take itself go to the view, then to the document.
#include "platform/gui/MessageWindow.h"

#include <QMdiSubWindow>

#include <string>

class CCmdUI;
class CMacViewChildFrameDlgBar;
class CMacViewDoc;
class CMacViewView;
class QMainWindow;

class CMacViewChildFrame3D : public kt::MessageWindow<QMdiSubWindow> {
    Q_OBJECT
public:
    enum FrameMode : int { InfoModel = 0, Assembly = 1, Disassembly = 2, Measurement = 3, Pneumatic = 4, Hydraulic = 5 };
    static constexpr int kBarId = 123;
    static constexpr int ID_MODEL_FIRST = 4000;
    static constexpr int ID_MODEL_LAST = 4007;
    // Show commands of ShowFrame.
    enum : int { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOWMINIMIZED = 2, SW_SHOWMAXIMIZED = 3, SW_SHOW = 5, SW_MINIMIZE = 6, SW_RESTORE = 9 };

    explicit CMacViewChildFrame3D(QWidget* parent = nullptr);
    ~CMacViewChildFrame3D() override;

    // The frame's view (its document comes with it); the document template hands it over.
    Q_INVOKABLE void SetView(QWidget* view);
    CMacViewView* View() const { return m_view; }
    CMacViewDoc* Document() const;
    CMacViewChildFrameDlgBar* Bar() const { return m_bar; }

    void SelectLabItem(int item, int variant);
    void ShowMeasurePane(bool show);
    void ShowFrame(int showCommand);
    // Back to the first lab item with no model: pane texts, page and part lists emptied.
    void ResetFrame();

    // Commands of the main frame's bars and menus while the frame is active.
    bool OnCommand(int id);
    bool OnUpdateCommand(CCmdUI& ui);
    // The main frame's buttons of the frame and its view get their states.
    void RefreshCommandStates();
    void OnModelButton(int id);
    // An entry of the bar's entry list (procedures false) or procedure list: row, or -1.
    void OnEntryPage(bool procedures, int row);
    void OnMDIActivate();

    int Mode() const { return m_mode; }
    int CurrentModelButton() const { return m_currentModelButton; }
    bool OpenedDirectly() const { return m_openedDirectly != 0; }

    kt::LRESULT OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The folder of the model-view pages of the current language: "<program>/Lab/Assembly/<doc>".
    std::string LabFolder() const;
    void SetItemTexts(int item);
    // A page in the side pane, remembered with the language folder it came from, so that a
    // language switch can show the same page in the new language.
    void ShowPage(const std::string& path);
    // After a language switch: the status-bar texts and the side pane's page in the new language.
    void RenewTexts();
    // The frame title of the current language.
    void ApplyTitle();

    QMainWindow* m_inner;
    CMacViewChildFrameDlgBar* m_bar;
    CMacViewView* m_view = nullptr;
    int m_mode = InfoModel;
    int m_openedDirectly = 0;
    int m_currentModelButton = 0;
    int m_viewEntry = 0;
    int m_labItem = -1;
    std::string m_page;
    std::string m_pageFolder;
};
