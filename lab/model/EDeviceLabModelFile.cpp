// The lab file: devices with their positions and own sections, wires and cables, device outlines,
// the cabinet layout, on the exam screen the fault sections and, in web-exam mode, the exam block.
// A file is read into a lab of its own and replaces the lab shown only when all of it was read.
#include "common/GlobalIni.h"
#include "lab/core/ElemPicture.h"
#include "lab/core/LabIniKeys.h"
#include "lab/core/LabShell.h"
#include "lab/model/BoundaryLine.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabDeviceRegistry.h"
#include "lab/model/LabModelHost.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <strings.h>

using kt::lab::AllFinite;
using kt::lab::HasKey;
using kt::lab::NumberedKey;
using kt::lab::ParseWholeInt;
using kt::lab::SplitWords;

namespace {

// SaveModel and LoadModel share one ini layout: GENERAL holds the counts and device types, and
// numbered sections hold the details. Reading goes through a scratch model, devices before wires,
// because wire ends are found by device id and terminal name. LabFileContent carries the values
// that are applied only once the reading has succeeded, and TakeLabFile then moves everything
// over. CLoadHost holds messages back meanwhile, and the id counters are put back if the reading
// fails.
constexpr const char* kGeneral = "GENERAL";
constexpr const char* kScoreKeys[4] = {"DEVSCORE", "LINESCORE", "CABLESCORE", "PARAMSCORE"};
// Limits for numbers read from a file; a score weight or position that fails AllFinite with its
// limit ends the reading with an error.
constexpr double kMaxScore = 1.0e9;
constexpr double kMaxPosition = 1.0e7;
constexpr size_t kMaxTypeBytes = 255;

// The host of a lab being read: its messages wait until the reading is over and the library bar
// is not touched; the status text still shows how far it got.
class CLoadHost : public CLabModelHost {
public:
    explicit CLoadHost(CLabModelHost& owner) : m_owner(owner) {}
    int ShowMessage(const std::string& text, const std::string& caption, unsigned type) override {
        m_messages.push_back({text, caption, type});
        // The caller gets OK at once, before the user has seen the text, so reading never waits
        // for an answer.
        return kt::IDOK;
    }
    void SetStatusText(const std::string& text, int pane) override { m_owner.SetStatusText(text, pane); }
    void ShowQueued() {
        for (const kt::MessageBoxRequest& m : m_messages) m_owner.ShowMessage(m.text, m.caption, m.type);
        // Emptying the queue makes a second call harmless, and after TakeTexts there is nothing
        // left to show twice.
        m_messages.clear();
    }
    // A failed read says everything in one box: what the reading said, one text a line.
    std::string TakeTexts() {
        std::string texts;
        for (const kt::MessageBoxRequest& m : m_messages) texts += m.text + "\n";
        m_messages.clear();
        return texts;
    }

private:
    CLabModelHost& m_owner;
    std::vector<kt::MessageBoxRequest> m_messages;
};

std::string Damaged(const std::string& where, const std::string& what) { return where + ": " + what; }

}  // namespace

// What a lab file holds besides the devices, wires and outlines that the lab it is read into keeps.
struct CEDeviceLabModel::LabFileContent {
    // A weight missing from the file stays 0, so it does not inherit the weight of the lab shown
    // before.
    double weights[4] = {0.0, 0.0, 0.0, 0.0};
    int tipFontSize = 0;
    int showBase = 0;
    bool hasLayout = false;
    bool hasFaultSections = false;
    // The highest ids read; TakeLabFile sets the id counters from them, so that numbering goes on
    // after the loaded devices and wires.
    int maxEid = 0;
    int maxLineId = 0;
    // The type entry of each device, in element order.
    std::vector<const tag_LabDeviceType*> types;
    // A device the factory refused: the message names its type instead of a damage.
    bool refused = false;
    std::string refusedType;
};

int CEDeviceLabModel::GetTipFontSize() { return CLibElem::GetTipFontSize(); }

void CEDeviceLabModel::SetTipFontSize(int size) {
    // Sizes outside 1 to the limit are ignored. A file without a usable size leaves 0 in
    // LabFileContent, and the current size then stays. The size is held by CLibElem for all
    // devices, not per lab.
    if (size > 0 && size <= kMaxTipFontSize) CLibElem::SetTipFontSize(size);
}

