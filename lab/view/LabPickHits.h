#pragma once
// What a pick of the lab found. The pick draws every named item (kind, id) of the lab into a small
// pick box: once in a colour of its own with the depth test (the colours left are the items in
// front), and, for the list of every hit, once more with each item counted by an occlusion query.
// The nearest hit is the frontmost item in the box; of equal depth the one under the pointer's own
// pixel (terminals a pixel or two apart in a view zoomed out), else the first drawn.
#include <utility>
#include <vector>

struct tag_LabPickHit {
    int kind = 0;
    int id = -1;
    bool operator==(const tag_LabPickHit&) const = default;
};

struct tag_LabPickResult {
    tag_LabPickHit nearest;           // kind 0, id -1 when nothing was hit
    std::vector<tag_LabPickHit> all;  // every item in the box, in drawing order
    bool found = false;               // a hit with an id of 0 or more
};

// One pixel of the pick box after the colour pass: colour n + 1 is name n, 0 nothing.
struct tag_LabPickPixel {
    unsigned colour = 0;
    float depth = 1.0f;
};

// names: the items in drawing order; samples: the query count of each (empty without a query
// pass); pointer: the index in pixels of the pointer's own pixel, -1 for none. Colours that name
// no item are ignored.
tag_LabPickResult ResolveLabPick(const std::vector<std::pair<int, int>>& names, const std::vector<tag_LabPickPixel>& pixels,
                                 const std::vector<unsigned>& samples, int pointer = -1);
