// The exercise on the fixture lab without a graphic driver: a part whose shape cannot be built,
// and the disassembly hint by the model's flags.
#include "LabFixture.h"
#include "assembly/AssemblyModel.h"
#include "assembly/Component.h"
#include "assembly/ModelPart.h"
#include "common/GlobalIni.h"

#include <AIS_Shape.hxx>

#include <filesystem>

namespace {

using namespace KAM;

class Work : public LabFixture {
protected:
    void SetUp() override {
        LabFixture::SetUp();
        for (const char* key : {"TIP25", "TIP27", "TIP28"}) g_LangMain.SetValue("AssemblyDoc", key, std::string(key) + "(%s)");
        g_LangMain.SetValue("AssemblyDoc", "TIP54", "TIP54:");
    }
    ModelPart& Part(const char* id) { return *m_model.FindPart(id); }
    AssemblyModel m_model;
};

TEST_F(Work, APartWithoutItsShapeIsRefusedAndSkipped) {
    WriteLab();
    Open(m_model);
    ASSERT_NE(m_model.FindPart("BASE"), nullptr);
    // The file goes after opening: the geometry is read when the part is first shown.
    std::filesystem::remove(Path("lab/base.stp"));
    m_sink.lines.clear();
    m_model.SetComplete(1);
    for (int animated : {0, 1}) {
        SCOPED_TRACE(animated);
        m_infor->SetAnimInAssembly(animated);
        std::string message;
        EXPECT_EQ(m_model.PlacePart("BASE", Part("BASE").GetRefShape(), "", message), nullptr);
        EXPECT_EQ(message, "TIP28(Base)");
        EXPECT_EQ(Part("BASE").IsAssembled(), 0);
        EXPECT_EQ(Part("BASE").IsShown(), 0);
        EXPECT_EQ(Keys(), (std::vector<std::string>{"error:ERR1-ModelPart"}));
        m_sink.lines.clear();
    }
    // Shown and moved never: the start of disassembly leaves it out, the movement ends at once.
    m_model.ResetToAssembled();
    EXPECT_EQ(Part("BASE").IsShown(), 0);
    EXPECT_EQ(Part("PIN").IsShown(), 1);
    EXPECT_TRUE(Part("BASE").GetModelShape().IsNull());
    EXPECT_EQ(m_model.ShowByKeyword("PART", 1), 0);
    m_model.SetMovingObject(&Part("BASE"));
    EXPECT_EQ(m_model.StepAssemblyMove(), 0);
}

TEST_F(Work, TheDisassemblyHintFollowsTheFlags) {
    WriteLab();
    Open(m_model);
    Component& unit = *m_model.FindComponent("UNIT");
    // Parts BASE, BOLT*1 (on BASE), BOLT*2 (on BOLT*1 and BASE), NUT (on BOLT*2), PIN (on NUT);
    // UNIT holds NUT and PIN and rests on BASE and BOLT*1.
    const struct {
        const char* in;  // assembled and shown parts
        const char* hidden;  // assembled but not shown
        bool unitDone, current;
        const char* expected;
    } cases[] = {
        {"", "", false, false, ""},
        {"BASE BOLT*1 BOLT*2", "", false, false, "TIP54:Second bolt"},
        {"BASE BOLT*1", "BOLT*2", false, false, "TIP54:Bolt_*1"},
        // A finished unit that nothing rests on comes before the free parts.
        {"BASE BOLT*1 NUT PIN", "", true, false, "TIP54:Unit"},
        {"NUT PIN", "", true, true, "TIP54:Pin"},
        {"BASE", "NUT PIN", true, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        m_model.ResetToDisassembled();
        for (const auto& p : m_model.GetParts()) {
            const std::string id = " " + p->GetId() + " ";
            const bool in = (" " + std::string(c.in) + " ").find(id) != std::string::npos;
            const bool hidden = (" " + std::string(c.hidden) + " ").find(id) != std::string::npos;
            p->SetAssembled(in || hidden);
            p->SetShown(in);
        }
        unit.SetDone(c.unitDone);
        unit.SetAssembled(c.unitDone && !c.current);
        m_model.SetCurComponent(c.current ? &unit : nullptr);
        std::string hint = m_model.GetDisassemblyHint();
        EXPECT_EQ(hint, c.expected);
    }
}

}  // namespace
