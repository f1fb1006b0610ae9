/*
 * Sets the air flag when a terminal named PIPE1, in any letter case, has a net id of zero or more,
 * and chooses the picture from it at each draw.
 */
#include "lab/devices/loads/DrivePassives.h"

#include "lab/view/EDeviceLinkSocket.h"

void CEDeviceMagazineFanuc0iMCMill::PreparePower() {
    m_air = 0;
    for (const CEDeviceLinkSocket* s : GetSockets())
        if (load_devices::SameName(s->GetNameRef(), "PIPE1") && s->GetNetId() >= 0) {
            m_air = 1;
            return;
        }
}

void CEDeviceMagazineFanuc0iMCMill::Draw(CLabRenderer& renderer) {
    SetDisplayState(m_air && IsWorking() ? 2 : 1);
    CLibElem::Draw(renderer);
}
