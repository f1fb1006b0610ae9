// The model's queries on the loaded fixture: finders, flags, fractions, movement frames,
// transparency and the progress text.
#include "LabFixture.h"

#include "assembly/AssemblyModel.h"
#include "assembly/AssemblyStep.h"
#include "assembly/Component.h"
#include "assembly/ModelPart.h"
#include "common/GlobalInfor.h"

#include <AIS_Shape.hxx>

#include <sstream>

namespace {

using namespace KAM;

// Every test starts on the opened lab with its five parts. The files have to be written before
// Open, and the base set-up has to run before both. A failed ASSERT in SetUp makes googletest skip
// the test body, so no test runs on a half-loaded model.
class ModelQueries : public LabFixture {
protected:
    void SetUp() override {
        LabFixture::SetUp();
        WriteLab();
        Open(m_model);
        ASSERT_EQ(m_model.GetParts().size(), 5u);
    }
    // Dereferences the result without a check, so it may be called only with ids that the fixture
    // holds.
    ModelPart& Part(const char* id) { return *m_model.FindPart(id); }
    AssemblyModel m_model;
};

// With no parts, "all" and "none" are both true. The fractions must be 0 here, since a plain
// division would be 0 by 0.
TEST_F(ModelQueries, AnEmptyModelAnswersAllAndNoneAndZero) {
    AssemblyModel empty;
    EXPECT_EQ(empty.AreAllPartsShown(), 1);
    EXPECT_EQ(empty.IsNoPartShown(), 1);
    EXPECT_EQ(empty.AreAllPartsAssembled(), 1);
    EXPECT_EQ(empty.IsNoPartAssembled(), 1);
    EXPECT_EQ(empty.AreAllComponentsDone(), 1);
    EXPECT_EQ(empty.GetAssembledFraction(), 0.0);
    EXPECT_EQ(empty.GetStepProgress(), 0.0);
    EXPECT_EQ(empty.SetMoveFrames(), 0);
    EXPECT_EQ(empty.IsRefShape({}), 0);
    EXPECT_EQ(empty.FindPart("x"), nullptr);
}

TEST_F(ModelQueries, FlagsAndFractions) {
    EXPECT_EQ(m_model.IsNoPartAssembled(), 1);
    Part("BASE").SetAssembled(1);
    Part("NUT").SetAssembled(1);
    m_model.GetComponents()[0]->SetAssembled(1);
    // Components count beside parts: BASE, NUT and the unit are assembled, out of five parts and
    // one component.
    EXPECT_DOUBLE_EQ(m_model.GetAssembledFraction(), 3.0 / 6.0);
    EXPECT_EQ(m_model.AreAllPartsAssembled(), 0);
    EXPECT_EQ(m_model.IsNoPartAssembled(), 0);
    // Asks whether the assembled parts all belong to the component, not whether the component is
    // complete: once BASE is released the answer is 1, although PIN is still not assembled.
    EXPECT_EQ(m_model.AreAssembledPartsIn(m_model.GetComponents()[0].get()), 0);  // the base is free
    Part("BASE").SetAssembled(0);
    EXPECT_EQ(m_model.AreAssembledPartsIn(m_model.GetComponents()[0].get()), 1);
    std::vector<ModelPart*> free;
    m_model.CollectFreeParts(free);
    EXPECT_EQ(free.size(), 3u);  // base and the two bolts
    Part("PIN").SetShown(1);
    EXPECT_EQ(m_model.AreAllPartsShown(), 0);
    EXPECT_EQ(m_model.IsNoPartShown(), 0);
    // Done is a flag of its own; setting the component assembled above did not set it.
    EXPECT_EQ(m_model.AreAllComponentsDone(), 0);

    // Frames 8, 8 and 12: in the second step at its frame 4.
    m_model.SetCurStep(1);
    m_model.SetCurStepFrame(4);
    // The first step's 8 frames plus 4 of the second, over 8 + 8 + 12.
    EXPECT_DOUBLE_EQ(m_model.GetStepProgress(), 12.0 / 28.0);

    EXPECT_EQ(m_model.IsRefShape(Part("BASE").GetRefShape()), 1);
    EXPECT_EQ(m_model.IsRefShape(m_model.GetComponents()[0]->GetRefShape()), 1);
    // Built first, so that the next check compares a real shape and not a null one.
    Part("BASE").BuildModelShape();
    EXPECT_EQ(m_model.IsRefShape(Part("BASE").GetModelShape()), 0);
    EXPECT_EQ(m_model.FindPartByName("bolt_*1"), &Part("BOLT*1"));
    EXPECT_EQ(m_model.FindPartByName("BOLT", true), &Part("BOLT*1"));
    EXPECT_EQ(m_model.FindComponentByName("unit"), m_model.GetComponents()[0].get());
}

// The rows fit six frames per unit of speed up to 5 and three above it: 4 gives 24 and 5 gives 30,
// but 6 gives only 18. Speed 0 gives no frames, yet the call still returns 1.
TEST_F(ModelQueries, MovementFramesFollowTheDisassemblySpeeds) {
    const struct {
        bool component;
        int speed, frames;
    } cases[] = {{false, 4, 24}, {true, 8, 24}, {false, 5, 30}, {false, 6, 18}, {true, 0, 0}, {true, 10, 30}};
    for (const auto& c : cases) {
        // The speeds not under test are set to 1, so reading the wrong one would give a different
        // frame count.
        m_infor->SetAssemblySpeeds(1, c.component ? 1 : c.speed, 1, c.component ? c.speed : 1);
        // The cast gives both branches of the conditional a common type; Component and ModelPart
        // pointers have none without it.
        m_model.SetMovingObject(c.component ? static_cast<AssemblyObject*>(m_model.GetComponents()[0].get()) : &Part("PIN"));
        EXPECT_EQ(m_model.SetMoveFrames(), 1);
        EXPECT_EQ(m_model.GetMoveFrame(), c.frames) << c.speed;
    }
}

TEST_F(ModelQueries, TransparencyByIdReachesPartsAndComponents) {
    // "NUT" names a library part and, after this, a component made of the pin alone.
    m_model.GetComponents()[0]->SetName("Bolt");
    m_model.SetTransparentById("bolt", 1);
    EXPECT_EQ(Part("BOLT*1").IsTransparent(), 1);  // the first part of that library part
    EXPECT_EQ(Part("BOLT*2").IsTransparent(), 0);
    EXPECT_EQ(Part("NUT").IsTransparent(), 1);  // through the component's name
    EXPECT_EQ(Part("PIN").IsTransparent(), 1);
    EXPECT_EQ(Part("BASE").IsTransparent(), 0);
    m_model.SetTransparent(0);
    for (const auto& p : m_model.GetParts()) EXPECT_EQ(p->IsTransparent(), 0);
}

TEST_F(ModelQueries, ProgressText) {
    Part("BASE").SetAssembled(1);
    Part("BASE").SetShown(1);
    std::ostringstream none;
    m_model.WriteProgress(none);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the text begins with this string.
    EXPECT_EQ(none.str().rfind("[GENERAL]\nPARTNUM=5\nCOMPNUM=1\nCURRCOMP=NULL\n[PART1]\nID=BASE\nSHOW=1\n", 0), 0u);
    m_model.SetCurComponent(m_model.GetComponents()[0].get());
    std::ostringstream text;
    m_model.WriteProgress(text);
    const std::string s = text.str();
    EXPECT_EQ(s.rfind("[GENERAL]\nPARTNUM=5\nCOMPNUM=1\nCURRCOMP=UNIT\n\n[PART1]\nID=BASE\nSHOW=1\nANIMSHOW=0\n", 0), 0u);
    EXPECT_NE(s.find("ASSEMBLED=1\n\n[PART2]"), std::string::npos);
    // Two blank lines part the last part from the first component, where one stands between two
    // parts.
    EXPECT_NE(s.find("ASSEMBLED=0\n\n\n[COMP1]\nID=UNIT\nDONE=0\nASSEMBLED=0\n\n"), std::string::npos);
}

}  // namespace
