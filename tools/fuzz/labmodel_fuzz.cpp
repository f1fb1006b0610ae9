// LINK: lab_model lab_view lab_core common platform
// A whole lab file on arbitrary bytes: read into a lab that holds a device, a controller unit and
// a wire; when it loads, saved and read again. A small component library of relays, controller
// units, a cable and the probe, and a fault library with parameter faults of the relay, sit in
// the program folder. On the exam screen (odd sizes) the fault sections are read too; the fault
// exercise is then checked, scored and summed up, and the lists the sections carry as they are
// must come back unchanged from the second read. The same bytes are then read as a layout file.
#include "FuzzLabPicture.h"
#include "QuietMessageBoxSink.h"

#include "common/AppGlobals.h"
#include "lab/core/LabShell.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabDeviceRegistry.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

class Device : public CLibElem {
public:
    explicit Device(const tag_LabDeviceType& type) : m_kind(type.IsSystem() ? type.machineKind : 0) {}
    int GetSystemKind() const override { return m_kind; }

private:
    int m_kind;
};

class Shell : public CLabShell {
public:
    bool IsExamScreen() const override { return exam; }
    int GetLabVariant() const override { return 1; }
    bool GetWebExamLaunch(tag_LabWebExamLaunch& launch) const override {
        launch.fileType = 1;
        return exam;
    }
    bool exam = false;
};

void Write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

const std::string& Folder() {
    static const std::string dir = [] {
        const std::string d = "/tmp/kt_labmodel_fuzz_" + std::to_string(getpid());
        Write(d + "/Component/cmp.ini",
              "[GENERAL]\nCLASSNUM=2\n[CLASS1]\nCLASSDIR=Relay\nCLASSNUM=6\nNAME1=JR36_20\nDIR1=JR\nNAME2=DZ47_63_C1\nDIR2=DZ\n"
              "NAME3=HNC21T\nDIR3=HNC\nNAME4=FANUC0IMATETC_V\nDIR4=TC\nNAME5=TESTCABLE\nDIR5=CABLE\nNAME6=HR_31\nDIR6=HR\n"
              "[CLASS2]\nCLASSDIR=Meter\nCLASSNUM=1\nNAME1=MULTIMETER_PROBE\nDIR1=PROBE\n");
        Write(d + "/Component/Relay/JR/linksocket.txt", "ROUND 95 B B - 220 95 -6 -6 0 2\nROUND 96 B B - 220 96 -6 6 0 2\n");
        Write(d + "/Component/Relay/DZ/linksocket.txt", "ROUND 1.1 B B - 220 1 0 -6 0 2\nROUND 1.2 B B - 220 2 0 6 0 2\n");
        Write(d + "/lib/fault_CN.ini",
              "[GENERAL]\nREASONNUM=1\nFAULTNUM=1\nPARAMNUM=1\n[REASON_0]\nID=4\nTYPE=LINE\nNAME1=95\n"
              "[FAULT_0]\nTYPE=OTHER\nNUM=1\nFAULT_0=4\n[PARAMDEV_0]\nNAME=JR36_20\nNUM=2\nPAMID_0=31\n"
              "PARAM_0=CN-01\nPAMID_1=32\nPARAM_1=CN-02\n");
        Write(d + "/Component/Relay/CABLE/cable.ini",
              "[GENERAL]\nLEFTNUM=1\nRIGHTNUM=2\n[LSOCKET1]\nNAME=CN1\n[RSOCKET1]\nNAME=0V\nWIRE=1\n[RSOCKET2]\nNAME=24V\n");
        return d;
    }();
    return dir;
}

// What the fault sections carry as they are (the devices, wires and parameters they write from
// the lab's own marks and rows).
struct FaultLists {
    std::vector<std::tuple<int, int, std::string, std::string, int>> infos;
    std::vector<std::pair<int, int>> relations;
    std::vector<std::tuple<int, int, int>> records;
    std::vector<std::tuple<int, std::string, std::string, int, int>> links;
    bool operator==(const FaultLists&) const = default;
};

FaultLists ListsOf(const CEDeviceLabModel& m) {
    FaultLists l;
    for (const auto& i : m.GetLineInfos()) l.infos.emplace_back(i.elementId1, i.elementId2, i.name1, i.name2, i.id);
    for (const auto& r : m.GetLineRelations()) l.relations.emplace_back(r.lineId, r.infoId);
    for (const auto& f : m.GetFaultRecords()) l.records.emplace_back(f.elementId, f.faultNumber, f.reasonId);
    for (const auto& k : m.GetFaultLinks()) l.links.emplace_back(k.elementId, k.name, k.tip, k.linkFault, k.points);
    return l;
}

// The student's checks and the teacher's summary on whatever the file planted.
void WorkTheExercise(CEDeviceLabModel& model) {
    model.UpdateDeviceParamFlags();
    model.MarkRepairedLines();
    model.ComputeScores();
    model.CheckFaultScores();
    int count = 0, sum = 0;
    for (int type = 0; type < 3; ++type) model.SumFaultPoints(type, count, sum);
    model.CountUnscoredParamFaults();
    model.RebuildParamList(0);
    if (!model.GetLines().empty()) model.RecordWireRelations(model.GetLines().front()->GetLineId());
    model.RebuildLineLinks();
    model.DistributeLineLinks();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietMessageBoxSink sink;
    static FuzzLabPictureLoader loader;
    static Shell shell;
    static const bool ready = [] {
        kt::SetMessageBoxSink(&sink);
        SetAppDirectory(Folder());
        CElemPictureLoader::Install(&loader);
        CLabShell::Install(&shell);
        for (const char* name : {"CEDeviceRelayJR36_20", "CEDeviceBreakerDZ47", "CEDeviceSystemHNC21T", "CEDeviceSystemFanuc0iMateTC"})
            CLabDeviceRegistry::Register(name, [](const tag_LabDeviceType& t) { return std::make_unique<Device>(t); });
        return true;
    }();
    (void)ready;
    shell.exam = size % 2 == 1;

    const std::string path = Folder() + "/lab.ltl";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    CEDeviceLabModel model;
    CEDeviceLabModel::SetActive(&model);
    const double at[3] = {400, 400, 0};
    model.AddEDevice(at, "JR36_20", 0);
    model.CreateMeterProbes();
    if (model.LoadModel(path)) {
        model.GetCableLinkKind(model.GetLines().empty() ? nullptr : model.GetLines().back().get());
        if (shell.exam) WorkTheExercise(model);
        const FaultLists before = ListsOf(model);
        const std::string again = Folder() + "/again.ltl";
        if (model.SaveModel(again) && model.LoadModel(again) && shell.exam && !(ListsOf(model) == before))
            __builtin_trap();
        if (shell.exam) {
            model.FormatFaultSummary();
            model.ComputeScores();
        }
    }
    // The same bytes as a layout file: taken or refused, then the layout's routing and the
    // hover texts on whatever lab there is.
    model.ImportLayout(path);
    double segment[4];
    std::string text;
    int socketId = -1;
    for (const auto& line : model.GetLines()) model.RouteLinePoint(line->GetLineId(), at, segment);
    for (const auto& element : model.GetElements()) {
        model.GetElementLabel(element->GetEID());
        model.FormatSocketTooltipAt(element->GetPosition(), text, socketId);
    }
    CEDeviceLabModel::SetActive(nullptr);
    return 0;
}
