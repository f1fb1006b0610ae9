#include "common/XmlReader.h"
#include "common/XmlWriter.h"

#include "common/IniStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class XmlFile : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("kt_xml_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string Path(const char* name) const { return (m_dir / name).string(); }
    std::string Write(const char* name, const std::string& text) const {
        std::string path = Path(name);
        EXPECT_TRUE(kt::WriteWholeFile(path, text));
        return path;
    }

    std::filesystem::path m_dir;
};

}  // namespace

TEST_F(XmlFile, WriterFormatAndReaderRoundTrip) {
    const std::string path = Path("out.xml");
    {
        CXmlWriter writer(path);
        ASSERT_TRUE(writer.IsOpen());
        writer.AddAttribute("a", "1");
        writer.AddAttribute("b", "2");
        writer.OpenElement("paper");
        writer.WriteComment("made by a test");
        writer.WriteElement("title", "\xB2\xE2\xCA\xD4");  // CP936 bytes pass unchanged
        writer.AddAttribute("unit", "mm");
        writer.WriteElement("length", "12.5");
        writer.OpenElement("question");
        writer.WriteElement("score", "10");
        writer.CloseElement();
        writer.OpenElement("question");
        writer.CloseAll();
        writer.CloseElement();  // nothing left to close
    }
    std::string text;
    ASSERT_TRUE(kt::ReadWholeFile(path, text));
    EXPECT_EQ(text,
              "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<paper b=\"2\" a=\"1\">\n\t<!--made by a test-->"
              "\n\t<title>\xB2\xE2\xCA\xD4</title>\n\t<length unit=\"mm\">12.5</length>\n\t<question>"
              "\n\t\t<score>10</score>\n\t</question>\n\t<question>\n\t</question>\n</paper>");

    {
        CXmlReader reader(path);
        ASSERT_TRUE(reader.IsLoaded());
        CXmlNode* root = reader.GetRoot();
        EXPECT_EQ(root->GetName(), "paper");
        EXPECT_EQ(root->GetValue("title"), "\xB2\xE2\xCA\xD4");
        EXPECT_EQ(root->GetValue("length"), "12.5");
        EXPECT_EQ(root->GetValue("missing"), "");
        EXPECT_EQ(root->GetValues().size(), 3u);  // the missing name was added
        ASSERT_EQ(root->GetChildCount(), 2);
        CXmlNode* first = root->GetFirstChild();
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(root->IsOpen());
        EXPECT_EQ(first->GetValue("score"), "10");
        EXPECT_EQ(first->GetParent(), root);
        EXPECT_EQ(root->GetNextChild(), root->GetChild(1));
        EXPECT_EQ(root->GetNextChild(), nullptr);
        root->ResetCounters();
        EXPECT_EQ(root->GetNextChild(), first);
        EXPECT_GT(CXmlNode::LiveCount(), 0);
    }
    EXPECT_EQ(CXmlNode::LiveCount(), 0);
}

TEST_F(XmlFile, ReaderRefusesMalformedFiles) {
    struct Case {
        const char* text;
        bool loads;
    } cases[] = {
        {"<?xml ?>\n<a x=\"1\">\n\t<b y=\"2\">text</b>\n</a>\n", true},
        {"<a>\r\n<b>1</b>\r\n</a>\r\n", true},
        {"<a>\n\n</a>\n", false},           // blank line
        {"<a>\ntext\n</a>\n", false},        // not a tag
        {"<a>\n</a>\n</a>\n", false},        // more closing than opening lines
        {"<b>1</b>\n<a>\n</a>\n", false},    // value outside any element
        {"<a>\n</a>\n<c>\n</c>\n", false},   // second top-level element
        {"<a>\n<b>\n", true},                // unclosed elements keep what was read
        {"", false},
    };
    for (const Case& c : cases) {
        CXmlReader reader(Write("in.xml", c.text));
        EXPECT_EQ(reader.IsLoaded(), c.loads) << c.text;
        if (reader.IsLoaded() && std::string(c.text).find("x=") != std::string::npos) {
            EXPECT_EQ(reader.GetRoot()->GetName(), "a");
            EXPECT_EQ(reader.GetRoot()->GetValue("b"), "text");
        }
    }
    CXmlReader longLine(Write("long.xml", "<a>\n<b>" + std::string(1000, 'x') + "</b>\n</a>\n"));
    EXPECT_FALSE(longLine.IsLoaded());
    CXmlReader missing(Path("none.xml"));
    EXPECT_FALSE(missing.IsLoaded());
    EXPECT_EQ(CXmlNode::LiveCount(), 0);
}

TEST_F(XmlFile, DeepTreeIsFreedWithoutRecursion) {
    std::string text;
    for (int i = 0; i < 200000; ++i) text += "<n>\n";
    {
        CXmlReader reader(Write("deep.xml", text));
        ASSERT_TRUE(reader.IsLoaded());
        EXPECT_EQ(CXmlNode::LiveCount(), 200000);
        reader.GetRoot()->ResetCounters();
    }
    EXPECT_EQ(CXmlNode::LiveCount(), 0);

    CXmlNode node("top");
    node.AddChild("x")->AddChild("y");
    node.SetValue("v", "1");
    node.DeleteChildren();
    EXPECT_EQ(node.GetChildCount(), 0);
    EXPECT_TRUE(node.GetValues().empty());
    CXmlNode* z = node.AddChild("z");  // numbering starts again at 0
    EXPECT_EQ(z, node.GetChild(0));
}