void CEDeviceLabModel::SetScoreWeights(double device, double line, double cable, double param) {
    m_devScore = device;
    m_lineScore = line;
    m_cableScore = cable;
    m_paramScore = param;
}

void CEDeviceLabModel::GetScoreWeights(double weights[4]) const {
    weights[0] = m_devScore;
    weights[1] = m_lineScore;
    weights[2] = m_cableScore;
    weights[3] = m_paramScore;
}

CEDeviceLinkSocket* CEDeviceLabModel::FindSocketByName(int eid, const std::string& name) const {
    for (const auto& e : m_elements) {
        if (e->GetEID() != eid) continue;
        // The search goes on when a device with this id lacks the terminal, so null means that no
        // device with the id has it. Case is ignored.
        if (CEDeviceLinkSocket* s = e->FindSocketByNameNoCase(name)) return s;
    }
    return nullptr;
}

void CEDeviceLabModel::ConnectLine(CEDevicePLine* line, CEDeviceLinkSocket* a, CEDeviceLinkSocket* b) {
    // Nothing is connected unless both terminals exist, so a wire is never entered at just one of
    // them here.
    if (!line || !a || !b) return;
    a->AddWire(line);
    b->AddWire(line);
    // A scratch lab adds no rows, because its reading may still fail; TakeLabFile adds them once
    // the wires belong to the lab shown.
    if (!m_scratchOwner) AddLinkRowOf(*line);
    RequestReset();
}

void CEDeviceLabModel::AddLinkRowOf(const CEDevicePLine& line) {
    if (!line.IsCable()) {
        // A plain wire gets a row only with both ends connected. End B is passed before end A.
        if (line.GetEndA() && line.GetEndB())
            Host().AddLinkRow(line.GetLineId(), line.GetLineNo(), line.GetEndB()->FormatFullName(true),
                              line.GetEndA()->FormatFullName(true));
        return;
    }
    // A cable by its name, from its first plug on the one side to its first on the other.
    std::string sides[2];
    for (int side : {0, 1}) {
        std::vector<CEDeviceLinkSocket*> ends;
        line.GetEndSockets(ends, side);
        // Empty places in the list are skipped; if no plug on this side has a terminal, the side's
        // text stays empty.
        for (const CEDeviceLinkSocket* end : ends)
            if (end) {
                sides[side] = end->FormatFullName(true);
                break;
            }
    }
    // A cable plugged in on neither side gets no row, while one plugged in on a single side gets a
    // row with one empty name.
    if (sides[0].empty() && sides[1].empty()) return;
    const std::string label = line.GetLineNo().empty() ? line.GetCableName() : line.GetLineNo();
    Host().AddLinkRow(line.GetLineId(), label, sides[0], sides[1]);
}

void CEDeviceLabModel::DrawOutlines(CLabRenderer& renderer) const {
    for (const auto& outline : m_outlines) outline->Draw(renderer, true);
}

// ---- saving ----------------------------------------------------------------------------------

void CEDeviceLabModel::WriteWebInfo(CIniFile& file) const {
    tag_LabWebExamLaunch launch;
    // Without a web exam launch the section is not written at all.
    if (!CLabShell::Get().GetWebExamLaunch(launch)) return;
    struct Row {
        int fileType;
        std::string userName;
        int userType, itemId, got, time, money, check;
    } row;
    // The pair of file type and user type picks the row. With 1 and 1 the file says USERTYPE 2 and
    // CHECK 1, with the points reached; with 1 and 0 the launch's own check value is kept. A
    // negative file type with user type 1 writes no name and item -1. Pairs outside the branches,
    // such as 2 and 1, write no section.
    const int ft = launch.fileType, ut = launch.userType;
    if (ft == 1 && (ut == 1 || ut == 0))
        row = {1, launch.userName, 2, launch.itemId, m_gotPoints, launch.timePoints, launch.moneyPoints, ut == 1 ? 1 : launch.check};
    else if (ft == 0 && ut == 1)
        row = {0, launch.userName, 1, launch.itemId, 0, 0, 0, 0};
    else if (ft < 0 && ut == 1)
        row = {0, std::string(), 1, -1, 0, 0, 0, 0};
    else if (ft <= 0 && ut == 0)
        row = {1, launch.userName, 0, launch.itemId, 0, 0, 0, 0};
    else
        return;
    const char* s = "WEBINFO";
    file.SetValueI(s, "FILETYPE", row.fileType);
    file.SetValue(s, "USERNAME", row.userName);
    file.SetValueI(s, "USERTYPE", row.userType);
    file.SetValue(s, "SERVER", "");
    file.SetValue(s, "PORT", "");
    file.SetValueI(s, "ITEMID", row.itemId);
    file.SetValue(s, "ITEMTYPE", "KTMAC");
    file.SetValueI(s, "TOTALPOINT", m_totalPoints);
    file.SetValueI(s, "GETPOINT", row.got);
    file.SetValueI(s, "TIMEPOINT", row.time);
    file.SetValueI(s, "MONEYPOINT", row.money);
    file.SetValueI(s, "CHECK", row.check);
}

