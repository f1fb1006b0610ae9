// One frame of a large wiring lab as the lab view draws it, and one pick under the mouse, in an
// offscreen OpenGL context (Mesa llvmpipe under a virtual display). The lab: 150 generated devices
// (breakers, contactors, push buttons, lamps, terminal blocks, 30 of each) and 600 wires of three
// points between their terminals. The view redraws on every change and picks on every mouse move:
// a frame should take under 16 ms and a pick under 2 ms; of a frame, the main thread's own CPU
// time (what Mesa leaves to its other threads apart) should stay under 8 ms.
//
// The frames, each with the view's frame cache unless named "whole":
//   Whole       every frame drawn whole, as without the cache (the camera moved every frame by
//               whole pixels: the device pictures come from the images made at this scale)
//   Unchanged   a redraw where nothing changed (a tooltip, a timer, a window uncovered)
//   LampToggles one lamp lights and goes dark in turn (a device that changes what it shows)
//   Drag        one contactor moves by a unit each frame (a device dragged)
//   HoverMoves  the highlighted device changes every frame (the pointer moved across the lab)
//   Pan         the camera moves on by a pixel each frame (panning)
//   Zoom        the camera zooms by a wheel notch each frame, ten in and ten out, each round from
//               the fitted view (a notch out does not undo a notch in exactly, so the view would
//               creep in and frames get cheaper the longer the bench runs); as in the lab view,
//               pictures come from their images of a scale near this one, stretched, or from
//               images made at this scale when none is near (the frame after a zoom rests, drawn
//               exactly, is not part of the row)
// "main_cpu_ms" is the main thread's CPU time per frame (CLOCK_THREAD_CPUTIME_ID), beside the
// wall time of the row.
//
// Run under a display: `Xvfb :9 & DISPLAY=:9 build/release/bench/lab_view`; with
// KT_LAB_VIEW_SHOT=file.png the frame is also written to that file; KT_LAB_VIEW_ZOOM=n zooms the
// fitted view in by n notches of the mouse wheel about its centre.
#include "common/AppGlobals.h"
#include "graphics/tests/GLTestView.h"
#include "lab/core/LibElem.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabDeviceRegistry.h"
#include "lab/picture/EDevice.h"
#include "lab/picture/EDevicePictureLoader.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"
#include "lab/view/LabCamera.h"
#include "lab/view/gl/GLLabRenderer.h"
#include "lab/view/gl/LabScene.h"
#include "platform/tests/PrivateInstallation.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kWidth = 1280, kHeight = 900;
constexpr const char* kTypes[] = {"DZ47_63_C10", "CJX2_9(F4)", "LAY_Green", "B22", "UK_35N"};
constexpr const char* kClasses[] = {"CEDeviceBreakerDZ47", "CEDeviceContactorCJX2_9_F4", "CEDeviceBtnLAYGreen",
                                    "CEDeviceLightB22", "CEDeviceJunctionUK_35N"};
constexpr int kDevices = 150, kWires = 600;
// The pick goes to the middle of a contactor in the sixth row.
constexpr int kPickElement = 76;

// The context, the lab and the camera, made once for all benchmarks.
struct Scene {
    // A program folder of the bench's own: what the lab writes stays out of the installation.
    kt_test::PrivateInstallation installation{KT_DIST_DIR};
    CGLTestView target{kWidth, kHeight};
    std::unique_ptr<CEDeviceLabModel> model;
    std::unique_ptr<CGLLabRenderer> renderer;
    CLabCamera camera;
    tag_LabBackground background;
    float clear[3] = {1.0f, 1.0f, 1.0f};
    double pickX = 0, pickY = 0;
    bool ready = false;

    Scene() {
        if (!target.Ready()) return;
        SetAppDirectory(installation.Bin());
        for (const char* name : kClasses)
            CLabDeviceRegistry::Register(name, [](const tag_LabDeviceType&) { return std::make_unique<CLibElem>(); });
        CEDevicePictureLoader::InstallForProgram();
        model = std::make_unique<CEDeviceLabModel>();
        CEDeviceLabModel::SetActive(model.get());
        BuildLab();
        CLabScene::SetUpContext();
        renderer = std::make_unique<CGLLabRenderer>();
        // As the lab view draws: stand-ins while the scale changes.
        renderer->SetPictureStandIns(true);
        const float top[3] = {0.75f, 0.85f, 1.0f}, bottom[3] = {0.35f, 0.45f, 0.5f};
        std::copy(top, top + 3, background.top);
        std::copy(bottom, bottom + 3, background.bottom);
        Fit();
        ready = model->GetElements().size() == kDevices && model->GetLines().size() == kWires;
    }

