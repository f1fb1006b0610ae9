// LINK: models3d
// The model view's catalogue "model.ini" on arbitrary bytes: listing, loading every part (placement,
// references, colours, materials), showing, hiding and transparency; then the same bytes as the
// folder's "assem.ini" (its sections do not meet the catalogue's), read in both exercises and
// worked through (AssemblyExercise.h). STEP reading is stood in for by a small box, or an empty
// shape for files whose name holds "empty". Needs an X display for the viewer (run under Xvfb).
#include "AssemblyExercise.h"
#include "QuietMessageBoxSink.h"
#include "models3d/MacViewDoc.h"
#include "models3d/StepBrepExchange.h"

#include <AIS_Shape.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <TopoDS_Shape.hxx>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

opencascade::handle<AIS_Shape> StandIn(const std::string& path) {
    if (path.find("empty") != std::string::npos) return new AIS_Shape(TopoDS_Shape());
    static const TopoDS_Shape box = BRepPrimAPI_MakeBox(1, 2, 3).Shape();
    return new AIS_Shape(box);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietMessageBoxSink sink;
    static const bool ready = [] {
        kt::SetMessageBoxSink(&sink);
        SetStepFileStandIn(StandIn);
        std::fclose(stdout);  // the loaders' diagnostic lines
        return true;
    }();
    (void)ready;
    static const std::string folder = "/tmp/kt_fuzz_" + std::to_string(getpid()) + "/Model/Milling/FUZZ";
    std::filesystem::create_directories(folder);
    for (const char* name : {"/model.ini", "/assem.ini"})
        if (FILE* f = std::fopen((folder + name).c_str(), "wb")) {
            std::fwrite(data, 1, size, f);
            std::fclose(f);
        }
    static CMacViewDoc doc;
    if (!doc.LoadModel(folder)) return 0;
    std::vector<std::string> keys;
    for (const ModelPart& part : doc.GetParts()) keys.push_back(part.GetKey());
    for (size_t i = 0; i < keys.size() && i < 64; ++i) doc.LoadPart(keys[i], int(i % 2), 0, 0);
    doc.LoadAllParts();
    doc.ShowPart(1, "ALL");
    doc.SetPartTransparency(1, "ALL");
    for (const ModelPart& part : doc.GetParts()) doc.GetShapeTip(part.GetShape());
    doc.ShowPart(0, "ALL");
    for (int mode : {CMacViewDoc::kAssemblyExercise, CMacViewDoc::kDisassemblyExercise}) {
        if (doc.LoadAssembly(folder, mode) != 1) std::abort();
        ExerciseAssembly(doc);
    }
    return 0;
}
