// LINK: graphics_readers
// The facet-model, drawing, control-drawing, background and component-link readers on arbitrary
// text, each on the same bytes: a damaged file adds nothing, a sound one keeps the limits of its
// format.
#include "QuietMessageBoxSink.h"
#include "graphics/readers/ComponentLinkFile.h"
#include "graphics/readers/ControlDrawingFile.h"
#include "graphics/readers/DrawingFile.h"
#include "graphics/readers/FacetModelFile.h"

#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

const float kColour[4] = {0, 0, 0, 0.5f};

// Traps instead of using assert, so a broken rule stops the run even in a build with NDEBUG
// defined.
void Check(bool ok) {
    if (!ok) __builtin_trap();
}

// Serves both CDrawingRecords and CControlDrawingRecords, since all it needs is a texts member
// holding LAB_TXT.
template <typename Records>
void CheckTexts(const Records& r) {
    for (const LAB_TXT& t : r.texts) Check(t.text.size() <= kMaxDrawingText);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietMessageBoxSink quiet;
    // The comma expression installs the sink once, on the first input; quiet is static too, so the
    // pointer handed over stays valid for later inputs.
    static const bool installed = (kt::SetMessageBoxSink(&quiet), true);
    (void)installed;
    const std::string text(reinterpret_cast<const char*>(data), size);
    int error = -1;

    {
        std::istringstream in(text);
        // Starts with one element so that a failed read must leave the size at exactly 1: partly
        // added triangles would give 2 or more, a cleared list 0.
        std::vector<_stl_triangle> triangles(1);
        ReadFacetModel(in, kColour, triangles, error);
        Check(error == kReadDone || triangles.size() == 1);
        for (const _stl_triangle& t : triangles)
            for (const auto& v : t.vertices)
                for (double c : v) Check(std::isfinite(c));
    }
    // Each pass needs its own stream, because the previous read has consumed the text.
    for (DrawingTextAngle angle : {DrawingTextAngle::LatestAngledText, DrawingTextAngle::Zero}) {
        std::istringstream in(text);
        CDrawingRecords records;
        ReadDrawing(in, kColour, records, error, nullptr, angle);
        // Reads as an implication: records may be present only when the read finished with
        // kReadDone.
        Check(error == kReadDone || records.Empty());
        CheckTexts(records);
    }
    {
        std::istringstream in(text);
        CControlDrawingRecords records;
        ReadControlDrawing(in, kColour, records, error);
        Check(error == kReadDone || records.Empty());
        CheckTexts(records);
    }
    {
        std::istringstream in(text);
        std::vector<LAB_BKGD> backgrounds;
        ReadBackgrounds(in, kColour, backgrounds, error);
        Check(error == kReadDone || backgrounds.empty());
    }
    {
        std::istringstream in(text);
        std::vector<LAB_LINK> links;
        ReadComponentLinks(in, kColour, links, error);
        // Unlike the readers above, no empty list is demanded on error 1, so the limits below are
        // checked on whatever links were kept.
        Check(error == 0 || error == 1);
        for (const LAB_LINK& l : links) {
            Check(l.points.size() <= kMaxLinkPoints);
            Check(l.kind1 >= 0 && l.kind1 <= 5 && l.kind2 >= 0 && l.kind2 <= 5);
        }
    }
    return 0;
}