    ~Scene() {
        if (!target.Ready()) return;
        target.MakeCurrent();
        renderer.reset();
        CEDeviceLabModel::SetActive(nullptr);
        model.reset();
    }

    // A grid of 15 columns and 10 rows; each device wired to its right and upper neighbours.
    void BuildLab() {
        for (int i = 0; i < kDevices; ++i) {
            const double at[3] = {(i % 15) * 140.0, (i / 15) * 150.0, 0.0};
            model->AddEDevice(at, kTypes[i % 5], 0);
            model->GetElements().back()->SetTipText(std::string("K") + std::to_string(i + 1));
        }
        const auto& elements = model->GetElements();
        int wires = 0;
        for (size_t i = 0; wires < kWires; i = (i + 1) % elements.size()) {
            const size_t j = (i + 1 + wires / kDevices * 15) % elements.size();
            CEDeviceLinkSocket* a = elements[i]->GetSocket(wires % elements[i]->GetSocketCount());
            CEDeviceLinkSocket* b = elements[j]->GetSocket((wires + 1) % elements[j]->GetSocketCount());
            double pa[3], pb[3];
            elements[i]->GetSocketPosition(a->GetId(), pa);
            elements[j]->GetSocketPosition(b->GetId(), pb);
            auto line = std::make_unique<CEDevicePLine>();
            line->SetColorRGB(wires % 3 == 0 ? 0xFF0000 : wires % 3 == 1 ? 0x0000FF : 0x00A000);
            line->SetRadius(1.0);
            const double mid[3] = {pa[0], pb[1], 5.0};
            pa[2] = pb[2] = 5.0;
            line->AddPoint(pa, 0, 0);
            line->AddPoint(mid, 0, 0);
            line->AddPoint(pb, 0, 0);
            model->ConnectLine(model->AddLine(std::move(line)), a, b);
            ++wires;
        }
    }

    void Fit() {
        camera.Resize(kWidth, kHeight, true);
        double minX, maxX, minY, maxY;
        if (!model->GetLabBounds(minX, maxX, minY, maxY)) return;
        double lo[3] = {minX, minY, 0}, hi[3] = {maxX, maxY, 0}, wlo[3], whi[3];
        camera.Project(lo, wlo);
        camera.Project(hi, whi);
        camera.FitWindowBox(wlo[0], whi[0], wlo[1], whi[1], kWidth, kHeight, true);
        if (const char* zoom = std::getenv("KT_LAB_VIEW_ZOOM"))
            for (int notch = std::atoi(zoom); notch > 0; --notch) camera.ZoomAtCentre(WheelZoomCount(120));
        // The pick point: the middle of the contactor in the grid's centre.
        const double* p = model->GetElements()[kPickElement]->GetPosition();
        double window[3];
        camera.Project(p, window);
        pickX = window[0];
        pickY = kHeight - window[1];
    }

    void Frame(CLabFrameCache* cache = nullptr) {
        CLabScene::RenderFrame(*model, camera, background, clear, *renderer, cache);
        glFinish();
    }
};

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Main-thread CPU time per frame by benchmark, for the summary.
std::map<std::string, double> g_mainCpu;
std::map<std::string, double> g_wall;

// Made at the first benchmark and gone before the application: the context needs it.
std::unique_ptr<Scene> g_scene;

Scene& TheScene() {
    if (!g_scene) g_scene = std::make_unique<Scene>();
    return *g_scene;
}

// The scene, or null with the benchmark marked as failed.
Scene* ReadyScene(benchmark::State& state) {
    Scene& s = TheScene();
    if (s.ready) return &s;
    state.SkipWithError("no GL context or the lab could not be built");
    return nullptr;
}

enum class Change { Whole, Unchanged, LampToggles, Drag, HoverMoves, Pan, Zoom };
constexpr const char* kChangeNames[] = {"Whole", "Unchanged", "LampToggles", "Drag", "HoverMoves", "Pan", "Zoom"};

