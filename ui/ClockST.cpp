#include "ui/ClockST.h"

#include "platform/TextFormat.h"
#include "platform/gui/Resources.h"
#include "ui/SegmentBitmaps.h"

#include <QPainter>

#include <chrono>
#include <system_error>

CClockST::CClockST(QWidget* parent) : MessageWindow<QLabel>(parent) {}

CClockST::~CClockST() {
    StopWorker();
    for (ClockMemoryDc* dc : {&m_smallDc, &m_largeDc, &m_composition}) dc->ready = 0;
    ReleaseImages();
}

void CClockST::StopWorker() {
    if (!m_record.thread.joinable()) return;
    {
        std::lock_guard lock(m_mutex);
        m_record.run = false;
    }
    m_wake.notify_all();
    m_record.thread.join();
    m_record.owner = nullptr;
}

void CClockST::ReleaseImages() {
    m_face = QPixmap();
    m_largeDigits = QPixmap();
    m_smallDigits = QPixmap();
    // The surfaces are made from the images at the next paint.
    for (ClockMemoryDc* dc : {&m_composition, &m_largeDc, &m_smallDc}) {
        dc->surface = QPixmap();
        dc->ready = 0;
    }
}

int CClockST::Start(int faceId, int largeDigitsId, int smallDigitsId, int dateOrder) {
    if (m_record.thread.joinable()) return kStarted;
    ReleaseImages();
    CSegmentBitmaps::RegisterDefaults();
    m_smallDigits = kt::LoadBitmapResource(smallDigitsId);
    m_largeDigits = kt::LoadBitmapResource(largeDigitsId);
    m_face = kt::LoadBitmapResource(faceId);
    if (m_smallDigits.isNull() || m_largeDigits.isNull() || m_face.isNull()) {
        ReleaseImages();
        return kImageFailed;
    }
    resize(m_face.size());
    m_dateOrder = dateOrder;
    m_record.run = true;
    m_record.owner = this;
    try {
        m_record.thread = std::thread(&CClockST::Work, this, dateOrder);
    } catch (const std::system_error&) {
        m_record.run = false;
        m_record.owner = nullptr;
        ReleaseImages();
        return kThreadFailed;
    }
    return kStarted;
}

CClockST::Digits CClockST::DigitsFor(const std::tm& local, int dateOrder) {
    const int first = dateOrder == 1 ? local.tm_mon + 1 : local.tm_mday;
    const int second = dateOrder == 1 ? local.tm_mday : local.tm_mon + 1;
    std::string date = kt::FormatText("%02d-%02d-%04d", {first, second, local.tm_year + 1900}).substr(0, 15);
    std::string time = kt::FormatText("%02d:%02d:%02d", {local.tm_hour, local.tm_min, local.tm_sec}).substr(0, 15);
    Digits d{};
    auto digit = [](const std::string& s, size_t i) { return i < s.size() ? std::uint8_t((s[i] - '0') % 10) : 0; };
    const size_t timeAt[6] = {0, 1, 3, 4, 6, 7};
    const size_t dateAt[8] = {0, 1, 3, 4, 6, 7, 8, 9};
    for (size_t i = 0; i < 6; ++i) d[i] = digit(time, timeAt[i]);
    for (size_t i = 0; i < 8; ++i) d[6 + i] = digit(date, dateAt[i]);
    return d;
}

void CClockST::Work(int dateOrder) {
    std::unique_lock lock(m_mutex);
    while (m_record.run) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        const Digits digits = DigitsFor(local, dateOrder);
        // The GUI thread takes the digits and repaints; a message still queued when the control
        // goes is dropped with it.
        QMetaObject::invokeMethod(this, [this, digits] { TakeDigits(digits); }, Qt::QueuedConnection);
        m_wake.wait_for(lock, std::chrono::seconds(1), [this] { return !m_record.run; });
    }
}

void CClockST::TakeDigits(const Digits& digits) {
    if (digits == m_digits) return;
    m_digits = digits;
    update();
}

void CClockST::paintEvent(QPaintEvent* event) {
    if (!m_record.thread.joinable() || m_face.isNull() || m_largeDigits.isNull() || m_smallDigits.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    if (!m_composition.ready) {
        m_composition.surface = m_face.copy();
        m_largeDc.surface = m_largeDigits;
        m_smallDc.surface = m_smallDigits;
        m_composition.ready = m_largeDc.ready = m_smallDc.ready = 1;
    }
    {
        QPainter face(&m_composition.surface);
        face.drawPixmap(0, 0, m_face);
        auto cell = [&](const QPixmap& strip, int w, int h, int x, int y, int d) {
            face.drawPixmap(x, y, strip, d * w, 0, w, h);
        };
        const int large[4] = {5, 32, 65, 92};
        for (int i = 0; i < 4; ++i) cell(m_largeDc.surface, 24, 34, large[i], 33, m_digits[size_t(i)]);
        cell(m_smallDc.surface, 12, 17, 120, 50, m_digits[4]);
        cell(m_smallDc.surface, 12, 17, 134, 50, m_digits[5]);
        const int date[8] = {5, 19, 41, 55, 77, 91, 105, 119};
        for (int i = 0; i < 8; ++i) cell(m_smallDc.surface, 12, 17, date[i], 5, m_digits[size_t(6 + i)]);
    }
    QPainter p(this);
    p.drawPixmap(0, 0, m_composition.surface);
}
