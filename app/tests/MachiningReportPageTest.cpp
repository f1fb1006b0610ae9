// The report page: program lines as page lines, the picture beside the page, the creation time and
// the escaping of program text.
#include "app/documents/MachiningReportPage.h"

#include <gtest/gtest.h>

namespace {

std::tm FixedTime() {
    std::tm t{};
    t.tm_year = 126, t.tm_mon = 11, t.tm_mday = 21, t.tm_hour = 5, t.tm_min = 53, t.tm_sec = 57;
    return t;
}

TEST(MachiningReportPage, AssemblesTheExercise) {
    MachiningReportTexts texts{"Milling", "Report", "Created", "Workpiece", "NC program", "Machine", "Output", "Maker"};
    MachiningReportContent content{"O0001\nG0 X1 (a<b & c>d)\nM30", "<table>\n<tr></table>", "<ol><li>ok</ol>",
                                   "report", 640, 480};
    const std::string page = BuildReportPage(texts, content, FixedTime());
    EXPECT_NE(page.find("O0001<br>\nG0 X1 (a&lt;b &amp; c&gt;d)<br>\nM30<br>\n"), std::string::npos) << page;
    EXPECT_NE(page.find("<img src=\"report.jpg\" width=\"640\" height=\"480\" >"), std::string::npos);
    EXPECT_NE(page.find("KTCNC Report Created:2026  12.21  05:53:57\n</CENTER>"), std::string::npos);
    EXPECT_NE(page.find("<table>\n<tr></table><br>\n"), std::string::npos) << "fragments are kept as they stand";
    EXPECT_NE(page.find("KorvelSoft Milling </font>"), std::string::npos);
    EXPECT_NE(page.find("KorvelSoft CNC Output</font>"), std::string::npos);
    EXPECT_NE(page.find("charset=gb2312"), std::string::npos);
    for (const char* mark : {"#CAPTION#", "#TIME#", "#WPINFOR#", "#IMAGE#", "#OUTMSG#"})
        EXPECT_EQ(page.find(mark), std::string::npos) << mark;
    EXPECT_EQ(page.rfind("</html>"), page.size() - 7);
}

TEST(MachiningReportPage, PicturePathAndEscaping) {
    EXPECT_EQ(ReportPicturePath("/tmp/report.htm"), "/tmp/report.jpg");
    EXPECT_EQ(ReportPicturePath("/tmp/a.html"), "/tmp/a.hjpg");
    EXPECT_EQ(EscapeHtml("<&>x"), "&lt;&amp;&gt;x");
    EXPECT_EQ(ReportTimeText(FixedTime()), "2026  12.21  05:53:57");
}

}  // namespace