bool CEDeviceLabModel::SaveModel(const std::string& path) {
    const CLabShell& shell = CLabShell::Get();
    shell.WriteLog("Get DEVICENUM");
    CIniFile file(path);
    double weights[4];
    GetScoreWeights(weights);
    // Weights of zero are left out; the reader takes a missing key as 0, so both mean the same.
    for (int k = 0; k < 4; ++k)
        if (weights[k] > 0.0) file.SetValueF(kGeneral, kScoreKeys[k], weights[k]);
    file.SetValueI(kGeneral, "TIPFONTSIZE", GetTipFontSize());
    file.SetValueI(kGeneral, "DEVICENUM", static_cast<int>(m_elements.size()));
    shell.WriteLog("Start for loop for DEVICE");
    for (size_t i = 0; i < m_elements.size(); ++i) {
        CLibElem& e = *m_elements[i];
        const std::string section = NumberedKey("DEVICE", static_cast<int>(i));
        // The same name serves twice: key DEVICE0 in GENERAL holds the type, and section DEVICE0
        // holds the device's own data. The reader needs the type first to create the device that
        // reads the section.
        file.SetValue(kGeneral, section, e.GetTypeName());
        file.SetValue3V(kGeneral, NumberedKey("DEVICEPOS", static_cast<int>(i)), e.GetPosition());
        e.WriteData(section, file);
    }
    file.SetValueI(kGeneral, "LINENUM", static_cast<int>(m_lines.size()));
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const CEDevicePLine& line = *m_lines[i];
        const std::string section = NumberedKey("LINE", static_cast<int>(i));
        if (!line.IsCable()) {
            const CEDeviceLinkSocket* a = line.GetEndA();
            const CEDeviceLinkSocket* b = line.GetEndB();
            // An unconnected end is written as device -1 with an empty name; the reader looks up
            // no terminal for a negative id.
            file.SetValueI(section, "ELEMID1", a ? a->GetOwnerElem() : -1);
            file.SetValueI(section, "ELEMID2", b ? b->GetOwnerElem() : -1);
            file.SetValue(section, "SOCKNAME1", a ? a->GetName() : std::string());
            file.SetValue(section, "SOCKNAME2", b ? b->GetName() : std::string());
        }
        line.SaveWire(section, file);
    }
    // ReadLabFile reads these sections under the same condition.
    if (shell.IsExamScreen()) WriteFaultSections(file);
    if (m_layout) {
        m_layout->SaveLayout(file);
        // Without the flag the reader would leave the layout out.
        file.SetValueI(kGeneral, "LAYOUT", 1);
    }
    tag_LabWebExamLaunch launch;
    // WriteWebInfo writes the total and the points reached from the model, so the scores are
    // computed before it runs.
    if (shell.GetWebExamLaunch(launch)) ComputeScores();
    WriteWebInfo(file);
    // The flag is cleared only after the file was written, so a failed save leaves the lab marked
    // as changed.
    if (!file.WriteFile()) return false;
    SetNeedsRedraw(0);
    return true;
}

// ---- loading ---------------------------------------------------------------------------------

