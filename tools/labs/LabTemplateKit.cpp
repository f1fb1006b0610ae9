#include "tools/labs/LabTemplateKit.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "lab/core/ElemPictureLoader.h"
#include "lab/devices/axes/AxisDevices.h"
#include "lab/devices/contacts/ContactDevices.h"
#include "lab/devices/converters/ConverterDevices.h"
#include "lab/devices/general/GeneralDevices.h"
#include "lab/devices/loads/LoadDevices.h"
#include "lab/devices/systems/SystemSiemens802C.h"
#include "lab/picture/EDevice.h"
#include "lab/picture/EDevicePictureLoader.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"

#include <cstdio>
#include <filesystem>

CLabTemplateTool::CLabTemplateTool(std::string name) : m_name(std::move(name)) {}

CLabTemplateTool::~CLabTemplateTool() {
    if (m_model) CEDeviceLabModel::SetActive(nullptr);
    m_model.reset();
    if (m_pictures) CElemPictureLoader::Install(nullptr);
}

bool CLabTemplateTool::Start(const std::string& bin) {
    SetAppDirectory(bin);
    const std::string lang = bin + "/../common/lang/lang_en";
    g_LangMain.SetPath(lang + "_main.ini");
    g_LangLab.SetPath(lang + "_lab.ini");
    if (!g_LangMain.ReadFile() || !g_LangLab.ReadFile()) {
        Fail("the language files of " + bin + " cannot be read");
        return false;
    }
    if (!RegisterGeneralLabDevices() || !RegisterContactLabDevices() || !RegisterLoadLabDevices() ||
        !RegisterConverterLabDevices() || !RegisterAxisLabDevices() || !RegisterSystemLabDevices()) {
        Fail("the device families cannot be registered");
        return false;
    }
    CEDevice::SetLogSink([](const std::string&) {});
    m_pictures = std::make_unique<CEDevicePictureLoader>();
    CElemPictureLoader::Install(m_pictures.get());
    return true;
}

CEDeviceLabModel& CLabTemplateTool::Begin() {
    if (m_model) CEDeviceLabModel::SetActive(nullptr);
    m_model.reset();
    CLibElem::SetEIDCounter(0);
    m_model = std::make_unique<CEDeviceLabModel>();
    m_model->SetHost(this);
    CEDeviceLabModel::SetActive(m_model.get());
    return *m_model;
}

CLibElem* CLabTemplateTool::Place(const tag_TemplatePlace& place) {
    const double at[3] = {place.x, place.y, 0};
    if (!m_model->AddEDevice(at, place.type, 0)) {
        Fail(std::string(place.type) + " not placed");
        return nullptr;
    }
    CLibElem* e = m_model->GetElements().back().get();
    e->SetTipText(place.label);
    e->SetShowTip(1);
    return e;
}

std::vector<CLibElem*> CLabTemplateTool::PlaceAll(const std::vector<tag_TemplatePlace>& places) {
    std::vector<CLibElem*> placed;
    placed.reserve(places.size());
    for (const tag_TemplatePlace& p : places) placed.push_back(Place(p));
    return placed;
}

bool CLabTemplateTool::Wire(CLibElem* a, const char* ta, CLibElem* b, const char* tb) {
    CEDeviceLinkSocket* sa = a ? a->FindSocketByNameNoCase(ta) : nullptr;
    CEDeviceLinkSocket* sb = b ? b->FindSocketByNameNoCase(tb) : nullptr;
    if (!sa || !sb) {
        Fail(std::string("no terminal ") + ta + " or " + tb);
        return false;
    }
    auto line = std::make_unique<CEDevicePLine>();
    sa->AddWire(line.get());
    sb->AddWire(line.get());
    CEDevicePLine* wire = m_model->AddLine(std::move(line));
    for (CEDeviceLinkSocket* s : {sa, sb}) {
        double at[3];
        if (s->GetOwner()->GetSocketPosition(s->GetId(), at)) wire->AddPoint(at, 0, 0);
    }
    return true;
}

bool CLabTemplateTool::WireAll(const std::vector<CLibElem*>& placed, const std::vector<tag_TemplateLink>& links) {
    bool ok = true;
    for (const tag_TemplateLink& l : links) {
        if (l.a < 0 || l.b < 0 || size_t(l.a) >= placed.size() || size_t(l.b) >= placed.size()) {
            Fail("a link names a device that is not placed");
            ok = false;
            continue;
        }
        ok = Wire(placed[size_t(l.a)], l.ta, placed[size_t(l.b)], l.tb) && ok;
    }
    return ok;
}

bool CLabTemplateTool::Cable(const std::string& cableName, const std::vector<std::pair<CLibElem*, const char*>>& ends) {
    const double origin[3] = {0, 0, 0};
    m_model->DestroyPendingCable();
    if (!m_model->UpdateCablePreview(cableName, origin)) {
        Fail("no cable " + cableName);
        return false;
    }
    int plugged = 0;
    for (const auto& [e, terminal] : ends) {
        CEDeviceLinkSocket* s = e ? e->FindSocketByNameNoCase(terminal) : nullptr;
        plugged = s ? m_model->PlugPendingCable(s->GetId()) : 0;
        if (plugged == 0) {
            Fail(cableName + ": its plug does not fit " + terminal);
            m_model->DestroyPendingCable();
            return false;
        }
    }
    if (plugged == 2) return true;
    Fail(cableName + " has a plug left free");
    m_model->DestroyPendingCable();
    return false;
}

bool CLabTemplateTool::Save(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder);
    if (m_model->SaveModel(path)) return true;
    Fail("cannot write " + path);
    return false;
}

bool CLabTemplateTool::WriteLab(const std::vector<tag_TemplatePlace>& places,
                                const std::function<void(std::vector<CLibElem*>&)>& setUp,
                                const std::vector<tag_TemplateLink>& links, const std::string& path) {
    Begin();
    std::vector<CLibElem*> placed = PlaceAll(places);
    bool ok = true;
    for (CLibElem* e : placed) ok = ok && e;
    if (ok && setUp) setUp(placed);
    ok = ok && WireAll(placed, links);
    return ok && Save(path);
}

int CLabTemplateTool::ShowMessage(const std::string& text, const std::string&, unsigned) {
    Fail(text);
    return 1;
}

void CLabTemplateTool::Fail(const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", m_name.c_str(), text.c_str());
    m_failed = true;
}

bool CLabTemplateTool::WireAlong(CLibElem* a, const char* ta, CLibElem* b, const char* tb,
                                       const std::vector<std::pair<double, double>>& bends) {
    if (!Wire(a, ta, b, tb)) return false;
    CEDevicePLine* wire = m_model->GetLines().back().get();
    // Each bend goes in before the end's point.
    for (const auto& [x, y] : bends) {
        const double at[3] = {x, y, 0};
        wire->InsertPoint(at, 0, 1, 0);
    }
    return true;
}
