// The device factory: a device from its type string, with its id, picture, terminals, position
// and name, checked against the placed devices, the cabinet layout and the one controller unit a
// lab may hold.
#include "common/GlobalIni.h"
#include "lab/core/ElemPictureLoader.h"
#include "lab/core/LabShell.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabDeviceRegistry.h"
#include "lab/model/LabModelHost.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"

void CEDeviceLabModel::ShowFactoryText(const char* key, const std::string& argument, const std::string& detail) {
    std::string text = g_LangMain.GetValueNoMark("CEDeviceLabModel", key);
    if (!argument.empty()) text = kt::FormatText(text, {argument, detail});
    Host().ShowMessage(text, "", kt::MB_OK);
}

const CMachineBoxLayout* CEDeviceLabModel::PlacementLayout() const {
    // A lab being read checks against its file's plate, or, when the file has none, against the
    // plate of the lab shown, which it keeps.
    if (m_layout || !m_scratchOwner || m_ownPlateOnly) return m_layout.get();
    return m_scratchOwner->m_layout.get();
}

void CEDeviceLabModel::AcceptElement(CLibElem& element, const tag_LabDeviceType& type) {
    // Written only for a device that is in the lab: a preview or a refused second controller
    // unit must not change what the controller in the lab reads.
    if (type.machineKind >= 0) SetCurrentMachineKind(type.machineKind);
    if (type.crtKeyLayout >= 0) g_CrtKeyLayout = type.crtKeyLayout;
    if (type.tdGeneration >= 0) g_TDGeneration = type.tdGeneration;
    if (type.controlNumber >= 0) g_ControlVariant = type.controlNumber;
    if (element.HasPanel()) element.OpenPanel();
    Host().AddElementRow(element.GetEID(), "", element.GetName());
}

int CEDeviceLabModel::AddEDevice(const double position[3], const std::string& type, int preview) {
    tag_ComponentPictureSource source;
    std::string relative, displayName, error;
    if (!LookupComponent(type, source.classIndex, source.itemIndex, relative, displayName)) return 0;
    const tag_LabDeviceType* entry = CLabDeviceRegistry::FindType(type);
    if (!entry) {
        ShowFactoryText("NOMOREMEMORY");
        return 0;
    }
    std::unique_ptr<CLibElem> element = CLabDeviceRegistry::Create(*entry);
    if (!element) {
        ShowFactoryText("DEVICENOTBUILT", type);
        return 0;
    }
    element->SetEID(-1);

    source.typeName = type;
    source.folder = ComponentFolder(relative);
    CElemPicture* picture = FindOrLoadPicture(source, error);
    if (!picture) {
        ShowFactoryText("COMPONENTFAIL", type, error);
        return 0;
    }
    element->SetPicture(picture);
    if (!element->LoadLinkSockets(source.folder, &error)) {
        ShowFactoryText("COMPONENTFAIL", type, error);
        return 0;
    }
    element->MoveTo(position);
    element->SetName(displayName);

    CLibElem* made = nullptr;
    if (preview == 1) {
        m_placingElement = std::move(element);
        made = m_placingElement.get();
    } else {
        for (const auto& placed : m_elements) {
            if (placed->Overlaps(element.get())) {
                ShowFactoryText("OVERLAPWITHELEMENT");
                return 0;
            }
        }
        if (const CMachineBoxLayout* layout = PlacementLayout(); layout && layout->OverlapsElement(*element)) {
            ShowFactoryText("OVERLAPWITHLAYOUT");
            return 0;
        }
        if (entry->IsSystem() && HasSystemDevice()) {
            ShowFactoryText("TOOMUCHSYSTEM");
            return 0;
        }
        made = AddElement(std::move(element));
        // A lab being read takes these steps when it replaces the lab shown.
        if (!m_scratchOwner) AcceptElement(*made, *entry);
    }

    made->SetDisplayState(1);
    const CLabShell& shell = CLabShell::Get();
    if (shell.IsExamScreen() && shell.GetUserType() == 0) made->ClearFaultFlagsForExam();
    made->Simulate();
    RequestReset();
    SetNeedsRedraw(1);
    return 1;
}
