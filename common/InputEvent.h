#pragma once
// The input event record of the input-macro recorder: the platform's journal event, stored in
// macro files as 20 bytes of 32-bit little-endian words in the order of the fields.
#include <cstddef>
#include <cstdint>

struct EVENTMSG {
    uint32_t message = 0;  // WM_KEYDOWN ... WM_MOUSEWHEEL
    uint32_t paramL = 0;   // key: virtual key | scan code << 8; mouse: x
    uint32_t paramH = 0;   // key: repeat count; mouse: y (wheel: y | delta << 16, delta a signed 16-bit value)
    uint32_t time = 0;     // milliseconds (since the start of the recording, in files)
    uint32_t hwnd = 0;     // the window at recording time
};

constexpr size_t kEventRecordSize = 20;

// Input messages.
constexpr uint32_t WM_KEYDOWN = 0x0100;
constexpr uint32_t WM_KEYUP = 0x0101;
constexpr uint32_t WM_SYSKEYDOWN = 0x0104;
constexpr uint32_t WM_SYSKEYUP = 0x0105;
constexpr uint32_t WM_MOUSEMOVE = 0x0200;
constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr uint32_t WM_LBUTTONUP = 0x0202;
constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
constexpr uint32_t WM_RBUTTONUP = 0x0205;
constexpr uint32_t WM_MBUTTONDOWN = 0x0207;
constexpr uint32_t WM_MBUTTONUP = 0x0208;
constexpr uint32_t WM_MOUSEWHEEL = 0x020A;
// The platform's notice that it cancelled the journal.
constexpr uint32_t WM_CANCELJOURNAL = 0x004B;

// Virtual keys the recorder itself looks at.
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;
constexpr int VK_PAUSE = 0x13;

void EncodeEvent(const EVENTMSG& event, unsigned char out[kEventRecordSize]);
EVENTMSG DecodeEvent(const unsigned char in[kEventRecordSize]);
