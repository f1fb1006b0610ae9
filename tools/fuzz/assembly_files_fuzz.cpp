// LINK: assembly
// The assembly lab's files on arbitrary bytes: the input is cut at NUL bytes into a model's
// library file, the tool index, the model file, the step file, the common library index and a
// progress text (a piece that is missing keeps the last one written). The open sequence runs on
// them in a document with a viewer, then the queries, tool poses, shapes, transparency, the
// exercise (targets, placing, removing, hints, movements, the step animation in both modes), the
// progress text read back, the older library form and the clears. STEP reading is stood in for by a small box, or by no shape for
// files whose name holds "empty"; the files the pieces name must exist to be read, and a few do:
// a.stp, b.stp and empty.stp in each folder. Needs an X display for the viewer (run under Xvfb).
#include "QuietMessageBoxSink.h"
#include "assembly/AssemblyDoc.h"
#include "assembly/AssemblyStep.h"
#include "assembly/Component.h"
#include "assembly/LibraryPart.h"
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
#include <cstdlib>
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
const char* const kFiles[] = {"fz/library.ini", "tools/tools.ini", "fz/model.ini", "fz/step.ini", "comm/comm.ini", "progress.ini"};
const char* const kFolders[] = {"fz", "fz/ref", "comm", "comm/ref", "comm/d", "stdandard", "stdandard/d", "tools/d", "tools/w"};

void SetUpFolders() {
    for (const char* folder : kFolders)
        for (const char* name : {"a.stp", "b.stp", "empty.stp"}) Write(Model() + "/" + folder + "/" + name, "stand-in");
    Write(Model() + "/stdandard/stdandard.ini",
          "[GENERAL]\nNUM=2\n[CLASS1]\nGROUP=CONN\nNAME=S\nNUM=1\nDIR=d\n[S1]\nID=BOLT\nFILE=a.stp\nTOOLTRANS1=TRANS 0 0 5\n"
          "[CLASS2]\nGROUP=REF\nNAME=R\nNUM=1\n[R1]\nID=RB\nFILE=a.stp\n");
    fs::create_directories(Root() + "/bin");
}

// The student's work in both modes, with the tools the parts name and with none; every movement
// must end within its frames.
void Work(KAM::AssemblyModel& model, CGlobalInfor& infor, unsigned choice) {
    infor.SetAnimInAssembly(int(choice & 1));
    infor.SetDisassemblyMode(0);
    infor.SetDemoMode(0);
    infor.SetAssemblySpeeds(int(choice % 11), int(choice % 7), int(choice % 5), int(choice % 3));
    auto run = [&](KAM::AssemblyObject* item, bool placing) {
        if (!item || !infor.GetAnimInAssembly(0)) return;
        model.SetMovingObject(item);
        if (!placing) model.SetMoveFrames();
        int ticks = 0;
        while (placing ? model.StepAssemblyMove() : model.StepDisassemblyMove())
            if (++ticks > 40) std::abort();
        model.SetMovingObject(nullptr);
    };
    model.ResetToDisassembled();
    std::string message, hint;
    for (int round = 0; round < 3; ++round) {
        for (const auto& p : model.GetParts()) {
            if (!p->GetLibPart()) continue;
            const std::string held = p->GetLibPart()->GetId();
            model.OfferTargets(held);
            model.ShowTargets(1);
            model.ShowTargets(0);
            const std::string tool = p->GetUseTools().empty() || !p->GetUseTools()[0].m_pTool ? "" : p->GetUseTools()[0].m_pTool->GetId();
            run(model.PlacePart(held, p->GetRefShape(), tool, message), true);
            model.GetAssemblyHint(hint, p.get());
        }
        for (const auto& c : model.GetComponents())
            if (c->IsDone() && !c->IsAssembled() && model.CheckDependencies(c.get(), message) && model.CheckTool(c.get(), "", message)) {
                c->SelectUseTool("");
                if (infor.GetAnimInAssembly(0)) run(c.get(), true);
                else c->SetAssembled(1);
            }
    }
    model.GetDisassemblyHint();
    infor.SetDisassemblyMode(1);
    model.ResetToAssembled();
    for (int round = 0; round < 3; ++round) {
        for (const auto& p : model.GetParts()) {
            const std::string tool = p->GetUseTools().empty() || !p->GetUseTools()[0].m_pTool ? "" : p->GetUseTools()[0].m_pTool->GetId();
            run(model.RemovePickedPart(p.get(), tool), false);
            model.GetDisassemblyHint();
        }
        for (const auto& c : model.GetComponents()) model.SelectComponentToDisassemble(c->GetId());
    }
    std::string tip;
    for (const auto& p : model.GetParts()) model.GetPartTipText(tip, p->GetModelShape());
    model.ShowByKeyword("REF", 1);
    model.ShowByKeyword("PART", int(choice & 2));
    model.RefreshShownParts();
    infor.SetDemoMode(1);
    for (int disassembly : {0, 1}) {
        infor.SetDisassemblyMode(disassembly);
        if (disassembly) model.ResetToAssembled();
        else model.ResetToDisassembled();
        long limit = 2;
        for (const auto& step : model.GetSteps()) limit += step->GetFrameCount() + 1;
        for (int mode : {KAM::AssemblyModel::kPlay, KAM::AssemblyModel::kStepForward, KAM::AssemblyModel::kStepBack}) {
            long ticks = 0;
            while (model.StepAnimation(mode))
                if (++ticks > limit) std::abort();
        }
        for (int i = 0; i < 50; ++i) (i % 3 ? model.AdvanceAnimation() : model.RewindAnimation());
    }
    infor.SetDemoMode(0);
    infor.SetDisassemblyMode(0);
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
    auto open = [&model] {
        model.ClearAll();
        model.LoadTools("fz");
        model.LoadLibrary("fz");
        model.LoadModelParts("fz");
        model.LoadComponents("fz");
        model.LoadSteps("fz");
    };
    open();
    Exercise(model, size ? data[size - 1] : 0u);
    open();
    Work(model, infor, size ? data[0] : 0u);
    CIniFile progress(Model() + "/progress.ini");
    if (progress.ReadFile()) model.ReadProgress(progress);
    model.LoadLibraryFrom(Model() + "/fz");
    model.ClearAll();
    return 0;
}
