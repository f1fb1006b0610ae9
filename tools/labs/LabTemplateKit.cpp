/*
 * Builds labs as files without the program's window: a tool object holds one current lab model,
 * fills it with placed devices, wires and cables, and saves it. Start must succeed before Begin,
 * and Begin must run before anything is placed, wired or saved, since those calls use the model
 * unchecked. Wires pass from WireAlongDucts, which asks the plate for bend points, to WireAlong
 * and on to Wire, which looks up the terminals. Faults found on the way go through Fail, which
 * prints them and marks the whole run as failed.
 */
#include "tools/labs/LabTemplateKit.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "common/IniFile.h"
#include "lab/core/MachineBoxLayout.h"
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
    // The active pointer is cleared before the model it names is freed, and the picture loader
    // stays installed until the model is gone.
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
    // The chain stops at the first family that fails, so later ones are not registered.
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
    // Frees the previous lab first, so device pointers obtained from it are invalid after this
    // call.
    if (m_model) CEDeviceLabModel::SetActive(nullptr);
    m_model.reset();
    // The counter is static and would otherwise run on from the last lab, giving the same template
    // other device ids.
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
    // Relies on AddEDevice appending the new device at the end of the element list.
    CLibElem* e = m_model->GetElements().back().get();
    e->SetTipText(place.label);
    e->SetShowTip(1);
    return e;
}

// A refused device stays in the result as nullptr, so indexes still match `places` and the links
// that refer to them.
std::vector<CLibElem*> CLabTemplateTool::PlaceAll(const std::vector<tag_TemplatePlace>& places) {
    std::vector<CLibElem*> placed;
    placed.reserve(places.size());
    for (const tag_TemplatePlace& p : places) placed.push_back(Place(p));
    return placed;
}

// A null device counts as a missing terminal: it is reported and no wire is made.
bool CLabTemplateTool::Wire(CLibElem* a, const char* ta, CLibElem* b, const char* tb) {
    CEDeviceLinkSocket* sa = a ? a->FindSocketByNameNoCase(ta) : nullptr;
    CEDeviceLinkSocket* sb = b ? b->FindSocketByNameNoCase(tb) : nullptr;
    if (!sa || !sb) {
        Fail(std::string("no terminal ") + ta + " or " + tb);
        return false;
    }
    auto line = std::make_unique<CEDevicePLine>();
    // Both sockets take the raw pointer before ownership moves to the model; the move leaves the
    // wire at the same address.
    sa->AddWire(line.get());
    sb->AddWire(line.get());
    CEDevicePLine* wire = m_model->AddLine(std::move(line));
    // The points go in as a's end, then b's; WireAlong later inserts its bends between them.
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
        // Wire stands before `&& ok` so that the remaining links are still tried and reported
        // after a failure.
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
    // Holds the latest plug's result: 0 means refused, and only 2 after the last end counts as a
    // complete cable. An empty `ends` therefore fails too.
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
    // A bare file name has an empty parent, so there is no folder to make.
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
    // One missing device stops the lab here, so `setUp` never receives a null from PlaceAll.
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
    // Nothing clears this flag, not even Begin, so one fault marks all labs of the run.
    m_failed = true;
}

bool CLabTemplateTool::WireAlong(CLibElem* a, const char* ta, CLibElem* b, const char* tb,
                                       const std::vector<std::pair<double, double>>& bends) {
    if (!Wire(a, ta, b, tb)) return false;
    // Wire has just appended this line, so it is the last one.
    CEDevicePLine* wire = m_model->GetLines().back().get();
    // Each bend goes in before the end's point.
    for (const auto& [x, y] : bends) {
        const double at[3] = {x, y, 0};
        wire->InsertPoint(at, 0, 1, 0);
    }
    return true;
}

// ---- the cabinet plate ------------------------------------------------------------------------

