#pragma once
// The hit records of a GL_SELECT pick of the lab: each record is the name count (2), the minimum
// and maximum depth (unsigned 32-bit) and the two names (kind, id). A hit's depth is the larger of
// its two depths scaled to 0 .. 200000; the nearest hit wins, the first of equal depth.
#include <cstdint>
#include <vector>

struct tag_LabPickHit {
    int kind = 0;
    int id = -1;
};

struct tag_LabPickResult {
    tag_LabPickHit nearest;  // kind 0, id -1 when nothing was hit
    std::vector<tag_LabPickHit> all;  // in buffer order
    bool found = false;  // a hit with an id of 0 or more
};

// `hits` as glRenderMode returned it: a negative count (the buffer ran full) reads every whole
// record the buffer holds. Records that do not carry exactly two names are skipped.
tag_LabPickResult DecodeLabPickHits(const std::uint32_t* buffer, int bufferSize, int hits);
