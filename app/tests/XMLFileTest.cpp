#include "app/commands/XMLFile.h"

#include "AppFixture.h"
#include "platform/MessageBox.h"

namespace {

using XMLFileTest = AppFixture;

TEST_F(XMLFileTest, ElementsAttributesAndTexts) {
    CXMLFile xml;
    const std::string doc = "<a x='1'><b>t</b></a>";
    ASSERT_EQ(xml.LoadBuffer(doc.data(), doc.size()), 1);
    CXMLElement* a = xml.GetRoot()->GetFirstChild();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetName(), "a");
    EXPECT_EQ(a->GetKind(), CXMLElement::KIND_ELEMENT);
    ASSERT_EQ(a->GetChildCount(), 2);
    CXMLElement* x = a->GetFirstChild();
    EXPECT_EQ(x->GetName(), "x");
    EXPECT_EQ(x->GetKind(), CXMLElement::KIND_ATTRIBUTE);
    EXPECT_EQ(x->GetText(), "1");
    CXMLElement* b = a->GetNextChild();
    EXPECT_EQ(b->GetName(), "b");
    ASSERT_EQ(b->GetChildCount(), 1);
    EXPECT_EQ(b->GetFirstChild()->GetKind(), CXMLElement::KIND_TEXT);
    EXPECT_EQ(b->GetFirstChild()->GetName(), "t");
    EXPECT_EQ(a->GetNextChild(), nullptr);
    EXPECT_EQ(xml.FindElement("b"), b);
    EXPECT_EQ(xml.FindNthElement("x", 1), x);
    EXPECT_EQ(xml.FindNthElement("b", 2), nullptr);
}

TEST_F(XMLFileTest, DamagedOrOddDocuments) {
    struct Case {
        std::string doc;
        int result;
    };
    const Case cases[] = {
        {"", 0},
        {"<a>", 0},                 // never closed: dropped
        {"<a><b></a>", 0},          // the content of a holds tags but no element that closes
        {"<a></a><b>", 1},
        {"<?xml version=\"1.0\"?>", 0},
        {std::string(100, '<'), 0},
        {std::string("<a>\0<b></b></a>", 15), 0},  // the text ends at the zero byte
    };
    for (const Case& c : cases) {
        CXMLFile xml;
        EXPECT_EQ(xml.LoadBuffer(c.doc.data(), c.doc.size()), c.result) << c.doc;
    }
    std::string deep;
    for (int i = 0; i < 100; ++i) deep += "<e>";
    for (int i = 0; i < 100; ++i) deep += "</e>";
    CXMLFile xml;
    EXPECT_EQ(xml.LoadBuffer(deep.data(), deep.size()), 0);  // deeper than the format allows
    EXPECT_EQ(xml.LoadFile(m_root + "/missing.xml"), 0);
    EXPECT_EQ(xml.SaveFile(m_root + "/out.xml"), 0);  // no tree
}

TEST_F(XMLFileTest, DeclarationAttributesGoToTheRootAndNothingIsConverted) {
    CXMLFile xml;
    const std::string doc = "<?xml version=\"1.0\"?><exam name='e'><stndname name='s'></stndname></exam>";
    ASSERT_EQ(xml.LoadBuffer(doc.data(), doc.size()), 1);
    EXPECT_EQ(xml.GetRoot()->GetFirstChild()->GetKind(), CXMLElement::KIND_ATTRIBUTE);
    EXPECT_EQ(xml.GetRoot()->GetFirstChild()->GetName(), "version");
    xml.SetFolder(Common());
    xml.ConvertStandards();
    EXPECT_EQ(xml.GetStandardCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(Common() + "/s.ini"));
}

TEST_F(XMLFileTest, SavedTreeHasTheDeclarationAndNoIndentation) {
    CXMLFile xml;
    const std::string doc = "<a x='1'>t</a>";
    ASSERT_EQ(xml.LoadBuffer(doc.data(), doc.size()), 1);
    ASSERT_EQ(xml.SaveFile(m_root + "/out.xml"), 1);
    EXPECT_EQ(ReadRaw("out.xml"), "<?xml version=\"1.0\"?>\n<a x=\"1\" >\nt\n</a>\n");
}

TEST_F(XMLFileTest, StandardsBecomeIniFiles) {
    CXMLFile xml;
    ASSERT_EQ(xml.LoadFile(KT_TEST_DATA_DIR "/standard.xml"), 1);
    xml.SetFolder(Common());
    xml.ConvertStandards();
    EXPECT_EQ(xml.GetDocumentName(), "mill-01");
    ASSERT_EQ(xml.GetStandardCount(), 2);
    EXPECT_EQ(xml.GetStandardNames()[0], "std1");
    EXPECT_EQ(xml.GetStandardFiles()[0], Common() + "//std1.ini");
    EXPECT_FALSE(std::filesystem::exists(m_root + "/evil.ini"));  // a name that leaves the folder is skipped

    CIniFile ini(Common() + "/std1.ini");
    ASSERT_TRUE(ini.ReadFile());
    struct Value {
        const char *section, *key, *value;
    };
    const Value values[] = {
        {"Count", "Count", "2"},          // two measures beside the three attributes
        {"Count", "tolerance", "0.05"},   {"Count", "unit", "mm"},
        {"Measure0", "Ptnum", "1"},       {"Measure1", "Ptnum", "2"},
        {"Measure0", "dct", "1"},         {"Measure0", "x", "10"},
        {"Measure0", "itemxd0", "-0.1"},  {"Measure0", "itemxu0", "0.1"},
        {"Measure1", "rdus", "5"},        {"Measure1", "itemzd0", "-0.2"},
        {"Measure1", "itemzu0", "0.2"},   {"Measure1", "low0", "1"},
        {"Measure1", "low1", "2"},        {"Measure0", "itemnum", "0"},
        {"Measure1", "itemnum", "1"},     // the last point holds two items
    };
    for (const Value& v : values) EXPECT_EQ(ini.GetValue(v.section, v.key), v.value) << v.section << "/" << v.key;
    EXPECT_EQ(ini.GetValue("Measure1", "dct"), "");  // "up" writes nothing
    EXPECT_EQ(ini.GetValue("Count", "name"), "");
}

TEST_F(XMLFileTest, ShowElementTellsNameAndValue) {
    kt::RecordingMessageBoxSink sink;
    kt::MessageBoxSink* previous = kt::SetMessageBoxSink(&sink);
    CXMLFile xml;
    const std::string doc = "<a x='1'><b>t</b></a>";
    ASSERT_EQ(xml.LoadBuffer(doc.data(), doc.size()), 1);
    xml.ShowElement("x", 0);
    xml.ShowElement("a", 0);
    xml.ShowElement("none", 0);
    kt::SetMessageBoxSink(previous);
    std::vector<kt::MessageBoxRequest> shown = sink.Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "x=1");
    EXPECT_EQ(shown[1].text, "a=2");
}

}  // namespace
