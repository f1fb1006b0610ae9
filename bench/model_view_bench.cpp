// The model view turning the largest shipped model, Milling\VR1-All, with every part shown, in a
// 1280 x 800 window on the screen: one benchmark iteration is one step of a mouse rotation and the
// frame it draws (finished by the GL). Frames per second is the counter "fps"; the goal is at
// least 30. The triangles drawn are the counter "triangles".
//
// Run under a display: `Xvfb :9 & DISPLAY=:9 build/release/bench/model_view`.
#include "common/AppGlobals.h"
#include "models3d/MacViewDoc.h"
#include "models3d/gui/MacViewView.h"
#include "platform/tests/PrivateInstallation.h"

#include <AIS_InteractiveContext.hxx>
#include <AIS_ListOfInteractive.hxx>
#include <AIS_Shape.hxx>
#include <BRep_Tool.hxx>
#include <Poly_Triangulation.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <V3d_View.hxx>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QTest>

#include <cstdio>
#include <memory>

namespace {

constexpr int kWidth = 1280, kHeight = 800;

struct Scene {
    // A program folder of the bench's own: what the view writes stays out of the installation.
    kt_test::PrivateInstallation installation{KT_DIST_DIR};
    CMacViewDoc doc;
    std::unique_ptr<CMacViewView> view;
    long triangles = 0;
    bool ready = false;

    Scene() {
        SetAppDirectory(installation.Bin());
        if (doc.LoadModel(KT_DIST_DIR "/bin/Model/Milling/VR1-All") != 1) return;
        doc.LoadAllParts();
        view = std::make_unique<CMacViewView>(&doc);
        view->resize(kWidth, kHeight);
        view->show();
        if (!QTest::qWaitForWindowExposed(view.get())) return;
        view->OnCommand(CMacViewView::ID_VIEW_AXO);
        view->FitAllView();
        Draw();
        triangles = Triangles();
        ready = view->HasWindow() && triangles > 0;
    }

    // The frame drawn now and finished, as the screen shows it.
    void Draw() {
        view->repaint();
        view->makeCurrent();
        view->context()->functions()->glFinish();
        view->doneCurrent();
    }

    long Triangles() const {
        AIS_ListOfInteractive shown;
        doc.GetInteractiveContext()->DisplayedObjects(shown);
        long count = 0;
        for (const opencascade::handle<AIS_InteractiveObject>& object : shown) {
            const opencascade::handle<AIS_Shape> shape = opencascade::handle<AIS_Shape>::DownCast(object);
            if (shape.IsNull()) continue;
            for (TopExp_Explorer e(shape->Shape(), TopAbs_FACE); e.More(); e.Next()) {
                TopLoc_Location location;
                const opencascade::handle<Poly_Triangulation> t = BRep_Tool::Triangulation(TopoDS::Face(e.Current()), location);
                if (!t.IsNull()) count += t->NbTriangles();
            }
        }
        return count;
    }
};

Scene* g_scene = nullptr;

void BM_RotateVR1All(benchmark::State& state) {
    Scene& scene = *g_scene;
    if (!scene.ready) {
        state.SkipWithError("no model view (a display and the installed models are needed)");
        return;
    }
    const QPoint centre(kWidth / 2, kHeight / 2);
    scene.view->OnMButtonDown(CMacViewView::MK_MBUTTON, centre);
    int step = 0;
    for (auto _ : state) {
        // A slow drag to the right and back, as a hand turns the model.
        const int dx = (step++ % 200) < 100 ? step % 100 : 100 - step % 100;
        scene.view->OnMouseMove(CMacViewView::MK_MBUTTON, centre + QPoint(dx * 4, dx));
        scene.Draw();
    }
    scene.view->OnMButtonUp(CMacViewView::MK_MBUTTON, centre);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["triangles"] = double(scene.triangles);
}
BENCHMARK(BM_RotateVR1All)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    {
        Scene scene;
        g_scene = &scene;
        std::printf("Milling/VR1-All: %ld triangles at %d x %d\n", scene.triangles, kWidth, kHeight);
        benchmark::RunSpecifiedBenchmarks();
        g_scene = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
