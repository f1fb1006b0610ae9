// The models the build writes into the installation: every catalogue lists its parts with texts
// in both languages and files that exist; a small model loads whole.
#include "ModelFixture.h"

#include "models3d/MacViewDoc.h"
#include "models3d/StepBrepExchange.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"

#include <AIS_InteractiveContext.hxx>
#include <AIS_Shape.hxx>

#include <filesystem>
#include <set>

namespace {

const char* const kFolders[] = {"Milling/SCREW",        "Milling/SPINDLE",  "Milling/Servo", "Milling/ZAXIS",
                                "Milling/spindleframe", "Milling/assembly", "Lathe/All",     "Milling/VR1-All"};

class ShippedModels : public ModelFixture {
protected:
    static std::string Folder(const char* model) { return std::string(KT_DIST_DIR) + "/bin/Model/" + model; }
    static void UseLanguage(const char* code) {
        g_LangLab.Reset();
        g_LangMain.Reset();
        g_LangLab.SetPath(std::string(KT_DIST_DIR) + "/common/lang/lang_" + code + "_lab.ini");
        g_LangMain.SetPath(std::string(KT_DIST_DIR) + "/common/lang/lang_" + code + "_main.ini");
        ASSERT_TRUE(g_LangLab.ReadFile());
        ASSERT_TRUE(g_LangMain.ReadFile());
    }
};

TEST_F(ShippedModels, EveryCatalogueNamesItsPartsInBothLanguages) {
    for (const char* code : {"cn", "en"}) {
        UseLanguage(code);
        for (const char* key : {"WARNPARTEXIST", "WARNPARTISNOTEXIST"})
            EXPECT_EQ(kt::CountConversions(g_LangMain.GetValue("ASSMODELLOAD", key)), 1) << code << " " << key;
        for (const char* model : kFolders) {
            SCOPED_TRACE(std::string(code) + " " + model);
            CMacViewDoc doc;
            const int reads = StepReadCount();
            ASSERT_EQ(doc.LoadModel(Folder(model)), 1);
            EXPECT_EQ(StepReadCount(), reads);
            const int count = doc.GetModelFile().GetValueI("GENERAL", "NUMMODEL");
            ASSERT_GT(count, 0);
            EXPECT_EQ(int(doc.GetParts().size()), count);  // no entry left out
            for (const ModelPart& part : doc.GetParts()) {
                EXPECT_FALSE(part.GetName().empty()) << part.GetKey();
                EXPECT_FALSE(part.GetTip().empty()) << part.GetKey();
                EXPECT_TRUE(std::filesystem::is_regular_file(part.GetFile())) << part.GetFile();
            }
            for (int n = 1; n <= count; ++n)
                EXPECT_EQ(doc.GetModelFile().GetValue("MODEL" + std::to_string(n), "ID"),
                          doc.GetModelFile().GetValue("MODEL" + std::to_string(n), "NAME"));
        }
    }
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(ShippedModels, SmallModelLoadsEveryPartOnce) {
    UseLanguage("en");
    CMacViewDoc doc;
    ASSERT_EQ(doc.LoadModel(Folder("Milling/Servo")), 1);
    const int reads = StepReadCount();
    doc.LoadAllParts();
    EXPECT_EQ(StepReadCount() - reads, int(doc.GetParts().size()));
    for (const ModelPart& part : doc.GetParts()) {
        ASSERT_TRUE(part.HasShape()) << part.GetKey();
        EXPECT_FALSE(part.GetShape()->Shape().IsNull()) << part.GetKey();
        EXPECT_TRUE(doc.GetInteractiveContext()->IsDisplayed(part.GetShape())) << part.GetKey();
    }
    doc.ShowPart(1, "ALL");
    EXPECT_EQ(StepReadCount() - reads, int(doc.GetParts().size()));
    EXPECT_EQ(m_shell.statuses.back(), "1:Successfully Loading Model");
    EXPECT_TRUE(BoxTexts().empty());
}

}  // namespace
