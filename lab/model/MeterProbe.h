#pragma once
// One multimeter probe of the lab: the probe element it owns (none while the probe lies in the
// meter's holder), whether it is being placed or shown and whether it touches a terminal, and the
// terminal it touches.
#include "lab/core/LibElem.h"

#include <memory>

class CLabRenderer;

struct MeterProbe {
    // The pick name of a multimeter probe in the lab view's selection results.
    static constexpr unsigned kPickName = 8;
    // Probes are drawn this far above everything else of the lab.
    static constexpr double kRaise = 100.0;

    MeterProbe() = default;
    virtual ~MeterProbe() = default;
    MeterProbe(const MeterProbe&) = delete;
    MeterProbe& operator=(const MeterProbe&) = delete;

    // Stores the terminal; active and attached both become (index > 0), so 0 puts the probe
    // away without deleting its element.
    void Attach(int index);
    // Deletes the element and attaches 0.
    void Detach();
    // Passes the mark to the element, when there is one.
    void SetModified(int value);
    // With an element, while active: the element drawn 100 above the lab.
    void Draw(CLabRenderer& renderer);
    // With an element: the names (8, element id) in place of the two names above, then drawn as
    // Draw does.
    void DrawForPicking(CLabRenderer& renderer);

    int IsActive() const { return connected[0]; }
    int IsAttached() const { return connected[1]; }

    std::unique_ptr<CLibElem> element;
    int connected[2] = {0, 0};  // active, attached
    int socketId = -1;          // the terminal touched; 0 and below: none
};
