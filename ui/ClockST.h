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

class CClockST;

// What the update thread runs with: its run flag (guarded by the control's lock), the control
// whose digits it refreshes and the thread itself. All empty until the clock starts.
struct ClockThreadRecord {
    bool run = false;
    CClockST* owner = nullptr;
    std::thread thread;
};

// One of the control's three drawing surfaces (composition, large digits, small digits): ready
// once the first paint has prepared it.
struct ClockMemoryDc {
    int ready = 0;
    QPixmap surface;
};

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
    int SetImages(int faceId, int largeDigitsId, int smallDigitsId, int dateOrder) {
        return Start(faceId, largeDigitsId, smallDigitsId, dateOrder);
    }
    // Frees the face and the two digit strips (nothing when none is loaded); a running clock then
    // paints as a plain static until it is started again.
    void ReleaseImages();
    bool HasImages() const { return !m_face.isNull() || !m_largeDigits.isNull() || !m_smallDigits.isNull(); }

    // 0-5: hour, minute and second tens and units; 6-13: the eight date digits in display order.
    static Digits DigitsFor(const std::tm& local, int dateOrder);
    const Digits& CurrentDigits() const { return m_digits; }
    bool IsStarted() const { return m_record.thread.joinable(); }
    const ClockMemoryDc& Surface(int i) const { return i == 0 ? m_composition : i == 1 ? m_largeDc : m_smallDc; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void StopWorker();
    void Work(int dateOrder);
    void TakeDigits(const Digits& digits);

    ClockThreadRecord m_record;
    std::mutex m_mutex;  // guards m_record.run
    std::condition_variable m_wake;
    Digits m_digits{};
    ClockMemoryDc m_composition, m_largeDc, m_smallDc;
    QPixmap m_face;
    QPixmap m_largeDigits;
    QPixmap m_smallDigits;
    int m_dateOrder = 0;
};
