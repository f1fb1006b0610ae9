#pragma once
// The wiring lab's frame in the main window's document area: it holds the lab view, hosts the
// device library bar while a lab opened from the welcome page shows, keeps the wire colour and
// size the user picks in that bar, sets its own and the main window's caption when activated and
// refuses to be closed. One frame exists for the whole run.
#include "lab/view/gui/LabLibraryBar.h"
#include "platform/gui/MessageWindow.h"

#include <QMdiSubWindow>

#include <functional>
#include <memory>
#include <string>

class CEDeviceView;

class CEDeviceFrame : public kt::MessageWindow<QMdiSubWindow> {
    Q_OBJECT
public:
    static constexpr int kMenuResource = 394;
    static constexpr int kLibraryBarId = 4333;

    explicit CEDeviceFrame(QWidget* parent = nullptr);
    ~CEDeviceFrame() override;

    // The lab frame, or null.
    static CEDeviceFrame* GetActive();
    CEDeviceView* GetView() const;

    // ---- the library bar (each service answers 0 or does nothing without a bar) ---------------
    // Replaces the bar by a new one, hidden.
    void CreateLibraryBar();
    // The first time in the run the bar floats at the frame's top left; show 0 hides it, else it
    // shows the view's tool mode.
    void ShowLibraryBar(int mode, int show);
    int TakePickedDeviceType(std::string& type);
    int GetPickedCable(std::string& cable);
    void ClearLibrarySelection();
    CLabLibraryBar* GetLibraryBar() const { return m_pLibDlgBar.get(); }

    // ---- the wire style of new wires -----------------------------------------------------------
    void GetWireStyle(unsigned& colour, double& size) const;
    // Colour buttons 1907 .. 1914 of the bar.
    void OnWireColourButton(int id);
    // A row of the bar's wire type list; a row beyond the size table keeps the size.
    void OnWireTypeSelected(int row);

    int GetCurrentExercise() const { return m_nCurExercise; }
    // Activation: the frame's caption, the main window's and the lab menu's texts.
    void OnMDIActivate();
    // The shell's menu translation (language index, menu kind 2 the lab menu).
    static void SetMenuTranslator(std::function<void(int languageIndex, int kind)> translator);

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<CLabLibraryBar> m_pLibDlgBar;
    int m_nCurExercise = 0;
    unsigned m_crWireColor;
    double m_dWireSize;
};
