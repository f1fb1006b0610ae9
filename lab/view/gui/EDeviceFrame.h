#pragma once
// The wiring lab's frame in the main window's document area: it holds the lab view, docks the
// device library bar while a lab opened from the welcome page shows, keeps the wire colour and
// size the user picks in that bar, loads the prepared exercises of the main window's exercise
// tool bars, starts labs for the welcome page, sets its own and the main window's caption when
// activated and refuses to be closed. One frame exists for the whole run.
#include "lab/view/LabExercises.h"
#include "lab/view/gui/LibDlgBar.h"
#include "platform/gui/MessageWindow.h"

#include <QMdiSubWindow>
#include <QPointer>

#include <string>

class CEDeviceView;
class QMainWindow;

class CEDeviceFrame : public kt::MessageWindow<QMdiSubWindow> {
    Q_OBJECT
public:
    static constexpr int kMenuResource = 394;
    static constexpr int kLibraryBarId = 4333;
    // The exercise buttons follow the probe and the exercise mode at this rate while the frame
    // shows.
    static constexpr int kCommandStateTimer = 1;
    static constexpr int kCommandStateMs = 250;
    // The lab tools menu's multimeter.
    static constexpr int kMultimeterCommand = 9100;
    // The tool bar button that opens the lab tools menu.
    static constexpr int kLabToolsCommand = 4336;

    explicit CEDeviceFrame(QWidget* parent = nullptr);
    ~CEDeviceFrame() override;

    // The lab frame, or null.
    static CEDeviceFrame* GetActive();
    CEDeviceView* GetView() const;

    // ---- the library bar (each service answers 0 or does nothing without a bar) ---------------
    // Replaces the bar by a new one, docked on the left and hidden.
    void CreateLibraryBar();
    // The first time in the run the bar floats at the frame's top left; show 0 hides it, else it
    // shows the view's tool mode.
    void ShowLibraryBar(int mode, int show);
    int TakePickedDeviceType(std::string& type);
    int GetPickedCable(std::string& cable);
    void ClearLibrarySelection();
    CLibDlgBar* GetLibraryBar() const { return m_pLibDlgBar.data(); }

    // ---- the wire style of new wires -----------------------------------------------------------
    void GetWireStyle(unsigned& colour, double& size) const;
    // Colour buttons 1907 .. 1914 of the bar.
    void OnWireColourButton(int id);
    // A row of the bar's wire type list; a row beyond the size table keeps the size.
    void OnWireTypeSelected(int row);

    // ---- exercises and lab start -----------------------------------------------------------------
    // The exercise commands and the lab view's edit modes (4333 - 4335); false for any other.
    bool OnCommand(int id);
    // The update rule of a command the frame handles: false for any other.
    bool OnUpdateCommand(int id, bool& enabled, bool& checked) const;
    // Gives every exercise and edit-mode button its state.
    void UpdateCommandStates();
    // The common steps of every exercise: the template replaces the lab (a template that does not
    // exist yet loads nothing), the title and the guide page show. A template that cannot be read
    // leaves the lab, its title and its guide as they were (the model has said why): false.
    bool LoadExercise(const std::string& templatePath, int background, const std::string& section,
                      const std::string& key, const std::string& pagePath, const std::string& pageAnchor = {});
    // A welcome item: the lab kind and the lab titles (standard items) or one exercise
    // (alternative items).
    void StartLabFromWelcome(int item);
    void ShowWebExamPage();
    // Leaving the lab: no exercise, no guide page.
    void ClearExercise();
    // A lab opened from a file ends the exercise shown: its title, guide page and pressed button
    // go with it. Nothing changes when no exercise is shown.
    void EndExercise();
    int GetCurrentExercise() const { return m_nCurExercise; }

    // Activation: the frame's caption, the main window's and the lab menu's texts.
    void OnMDIActivate();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void OnTimer(int id) override;

private:
    // The lab view moves into a main window of the frame's own, where the bar docks.
    QMainWindow* DockHost();
    // A changed lab is offered for saving first; Cancel keeps it.
    void RunExercise(const tag_LabExercise& row, bool remember);
    // Tool bar button 4336: the lab tools menu at the pointer; its choice runs as a command.
    void ShowLabToolsMenu();
    // Place mode ends when the user closed the bar (not when it went with the minimised frame).
    void WatchLibraryBar();

    void DeleteLibraryBar();
    // The status panes' texts and the exercise's guide page again, in the language now chosen.
    void ApplyLanguage();

    // Owned; a guarded pointer because the bar is also a child of the dock host.
    QPointer<CLibDlgBar> m_pLibDlgBar;
    int m_nCurExercise = 0;
    // What the panes and the guide page show, kept as keys for a language switch.
    const tag_LabExercise* m_shownExercise = nullptr;
    std::string m_exerciseSection, m_exerciseKey;
    const char* m_labTitleKey = nullptr;
    bool m_faultLab = false;
    unsigned m_crWireColor;
    double m_dWireSize;
    QPointer<QMainWindow> m_dockHost;
    // Set while the base class changes the window state.
    bool m_changingState = false;
};
