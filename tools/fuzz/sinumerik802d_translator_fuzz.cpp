// LINK: sinumerik802d_translator
// Whole 802D programs of any bytes through the translator's run: labels, jumps, frames, arcs,
// compensation, points. Every line of the input also comes back as a line with words the
// translator acts on, so that the passes are reached often.
#include "QuietMessageBoxSink.h"
#include "controllers/sinumerik802d/translator/LumoCFLBuffer_802DM.h"
#include "controllers/sinumerik802d/translator/LumoCLFCommand_802DM.h"
#include "state/OutputMessageList.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietMessageBoxSink sink;
    static kt::ScopedMessageBoxSink scope(&sink);
    if (size > 4096) return 0;
    std::string text(reinterpret_cast<const char*>(data), size);
    // The first byte picks a preamble, so that compensation, frames and poles are on.
    static const char* const kPreambles[] = {"", "G41 D1 ", "G17 G111 X1 Y1\n", "TRANS X2\n", "G18\n", "G91\n"};
    const std::string program = std::string(kPreambles[size ? data[0] % 6 : 0]) + text;
    CLumoCFLBuffer_802DM buffer;
    if (!buffer.SetText(program)) return 0;
    CLumoCLFCommand_802DM translator;
    translator.SetBuffer(&buffer);
    translator.Run();
    g_OutputMessages.Clear();
    return 0;
}
