// How a wire or cable is drawn in the lab view, with the exam and fault colours.
#include "lab/core/LabShell.h"
#include "lab/core/LibElem.h"
#include "lab/view/EDevicePLine.h"
#include "lab/view/LabRenderer.h"

#include <cmath>

namespace {

using Point3 = CLabRenderer::Point3;

constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kMagenta[4] = {1.0f, 0.0f, 1.0f, 1.0f};
constexpr float kGreen[4] = {0.0f, 1.0f, 0.0f, 1.0f};
constexpr float kDarkGrey[4] = {0.1f, 0.1f, 0.1f, 1.0f};

Point3 At(const CEDevicePLine::WirePoint& p) { return {p.x, p.y, p.z}; }

// Whether a right plug's tube to the cable body is drawn: the body's last point lies apart from
// the plug's attach point.
bool PlugTubeNeeded(const CCableSocket& end, const CEDevicePLine::WirePoint& last, double& x, double& y) {
    // The allowance is wider along x than along y: with the last point at (10, 5), an attach point
    // at (10.8, 5) needs no tube, while (11.2, 5) or (10, 5.1) does. x and y are filled in either
    // case, and the caller starts the tube from them.
    end.GetAttachPoint(x, y);
    return std::fabs(x - last.x) > 1.0 || y != last.y;
}

}  // namespace

// Callers run both passes over all wires; a wire answers to one of them, chosen by its selected
// and highlighted flags. Plugs come first, then the colour is settled, and the body is drawn last
// with whatever material is current by then.
void CEDevicePLine::Draw(CLabRenderer& renderer, int pass) {
    const int own = (m_selected || m_highlighted) ? 1 : 0;
    if (pass != own) return;
    const CLabShell& shell = CLabShell::Get();
    const bool exam = shell.IsExamScreen();
    if (exam && shell.IsLabVariant1() && m_removedMark) return;
    // Refreshes m_consistent before the colour choice below reads it. Standing after the early
    // returns, it costs nothing for a wire that this pass skips.
    UpdateConsistent();

    if (m_plugElem) {
        for (const auto* ends : {&m_leftEnds, &m_rightEnds}) {
            for (const CCableSocket& end : *ends) {
                // Zero or a negative frame number means the plug has not been placed;
                // ReadCatalogEnd stores frames negated for that reason.
                if (end.m_action <= 0) continue;
                // One element serves as the picture of every plug, so its frame has to be set
                // again before each drawing.
                m_plugElem->SetDisplayState(end.m_action);
                renderer.PushTranslate(end.m_catalogOffset[0] + end.m_offset[0], end.m_catalogOffset[1] + end.m_offset[1],
                                       end.m_catalogOffset[2] + end.m_offset[2]);
                renderer.RotateZ(end.m_angle);
                m_plugElem->Draw(renderer);
                renderer.PopFrame();
                double x = 0.0, y = 0.0;
                // Left plugs get no tube here. The tube takes its height from the body's last
                // point, so it lies level with it.
                if (ends == &m_rightEnds && m_points.size() >= 2 && PlugTubeNeeded(end, m_points.back(), x, y)) {
                    renderer.SetMaterial(end.m_color);
                    renderer.TubeSegment({x, y, m_points.back().z}, At(m_points.back()), end.m_radius);
                }
            }
        }
    }

    const bool uploading = shell.IsFaultFileUploading();
    // Dashes mark wires added or removed in a variant 2 exam, and are left out while a fault file
    // is uploading.
    const bool dashed = exam && !uploading && shell.IsLabVariant2() && (m_addedMark || m_removedMark);
    if (dashed) {
        renderer.SetLineWidth(m_radius);
        renderer.EnableStipple(1, 0xF0F0);
    }

    // Selection wins over highlighting, and both win over the exam colours. The width set here
    // also replaces the one chosen for a dashed wire.
    if (m_selected) {
        renderer.SetMaterial(kWhite);
        renderer.SetColorBytes(-83, -83, -83);
        renderer.SetLineWidth(3.0f);
    } else if (m_highlighted) {
        renderer.SetMaterial(kMagenta);
        renderer.SetColorBytes(-83, 0, -83);
        renderer.SetLineWidth(3.0f);
    } else if (exam && !uploading) {
        // Agreement of the ends is shown in green for variant 2 before the broken state is
        // considered. The other variants do not show it during an exam.
        if (shell.IsLabVariant2()) {
            renderer.SetMaterial(m_consistent ? kGreen : m_broken ? kDarkGrey : m_color);
            if (m_removedMark) renderer.SetColorBytes(0, 0, 0);
            else if (m_addedMark) renderer.SetColorBytes(-83, -83, -83);
        } else if (shell.IsLabVariant0() && m_faultSet && shell.GetUserType() == 1) {
            // The teacher sees the faults being set; a student finds them by measuring.
            renderer.SetMaterial(kDarkGrey);
        } else {
            renderer.SetMaterial(m_color);
        }
    } else {
        renderer.SetMaterial(m_consistent ? kGreen : m_color);
    }

    // Stippling works on lines, not on solid tubes, so a marked wire is drawn as a strip even when
    // it is selected.
    if (dashed) {
        std::vector<Point3> strip;
        for (const WirePoint& p : m_points) strip.push_back(At(p));
        renderer.LineStrip(strip);
    } else if (pass == 0) {
        for (size_t i = 1; i < m_points.size(); ++i) renderer.TubeSegment(At(m_points[i - 1]), At(m_points[i]), m_radius);
    } else {
        for (size_t i = 1; i < m_points.size(); ++i) {
            renderer.Band(At(m_points[i - 1]), At(m_points[i]), m_radius);
            renderer.BandOutline(At(m_points[i - 1]), At(m_points[i]), m_radius);
        }
        // Repeats the right plugs' tubes in the selection or highlight colour; the plug loop above
        // drew them in their own.
        if (m_isCable && m_plugElem && m_points.size() >= 2) {
            for (const CCableSocket& end : m_rightEnds) {
                double x = 0.0, y = 0.0;
                if (end.m_action <= 0 || !PlugTubeNeeded(end, m_points.back(), x, y)) continue;
                const Point3 from{x, y, m_points.back().z};
                renderer.TubeSegment(from, At(m_points.back()), end.m_radius);
                renderer.BandOutline(from, At(m_points.back()), end.m_radius);
            }
        }
    }

    // The last point gets no disc: with four points, indices 0 to 2 qualify. The cast to int keeps
    // the bound negative for an empty path, where unsigned arithmetic would wrap.
    if (pass == 1 && m_hoverPoint >= 0 && m_hoverPoint <= static_cast<int>(m_points.size()) - 2) {
        const WirePoint& h = m_points[m_hoverPoint];
        renderer.Disc({h.x, h.y, g_wireDrawHeight + 5.0}, 3.0 * m_radius, 24);
    }
    // Line state outlives this call, so it is put back for the next wire drawn.
    renderer.DisableStipple();
    renderer.SetLineWidth(1.0f);
}
