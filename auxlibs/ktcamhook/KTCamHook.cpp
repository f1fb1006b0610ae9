// The exports of libKTCamHook.so. A watcher thread with its own connections reads the display's
// input through RECORD; posting goes through the queued window messages and never waits.
#include "auxlibs/ktcamhook/KTCamHook.h"

#include "platform/gui/WindowMessage.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/record.h>
#include <X11/keysym.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

#include <sys/select.h>

#define KTCAMHOOK_API extern "C" __attribute__((visibility("default")))

namespace {

constexpr unsigned kKeyDown = 0x100, kMouseMove = 0x200, kLeftDown = 0x201, kLeftUp = 0x202;

struct Messages {
    unsigned interrupted = kt::RegisterWindowMessage("WM_USER_RECORDINTERRUPTED_MSG");
    unsigned saveCursor = kt::RegisterWindowMessage("WM_USER_SAVECURSOR_MSG");
    unsigned generic = kt::RegisterWindowMessage("WM_USER_GENERIC_MSG");
    unsigned recordStart = kt::RegisterWindowMessage("WM_USER_RECORDSTART_MSG");
};
const Messages g_messages;

// The watch of one installation.
struct Watch {
    Display* control = nullptr;  // the RECORD context, made and ended from the installing thread
    Display* data = nullptr;     // the recorded stream, read by the watcher thread
    Display* query = nullptr;    // the cursor's serial, asked by the watcher thread
    XRecordContext context = 0;
    bool haveFixes = false;
    unsigned escape = 0, f9 = 0;  // key codes
    bool escapeDown = false, f9Down = false;
    std::atomic<bool> stop{false};
    std::thread thread;
};

std::mutex g_mutex;  // installation and removal
std::atomic<QObject*> g_target{nullptr};
unsigned g_value = 0;  // kept for the caller; nothing reads it
Watch* g_watch = nullptr;  // the handle of the installation

unsigned long CursorSerial(Watch& watch) {
    if (!watch.haveFixes) return 0;
    XFixesCursorImage* image = XFixesGetCursorImage(watch.query);
    if (!image) return 0;
    const unsigned long serial = image->cursor_serial;
    XFree(image);
    return serial;
}

void Post(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) {
    if (QObject* target = g_target.load()) kt::PostMessage(target, message, wParam, lParam);
}

// Escape first: a held Escape interrupts as Escape even while F9 is down too.
void PostKeysDown(const Watch& watch, unsigned message) {
    if (watch.escapeDown)
        Post(g_messages.interrupted, 27, message);
    else if (watch.f9Down)
        Post(g_messages.interrupted, 120, message);
}

void Intercept(XPointer closure, XRecordInterceptData* data) {
    auto& watch = *reinterpret_cast<Watch*>(closure);
    if (data->category == XRecordFromServer && data->data_len * 4 >= sizeof(xEvent)) {
        const auto* event = reinterpret_cast<const xEvent*>(data->data);
        const int type = event->u.u.type & 0x7F;
        const unsigned detail = event->u.u.detail;
        switch (type) {
        case KeyPress:
        case KeyRelease:
            // Only these two keys are looked at; every other key code is dropped unread.
            if (detail != watch.escape && detail != watch.f9) break;
            (detail == watch.escape ? watch.escapeDown : watch.f9Down) = type == KeyPress;
            if (type == KeyPress) PostKeysDown(watch, kKeyDown);
            break;
        case MotionNotify:
            PostKeysDown(watch, kMouseMove);
            Post(g_messages.saveCursor, CursorSerial(watch), kMouseMove);
            break;
        case ButtonPress:
        case ButtonRelease:
            if (detail != Button1) break;
            PostKeysDown(watch, type == ButtonPress ? kLeftDown : kLeftUp);
            Post(g_messages.saveCursor, CursorSerial(watch), type == ButtonPress ? kLeftDown : kLeftUp);
            break;
        default:
            break;
        }
    }
    XRecordFreeData(data);
}

void Close(Watch* watch) {
    for (Display* display : {watch->control, watch->data, watch->query})
        if (display) XCloseDisplay(display);
    delete watch;
}

// The watch of the display, reading from the watcher thread; null when it cannot be made.
Watch* StartWatch() {
    auto* watch = new Watch;
    watch->control = XOpenDisplay(nullptr);
    watch->data = XOpenDisplay(nullptr);
    watch->query = XOpenDisplay(nullptr);
    int major = 0, minor = 0, eventBase = 0, errorBase = 0;
    if (!watch->control || !watch->data || !watch->query || !XRecordQueryVersion(watch->control, &major, &minor)) {
        Close(watch);
        return nullptr;
    }
    watch->haveFixes = XFixesQueryExtension(watch->query, &eventBase, &errorBase);
    watch->escape = XKeysymToKeycode(watch->control, XK_Escape);
    watch->f9 = XKeysymToKeycode(watch->control, XK_F9);
    XRecordRange* range = XRecordAllocRange();
    if (!range) {
        Close(watch);
        return nullptr;
    }
    range->device_events.first = KeyPress;
    range->device_events.last = MotionNotify;
    XRecordClientSpec clients = XRecordAllClients;
    watch->context = XRecordCreateContext(watch->control, 0, &clients, 1, &range, 1);
    XFree(range);
    XSync(watch->control, False);
    if (!watch->context) {
        Close(watch);
        return nullptr;
    }
    // Enabled here, so that the first input after a successful install is seen.
    if (!XRecordEnableContextAsync(watch->data, watch->context, Intercept, reinterpret_cast<XPointer>(watch))) {
        XRecordFreeContext(watch->control, watch->context);
        Close(watch);
        return nullptr;
    }
    watch->thread = std::thread([watch] {
        const int fd = ConnectionNumber(watch->data);
        while (!watch->stop.load()) {
            XRecordProcessReplies(watch->data);
            fd_set read;
            FD_ZERO(&read);
            FD_SET(fd, &read);
            timeval wait{0, 20000};
            if (select(fd + 1, &read, nullptr, nullptr, &wait) < 0) break;
        }
    });
    return watch;
}

void StopWatch(Watch* watch) {
    watch->stop.store(true);
    watch->thread.join();
    XRecordDisableContext(watch->control, watch->context);
    XSync(watch->control, False);
    XRecordFreeContext(watch->control, watch->context);
    XSync(watch->control, False);
    Close(watch);
}

// Unloading the library while installed removes the hook.
struct UninstallAtUnload {
    ~UninstallAtUnload() {
        if (QObject* target = g_target.load()) UninstallMyHook(target);
    }
} g_uninstallAtUnload;

}  // namespace

KTCAMHOOK_API int InstallMyHook(QObject* window, unsigned value) {
    std::lock_guard lock(g_mutex);
    if (g_target.load()) return 0;
    Watch* watch = StartWatch();
    if (!watch) return 0;
    g_watch = watch;
    g_value = value;
    g_target.store(window);
    return 1;
}

KTCAMHOOK_API int UninstallMyHook(QObject* window) {
    std::lock_guard lock(g_mutex);
    if (!window || window != g_target.load()) return 0;
    g_target.store(nullptr);
    Watch* watch = g_watch;
    g_watch = nullptr;
    StopWatch(watch);
    return 1;
}
