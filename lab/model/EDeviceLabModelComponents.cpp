// The component library "Component/cmp.ini": its classes and items, the picture cache, the cables
// and multimeter probes made from it, and the cable catalogue "lib/line.ini".
#include "common/GlobalIni.h"
#include "lab/core/ElemPicture.h"
#include "lab/core/ElemPictureLoader.h"
#include "lab/core/LabIniKeys.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabModelHost.h"
#include "lab/view/EDeviceMultimeterProbe.h"
#include "lab/view/EDevicePLine.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"

#include <algorithm>
#include <strings.h>

using kt::lab::NumberedKey;

namespace {

constexpr const char* kProbeComponent = "MULTIMETER_PROBE";
constexpr int kMaxCatalogueCables = 1000;

// A catalogue entry as the lookups compare it: '-' reads as '_'.
std::string CatalogueName(std::string name) {
    // Turns "AB-12" into "AB_12", so both spellings of a name compare equal once each has passed
    // through here.
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

bool SameText(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// Counts come from ini files, so they are clamped before they bound a loop: -5 becomes 0 and the
// loop is skipped, and a huge number stops at max.
int BoundedCount(int value, int max) { return std::clamp(value, 0, max); }

}  // namespace

// Puts the model back to an empty lab around a freshly read library. A missing cmp.ini is reported
// but does not end the call: the lab is still emptied and the fault library loaded.
void CEDeviceLabModel::LoadComponentLibrary() {
    CloseControllerWindows();
    SetCurrentMachineKind(MACHINE_NONE);
    m_floorWidth = 730.0;
    m_floorDepth = 1300.0;
    const float floor[4] = {0.8f, 0.8f, 0.5f, 1.0f};
    std::copy(floor, floor + 4, m_floorColor);
    m_placingElement.reset();
    m_drawingLine.reset();

    // Zeroed before the read, so that after a failed one LookupComponent has no classes to walk in
    // this model.
    m_classCount = 0;
    m_componentIni.Reset();
    m_componentIni.SetPath(kt::JoinPath(GetAppDirectory(), "Component", "cmp.ini"));
    if (m_componentIni.ReadFile())
        m_classCount = BoundedCount(m_componentIni.GetValueI("GENERAL", "CLASSNUM"), kMaxClasses);
    else
        Host().ShowMessage("CmpIniFile.Ini not found.", "", kt::MB_OK);

    ResetToEmpty();
    m_faultLibrary.LoadFaultLibrary();
}

// Finds an item by type name over all classes; the first match wins. Only the library's name goes
// through CatalogueName, so type has to arrive with '_' where the catalogue has '-'. Sections and
// keys count from 1 but the indices returned from 0: the second item of the third class gives
// classIndex 2 and itemIndex 1. On false the output arguments are unchanged.
bool CEDeviceLabModel::LookupComponent(const std::string& type, int& classIndex, int& itemIndex, std::string& folder,
                                       std::string& displayName) {
    CIniFile& library = Library();
    // A model with a scratch owner takes the class count from that owner, not from its own
    // m_classCount.
    const int classes = m_scratchOwner ? m_scratchOwner->m_classCount : m_classCount;
    for (int i = 1; i <= classes; ++i) {
        const std::string section = NumberedKey("CLASS", i);
        const int items = BoundedCount(library.GetValueI(section, "CLASSNUM"), kMaxClassItems);
        for (int j = 1; j <= items; ++j) {
            if (!SameText(CatalogueName(library.GetValue(section, NumberedKey("NAME", j))), type)) continue;
            classIndex = i - 1;
            itemIndex = j - 1;
            // This path is relative to the component directory; callers pass it through
            // ComponentFolder before loading from it.
            folder = library.GetValue(section, "CLASSDIR") + "/" + library.GetValue(section, NumberedKey("DIR", j));
            displayName = g_LangLab.GetValue("COMP_" + section, NumberedKey("NAME_", j));
            return true;
        }
    }
    return false;
}

// Returns the display name for a type within the class that has this folder. Unlike
// LookupComponent it normalises both names, so '-' and '_' are interchangeable in type as well. If
// the class lacks the item, the search goes on to later classes with the same folder; no match at
// all gives an empty string.
std::string CEDeviceLabModel::ReadComponentNames(const std::string& classFolder, const std::string& type) {
    CIniFile& library = Library();
    const std::string wanted = CatalogueName(type);
    const int classes = BoundedCount(library.GetValueI("GENERAL", "CLASSNUM"), kMaxClasses);
    for (int i = 1; i <= classes; ++i) {
        const std::string section = NumberedKey("CLASS", i);
        if (!SameText(library.GetValue(section, "CLASSDIR"), classFolder)) continue;
        const int items = BoundedCount(library.GetValueI(section, "CLASSNUM"), kMaxClassItems);
        for (int j = 1; j <= items; ++j)
            if (SameText(CatalogueName(library.GetValue(section, NumberedKey("NAME", j))), wanted))
                return g_LangLab.GetValue("COMP_" + section, NumberedKey("NAME_", j));
    }
    return {};
}

std::string CEDeviceLabModel::ComponentFolder(const std::string& folder) const {
    return kt::JoinPath(GetAppDirectory(), "Component", folder);
}

// The cache is keyed by type name alone, ignoring case. On a hit the folder and useFrameExtents of
// source play no part, so the first load of a type decides its picture. The model keeps ownership
// and callers get a borrowed pointer. A failed load is not cached, so the next call tries again.
CElemPicture* CEDeviceLabModel::FindOrLoadPicture(const tag_ComponentPictureSource& source, std::string& error) {
    for (const auto& picture : m_pictures)
        if (SameText(picture->GetTypeName(), source.typeName)) return picture.get();
    CElemPictureLoader* loader = CElemPictureLoader::Get();
    if (!loader) {
        error = "no device pictures can be loaded";
        return nullptr;
    }
    std::unique_ptr<CElemPicture> picture = loader->LoadPicture(source, error);
    if (!picture) return nullptr;
    m_pictures.push_back(std::move(picture));
    return m_pictures.back().get();
}

// Builds a cable but does not add it to the lab's lines. The line id set here is provisional for a
// cable being laid, since AddPendingCable assigns another one when it joins. Null comes back if
// the name is not in the library or its picture cannot be loaded.
std::unique_ptr<CEDevicePLine> CEDeviceLabModel::CreateCable(const std::string& cableName) {
    auto cable = std::make_unique<CEDevicePLine>();
    cable->SetLineId(NextLineId());
    RaiseDrawHeight();
    cable->SetCable(cableName);

    tag_ComponentPictureSource source;
    std::string relative, displayName, error;
    if (!LookupComponent(cableName, source.classIndex, source.itemIndex, relative, displayName)) return nullptr;
    source.typeName = cableName;
    source.folder = ComponentFolder(relative);
    CElemPicture* picture = FindOrLoadPicture(source, error);
    if (!picture) return nullptr;

    auto plug = std::make_unique<CLibElem>();
    plug->SetEID(-1);
    plug->SetPicture(picture);
    plug->SetDisplayState(1);
    // After release() the unique_ptr no longer deletes the plug, which passes to the cable as a
    // raw pointer. Its picture still belongs to m_pictures.
    cable->SetPlugElem(plug.release());
    // A cable whose catalogue is missing has no ends; it is still a cable of the lab.
    cable->LoadCableCatalog(source.folder, &error);
    return cable;
}

// Does nothing when both probes exist; if either is missing, both are made anew. The slots are
// assigned only once the picture is there, so a failure leaves them as they were.
bool CEDeviceLabModel::CreateMeterProbes() {
    if (m_probes[0].element && m_probes[1].element) return true;
    tag_ComponentPictureSource source;
    std::string relative, displayName, error;
    if (!LookupComponent(kProbeComponent, source.classIndex, source.itemIndex, relative, displayName)) return false;
    source.typeName = kProbeComponent;
    source.folder = ComponentFolder(relative);
    source.useFrameExtents = true;
    CElemPicture* picture = FindOrLoadPicture(source, error);
    if (!picture) return false;
    for (int i = 0; i < 2; ++i) {
        auto probe = std::make_unique<CEDeviceMultimeterProbe>();
        probe->SetEID(-1);
        probe->SetPicture(picture);
        // States 1 and 2 are position 1 for the first and second probe, as GetProbePosition reads
        // them: (1 + 1) / 2 and 2 / 2.
        probe->SetDisplayState(i + 1);
        m_probes[i].element = std::move(probe);
    }
    return true;
}

// True means a new pending cable was made. False covers both a plain move of the existing one and
// a failed creation. The names are compared with case, so another spelling starts a new cable.
bool CEDeviceLabModel::UpdateCablePreview(const std::string& cableName, const double point[3]) {
    if (m_drawingLine && m_drawingLine->GetCableName() == cableName) {
        m_drawingLine->SetSelectedEndOffset(point);
        return false;
    }
    // The old cable goes before the new one is built, so if creation fails no cable is pending.
    m_drawingLine.reset();
    m_drawingLine = CreateCable(cableName);
    if (!m_drawingLine) return false;
    m_drawingLine->SetCableName(cableName);
    m_drawingLine->SetSelectedEndOffset(point);
    return true;
}

// A null line means the selected one. The catalogue file is read again on each call, and an empty
// string is returned for a line that is not a cable, an unreadable file or a name found in neither
// section. A name listed in both takes its text from the first.
std::string CEDeviceLabModel::GetCableLinkKind(const CEDevicePLine* line) const {
    const CEDevicePLine* cable = line ? line : m_selLine;
    if (!cable || !cable->IsCable()) return {};
    CIniFile catalogue(kt::JoinPath(GetAppDirectory(), "lib", "line.ini"));
    if (!catalogue.ReadFile()) return {};
    for (const char* section : {"FANUC0ICABLE", "HNC21CABLE"}) {
        const int count = BoundedCount(catalogue.GetValueI(section, "NUM"), kMaxCatalogueCables);
        for (int j = 1; j <= count; ++j) {
            if (!SameText(catalogue.GetValue(section, NumberedKey("NAME", j)), cable->GetCableName())) continue;
            // A line without its own type key shows the language text of its number, as the
            // library bar does.
            std::string key = catalogue.GetValue(section, NumberedKey("TYPE", j));
            if (key.empty()) key = NumberedKey("TYPE", j);
            return g_LangLab.GetValue(std::string("LINK_") + section, key);
        }
    }
    return {};
}
