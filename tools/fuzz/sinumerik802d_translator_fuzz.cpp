// LINK: sinumerik802d_translator
// Whole 802D programs of any bytes through the translator's run: labels, jumps, frames, arcs,
// compensation, milling and drilling cycles, points. Every line of the input also comes back as
// a line with words the translator acts on, so that the passes are reached often.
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
    // ... or a milling cycle, whole or with the input as the rest of its parameters.
    static const char* const kPreambles[] = {"",
                                             "G41 D1 ",
                                             "G17 G111 X1 Y1\n",
                                             "TRANS X2\n",
                                             "G18\n",
                                             "G91\n",
                                             "T1 D1 M3\nCYCLE71(10,0,2,-5,0,0,100,50,0,10,20,0,0,200,11,0)\n",
                                             "T1 D1 M3\nPOCKET3(10,0,2,-10,60,40,5,0,0,0,5,0,0,100,100,0,2,8)\n",
                                             "T1 D1 M4\nPOCKET4(10,0,2,-5,20,50,50,4,1,0,100,100,0,11,5,0,0,0,0)\n",
                                             "T1 D1 M3\nCYCLE71(10,0,2,",
                                             "T1 D1 M3\nPOCKET3(10,0,2,-10,",
                                             "T1 D1 M4\nPOCKET4(10,0,2,",
                                             "T1 D1 M3\nSLOT1(5,0,2,-10,,4,50,20,100,50,20,0,90,100,200,5,2,0,1,0,100,1000)\n",
                                             "T1 D1 M3\nSLOT2(10,0,2,-10,,4,80,12,0,0,50,0,90,100,200,5,3,0,11,,100,1000,300)\n",
                                             "T1 D1 M3\nLONGHOLE(10,0,2,-10,0,6,30,0,0,20,0,60,100,200,5)\n",
                                             "T1 D1 M3\nSLOT1(5,0,2,-10,,",
                                             "T1 D1 M3\nSLOT2(10,0,2,-10,,4,80,",
                                             "T1 D1 M3\nLONGHOLE(10,0,2,",
                                             "T1 D1 M3\nCYCLE83(10,0,2,-20,,-5,,2,,,1,0)\n",
                                             "T1 D1 M3\nCYCLE84(10,0,2,-5,,,5,10,1.5,,300,500)\n",
                                             "T1 D1 M4\nCYCLE86(10,0,2,-5,,1,3,1,1,1,0)\n",
                                             "T1 D1 M3\nCYCLE8",
                                             "T1 D1 M3\nCYCLE840(10,0,2,"};
    constexpr size_t kCount = sizeof(kPreambles) / sizeof(kPreambles[0]);
    const std::string program = std::string(kPreambles[size ? data[0] % kCount : 0]) + text;
    CLumoCFLBuffer_802DM buffer;
    if (!buffer.SetText(program)) return 0;
    CLumoCLFCommand_802DM translator;
    translator.SetBuffer(&buffer);
    translator.Run();
    g_OutputMessages.Clear();
    return 0;
}
