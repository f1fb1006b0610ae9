#include "ModelFixture.h"

#include "platform/Paths.h"

#include <AIS_Shape.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <Interface_Static.hxx>
#include <STEPControl_Writer.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Pnt.hxx>

#include <filesystem>
#include <fstream>

void ModelFixture::SetUp() {
    char pattern[] = "/tmp/kt-models3d-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_root = pattern;
    CMacViewShell::Install(&m_shell);
    m_sink = new kt::ScopedMessageBoxSink(&m_boxes);
    g_LangLab.Reset();
    g_LangMain.Reset();
    g_LangMain.SetValue("ASSMODELLOAD", "WARNPARTEXIST", "part %s exists");
    g_LangMain.SetValue("ASSMODELLOAD", "WARNPARTISNOTEXIST", "no part %s");
}

void ModelFixture::TearDown() {
    delete m_sink;
    CMacViewShell::Install(nullptr);
    g_LangLab.Reset();
    g_LangMain.Reset();
    std::filesystem::remove_all(m_root);
}

void ModelFixture::WriteStep(const std::string& path, const std::vector<TopoDS_Shape>& roots) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    STEPControl_Writer writer;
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

std::vector<std::string> ModelFixture::BoxTexts() const {
    std::vector<std::string> texts;
    for (const kt::MessageBoxRequest& r : m_boxes.Shown()) texts.push_back(r.text);
    return texts;
}

gp_Pnt ModelFixture::Placed(const opencascade::handle<AIS_Shape>& shape, double x, double y, double z) {
    return gp_Pnt(x, y, z).Transformed(shape->Shape().Location().Transformation());
}
