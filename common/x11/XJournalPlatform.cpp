#include "common/x11/XJournalPlatform.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/record.h>
#include <X11/keysym.h>

#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

struct KeyPair {
    unsigned long keysym;
    int vk;
};

// Keys other than letters, digits and function keys.
constexpr KeyPair kKeys[] = {
    {XK_BackSpace, 0x08}, {XK_Tab, 0x09}, {XK_Return, 0x0D}, {XK_Shift_L, 0x10}, {XK_Shift_R, 0x10},
    {XK_Control_L, 0x11}, {XK_Control_R, 0x11}, {XK_Alt_L, 0x12}, {XK_Alt_R, 0x12}, {XK_Pause, 0x13},
    {XK_Caps_Lock, 0x14}, {XK_Escape, 0x1B}, {XK_space, 0x20}, {XK_Prior, 0x21}, {XK_Next, 0x22},
    {XK_End, 0x23}, {XK_Home, 0x24}, {XK_Left, 0x25}, {XK_Up, 0x26}, {XK_Right, 0x27}, {XK_Down, 0x28},
    {XK_Print, 0x2C}, {XK_Insert, 0x2D}, {XK_Delete, 0x2E}, {XK_Super_L, 0x5B}, {XK_Super_R, 0x5C},
    {XK_Menu, 0x5D}, {XK_KP_Multiply, 0x6A}, {XK_KP_Add, 0x6B}, {XK_KP_Subtract, 0x6D},
    {XK_KP_Decimal, 0x6E}, {XK_KP_Divide, 0x6F}, {XK_KP_Enter, 0x0D}, {XK_Num_Lock, 0x90},
    {XK_Scroll_Lock, 0x91}, {XK_semicolon, 0xBA}, {XK_equal, 0xBB}, {XK_comma, 0xBC}, {XK_minus, 0xBD},
    {XK_period, 0xBE}, {XK_slash, 0xBF}, {XK_grave, 0xC0}, {XK_bracketleft, 0xDB}, {XK_backslash, 0xDC},
    {XK_bracketright, 0xDD}, {XK_apostrophe, 0xDE},
};

constexpr int kWheelDelta = 120;

uint32_t WheelParamH(int y, int delta) {
    return (uint32_t(y) & 0xFFFFu) | uint32_t(uint16_t(int16_t(delta))) << 16;
}

}  // namespace

int VirtualKeyFromKeysym(unsigned long keysym) {
    if (keysym >= XK_a && keysym <= XK_z) return int('A' + (keysym - XK_a));
    if (keysym >= XK_A && keysym <= XK_Z) return int('A' + (keysym - XK_A));
    if (keysym >= XK_0 && keysym <= XK_9) return int('0' + (keysym - XK_0));
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9) return int(0x60 + (keysym - XK_KP_0));
    if (keysym >= XK_F1 && keysym <= XK_F24) return int(0x70 + (keysym - XK_F1));
    for (const KeyPair& k : kKeys)
        if (k.keysym == keysym) return k.vk;
    return 0;
}

unsigned long KeysymFromVirtualKey(int vk) {
    if (vk >= 'A' && vk <= 'Z') return XK_a + unsigned(vk - 'A');
    if (vk >= '0' && vk <= '9') return XK_0 + unsigned(vk - '0');
    if (vk >= 0x60 && vk <= 0x69) return XK_KP_0 + unsigned(vk - 0x60);
    if (vk >= 0x70 && vk <= 0x87) return XK_F1 + unsigned(vk - 0x70);
    for (const KeyPair& k : kKeys)
        if (k.vk == vk) return k.keysym;
    return 0;
}

// Runs inside XRecordProcessReplies: only collects, so that a procedure that stops the capture
// never does so from inside the library.
void XJournalIntercept(char* closure, void* raw) {
    auto* self = reinterpret_cast<CXJournalPlatform*>(closure);
    auto* data = static_cast<XRecordInterceptData*>(raw);
    EVENTMSG event;
    if (data->category == XRecordStartOfData) self->m_started = true;
    if (data->category == XRecordFromServer && data->data_len * 4 >= sizeof(xEvent) &&
        self->Convert(data->data, data->server_time, event))
        self->m_arrived.push_back(event);
    XRecordFreeData(data);
}

namespace {
void InterceptThunk(XPointer closure, XRecordInterceptData* data) { XJournalIntercept(closure, data); }
}  // namespace

CXJournalPlatform::CXJournalPlatform(const char* displayName) {
    Display* control = XOpenDisplay(displayName);
    if (!control) {
        m_error = "Cannot open the X display";
        return;
    }
    int event, error, major, minor;
    if (!XTestQueryExtension(control, &event, &error, &major, &minor)) {
        m_error = "The X server has no XTEST extension";
    } else if (!XRecordQueryVersion(control, &major, &minor)) {
        m_error = "The X server has no RECORD extension";
    } else {
        m_data = XOpenDisplay(displayName);
        if (!m_data) m_error = "Cannot open a second connection to the X display";
    }
    if (!m_error.empty()) {
        XCloseDisplay(control);
        return;
    }
    m_control = control;
}

