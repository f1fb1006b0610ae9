/*
 * Stores the chosen hand-wheel axis and asks for a repaint only when it changes.
 */
#include "controllers/sinumerik802s/dialogs/C802SWheelSelDlg.h"

#include "controllers/sinumerik802s/dialogs/SinumerikDialogHost.h"

void C802SWheelSelDlg::SetAxis(int axis) {
    if (axis == m_nAxis) return;
    m_nAxis = axis;
    if (m_host) m_host->Changed(kTemplateId);
}
