#pragma once
// The assembly lab's 3-D view: the lab document's viewer over a vertical gradient of the two
// background colours of the settings, with an overlay after every frame (the logo in the lower
// right corner and an X/Y/Z marker in the lower left that turns with the camera). The mouse
// rotates (middle button, or mode 5), pans (Ctrl + middle, or mode 3), zooms (Ctrl + left, mode 1,
// the wheel) and window-zooms (mode 2). The play timer runs the model's step animation.
#include "assembly/AssemblyViewHook.h"
#include "models3d/gui/OccViewHost.h"

#include <Graphic3d_Camera.hxx>

#include <QImage>
#include <QTimer>

#include <functional>
#include <string>

class CAssemblyDoc;

class CAssemblyView : public COccViewHost, public CAssemblyViewHook {
    Q_OBJECT
public:
    enum PlayMode : int { kPlay = 30065, kPause = 30066, kStop = 30067, kStepBack = 30068, kStepForward = 30069, kDemoRequested = 706, kTrainingRequested = 707 };
    static constexpr int kPlayPeriod = 250;
    static constexpr int kAxisPixels = 40;

    explicit CAssemblyView(CAssemblyDoc* document, QWidget* parent = nullptr);
    ~CAssemblyView() override;

    CAssemblyDoc* Document() const { return m_document; }

    // Mouse modes: 0 select, 1 dynamic zoom, 2 window zoom, 3 pan, 4 scale, 5 rotate.
    int SetMouseMode(int mode);
    int GetMouseMode() const { return m_defaultMouseMode; }
    int CurrentMouseMode() const { return m_mouseMode; }

    int GetPlayMode() const { return m_playMode; }
    void SetPlayMode(int mode) { m_playMode = mode; }
    bool IsPlaying() const { return m_playTimer.isActive(); }
    // Kills the play timer (an exercise starts, the lab closes).
    void StopPlaying() { m_playTimer.stop(); }
    void Play();
    void Pause();
    void Stop();
    void StepBack();
    void StepForward();
    // One tick of the play timer (the timer's own handler; tests call it directly).
    virtual void OnPlayTick();
    // The placing and removal movements of the animation option, one tick each.
    bool IsPlacing() const { return m_placeTimer.isActive(); }
    bool IsRemoving() const { return m_removeTimer.isActive(); }
    int PlacePeriod() const { return m_placeTimer.interval(); }
    int RemovePeriod() const { return m_removeTimer.interval(); }
    virtual void OnPlaceTick();
    void OnRemoveTick();
    // Command 30173: removes the detected item after the student confirms.
    void OnRemoveCommand();

    void SetChosenElement(const std::string& key) { m_chosenElement = key; }
    const std::string& GetChosenElement() const { return m_chosenElement; }

    void ShowTrainingView();
    void ShowAnimationView();
    void ApplyBackgroundColours();
    void FitAllZ() override;
    // The camera on the whole assembled unit, shown or not; false for a model without shapes.
    bool FitWholeUnit();

    // A movement's timer period for its speed option (1 .. 10).
    static int MovePeriod(int speed) { return speed >= 6 ? 200 : 100; }

    // Called at the end of each overlay drawing (the derived view's additions).
    void SetExtraOverlay(std::function<void(QPainter&)> extra) { m_extraOverlay = std::move(extra); }
    bool HasLogo() const { return !m_logo.isNull(); }
    // The two label lines below the mode button: the object being installed and the selected
    // tool (CP936 values after the captions of the language file); a line without a value is not
    // drawn.
    void SetLabelValues(std::string installing, std::string tool);
    const std::string& LabelValue(int line) const { return line == 0 ? m_labelValue1 : m_labelValue2; }
    // A picture of the installation with its magenta made see-through; null when unreadable.
    static QImage KeyedPicture(const std::string& path);

    void OnLButtonDown(unsigned flags, QPoint point) override;
    void OnLButtonUp(unsigned flags, QPoint point) override;
    void OnMButtonDown(unsigned flags, QPoint point) override;
    void OnRButtonDown(unsigned flags, QPoint point) override;
    void OnRButtonUp(unsigned flags, QPoint point) override;
    void OnMouseMove(unsigned flags, QPoint point) override;
    void OnMouseWheel(unsigned flags, int delta, QPoint screen) override;

signals:
    // After each handled tick of the play timer (the frame updates its progress).
    void Ticked();

protected:
    void OnViewWindow() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void DrawOverlay();
    void DrawAxisMarker(QPainter& painter, int w, int h);
    void DrawLabels(QPainter& painter, int w, int h);
    void InternalError();
    // The left-button-up placing of the chosen element at a pixel.
    void PlaceChosenElement(QPoint point);
    void Hover(QPoint point);
    void RemoveAt(QPoint point);
    void AfterMoveTick();

    CAssemblyDoc* m_document;
    QImage m_logo;
    int m_logoSize = 128;
    int m_playMode = kStop;
    QTimer m_playTimer;
    QTimer m_placeTimer;
    QTimer m_removeTimer;
    bool m_fitAfterMove = false;
    std::string m_chosenElement;
    int m_defaultMouseMode = 0;
    int m_mouseMode = 0;
    QPoint m_startPoint{0, 0};
    QPoint m_curPoint{0, 0};
    QPoint m_last{0, 0};
    opencascade::handle<Graphic3d_Camera> m_demoCamera;
    opencascade::handle<Graphic3d_Camera> m_defaultCamera;
    bool m_demoCameraSaved = false;
    std::function<void(QPainter&)> m_extraOverlay;
    std::string m_labelValue1, m_labelValue2;
};