CXJournalPlatform::~CXJournalPlatform() {
    StopCapture();
    if (m_data) XCloseDisplay(m_data);
    if (m_control) XCloseDisplay(m_control);
}

bool CXJournalPlatform::StartCapture(Sink sink) {
    if (!m_control || m_context) return false;
    XRecordRange* range = XRecordAllocRange();
    if (!range) return false;
    range->device_events.first = KeyPress;
    range->device_events.last = MotionNotify;
    XRecordClientSpec clients = XRecordAllClients;
    XRecordContext context = XRecordCreateContext(m_control, 0, &clients, 1, &range, 1);
    XFree(range);
    if (!context) return false;
    XSync(m_control, False);
    m_started = false;
    if (!XRecordEnableContextAsync(m_data, context, InterceptThunk, reinterpret_cast<XPointer>(this))) {
        XRecordFreeContext(m_control, context);
        XSync(m_control, False);
        return false;
    }
    m_context = context;
    m_sink = std::move(sink);
    m_keysDown.clear();
    m_arrived.clear();
    m_haveTimeOffset = false;
    // The server records only once it answered the enable request; until then input from other
    // connections would be missed.
    const int fd = ConnectionNumber(m_data);
    for (int round = 0; !m_started && round < 200; ++round) {
        XRecordProcessReplies(m_data);
        if (m_started) break;
        pollfd p{fd, POLLIN, 0};
        ::poll(&p, 1, 10);
    }
    if (!m_started) {
        StopCapture();
        return false;
    }
    m_arrived.clear();
    return true;
}

void CXJournalPlatform::StopCapture() {
    if (!m_context) return;
    XRecordDisableContext(m_control, m_context);
    XSync(m_control, False);
    XRecordProcessReplies(m_data);  // the end of the data stream
    XRecordFreeContext(m_control, m_context);
    XSync(m_control, False);
    m_context = 0;
    m_sink = nullptr;
    m_arrived.clear();
}

int CXJournalPlatform::CaptureFd() const { return m_context ? ConnectionNumber(m_data) : -1; }

int CXJournalPlatform::ProcessCaptured() {
    if (!m_context) return 0;
    // A round trip makes the server flush what it recorded so far, the last event included.
    XSync(m_control, False);
    XRecordProcessReplies(m_data);
    std::vector<EVENTMSG> arrived;
    arrived.swap(m_arrived);
    int handed = 0;
    for (EVENTMSG& event : arrived) {
        if (!m_context || !m_sink) break;  // the sink stopped the capture
        // The key state as it was at this event, not at the end of the batch.
        if (event.message == WM_KEYDOWN) m_keysDown.insert(int(event.paramL & 0xFF));
        if (event.message == WM_KEYUP) m_keysDown.erase(int(event.paramL & 0xFF));
        Sink sink = m_sink;
        sink(event);
        ++handed;
    }
    return handed;
}

bool CXJournalPlatform::Convert(const unsigned char* raw, unsigned long serverTime, EVENTMSG& out) {
    xEvent ev;
    std::memcpy(&ev, raw, sizeof ev);
    const int type = ev.u.u.type & 0x7F;
    const int detail = ev.u.u.detail;
    const int x = ev.u.keyButtonPointer.rootX, y = ev.u.keyButtonPointer.rootY;
    out = EVENTMSG();
    switch (type) {
    case KeyPress:
    case KeyRelease: {
        KeySym keysym = XkbKeycodeToKeysym(m_control, KeyCode(detail), 0, 0);
        int vk = VirtualKeyFromKeysym(keysym);
        out.message = type == KeyPress ? WM_KEYDOWN : WM_KEYUP;
        out.paramL = uint32_t(vk & 0xFF) | uint32_t((detail - 8) & 0xFF) << 8;
        out.paramH = 1;
        break;
    }
    case ButtonPress:
    case ButtonRelease: {
        const bool down = type == ButtonPress;
        switch (detail) {
        case 1: out.message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP; break;
        case 2: out.message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP; break;
        case 3: out.message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP; break;
        case 4:
        case 5:
            if (!down) return false;  // a wheel step is its press
            out.message = WM_MOUSEWHEEL;
            out.paramL = uint32_t(x);
            out.paramH = WheelParamH(y, detail == 4 ? kWheelDelta : -kWheelDelta);
            break;
        default: return false;
        }
        if (out.message != WM_MOUSEWHEEL) {
            out.paramL = uint32_t(x);
            out.paramH = uint32_t(y);
        }
        break;
    }
    case MotionNotify:
        out.message = WM_MOUSEMOVE;
        out.paramL = uint32_t(x);
        out.paramH = uint32_t(y);
        break;
    default:
        return false;
    }
    // Server time in the tick counter's scale, so batched events keep their spacing.
    if (!m_haveTimeOffset) {
        m_timeOffset = TickCount() - uint32_t(serverTime);
        m_haveTimeOffset = true;
    }
    out.time = uint32_t(serverTime) + m_timeOffset;
    out.hwnd = uint32_t(ev.u.keyButtonPointer.child ? ev.u.keyButtonPointer.child : ev.u.keyButtonPointer.event);
    return true;
}

