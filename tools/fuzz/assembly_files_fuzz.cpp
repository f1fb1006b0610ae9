// LINK: assembly
// The assembly lab's files on arbitrary bytes: the input is cut at NUL bytes into a model's
// library file, the tool index, the model file, the step file and the common library index (a
// piece that is missing keeps the last one written). The open sequence runs on them in a document
// with a viewer, then the queries, tool poses, shapes, transparency, the progress text, the older
// library form and the clears. STEP reading is stood in for by a small box, or by no shape for
// files whose name holds "empty"; the files the pieces name must exist to be read, and a few do:
// a.stp, b.stp and empty.stp in each folder. Needs an X display for the viewer (run under Xvfb).
#include "QuietMessageBoxSink.h"
#include "assembly/AssemblyDoc.h"
#include "assembly/AssemblyStep.h"
#include "assembly/Component.h"
#include "assembly/ModelPart.h"
#include "assembly/ToolObject.h"
#include "common/AppGlobals.h"
#include "common/GlobalInfor.h"
#include "models3d/StepBrepExchange.h"

#include <AIS_Shape.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <TopoDS_Shape.hxx>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

opencascade::handle<AIS_Shape> StandIn(const std::string& path) {
    if (path.find("empty") != std::string::npos) return new AIS_Shape(TopoDS_Shape());
    static const TopoDS_Shape box = BRepPrimAPI_MakeBox(1, 2, 3).Shape();
    return new AIS_Shape(box);
}

const std::string& Root() {
    static const std::string root = "/tmp/kt_fuzz_" + std::to_string(getpid());
    return root;
}

std::string Model() { return Root() + "/common/model"; }

void Write(const std::string& path, std::string_view text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The places the pieces go, and the folders in which their STEP files are looked for.
const char* const kFiles[] = {"fz/library.ini", "tools/tools.ini", "fz/model.ini", "fz/step.ini", "comm/comm.ini"};
const char* const kFolders[] = {"fz", "fz/ref", "comm", "comm/ref", "comm/d", "stdandard", "stdandard/d", "tools/d", "tools/w"};

void SetUpFolders() {
    for (const char* folder : kFolders)
        for (const char* name : {"a.stp", "b.stp", "empty.stp"}) Write(Model() + "/" + folder + "/" + name, "stand-in");
    Write(Model() + "/stdandard/stdandard.ini",
          "[GENERAL]\nNUM=2\n[CLASS1]\nGROUP=CONN\nNAME=S\nNUM=1\nDIR=d\n[S1]\nID=BOLT\nFILE=a.stp\nTOOLTRANS1=TRANS 0 0 5\n"
          "[CLASS2]\nGROUP=REF\nNAME=R\nNUM=1\n[R1]\nID=RB\nFILE=a.stp\n");
    fs::create_directories(Root() + "/bin");
}

void Exercise(KAM::AssemblyModel& model, unsigned choice) {
    model.GetAssembledFraction();
    model.GetStepProgress();
    model.AreAllPartsShown();
    model.IsNoPartAssembled();
    model.AreAllComponentsDone();
    std::vector<KAM::ModelPart*> free;
    model.CollectFreeParts(free);
    size_t n = 0;
    for (const auto& p : model.GetParts()) {
        if (n++ >= 32) break;
        p->BuildModelShape();
        p->SetAnimShown(int(n % 2));
        p->SetAssembled(int(n % 3 == 0));
        opencascade::handle<AIS_Shape> shape;
        gp_Trsf pose;
        for (int frame = 0; frame <= 3; ++frame) p->GetToolPose(shape, pose, frame, 3);
        if (!p->GetUseTools().empty() && p->GetUseTools()[0].m_pTool) p->SelectUseTool(p->GetUseTools()[0].m_pTool->GetId());
        model.AreAssembledPartsIn(p->GetComponent());
    }
    model.SetTransparent(1);
    model.ShowAnimationParts();
    if (!model.GetParts().empty()) {
        model.SetTransparentById(model.GetParts()[0]->GetId(), 0);
        model.SetMovingObject(model.GetParts()[0].get());
        model.SetMoveFrames();
    }
    if (!model.GetComponents().empty()) {
        model.SetCurComponent(model.GetComponents()[0].get());
        model.SetMovingObject(model.GetComponents()[0].get());
        model.GetComponents()[0]->AreAllPartsAssembled();
    }
    model.SetCurStep(int(choice % 4));
    model.SetCurStepFrame(int(choice % 7));
    model.GetStepProgress();
    std::ostringstream progress;
    model.WriteProgress(progress);
    // The clears in an order of the input's choosing; what stays must not point at what went.
    switch (choice % 3) {
    case 0: model.ClearComponents(); break;
    case 1: model.ClearTools(); break;
    default: model.ClearSteps(); break;
    }
    model.GetAssembledFraction();
    model.WriteProgress(progress);
    for (const auto& step : model.GetSteps())
        for (const KAM::AssemblyObject* item : step->GetObjects()) (void)item->GetType();
    for (const auto& p : model.GetParts())
        if (p->GetComponent()) (void)p->GetComponent()->GetId();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietMessageBoxSink boxes;
    static const bool ready = [] {
        kt::SetMessageBoxSink(&boxes);
        SetStepFileStandIn(StandIn);
        SetUpFolders();
        SetAppDirectory(Root() + "/bin");
        std::fclose(stdout);
        return true;
    }();
    (void)ready;
    static CGlobalInfor infor(Root() + "/common");
    static CAssemblyDoc doc;

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t at = 0;
    for (const char* file : kFiles) {
        if (at > input.size()) break;
        const size_t end = std::min(input.find('\0', at), input.size());
        Write(Model() + "/" + file, input.substr(at, end - at));
        at = end + 1;
    }
    KAM::AssemblyModel& model = doc.GetModel();
    infor.LoadModelCatalogue("fz");
    model.ClearAll();
    model.LoadTools("fz");
    model.LoadLibrary("fz");
    model.LoadModelParts("fz");
    model.LoadComponents("fz");
    model.LoadSteps("fz");
    Exercise(model, size ? data[size - 1] : 0u);
    model.LoadLibraryFrom(Model() + "/fz");
    model.ClearAll();
    return 0;
}