bool CEDeviceLabModel::ReadLabDevices(CIniFile& file, LabFileContent& content, std::string& error) {
    // DEVICENUM=0 is a lab with nothing placed yet, as an emptied lab is saved.
    if (!HasKey(file, kGeneral, "DEVICENUM")) {
        error = "GENERAL: no DEVICENUM";
        return false;
    }
    // The count must be a single whole number: "3 4" splits into two words and is refused instead
    // of being read as 3.
    const std::vector<std::string> words = SplitWords(file.GetValue(kGeneral, "DEVICENUM"));
    int count = 0;
    if (words.size() != 1 || !ParseWholeInt(words[0], count) || count < 0 || count > kMaxDevices) {
        error = Damaged("GENERAL", "DEVICENUM out of range");
        return false;
    }
    const std::string placing = g_LangMain.GetValueNoMark("LABMODEL", "LABELPUTDEVICE");
    for (int i = 0; i < count; ++i) {
        const std::string section = NumberedKey("DEVICE", i);
        const std::string type = file.GetValue(kGeneral, section);
        double position[3];
        if (type.size() > kMaxTypeBytes) {
            error = Damaged("GENERAL", section + " too long");
            return false;
        }
        // The position is checked before the device is created, because AddEDevice places it at
        // once.
        if (!file.GetValue3V(kGeneral, NumberedKey("DEVICEPOS", i), position) || !AllFinite(position, 3, kMaxPosition)) {
            error = Damaged("GENERAL", "missing or damaged " + NumberedKey("DEVICEPOS", i));
            return false;
        }
        Host().SetStatusText(kt::FormatText("%s %s", {placing, type}), 1);
        // On refusal the error text stays empty, and LoadModel builds its message from the type
        // kept here.
        if (!AddEDevice(position, type, 0)) {
            content.refused = true;
            content.refusedType = type;
            return false;
        }
        // AddEDevice has appended the new device, so the last element is the one whose section is
        // read now.
        CLibElem& element = *m_elements.back();
        std::string why;
        if (!element.ReadData(section, file, &why)) {
            error = why;
            return false;
        }
        // The largest id read becomes the new value of the id counter, so an oversized one is
        // refused before it can get there.
        if (element.GetEID() > kMaxStoredId) {
            error = Damaged(section, "ELEMID out of range");
            return false;
        }
        content.maxEid = std::max(content.maxEid, element.GetEID());
        // One entry is added per device, in step with m_elements; TakeLabFile pairs the two lists
        // by index.
        content.types.push_back(CLabDeviceRegistry::FindType(type));
    }
    return true;
}

bool CEDeviceLabModel::ReadLabLines(CIniFile& file, LabFileContent& content, std::string& error) {
    // A negative count is taken as no wires, whereas a negative DEVICENUM is an error.
    const int count = std::max(0, file.GetValueI(kGeneral, "LINENUM"));
    if (count > kMaxLines) {
        error = Damaged("GENERAL", "LINENUM out of range");
        return false;
    }
    SetLineIdCounter(0);
    const auto resolve = [this](int eid, const std::string& name) { return FindSocketByName(eid, name); };
    for (int i = 0; i < count; ++i) {
        const std::string section = NumberedKey("LINE", i);
        if (file.FindKey(section) < 0) continue;  // no points: nothing to keep
        auto wire = std::make_unique<CEDevicePLine>();
        // Whether the section describes a cable is known only after reading it as a plain wire.
        // For a cable this object is then dropped, the library creates one by name and the section
        // is read a second time.
        if (!wire->LoadWire(section, file, &error)) return false;
        if (wire->GetLineId() > kMaxStoredId) {
            error = Damaged(section, "LINEID out of range");
            return false;
        }
        if (wire->GetPointCount() == 0) continue;
        if (wire->IsCable()) {
            const std::string name = wire->GetCableName();
            wire.reset();
            std::unique_ptr<CEDevicePLine> cable = CreateCable(name);
            if (!cable) continue;  // a cable the library does not know
            if (!cable->LoadWire(section, file, &error) || !cable->LoadCableEnds(section, file, resolve, &error)) return false;
            // LoadCableEnds sets the terminals on the cable's plugs; this adds the way back, from
            // terminal to cable. The stored pointer stays valid when the cable moves into the list
            // below, since moving a unique_ptr does not move its object.
            for (auto* ends : {&cable->GetLeftEnds(), &cable->GetRightEnds()})
                for (CCableSocket& end : *ends)
                    if (end.m_socket) end.m_socket->AddWireUnique(cable.get());
            AddLine(std::move(cable));
            continue;
        }
        SetLineIdCounter(wire->GetLineId());
        CEDevicePLine* line = AddLine(std::move(wire));
        const int eids[2] = {file.GetValueI(section, "ELEMID1"), file.GetValueI(section, "ELEMID2")};
        const std::string names[2] = {file.GetValue(section, "SOCKNAME1"), file.GetValue(section, "SOCKNAME2")};
        CEDeviceLinkSocket* ends[2] = {nullptr, nullptr};
        // Plain wires look for the exact terminal name, while the cable ends above are resolved
        // without regard to case.
        for (int k = 0; k < 2; ++k)
            if (eids[k] >= 0) ends[k] = FindSocketByExactName(eids[k], names[k]);
        // A wire with only one end found, as with ELEMID1=4 and ELEMID2=-1, stays in the lab but
        // is connected to nothing.
        if (ends[0] && ends[1]) ConnectLine(line, ends[0], ends[1]);
    }
    // The maximum is taken from the finished list, so it covers cables too and leaves out skipped
    // sections.
    for (const auto& line : m_lines) content.maxLineId = std::max(content.maxLineId, line->GetLineId());
    return true;
}

