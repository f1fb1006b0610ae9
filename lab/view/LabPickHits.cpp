/*
 * Reduces the pixels of a pick box to one nearest hit and, independently, turns the query counts
 * into the list of all hits.
 */
#include "lab/view/LabPickHits.h"

#include <cstddef>

tag_LabPickResult ResolveLabPick(const std::vector<std::pair<int, int>>& names, const std::vector<tag_LabPickPixel>& pixels,
                                 const std::vector<unsigned>& samples, int pointer) {
    tag_LabPickResult result;
    long best = -1;
    // Lies beyond the default depth of 1, so the first pixel naming an item wins.
    float bestDepth = 2.0f;
    bool bestUnderPointer = false;
    for (std::size_t p = 0; p < pixels.size(); ++p) {
        const tag_LabPickPixel& pixel = pixels[p];
        const long index = static_cast<long>(pixel.colour) - 1;
        if (index < 0 || index >= static_cast<long>(names.size())) continue;
        const bool underPointer = static_cast<long>(p) == pointer;
        // At equal depth the pointer's pixel beats an earlier item: with items 2 and 5 level, 5
        // wins if it is under the pointer.
        const bool tieWins = (underPointer && !bestUnderPointer) || (underPointer == bestUnderPointer && index < best);
        if (pixel.depth < bestDepth || (pixel.depth == bestDepth && tieWins)) {
            best = index;
            bestDepth = pixel.depth;
            bestUnderPointer = underPointer;
        }
    }
    if (best >= 0) {
        result.nearest = {names[best].first, names[best].second};
        result.found = result.nearest.id >= 0;
    }
    for (std::size_t i = 0; i < samples.size() && i < names.size(); ++i)
        if (samples[i] > 0) result.all.push_back({names[i].first, names[i].second});
    return result;
}
