// LINK: app
// The older carrier's message loader on arbitrary bytes: whatever loads stores back to the same bytes.
#include "app/classroom/LumoMsg.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::size_t offset = 0;
    CLumoMsg message;
    while (offset < size && message.Load(bytes, offset)) {
        std::string again;
        message.Store(again);
        CLumoMsg back;
        std::size_t at = 0;
        if (!back.Load(again, at) || at != again.size() || back.m_text != message.m_text) __builtin_trap();
    }
    return 0;
}
