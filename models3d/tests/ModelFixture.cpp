/*
 * Builds throwaway model catalogues on disk and checks the document's assembly state against
 * counts kept on the test side. SetUp makes a temporary root and redirects the shell, message
 * boxes and language texts, which are global to the process; TearDown undoes this. The writers
 * create missing folders themselves, so a test can write its files in any order before it loads
 * the model. CountingBar must be filled first, then follows each menu choice, and ExpectMatches
 * compares its running counts with what is really shown.
 */
#include "ModelFixture.h"

#include "models3d/MacViewDoc.h"
#include "platform/Codepage.h"
#include "platform/Paths.h"

#include <AIS_InteractiveContext.hxx>
#include <AIS_Shape.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <Interface_Static.hxx>
#include <STEPControl_Writer.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Pnt.hxx>

#include <filesystem>
#include <fstream>
#include <set>

void ModelFixture::SetUp() {
    char pattern[] = "/tmp/kt-models3d-XXXXXX";
    // mkdtemp writes the final name into the array, so this cannot be a string literal.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_root = pattern;
    CMacViewShell::Install(&m_shell);
    m_sink = new kt::ScopedMessageBoxSink(&m_boxes);
    // Texts left by an earlier test would otherwise show up in this one's messages.
    g_LangLab.Reset();
    g_LangMain.Reset();
    g_LangMain.SetValue("ASSMODELLOAD", "WARNPARTEXIST", "part %s exists");
    g_LangMain.SetValue("ASSMODELLOAD", "WARNPARTISNOTEXIST", "no part %s");
    g_LangMain.SetValue("ASSMODELLOAD", "STATUSLOADPART", "载入 %s");
    g_LangMain.SetValue("ASSMODELLOAD", "STATUSMODELFAILED", "no model");
    g_LangMain.SetValue("ASSMODELLOAD", "STATUSMODELLOADED", "模型已载入");
}

void ModelFixture::TearDown() {
    // The sink refers to m_boxes, so it goes while that member still exists.
    delete m_sink;
    CMacViewShell::Install(nullptr);
    g_LangLab.Reset();
    g_LangMain.Reset();
    std::filesystem::remove_all(m_root);
}

void ModelFixture::WriteStep(const std::string& path, const std::vector<TopoDS_Shape>& roots) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    STEPControl_Writer writer;
    // The setting exists only once the STEP classes are initialised, which constructing the writer
    // does, so it comes after the writer and before the first Transfer.
    Interface_Static::SetCVal("write.step.unit", "MM");
    for (const TopoDS_Shape& shape : roots) ASSERT_EQ(writer.Transfer(shape, STEPControl_AsIs), IFSelect_RetDone);
    ASSERT_EQ(writer.Write(path.c_str()), IFSelect_RetDone);
}

void ModelFixture::WriteBoxStep(const std::string& path, double dx, double dy, double dz) {
    WriteStep(path, {BRepPrimAPI_MakeBox(dx, dy, dz).Shape()});
}

void ModelFixture::WriteText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string ModelFixture::MakeModel(const std::string& family, const std::string& model, const std::string& ini) {
    const std::string folder = m_root + "/Model/" + family + "/" + model;
    WriteText(folder + "/model.ini", ini);
    return folder;
}

std::string ModelFixture::MakeAssemblyModel(const std::string& model, const std::vector<std::string>& keys,
                                            const std::string& assem) {
    std::string ini = "[GENERAL]\nNUMMODEL=" + std::to_string(keys.size()) + "\n";
    // All keys share one box file; the parts differ only by ID and NAME.
    for (size_t i = 0; i < keys.size(); ++i)
        ini += "[MODEL" + std::to_string(i + 1) + "]\nFILE=box.stp\nID=" + keys[i] + "\nNAME=" + keys[i] + "\n";
    const std::string folder = MakeModel("Milling", model, ini);
    WriteBoxStep(folder + "/box.stp");
    WriteText(folder + "/assem.ini", assem);
    return folder;
}

// Outside an exercise each type is still listed, with 0, so ExpectMatches checks it as well.
void CountingBar::Fill(const CMacViewDoc& doc, int mode) {
    counts.clear();
    for (const auto& type : doc.GetConnections()) counts[type->GetID()] = mode == CMacViewDoc::kAssemblyExercise ? type->GetCount() : 0;
}

// The menu is rebuilt first because its entries are what ApplyConnection picks from. If it offers
// no entry for the part, -1 is passed on, so a test can try a choice that does not exist.
int CountingBar::Choose(CMacViewDoc& doc, const std::string& type, const std::string& partId, int* fittingOut, int* busyOut) {
    std::vector<std::string> texts;
    doc.BuildConnectionMenu(type, texts);
    int entry = -1;
    for (const auto& item : doc.GetMenuItems())
        if (kt::Cp936CompareNoCase(item->m_part->GetID(), partId) == 0) entry = item->m_id;
    int count = 0, fitting = 1, busy = 0;
    const int done = doc.ApplyConnection(type, entry, count, fitting, busy);
    // Fitting uses up free connectors and taking off returns them: with a count of 2 the total
    // moves by -2 or +2. A refused choice leaves it alone.
    if (done) counts[type] += fitting ? -count : count;
    if (fittingOut) *fittingOut = fitting;
    if (busyOut) *busyOut = busy;
    return done;
}

void CountingBar::ExpectMatches(CMacViewDoc& doc) const {
    std::set<const ModelPart*> connectors;
    for (const auto& part : doc.GetAssemblyParts())
        for (const auto& element : part->GetElements()) connectors.insert(element->GetConnectors().begin(), element->GetConnectors().end());
    std::map<std::string, int> free;
    for (const ModelPart& part : doc.GetParts()) {
        // Parts no assembly has claimed may be shown or hidden freely, so they are left out.
        if (!part.m_owned) continue;
        const bool shown = part.HasShape() && doc.GetInteractiveContext()->IsDisplayed(part.GetShape());
        EXPECT_EQ(shown, part.m_placed != 0) << part.GetKey();
        if (connectors.count(&part) && !shown) ++free[part.GetGroup()];
    }
    // The lookup creates a 0 for a type with no free connector. With three connectors in a group
    // and one of them shown, the count must be 2.
    for (const auto& [type, count] : counts) EXPECT_EQ(count, free[type]) << "free " << type;
}

std::vector<std::string> ModelFixture::BoxTexts() const {
    std::vector<std::string> texts;
    for (const kt::MessageBoxRequest& r : m_boxes.Shown()) texts.push_back(r.text);
    return texts;
}

// Uses the location stored in the topological shape itself.
gp_Pnt ModelFixture::Placed(const opencascade::handle<AIS_Shape>& shape, double x, double y, double z) {
    return gp_Pnt(x, y, z).Transformed(shape->Shape().Location().Transformation());
}
