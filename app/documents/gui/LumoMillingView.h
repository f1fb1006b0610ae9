#pragma once
// The machining view: the picture of the machining simulation with its section dialog. It draws
// the machine's background; the 3-D machine and the cut workpiece come with the simulation.
#include <QPointer>
#include <QWidget>

class CCoolWaterAdjustDlg;
class CLumoMillingDoc;

class CLumoMillingView : public QWidget {
    Q_OBJECT
public:
    explicit CLumoMillingView(CLumoMillingDoc* document, QWidget* parent = nullptr);
    ~CLumoMillingView() override;

    CLumoMillingDoc* GetDocument() const { return m_document; }
    // The modeless section dialog, created hidden.
    QWidget* SectionDialog() const { return m_sectionDialog; }
    // The modeless hose adjustment window, created hidden (null without a document).
    CCoolWaterAdjustDlg* CoolantAdjustDialog() const { return m_coolantDialog; }
    // The coolant-adjust command: shows the window and the hoses' numbers.
    void OnCoolantAdjust();
    // The placement command: the modal placement window on the document's placement.
    void OnPlaceWorkpiece();
    // The machine-parameter command: the shared parameter window, then the document takes the
    // values.
    void OnMachineParameters();
    // Fits the view to the workpiece box.
    void FitViewToWorkpiece();
    int FitCount() const { return m_fits; }
    // Full screen: on makes the view a window over the whole screen, off puts it back into its
    // frame. Esc in the full-screen view leaves it (and clears the frame's full-screen flag).
    void DetachToDesktop(int on);
    bool IsDetached() const { return m_detached; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    CLumoMillingDoc* m_document;
    QWidget* m_sectionDialog;
    CCoolWaterAdjustDlg* m_coolantDialog = nullptr;
    int m_fits = 0;
    bool m_detached = false;
    QPointer<QWidget> m_home;
    QMetaObject::Connection m_homeGone;
};