bool CEDeviceLabModel::ReadLabFile(CIniFile& file, LabFileContent& content, std::string& error) {
    for (int k = 0; k < 4; ++k) {
        if (!HasKey(file, kGeneral, kScoreKeys[k])) continue;
        const double weight = file.GetValueF(kGeneral, kScoreKeys[k]);
        if (!AllFinite(&weight, 1, kMaxScore)) {
            error = Damaged("GENERAL", std::string("damaged ") + kScoreKeys[k]);
            return false;
        }
        // Zero and negative weights are accepted but leave the default 0.
        if (weight > 0.0) content.weights[k] = weight;
    }
    const int tipFontSize = file.GetValueI(kGeneral, "TIPFONTSIZE");
    // Only a size above the limit is an error; zero or less counts as not set.
    if (tipFontSize > kMaxTipFontSize) {
        error = Damaged("GENERAL", "TIPFONTSIZE out of range");
        return false;
    }
    if (tipFontSize > 0) content.tipFontSize = tipFontSize;
    content.showBase = file.GetValueI(kGeneral, "SHOWBASE") > 0 ? 1 : 0;
    // The file's own cabinet plate is the one its devices are placed on.
    if (file.GetValueI(kGeneral, "LAYOUT") == 1) {
        content.hasLayout = true;
        m_layout = std::make_unique<CMachineBoxLayout>();
        m_layout->LoadLayout(file);
    }

    // Devices must come first, or no wire end would find its terminal. The short circuit also
    // keeps the error of the devices from being followed by the reading of the wires.
    if (!ReadLabDevices(file, content, error) || !ReadLabLines(file, content, error)) return false;

    const int outlines = std::max(0, file.GetValueI(kGeneral, "BDYLINENUM"));
    if (outlines > kMaxOutlines) {
        error = Damaged("GENERAL", "BDYLINENUM out of range");
        return false;
    }
    // Outlines are numbered from 1, devices and wires from 0: BDYLINENUM=2 reads BDYLINE 1 and 2.
    for (int k = 1; k <= outlines; ++k) {
        auto outline = std::make_unique<CBoundaryLine>();
        if (!outline->ReadData(NumberedKey("BDYLINE", k), file, &error)) return false;
        m_outlines.push_back(std::move(outline));
    }
    if (CLabShell::Get().IsExamScreen()) {
        if (!ReadFaultSections(file, &error)) return false;
        content.hasFaultSections = true;
    }
    return true;
}

