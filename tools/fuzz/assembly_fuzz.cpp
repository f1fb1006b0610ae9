// LINK: models3d
// The assembly file "assem.ini" of a model folder on arbitrary bytes, over a fixed catalogue whose
// part names the element and connector entries can reach: reading it in both exercises, then
// working through every rule (AssemblyExercise.h). STEP reading is stood in for by a small box.
// Needs an X display for the viewer (run under Xvfb).
#include "AssemblyExercise.h"
#include "QuietMessageBoxSink.h"
#include "models3d/StepBrepExchange.h"

#include <BRepPrimAPI_MakeBox.hxx>
#include <TopoDS_Shape.hxx>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

opencascade::handle<AIS_Shape> StandIn(const std::string&) {
    static const TopoDS_Shape box = BRepPrimAPI_MakeBox(1, 2, 3).Shape();
    return new AIS_Shape(box);
}

const char* const kParts[] = {"BASE",         "BASE1",        "BASE2",        "BASESCREW1",   "BASESCREW2",  "COVER",
                              "COVER1",       "COVER2",       "COVERSCREW",   "COVERSCREW1",  "COVERSCREW2", "COVERSCREW3",
                              "COVER1SCREW1", "COVER1SCREW2", "COVER2SCREW1", "COVER2SCREW2", "COVERPIN1",   "COVERPIN2",
                              "LID",          "LIDSCREW",     "_COVER",       "SCREW1"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietMessageBoxSink sink;
    static const std::string folder = "/tmp/kt_fuzz_" + std::to_string(getpid()) + "/Model/Milling/ASSEM";
    static const bool ready = [] {
        kt::SetMessageBoxSink(&sink);
        SetStepFileStandIn(StandIn);
        std::fclose(stdout);  // the loaders' diagnostic lines
        std::filesystem::create_directories(folder);
        std::ofstream ini(folder + "/model.ini", std::ios::binary);
        ini << "[GENERAL]\nNUMMODEL=" << std::size(kParts) << "\n";
        int n = 0;
        for (const char* key : kParts) ini << "[MODEL" << ++n << "]\nFILE=box.stp\nID=" << key << "\nNAME=" << key << "\n";
        return true;
    }();
    (void)ready;
    if (FILE* f = std::fopen((folder + "/assem.ini").c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    static CMacViewDoc doc;
    for (int mode : {CMacViewDoc::kAssemblyExercise, CMacViewDoc::kDisassemblyExercise}) {
        if (doc.LoadAssembly(folder, mode) != 1) std::abort();
        if (doc.GetCurrentPart()) std::abort();
        ExerciseAssembly(doc);
    }
    return 0;
}
