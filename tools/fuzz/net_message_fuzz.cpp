// LINK: net
// The classroom message reader on arbitrary bytes.
#include "net/MessageForms.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ktnet::ClassroomMessage message;
    const auto result = ktnet::ReadMessage(std::string_view(reinterpret_cast<const char*>(data), size), message);
    if (result == ktnet::ReadResult::Ok && message.data.size() + message.text.size() > size) __builtin_trap();
    return 0;
}
