#pragma once
// A notice that slides up at the bottom-right corner of the work area, stays a while and slides
// away again.
#include <QTimer>
#include <QWidget>

#include <string>

class QLabel;

class CTaskbarNotifier : public QWidget {
    Q_OBJECT
public:
    explicit CTaskbarNotifier(QWidget* parent = nullptr);

    // text in CP936; the three times in milliseconds; step: pixels per animation step.
    void Show(const std::string& text, int appearMs, int stayMs, int disappearMs, int step = 1);
    QString Text() const;
    enum class Phase { Hidden, Appearing, Staying, Disappearing };
    Phase CurrentPhase() const { return m_phase; }

private:
    void Step();

    QLabel* m_label;
    QTimer m_timer;
    Phase m_phase = Phase::Hidden;
    int m_appearMs = 0, m_stayMs = 0, m_disappearMs = 0, m_step = 1;
    int m_shown = 0;  // pixels of the notice above the work area's bottom edge
};
