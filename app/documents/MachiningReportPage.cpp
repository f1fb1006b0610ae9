/*
 * Builds the report as one HTML string from three templates, head, body and tail, whose #...#
 * marks are then filled in. The program text is escaped on the way in, while the workpiece and
 * output fragments go in as they stand. The picture is only referred to by name.
 */
#include "app/documents/MachiningReportPage.h"

#include <cstdio>

namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that contains the pattern, as
    // "<br>\n" does for "\n", is not replaced again without end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string Section(const std::string& title) {
    return "<caption><big><b><font color=\"#0000AA\">" + title + "</font><br></b></big></caption>\n";
}

}  // namespace

std::string ReportTimeText(const std::tm& time) {
    char buffer[64];
    // The century is fixed text before the two-digit year: a tm_year of 124 gives "2024".
    std::strftime(buffer, sizeof buffer, "20%y  %m.%d  %H:%M:%S", &time);
    return buffer;
}

// "part.htm" gives "part.jpg", the name the page's image tag forms from the file title "part", so
// the two must stay in step.
std::string ReportPicturePath(const std::string& pagePath) {
    if (pagePath.size() < 3) return pagePath + "jpg";
    return pagePath.substr(0, pagePath.size() - 3) + "jpg";
}

std::string BuildReportPage(const MachiningReportTexts& texts, const MachiningReportContent& content,
                            const std::tm& time) {
    std::string head =
        "<html><head>\n<title>KorvelSoft CNC Report</title>\n"
        "<meta http-equiv=\"content-type\" content=\"text/html; charset=gb2312\">\n"
        "<meta name=\"author\" content=\"KorvelSoft\">\n</head>\n\n"
        "<body bgcolor=\"#FFFFFF\" text=\"#000000\" link=\"#0000FF\" alink=\"FFFF00\" vlink=\"#551a8b\">\n\n"
        "<caption><big><big><b>#CAPTION#<br></b></big></big><br></caption>\n\n";
    std::string body = "<br>\n<br>\n" + Section(texts.workpiece) + "#WPINFOR#\n<br>\n<p>\n" + Section(texts.program) +
                       EscapeHtml(content.programText) + "\n<br>\n<p>\n" + Section(texts.picture) +
                       "<img #IMAGE#><br>\n<br>\n<p>\n" + Section("KorvelSoft CNC " + texts.output) +
                       "#OUTMSG#\n<br>\n";
    std::string tail = "<br>\n<br>\n<br>\n<br>\n<br>\n<font size=2>\n<CENTER>\n<p><a>" + texts.company +
                       "</a><br>\n<hr width = \"30%\"; heigth = \"4\">\n#TIME#\n</CENTER>\n</body>\n</html>";
    // Line breaks are converted before the marks are filled: the program text, already in the
    // body, shows line by line, while the HTML fragments inserted below keep their own newlines
    // without an extra <br>.
    ReplaceAll(body, "\n", "<br>\n");
    ReplaceAll(head, "#CAPTION#",
               "<font color=\"#000000\" face=\"Verdana\">KorvelSoft " + texts.product +
                   " </font><font color=\"#FF0000\" face=\"Verdana\"></font><font color=\"#000000\" "
                   "face=\"Verdana\">" +
                   texts.report + "</font>");
    ReplaceAll(tail, "#TIME#", "KTCNC " + texts.report + " " + texts.createTime + ":" + ReportTimeText(time));
    ReplaceAll(body, "#WPINFOR#", content.workpieceHtml);
    ReplaceAll(body, "#IMAGE#",
               "src=\"" + EscapeHtml(content.fileTitle) + ".jpg\" width=\"" + std::to_string(content.width) +
                   "\" height=\"" + std::to_string(content.height) + "\" ");
    ReplaceAll(body, "#OUTMSG#", content.outputHtml);
    return head + body + tail;
}
