#pragma once
// A clock face with the date and time in digits from bitmap strips. A worker thread of its own
// reads the time once a second and hands the digits to the GUI thread, which alone paints; the
// worker always ends before the control is gone.
#include "platform/gui/MessageWindow.h"

#include <QLabel>
#include <QPixmap>

#include <array>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <thread>

class CClockST : public kt::MessageWindow<QLabel> {
    Q_OBJECT
public:
    using Digits = std::array<std::uint8_t, 14>;
    enum StartResult { kStarted = 0, kImageFailed = 1, kThreadFailed = 2 };

    explicit CClockST(QWidget* parent = nullptr);
    ~CClockST() override;

    // Loads the face and the two digit strips (ten cells each) and starts the worker; a running
    // clock is left as it is (0). dateOrder 1: month, day, year; otherwise day, month, year.
    int Start(int faceId, int largeDigitsId, int smallDigitsId, int dateOrder);

    // 0-5: hour, minute and second tens and units; 6-13: the eight date digits in display order.
    static Digits DigitsFor(const std::tm& local, int dateOrder);
    const Digits& CurrentDigits() const { return m_digits; }
    bool IsStarted() const { return m_thread.joinable(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Cleanup();
    void StopWorker();
    void Work(int dateOrder);
    void TakeDigits(const Digits& digits);

    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_run = false;  // guarded by m_mutex
    Digits m_digits{};
    QPixmap m_face;
    QPixmap m_largeDigits;
    QPixmap m_smallDigits;
    int m_dateOrder = 0;
};
