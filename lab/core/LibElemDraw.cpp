// How an element draws itself into the lab view, for the eye and for picking, and what a click on
// its operable part does.
#include "lab/core/ElemPicture.h"
#include "lab/core/LabShell.h"
#include "lab/core/LibElem.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/LabRenderer.h"

namespace {

// These three values are shared by all elements, and Draw multiplies them into the size of a tip
// label without checking their range.
int g_textHalfWidth = 5;
int g_textHeight = 10;
int g_tipFontSize = 10;

constexpr float kLabelBox[4] = {1.0f, 1.0f, 1.0f, 0.9f};
constexpr float kLabelText[4] = {1.0f, 0.0f, 0.0f, 0.5f};

}  // namespace

void CLibElem::SetTextMetrics(int halfWidth, int height) {
    g_textHalfWidth = halfWidth;
    g_textHeight = height;
}

int CLibElem::GetTextHalfWidth() { return g_textHalfWidth; }
int CLibElem::GetTextHeight() { return g_textHeight; }
void CLibElem::SetTipFontSize(int size) { g_tipFontSize = size; }
int CLibElem::GetTipFontSize() { return g_tipFontSize; }

// The condition covers the whole && chain, so the result is m_damaged only when all three tests
// hold and 0 otherwise.
int CLibElem::ShowDamageOutline() const {
    const CLabShell& shell = CLabShell::Get();
    // The teacher sees the devices being faulted; a student finds them by measuring.
    return shell.IsExamScreen() && shell.IsLabVariant0() && shell.GetUserType() == 1 ? m_damaged : 0;
}

void CLibElem::Draw(CLabRenderer& renderer) {
    if (!m_picture) return;
    // This frame stays open until the last PopFrame, so the picture, the terminals and the tip
    // label all move and turn with the element.
    renderer.PushTranslate(m_pos[0], m_pos[1], m_pos[2]);
    renderer.Rotate(m_rotAngle, m_rotAxis[0], m_rotAxis[1], m_rotAxis[2]);
    m_picture->SelectFrame(m_displayState);
    renderer.DrawPicture(*m_picture, m_marked != 0, ShowDamageOutline() != 0);
    for (const CEDeviceLinkSocket* socket : m_sockets) socket->Draw(renderer, false);

    if (m_showTip && !m_tipText.empty()) {
        const double w = g_textHalfWidth, h = g_textHeight, s = g_tipFontSize;
        const double n = static_cast<double>(m_tipText.size());
        // The label lies in the picture's plane, where the picture's own parts would hide it.
        renderer.SetDepthTest(false);
        renderer.PushTranslate(m_tipPos[0], m_tipPos[1], m_tipPos[2]);
        renderer.SetMaterial(kLabelBox);
        // Shifts by half the box so that it is centred on m_tipPos. With w = 5, h = 10, s = 10 and
        // a text of 4 characters the box is 16 by 6.5 and the shift is -8 and -3.25.
        renderer.Translate(-0.04 * w * n * s, -0.0325 * h * s, 0.0);
        const double width = 0.08 * w * n * s, height = 0.065 * h * s;
        renderer.FillPolygon({{0.0, 0.0}, {0.0, height}, {width, height}, {width, 0.0}});
        renderer.Translate(0.0, 0.015 * h * s, 0.0);
        renderer.SetMaterial(kLabelText);
        // The scale comes after the box because the box's size already contains s; set earlier, it
        // would enlarge the box a second time.
        renderer.Scale(s, s, 1.0);
        renderer.DrawText(m_tipText);
        renderer.PopFrame();
        renderer.SetDepthTest(true);
    }
    renderer.PopFrame();
}

// Repeats Draw's placement and frame choice, so that what is picked lies where it is seen. The tip
// label and the damage outline are left out.
void CLibElem::DrawForPick(CLabRenderer& renderer, int flags) {
    if (!m_picture) return;
    renderer.PushTranslate(m_pos[0], m_pos[1], m_pos[2]);
    renderer.Rotate(m_rotAngle, m_rotAxis[0], m_rotAxis[1], m_rotAxis[2]);
    m_picture->SelectFrame(m_displayState);
    if (flags & kPickPicture) {
        // The name is set before the drawing it belongs to. The first number, 1 for the picture
        // and 4 for a terminal, keeps an element id apart from an equal terminal id.
        renderer.SetPickName(1, m_eid);
        renderer.DrawPicture(*m_picture, m_marked != 0, false);
    }
    if (flags & kPickSockets) {
        for (const CEDeviceLinkSocket* socket : m_sockets) {
            renderer.SetPickName(4, socket->GetId());
            socket->Draw(renderer, true);
        }
    }
    renderer.PopFrame();
}

// Returns 1 when the element has an operable part, even if operate is 0 and nothing is switched.
// In id and duration, -1 means there is nothing to report.
int CLibElem::HitTestControl(const double point[3], int& id, int& duration, int operate) {
    id = -1;
    duration = -1;
    switch (GetControlKind()) {
    case ControlKind::None: return 0;
    case ControlKind::Toggle:
        if (operate) ToggleControl();
        return 1;
    case ControlKind::MainSwitch:
        if (operate) {
            ToggleSwitch();
            // Here duration carries the switch's new state, not a time, so it must be read after
            // ToggleSwitch.
            duration = IsSwitchOn();
        }
        return 1;
    case ControlKind::PushButton:
        if (operate) {
            ToggleControl();
        } else {
            // Without operate a push button changes nothing; it hands out its id and release time
            // instead.
            id = m_eid;
            duration = GetReleaseTime();
        }
        return 1;
    }
    return 0;
}