HookHandle CXJournalPlatform::InstallJournalHook(JournalKind kind, JournalProc proc) {
    if (!m_control || !proc) return 0;
    if (kind == JournalKind::Record) {
        if (m_recordHook) return 0;
        if (!StartCapture([this](EVENTMSG& e) {
                if (m_recordProc) m_recordProc(HC_ACTION, &e);
            }))
            return 0;
        m_recordProc = proc;
        return m_recordHook = ++m_nextHandle;
    }
    if (m_playHook) return 0;
    m_playProc = proc;
    return m_playHook = ++m_nextHandle;
}

void CXJournalPlatform::RemoveJournalHook(HookHandle hook) {
    if (hook && hook == m_recordHook) {
        m_recordHook = 0;
        m_recordProc = nullptr;
        StopCapture();
    } else if (hook && hook == m_playHook) {
        m_playHook = 0;
        m_playProc = nullptr;
    }
}

bool CXJournalPlatform::IsKeyDown(int vk) {
    if (!m_control) return false;
    if (m_context) return m_keysDown.count(vk) > 0;
    unsigned long keysym = KeysymFromVirtualKey(vk);
    KeyCode code = keysym ? XKeysymToKeycode(m_control, keysym) : 0;
    if (!code) return false;
    char keys[32];
    XQueryKeymap(m_control, keys);
    return (keys[code / 8] >> (code % 8)) & 1;
}

void CXJournalPlatform::ReleaseModifierKeys() {
    if (!m_control) return;
    for (KeySym keysym : {XK_Control_L, XK_Control_R, XK_Alt_L, XK_Alt_R}) {
        KeyCode code = XKeysymToKeycode(m_control, keysym);
        if (!code) continue;
        char keys[32];
        XQueryKeymap(m_control, keys);
        if ((keys[code / 8] >> (code % 8)) & 1) XTestFakeKeyEvent(m_control, code, False, CurrentTime);
    }
    XFlush(m_control);
}

bool CXJournalPlatform::Inject(const EVENTMSG& e) {
    if (!m_control) return false;
    const int screen = DefaultScreen(m_control);
    // A button goes where it was pressed; the pointer moves only when it is elsewhere, since
    // every move is an event of its own.
    auto moveTo = [&](uint32_t x, uint32_t y) {
        const int tx = int16_t(x & 0xFFFF), ty = int16_t(y & 0xFFFF);
        Window root, child;
        int rx, ry, wx, wy;
        unsigned mask;
        if (XQueryPointer(m_control, RootWindow(m_control, screen), &root, &child, &rx, &ry, &wx, &wy, &mask) &&
            rx == tx && ry == ty)
            return;
        XTestFakeMotionEvent(m_control, screen, tx, ty, CurrentTime);
    };
    auto button = [&](unsigned b, bool down) {
        moveTo(e.paramL, e.paramH);
        XTestFakeButtonEvent(m_control, b, down, CurrentTime);
    };
    switch (e.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        // The virtual key decides; the scan code serves for keys without one.
        unsigned long keysym = KeysymFromVirtualKey(int(e.paramL & 0xFF));
        KeyCode code = keysym ? XKeysymToKeycode(m_control, keysym) : 0;
        if (!code) {
            unsigned scan = (e.paramL >> 8) & 0xFF;
            if (!scan) return false;
            code = KeyCode(scan + 8);
        }
        XTestFakeKeyEvent(m_control, code, e.message == WM_KEYDOWN || e.message == WM_SYSKEYDOWN, CurrentTime);
        break;
    }
    case WM_MOUSEMOVE: moveTo(e.paramL, e.paramH); break;
    case WM_LBUTTONDOWN: button(1, true); break;
    case WM_LBUTTONUP: button(1, false); break;
    case WM_MBUTTONDOWN: button(2, true); break;
    case WM_MBUTTONUP: button(2, false); break;
    case WM_RBUTTONDOWN: button(3, true); break;
    case WM_RBUTTONUP: button(3, false); break;
    case WM_MOUSEWHEEL: {
        const int delta = int16_t(e.paramH >> 16);
        const unsigned b = delta > 0 ? 4 : 5;
        moveTo(e.paramL, e.paramH & 0xFFFF);
        for (int steps = std::max(1, std::abs(delta) / kWheelDelta); steps > 0; --steps) {
            XTestFakeButtonEvent(m_control, b, True, CurrentTime);
            XTestFakeButtonEvent(m_control, b, False, CurrentTime);
        }
        break;
    }
    default:
        return false;
    }
    XFlush(m_control);
    return true;
}

long CXJournalPlatform::PlayStep() {
    if (!m_playProc) return -1;
    JournalProc proc = m_playProc;
    EVENTMSG event;
    long delay = proc(HC_GETNEXT, &event);
    if (!m_playProc) return -1;  // the procedure ended playback
    if (delay > 0) return delay;
    Inject(event);
    proc(HC_SKIP, nullptr);
    return m_playProc ? 0 : -1;
}