// What changes between frames, done before each of them.
void ChangeFor(Scene& s, Change change, long frame, const CLabCamera& start) {
    const auto& elements = s.model->GetElements();
    switch (change) {
    case Change::Whole:
    case Change::Unchanged: break;
    case Change::LampToggles: elements[3]->SetDisplayState(frame % 2 + 1); break;
    case Change::Drag: {
        const double step = frame % 2 ? -1.0 : 1.0;
        elements[kPickElement]->MoveBy(step, 0.0, 0.0);
        break;
    }
    case Change::HoverMoves:
        s.model->TakeModifiedFlags();
        s.model->SelectItem(1, elements[frame % elements.size()]->GetEID());
        break;
    case Change::Pan: s.camera.PanByPixels(1.0, 0.0); break;
    case Change::Zoom:
        if (frame % 20 == 0) s.camera = start;
        s.camera.ZoomAtCentre(WheelZoomCount(frame % 20 < 10 ? 120 : -120));
        break;
    }
}

void BM_LabViewFrame(benchmark::State& state) {
    Scene* scene = ReadyScene(state);
    if (!scene) return;
    Scene& s = *scene;
    const auto change = static_cast<Change>(state.range(0));
    CLabFrameCache cache;
    cache.SetEnabled(change != Change::Whole);
    const CLabCamera camera = s.camera;
    long frame = 0;
    // The cache's image is made at the second frame of a still camera.
    for (int i = 0; i < 3; ++i) {
        ChangeFor(s, change, frame++, camera);
        s.Frame(&cache);
    }
    const double cpu0 = ThreadCpuMs();
    const auto wall0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        ChangeFor(s, change, frame++, camera);
        s.Frame(&cache);
    }
    const double perFrame = (ThreadCpuMs() - cpu0) / double(state.iterations());
    const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall0).count() /
                        double(state.iterations());
    // Back to the lab as it was.
    if (frame % 2 && change != Change::Pan && change != Change::Zoom) ChangeFor(s, change, frame++, camera);
    s.model->TakeModifiedFlags();
    s.camera = camera;
    const std::string name = kChangeNames[state.range(0)];
    state.SetLabel(name);
    state.counters["main_cpu_ms"] = perFrame;
    state.counters["devices"] = double(s.model->GetElements().size());
    state.counters["wires"] = double(s.model->GetLines().size());
    g_mainCpu[name] = perFrame;
    g_wall[name] = wall;
}
BENCHMARK(BM_LabViewFrame)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LabViewPickNearest(benchmark::State& state) {
    Scene* scene = ReadyScene(state);
    if (!scene) return;
    Scene& s = *scene;
    s.Frame();
    int found = 0;
    for (auto _ : state) {
        const tag_LabPickResult r = CLabScene::Pick(*s.model, s.camera, s.pickX, s.pickY, 15, false, *s.renderer);
        found += r.found;
    }
    state.counters["found"] = found == int(state.iterations()) ? 1 : 0;
}
BENCHMARK(BM_LabViewPickNearest)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LabViewPickAll(benchmark::State& state) {
    Scene* scene = ReadyScene(state);
    if (!scene) return;
    Scene& s = *scene;
    s.Frame();
    size_t hits = 0;
    for (auto _ : state) hits = CLabScene::Pick(*s.model, s.camera, s.pickX, s.pickY, 15, true, *s.renderer).all.size();
    state.counters["hits"] = double(hits);
}
BENCHMARK(BM_LabViewPickAll)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    CEDevice::SetLogSink([](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (!g_mainCpu.empty()) {
        std::printf("\nLab view frame, 150 devices and 600 wires: wall and main-thread CPU time per frame\n"
                    "(goal: main-thread CPU under 8 ms, wall under 16 ms on a quiet machine)\n");
        for (const auto& [name, cpu] : g_mainCpu)
            std::printf("  %-12s wall %7.2f ms   main-thread CPU %7.2f ms   %s\n", name.c_str(), g_wall[name], cpu,
                        cpu < 8.0 && g_wall[name] < 16.0 ? "within the goal" : "over the goal");
    }
    if (const char* shot = std::getenv("KT_LAB_VIEW_SHOT"); shot && TheScene().ready) {
        TheScene().Frame();
        TheScene().target.Grab().save(shot);
    }
    benchmark::Shutdown();
    g_scene.reset();
    return 0;
}
