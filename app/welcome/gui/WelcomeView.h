#pragma once
// The welcome page: a banner, a column of item buttons (machine models, electrics, fault setting,
// pneumatics and hydraulics, CNC trainers, exit) and, for the open item, a column of sub-item
// buttons. A sub-item opens a workspace of the program or starts a trainer program of the suite;
// the program is hidden while that trainer runs and comes back when it ends.
//
// Shown, the page is a window of its own over the whole screen, above every other window;
// LayoutItems(false) gives it back to its frame in the main window's document area.
//
// Split by concern: WelcomeView.cpp (records, layout, buttons, painting), WelcomeViewRun.cpp
// (carrying out a selection, launching trainers).
#include "app/welcome/TrainerLauncher.h"
#include "app/welcome/WelcomePageFile.h"
#include "app/welcome/WelcomeSelection.h"

#include <QFont>
#include <QPointer>
#include <QWidget>

#include <functional>

#include <array>
#include <string>
#include <vector>

class CWelcomeButton;
class QMdiSubWindow;

class CWelcomeView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 134;
    static constexpr int kFirstCurrentCommand = 7136;

    // Builds the item and sub-item records from the page file (the only place they are built).
    explicit CWelcomeView(QWidget* parent = nullptr);
    ~CWelcomeView() override;

    // True: the page covers the screen above every window, with its buttons laid out, pictures
    // and tips loaded and the current item open again. False: back into its frame.
    void LayoutItems(bool show);
    // Run each time the page has come to cover the screen (the program keeps an exam paper in front).
    static void SetAfterCovering(std::function<void()> hook);
    void LoadItemButtons();
    // Shows the sub-item buttons of the item of that kind (the flag has no effect).
    void OpenItem(int kind, int flag);
    // Index of the first item of that kind; 0 when there is none.
    int FindItemIndex(int kind) const;
    static int KindFromKeyword(const std::string& keyword) { return ::KindFromKeyword(keyword); }
    // Carries out the selected sub-item of an item of kind 0 .. 5; 0 after a launch attempt.
    int RunSelection(int itemKind);

    void OnItemButton(int id);
    void OnSubItemButton(int id);

    // The page as the program closes: a child of the main window over its whole area.
    void ShowOverMainWindow(QWidget* mainWindow);
    // A close request on the page (Esc, Alt+F4, the window's close): the page steps back and the
    // main window shows the machining workspace; the menus' Exit item brings the page again.
    void GoToMainWindow();

    // The frame the page belongs to in the main window (hidden with the other frames); the
    // frame it sits in when none is given.
    void SetFrame(QMdiSubWindow* frame) { m_frame = frame; }
    QMdiSubWindow* Frame() const { return m_frame; }

    // State, for the frame and the tests.
    const std::vector<tag_Id>& Items() const { return m_items; }
    const std::vector<tag_Id>& SubItems() const { return m_subItems; }
    int ItemCount() const { return m_itemCount; }
    CWelcomeButton* ItemButton(int slot) const;
    const std::vector<CWelcomeButton*>& SubItemButtons() const { return m_subButtons; }
    int SelectedItemIndex() const { return m_selectedItem; }
    int OpenItemIndex() const { return m_openItem; }
    int CurrentItemCommand() const { return m_currentCommand; }
    int SelectedSubItemKind() const { return m_subKind; }
    bool IsCoveringScreen() const { return m_covering; }
    bool IsTrainerRunning() const { return m_launcher.IsRunning(); }

signals:
    // A trainer was started and KTMAC hidden; it has ended and the page is back.
    void TrainerStarted();
    void TrainerEnded();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool Chinese() const;
    bool CustomerEdition() const;
    void CarryOut(const WelcomeAction& action);
    void OpenModelView(const WelcomeAction& action);
    void OpenLab(const WelcomeAction& action);
    void EndProgram(const WelcomeAction& action);
    void LaunchAndWait(int type);
    // The main window's own simulation of the controller of a trainer's launch type, opened
    // there; false when KTMAC has no such controller (or no main window).
    bool OpenBuiltInController(int launchType);
    void OnTrainerStarted();
    void OnTrainerEnded();
    void HideWorkspaceFrames(bool keepModelView, bool keepLab, bool keepAssembly = false);
    // The assembly trainer's item where the separate trainer is not installed: the lab of KTMAC.
    void OpenAssemblyLab();
    void NotInstalled();
    void ApplyTexts();

    std::vector<tag_Id> m_items;
    std::vector<tag_Id> m_subItems;
    int m_itemCount = 0;
    std::array<CWelcomeButton*, kItemSlots> m_itemButtons{};
    std::vector<CWelcomeButton*> m_subButtons;
    int m_selectedItem = -1;
    int m_buttonCount = 0;
    int m_currentCommand = kFirstCurrentCommand;
    int m_subKind = 0;
    int m_openItem = -1;
    QFont m_buttonFont;
    bool m_fontMade = false;
    std::string m_subItemText;  // tip of the sub-item last chosen, for messages
    QPointer<QWidget> m_savedParent;
    QPointer<QMdiSubWindow> m_frame;
    bool m_covering = false;
    int m_languageListener = -1;
    CTrainerLauncher m_launcher;
};
