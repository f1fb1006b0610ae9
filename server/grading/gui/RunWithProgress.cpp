/*
 * Moves a loop over work items to a std::thread and keeps the calling thread in a nested event
 * loop until the worker posts a quit. The two threads share the atomics stop and done: a timer
 * reads done to redraw the progress box, while Cancel sets stop, which the worker tests before
 * each item and hands on to work by reference.
 */
#include "server/grading/gui/RunWithProgress.h"

#include "platform/Codepage.h"
#include "platform/TextFormat.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <thread>

namespace {

constexpr int kTickMs = 100;

QString Label(const std::string& label, int item, int count) {
    return kt::FromCp936(kt::FormatText(label, {item, count}));
}

}  // namespace

bool RunWithProgress(QWidget* owner, const ProgressTexts& texts, int count,
                     const std::function<void(int item, const std::atomic<bool>& stop)>& work) {
    if (count <= 0) return true;
    std::atomic<bool> stop{false};
    std::atomic<int> done{0};
    std::exception_ptr failure;
    QEventLoop loop;
    QProgressDialog progress(owner);
    if (owner) progress.setWindowTitle(owner->window()->windowTitle());
    progress.setWindowModality(Qt::WindowModal);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setMinimumDuration(kProgressShownAfterMs);
    progress.setRange(0, count);
    progress.setLabelText(Label(texts.label, 1, count));
    // Cancel (its button, Esc, closing the box) hides the box; it shows again until the item at
    // hand has ended.
    const auto cancel = [&] {
        if (stop.exchange(true)) return;
        progress.setLabelText(kt::FromCp936(texts.stopping));
        if (auto* button = progress.findChild<QPushButton*>()) button->setEnabled(false);
        progress.show();
    };
    // Queued, so cancel runs after the dialog has finished hiding itself; called directly, its
    // show() could be undone.
    QObject::connect(&progress, &QProgressDialog::canceled, &progress, cancel, Qt::QueuedConnection);
    QObject::connect(&progress, &QDialog::rejected, &progress, cancel, Qt::QueuedConnection);
    QTimer tick;
    tick.setInterval(kTickMs);
    QObject::connect(&tick, &QTimer::timeout, &progress, [&] {
        if (progress.wasCanceled()) cancel();
        if (stop) return;
        const int n = done.load();
        progress.setValue(n);
        // With count 5 and done 4 the label names item 5; at done 5, min keeps it at 5.
        progress.setLabelText(Label(texts.label, std::min(n + 1, count), count));
    });
    tick.start();
    progress.setValue(0);

    std::thread worker([&] {
        try {
            for (int i = 0; i < count && !stop.load(); ++i) {
                work(i, stop);
                done = i + 1;
            }
        } catch (...) {
            failure = std::current_exception();
        }
        // Posted as an event: a plain quit() that came before exec() had started would be lost and
        // the loop would not end.
        QMetaObject::invokeMethod(&loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    loop.exec();
    // join comes before failure is read, since the worker writes it without a lock.
    worker.join();
    if (failure) std::rethrow_exception(failure);
    return !stop;
}
