#pragma once
// The two vertical sections of the machined blank that the measuring views fold out beside its
// plan: break points along each profile, their segments and the selection made by keys and clicks.
// Lists are sized by the profile, so any display step and grid quality fit.
#include <vector>

struct WpSegment {
    int first = 0;  // break-point indices
    int last = 0;
    int kind = 0;   // 0 straight piece, 1 run of short pieces, 2 alternating (serrated) run
};

struct WpSectionProfile {
    std::vector<int> breakPoints;  // display indices along the profile, ascending
    std::vector<WpSegment> segments;
    int selected = 0;      // index into segments
    int picked = 0;        // break-point index of the piece last picked by a click
    double curvature = 0;  // 1 / radius of the circle fitted at the last pick, 0 when none
};

struct WpSections {
    WpSectionProfile y;  // along the plan's Y axis at the section column
    WpSectionProfile x;  // along X at the section row
    int selectedAxis = 0;  // 0 Y profile, 1 X profile: owner of the selected break point
    int selectedNode = 0;  // display index of the selected break point on that profile
    int column = 0;        // display column of the Y profile
    int row = 0;           // display row of the X profile
};
