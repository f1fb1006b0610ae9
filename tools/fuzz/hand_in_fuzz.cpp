// LINK: exam_paper
// The hand-in messages on arbitrary text: the student program's notice (132) and the server's
// answer (154). A text that reads is built again into one that reads the same.
#include "exam/paper/HandIn.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    HandInNotice notice;
    if (ParseHandInNotice(text, notice)) {
        HandInNotice again;
        if (!ParseHandInNotice(BuildHandInNotice(notice), again) || again.name != notice.name ||
            again.size != notice.size || again.sha256 != notice.sha256)
            std::abort();
    }
    HandInReply reply;
    if (ParseHandInReply(text, reply)) {
        HandInReply again;
        if (!ParseHandInReply(BuildHandInReply(reply), again) || again.name != reply.name ||
            again.verdict != reply.verdict || again.obtained != reply.obtained || again.full != reply.full)
            std::abort();
    }
    return 0;
}