void CEDeviceLabModel::TakeLabFile(CEDeviceLabModel& scratch, LabFileContent& content) {
    // The old lab is taken down before anything is moved in. Its wires go before its devices,
    // because terminals hold plain pointers to the wires and belong to the devices.
    Host().LabReplaced();
    SetCurrentMachineKind(MACHINE_NONE);
    CloseControllerWindows();
    ClearRunState();
    DeleteAllLines();
    ClearElements();

    // Moving the lists keeps the devices and wires at their addresses, so the pointers between
    // terminals and wires made while reading still hold.
    m_pictures = std::move(scratch.m_pictures);
    m_elements = std::move(scratch.m_elements);
    m_lines = std::move(scratch.m_lines);
    m_outlines = std::move(scratch.m_outlines);
    // When a whole lab was asked for, the plate is replaced even if the file has none; otherwise a
    // file without a layout leaves the present plate in place.
    if (content.hasLayout || scratch.m_ownPlateOnly) m_layout = std::move(scratch.m_layout);
    SetScoreWeights(content.weights[0], content.weights[1], content.weights[2], content.weights[3]);
    SetTipFontSize(content.tipFontSize);
    m_showBase = content.showBase;
    m_curLineId = -1;
    // With devices up to id 12 in the file, the counter is set to 12, whatever the lab shown
    // before had reached.
    CLibElem::SetEIDCounter(content.maxEid);
    SetLineIdCounter(content.maxLineId);

    for (size_t i = 0; i < m_elements.size(); ++i) {
        CLibElem& element = *m_elements[i];
        // The index is valid for both lists because ReadLabDevices adds a type for each device it
        // keeps.
        AcceptElement(element, *content.types[i]);
        Host().SetLastElementRow(element.GetEID(), element.GetTipText());
    }
    for (const auto& line : m_lines) AddLinkRowOf(*line);
    if (content.hasFaultSections) TakeFaultSections(scratch);
    RequestReset();
    // This comes last, after the steps that change the lab: what is shown now matches its file, so
    // nothing is waiting to be saved.
    SetNeedsRedraw(0);
}

bool CEDeviceLabModel::LoadModel(const std::string& path, std::string* error, bool wholeLab) {
    std::string why;
    CIniFile file(path);
    std::error_code ec;
    // The size is asked for before ReadFile, so an oversized file is turned away without being
    // read. With ec given, a missing file sets the error code and does not throw.
    const auto size = std::filesystem::file_size(kt::ResolvePath(path), ec);
    if (ec)
        why = "the file cannot be read";
    else if (size > static_cast<std::uintmax_t>(kMaxLabFileBytes))
        why = "the file is too large to be a lab file";
    else if (!file.ReadFile())
        why = "the file cannot be read";

    // The counters are remembered because reading into the scratch lab moves them as well.
    const int eidCounter = CLibElem::GetEIDCounter();
    const int lineCounter = GetLineIdCounter();
    // The queue is declared before the scratch lab, which keeps a pointer to it, and so outlives
    // it.
    CLoadHost queue(Host());
    // A count, not a flag: when loads are nested, the messages collected in m_deviceMessages wait
    // for the outermost one to finish.
    ++m_reading;
    bool loaded = false;
    std::string message;
    if (why.empty()) {
        Host().SetWaitCursor(true);
        CEDeviceLabModel scratch(*this);
        scratch.SetHost(&queue);
        scratch.m_ownPlateOnly = wholeLab;
        LabFileContent content;
        // The reason stays empty when a device was refused; that case gets its own message below.
        loaded = scratch.ReadLabFile(file, content, why);
        if (loaded)
            TakeLabFile(scratch, content);
        else if (content.refused)
            message = kt::FormatText("%s %s", {g_LangMain.GetValueNoMark("LABMODEL", "ERRCANNTPUTDEVICE"), content.refusedType});
        Host().SetWaitCursor(false);
    }
    // The order matters: after a failure this empties the queue, so ShowQueued has nothing to show
    // and the texts go into the one final box. After a success the queue is left alone and its
    // messages appear one by one.
    const std::string readingTexts = loaded ? std::string() : queue.TakeTexts();
    queue.ShowQueued();
    if (--m_reading == 0) {
        std::vector<std::string> texts;
        // The list is swapped out first, so a message added while another is being shown does not
        // disturb the loop.
        texts.swap(m_deviceMessages);
        for (const std::string& text : texts) Host().ShowMessage(text, "", kt::MB_OK);
    }
    if (loaded) {
        // The lab shows what its switches and wires give from the start (lamps of a lab saved
        // with its main switch on light at once).
        EvaluateQuietly();
        Host().Redraw();
        return true;
    }
    // What the failed read took of the id counters goes back: the lab shown keeps its numbering.
    CLibElem::SetEIDCounter(eidCounter);
    SetLineIdCounter(lineCounter);
    // A refused device has already set its message; other failures name the path and the reason.
    if (message.empty()) message = kt::FormatText(g_LangMain.GetValueNoMark("LABMODEL", "ERRLOADLABFILE"), {path, why});
    // The caller gets the bare reason, or the whole message when a refused device left no reason.
    if (error) *error = why.empty() ? message : why;
    Host().ShowMessage(readingTexts + message, "", kt::MB_OK);
    return false;
}
