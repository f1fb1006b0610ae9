// The HTML report builder: the page against a golden file, the banner and link placeholders, the
// remark's colspan, rows before the header, mail links and the escaping of every outside text.
#include "server/core/HtmlEdit.h"

#include "server/core/ServerGlobals.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <cctype>

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class HtmlEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_LangIni.Reset();
        g_LangIni.SetValue("CHtmlEdit", "sFooter1", "Made by");
        g_LangIni.SetValue("CHtmlEdit", "sFooter2", "Created");
        folder = fs::path(testing::TempDir()) / ("html_edit_" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        g_LangIni.Reset();
        fs::remove_all(folder);
    }
    static CHtmlEdit Page(const std::string& scroll, const std::string& link, const std::string& remark = "Rem") {
        return CHtmlEdit("T", "Au", "Cap", remark, scroll, link, "Visit", "#FFFFFF", "#000000", "#ff6666", "#ffffcc");
    }
    fs::path folder;
};

TEST_F(HtmlEditTest, ThreeColumnPageWithoutBannerAndLinkMatchesTheGoldenFile) {
    CHtmlEdit page = Page("", "");
    EXPECT_EQ(page.AddRow({"early"}), 0);  // no header row yet: nothing written
    EXPECT_TRUE(page.Document().empty());
    EXPECT_EQ(page.SetHeadlines({"A", "B", "C"}), 3);
    EXPECT_EQ(page.AddRow({"1", "x", "y"}), 3);
    EXPECT_EQ(page.AddRow({"2", "", "z"}), 3);
    const fs::path path = folder / "page.htm";
    ASSERT_TRUE(page.WriteFile(path.string()));
    const std::string written = Read(path);
    // The creation time, "20yy mm dd hh:mm:ss", is the only part that changes.
    const size_t at = written.find("Created ");
    ASSERT_NE(at, std::string::npos) << written;
    const std::string time = written.substr(at + 8, 19), form = "20dd dd dd dd:dd:dd";
    for (size_t i = 0; i < form.size(); ++i)
        EXPECT_TRUE(form[i] == 'd' ? std::isdigit((unsigned char)time[i]) != 0 : time[i] == form[i]) << time;
    EXPECT_EQ(written.substr(0, at + 8) + "@TIME@" + written.substr(at + 8 + 19), Read(fs::path(KT_TEST_DATA_DIR) / "html/three_columns.htm"));
    EXPECT_EQ(written.find("early"), std::string::npos);
    EXPECT_NE(written.find("colspan=\"3\""), std::string::npos);
}

TEST_F(HtmlEditTest, BannerAndLinkFillBothPlaceholders) {
    CHtmlEdit page = Page("News for all", "http://school.example/");
    page.SetHeadlines({"A"});
    ASSERT_TRUE(page.WriteFile((folder / "p.htm").string()));
    const std::string html = page.Document();
    EXPECT_NE(html.find("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;News for all</MARQUEE>"), std::string::npos);
    EXPECT_NE(html.find("<p><a href=\"http://school.example/\">Visit</a></p>"), std::string::npos);
    EXPECT_NE(html.find("colspan=\"1\""), std::string::npos);
    EXPECT_EQ(html.find('#' + std::string("MARQUEE#")), std::string::npos);
    for (const char* placeholder : {"#SCROLLTEXT#", "#LINK#", "#LINKTEXT#", "#TIME#", "#REMARK#", "#COLUMNS#"})
        EXPECT_EQ(html.find(placeholder), std::string::npos) << placeholder;
    // A second write appends the footer again.
    ASSERT_TRUE(page.WriteFile((folder / "p.htm").string()));
    size_t footers = 0;
    for (size_t at = 0; (at = page.Document().find("</html>", at)) != std::string::npos; ++at) ++footers;
    EXPECT_EQ(footers, 2u);
}

TEST_F(HtmlEditTest, MailLinksAndEscapedCells) {
    const std::pair<const char*, const char*> cases[] = {
        {"<a@b.c>", "<a href=\"mailto:%20a@b.c\">a@b.c</a>"},
        {"<a", "&lt;a"},
        {"<x\"onclick=1>", "<a href=\"mailto:%20x&quot;onclick=1\">x&quot;onclick=1</a>"},
        // A tag-like cell is taken for an address: it keeps no angle bracket, so no markup.
        {"<script>", "<a href=\"mailto:%20script\">script</a>"},
        {"x<script>alert(1)</script>", "x&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"Tom & 'Jerry'", "Tom &amp; &#39;Jerry&#39;"},
        {"plain", "plain"},
    };
    for (const auto& [cell, shown] : cases) EXPECT_EQ(CHtmlEdit::MakeMailLink(cell), shown) << cell;

    CHtmlEdit page("<script>t</script>", "a\"b", "<i>cap</i>", "line1<br><b>line2</b>", "<s>", "http://x/?a=1&b=\"2\"",
                   "<u>", "#FFFFFF", "#000000", "", "");
    page.SetHeadlines({"<th>", "#REMARK#"});
    page.AddRow({"a<script>", "#TIME#"});
    ASSERT_TRUE(page.WriteFile((folder / "e.htm").string()));
    const std::string& html = page.Document();
    for (const char* raw : {"<script>", "<i>", "<b>line2", "<s>", "<u>", "<th>", "a\"b", "&b=\"2\""})
        EXPECT_EQ(html.find(raw), std::string::npos) << raw;
    for (const char* escaped : {"<title>&lt;script&gt;t&lt;/script&gt;</title>", "content=\"a&quot;b\"",
                                "&lt;i&gt;cap&lt;/i&gt;", "line1<br>&lt;b&gt;line2&lt;/b&gt;", "a&lt;script&gt;<br></td>",
                                "href=\"http://x/?a=1&amp;b=&quot;2&quot;\"", ">#REMARK#<br></big></th>", ">#TIME#<br></td>"})
        EXPECT_NE(html.find(escaped), std::string::npos) << escaped;
}

TEST_F(HtmlEditTest, AFileThatCannotBeWrittenIsReported) {
    CHtmlEdit page = Page("", "");
    page.SetHeadlines({"A"});
    EXPECT_FALSE(page.WriteFile((folder / "missing" / "p.htm").string()));
    EXPECT_FALSE(fs::exists(folder / "missing"));
}

}  // namespace
