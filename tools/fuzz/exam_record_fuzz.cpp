// LINK: LumoDll
// The headers of answered papers and uploaded workpieces, and the record reader under them.
#include "sharedlib/readers/EkcncPaper.h"
#include "sharedlib/readers/RecordReader.h"
#include "sharedlib/readers/UploadWPBaseInfor.h"

#include <cstdio>
#include <string>

// Hands the same bytes, from the start, to three readers in turn, each on a fresh memory stream.
// Nothing checks what they return, so a run fails only by crashing or through a sanitizer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    bytes += '\0';  // fmemopen wants at least one byte
    for (int kind = 0; kind < 3; ++kind) {
        // The added zero stays outside the stream unless the input is empty: 5 bytes give a stream
        // of 5, none gives a stream of 1.
        std::FILE* f = fmemopen(bytes.data(), size ? size : 1, "rb");
        if (!f) return 0;
        if (kind == 0) {
            lumo::CEkcncPaper paper;
            paper.ReadHeader(f);
        } else if (kind == 1) {
            lumo::CUploadWPBaseInfor info;
            info.Read(f);
            (void)info.TimeText();
        } else {
            lumo::CRecordReader reader(f);
            std::string text, user;
            int32_t n = 0;
            double d = 0;
            lumo::SystemTime t;
            // The chain stops at the first refused read, so Skip gets n only after all the others
            // succeeded.
            reader.ReadInt(n) && reader.ReadText(text) && reader.ReadTaggedPairs(user) && reader.ReadTime(t) &&
                reader.ReadDouble(d) && reader.Skip(n);
        }
        std::fclose(f);
    }
    return 0;
}
