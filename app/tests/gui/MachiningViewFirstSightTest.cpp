// The machining view's first sight of a mill: it looks in at the blank on the table, so hiding the
// blank changes a good part of the picture; "Show machine" steps through the enclosure, the travel
// envelope and no machine, each a picture of its own; another controller chosen is fitted anew.
#include "app/documents/LumoMillingDoc.h"
#include "app/documents/gui/LumoMillingView.h"
#include "common/AppGlobals.h"

#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The pixels in which two pictures of one size differ.
int DifferingPixels(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return n;
}

class MachiningViewFirstSightTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedFolder = GetAppDirectory();
        SetAppDirectory(std::string(KT_DIST_DIR) + "/bin");
        m_doc = std::make_unique<CLumoMillingDoc>();
        m_view = std::make_unique<CLumoMillingView>(m_doc.get());
        m_view->resize(400, 300);
        m_view->show();
        for (int i = 0; i < 10; ++i) QApplication::processEvents();
        m_view->FitToMachine();
    }
    void TearDown() override {
        m_view.reset();
        m_doc.reset();
        SetAppDirectory(m_savedFolder);
    }
    std::string m_savedFolder;
    std::unique_ptr<CLumoMillingDoc> m_doc;
    std::unique_ptr<CLumoMillingView> m_view;
};

}  // namespace

TEST_F(MachiningViewFirstSightTest, TheFirstViewShowsTheBlank) {
    const QImage shown = m_view->grabFramebuffer();
    m_view->OnViewCommand(30089);  // Show part: the blank hidden
    const QImage hidden = m_view->grabFramebuffer();
    m_view->OnViewCommand(30089);
    // A blank in sight covers some per cent of the view; one behind a pillar or far off, next to none.
    EXPECT_GT(DifferingPixels(shown, hidden), shown.width() * shown.height() / 100);
}

TEST_F(MachiningViewFirstSightTest, ShowMachineStepsThroughThreePictures) {
    QImage pictures[3];
    for (QImage& picture : pictures) {
        picture = m_view->grabFramebuffer();
        m_view->OnViewCommand(30109);
    }
    EXPECT_NE(pictures[0], pictures[1]) << "the travel envelope in place of the enclosure";
    EXPECT_NE(pictures[1], pictures[2]) << "no machine";
    EXPECT_NE(pictures[0], pictures[2]);
    // The third step comes back to the enclosure.
    EXPECT_EQ(m_view->grabFramebuffer(), pictures[0]);
    if (const char* dir = std::getenv("KT_SHOT_DIR"))
        for (int i = 0; i < 3; ++i) pictures[i].save(QString::fromLocal8Bit(dir) + QString("/show_machine_%1.png").arg(i));
}

// Another controller chosen while the view keeps its first fit: the view is fitted again for the
// new machine, as a view opened on it is; a lathe's fit left on the mill looked at it from afar.
TEST_F(MachiningViewFirstSightTest, AnotherControllerIsFittedAsAFreshViewOfItIs) {
    m_doc->SetUpHnc21tLathe();
    SetCurrentMachineKind(MACHINE_HNC21T);
    m_view->FitToMachine();
    const QImage lathe = m_view->grabFramebuffer();
    SetCurrentMachineKind(MACHINE_FANUC_MC);
    const QImage switched = m_view->grabFramebuffer();
    EXPECT_NE(switched, lathe);
    CLumoMillingView fresh(m_doc.get());
    fresh.resize(m_view->size());
    fresh.show();
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
    fresh.FitToMachine();
    EXPECT_EQ(switched, fresh.grabFramebuffer());
    SetCurrentMachineKind(MACHINE_NONE);
}
