#include "common/InputEvent.h"

namespace {
void Put(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
uint32_t Get(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
}  // namespace

void EncodeEvent(const EVENTMSG& e, unsigned char out[kEventRecordSize]) {
    Put(out, e.message);
    Put(out + 4, e.paramL);
    Put(out + 8, e.paramH);
    Put(out + 12, e.time);
    Put(out + 16, e.hwnd);
}

EVENTMSG DecodeEvent(const unsigned char in[kEventRecordSize]) {
    EVENTMSG e;
    e.message = Get(in);
    e.paramL = Get(in + 4);
    e.paramH = Get(in + 8);
    e.time = Get(in + 12);
    e.hwnd = Get(in + 16);
    return e;
}