std::unique_ptr<CMachineBoxLayout> tag_TemplatePlate::Layout() const {
    // The layout is composed as INI values in memory and handed to LoadLayout. Row r, from 0, gets
    // point 2r+1 on the left and 2r+2 on the right.
    const int n = int(rows.size());
    CIniFile file("plate.lot");
    file.SetValue("LAYOUT", "PTNUM", std::to_string(2 * n));
    for (int r = 0; r < n; ++r)
        for (int side = 0; side < 2; ++side)
            file.SetValue("LAYOUT", "PT" + std::to_string(2 * r + side + 1),
                          std::to_string(side ? right : left) + " " + std::to_string(rows[size_t(r)]) + " 15 15");
    // Ducts 1..n across, n+1..2n-1 down the left side, 2n..3n-2 down the right; each area bottom,
    // right, top, left.
    std::vector<std::string> lines;
    // With three rows the ducts across join points 1-2, 3-4 and 5-6; the loop below adds 1-3 and
    // 3-5 on the left, then 2-4 and 4-6 on the right, seven in all.
    for (int r = 0; r < n; ++r) lines.push_back(std::to_string(2 * r + 1) + " " + std::to_string(2 * r + 2));
    for (int side = 0; side < 2; ++side)
        for (int r = 0; r + 1 < n; ++r)
            lines.push_back(std::to_string(2 * r + side + 1) + " " + std::to_string(2 * r + side + 3));
    file.SetValue("LAYOUT", "LNNUM", std::to_string(lines.size()));
    for (size_t i = 0; i < lines.size(); ++i) file.SetValue("LAYOUT", "LN" + std::to_string(i + 1), lines[i]);
    file.SetValue("LAYOUT", "FENUM", std::to_string(n - 1));
    // With three rows, area 1 is "1 6 2 4" and area 2 is "2 7 3 5".
    for (int r = 1; r < n; ++r)
        file.SetValue("LAYOUT", "FE" + std::to_string(r),
                      std::to_string(r) + " " + std::to_string(2 * n - 1 + r) + " " + std::to_string(r + 1) + " " +
                          std::to_string(n + r));
    auto layout = std::make_unique<CMachineBoxLayout>();
    layout->LoadLayout(file);
    return layout;
}

bool tag_TemplatePlate::Holds(const double p[3]) const {
    // The comparisons are strict, so a point on the plate's edge counts as off it. `rows` must be
    // non-empty and ascending.
    return p[0] > left && p[0] < right && p[1] > rows.front() && p[1] < rows.back();
}

double tag_TemplatePlate::DuctOf(const double p[3]) const {
    // The first duct above the point closes its gap, and a tie goes to the upper duct: with rows
    // 0, 230, 460, a height of 100 gives 0 and 115 gives 230. Points below the first duct give the
    // first, points above the last give the last.
    for (size_t r = 0; r + 1 < rows.size(); ++r)
        if (p[1] < rows[r + 1]) return p[1] - rows[r] < rows[r + 1] - p[1] ? rows[r] : rows[r + 1];
    return rows.back();
}

std::vector<std::pair<double, double>> tag_TemplatePlate::Route(const double pa[3], const double pb[3]) const {
    const bool inA = Holds(pa), inB = Holds(pb);
    if (inA && inB) {
        const double da = DuctOf(pa), db = DuctOf(pb);
        std::vector<std::pair<double, double>> bends = {{pa[0], da}};
        // Exact comparison works because DuctOf returns stored row values.
        if (da != db) {
            // Takes the side nearer the midpoint of the two ends. On a plate 0 to 720 with rows 0,
            // 230, 460, a wire from (100, 100) to (200, 300) bends at (100, 0), (0, 0), (0, 230)
            // and (200, 230).
            const double side = pa[0] + pb[0] < left + right ? left : right;
            bends.push_back({side, da});
            bends.push_back({side, db});
        }
        bends.push_back({pb[0], db});
        return bends;
    }
    // With one end off the plate the wire crosses the right side at that end's height. Both cases
    // list the bends from a to b, the order WireAlong inserts them in.
    if (inA) return {{pa[0], DuctOf(pa)}, {right, DuctOf(pa)}, {right, pb[1]}};
    if (inB) return {{right, pa[1]}, {right, DuctOf(pb)}, {pb[0], DuctOf(pb)}};
    return {};
}

bool CLabTemplateTool::WireAlongDucts(const tag_TemplatePlate& plate, CLibElem* a, const char* ta, CLibElem* b,
                                      const char* tb) {
    std::vector<std::pair<double, double>> bends;
    const CEDeviceLinkSocket* sa = a ? a->FindSocketByNameNoCase(ta) : nullptr;
    const CEDeviceLinkSocket* sb = b ? b->FindSocketByNameNoCase(tb) : nullptr;
    double pa[3] = {0, 0, 0}, pb[3] = {0, 0, 0};
    // If a terminal is missing the bends stay empty and Wire reports it, so the fault is printed
    // once.
    if (sa && sb && a->GetSocketPosition(sa->GetId(), pa) && b->GetSocketPosition(sb->GetId(), pb))
        bends = plate.Route(pa, pb);
    return WireAlong(a, ta, b, tb, bends);
}
