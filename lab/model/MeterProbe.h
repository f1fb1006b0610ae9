#pragma once
// One multimeter probe of the lab: the probe element it owns (none while the probe lies in the
// meter's holder), whether it is shown and whether it touches a terminal, the terminal it touches,
// and whether it follows the mouse.
#include "lab/core/LibElem.h"

#include <memory>

class CLabRenderer;

struct MeterProbe {
    // The pick kind of a multimeter probe in the lab view's selection results.
    static constexpr int kPickKind = 8;
    // Probes are drawn this far above everything else of the lab.
    static constexpr double kRaise = 100.0;

    MeterProbe() = default;
    virtual ~MeterProbe() = default;
    MeterProbe(const MeterProbe&) = delete;
    MeterProbe& operator=(const MeterProbe&) = delete;

    // Stores the terminal; shown and attached both become (id > 0), so 0 puts the probe away
    // without deleting its element.
    void Attach(int id);
    // Deletes the element, attaches 0 and lets go of the probe.
    void Detach();
    // Passes the mark to the element, when there is one.
    void SetModified(int value);
    // With an element, while shown or held: the element drawn 100 above the lab.
    void Draw(CLabRenderer& renderer);
    // With an element: the pick name (8, element id), then drawn as Draw does.
    void DrawForPicking(CLabRenderer& renderer);

    int IsActive() const { return connected[0] || held; }
    int IsAttached() const { return connected[1]; }

    std::unique_ptr<CLibElem> element;
    int connected[2] = {0, 0};  // shown, attached
    int socketId = -1;          // the terminal touched; 0 and below: none
    // The probe follows the mouse (the lab view's probe mode).
    int held = 0;
};
