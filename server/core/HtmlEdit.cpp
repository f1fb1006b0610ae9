/*
 * Builds an HTML page as one growing string from fixed templates whose placeholders are replaced
 * by escaped texts. The constructor prepares the banner, the footer and the two cell templates;
 * SetHeadlines then resets the page and fixes the column count, AddRow appends rows of that width,
 * and WriteFile adds the footer and saves the bytes. The order matters: rows added before the
 * headlines are dropped, and a later SetHeadlines discards what was built.
 */
#include "server/core/HtmlEdit.h"

#include "server/core/ServerGlobals.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <utility>

namespace {

const char* const kHead =
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"><html><head>\n"
    "  <title>#TITLE#</title>\n"
    "\n"
    "  <meta http-equiv=\"content-type\" content=\"text/html; charset=gb2312\">\n"
    "\n"
    "  <meta name=\"author\" content=\"#AUTHOR#\">\n"
    "</head><body bgcolor=\"#BKCOLOR#\" text=\"#TEXTCOLOR#\" link=\"#0000ee\" alink=\"#0000ee\" vlink=\"#551a8b\">\n"
    "#MARQUEE#<table width=\"95%\" border=\"1\" cellspacing=\"2\" cellpadding=\"2\" bgcolor=\"#ffffcc\" align=\"center\">\n"
    "\n"
    "\n"
    "<caption><big><big><big><b><font color=\"#000000\">#CAPTION#</font><br></b></big></big></big><br></caption>\n"
    "  <tbody>";

const char* const kMarquee =
    "\n"
    "<!--The scrolling text definition:   -->\n"
    "<MARQUEE id=m1 direction=left BEHAVIOR=SCROLL SCROLLAMOUNT=2 SCROLLDELAY=5 \"width=\"95%\" height=25>\n"
    "<!--The scrolling text: -->\n"
    "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;#SCROLLTEXT#</MARQUEE>\n"
    "\n"
    "\n"
    "<!--Here are Buttons to stop and restart the scrolling   -->\n"
    "<CENTER>\n"
    "<BUTTON onclick=\"m1.stop();\">Pause scrolling Text</BUTTON>\n"
    "<BUTTON onclick=\"m1.start();\">Continue scrolling</BUTTON>\n"
    "<hr>\n"
    "</CENTER>\n"
    "\n";

const char* const kRow =
    "              <tr>\n"
    "                <th valign=\"bottom\" bgcolor=\"#EEEEEE\" align=\"center\"><big>#HEADLINE#<br></big></th>\n"
    "              </tr>\n"
    "              <tr>\n"
    "                <td valign=\"middle\" bgcolor=\"#ffffcc\" align=\"center\">#CELLCONTENT#<br></td>\n"
    "              </tr>\n"
    "\n\n";

const char* const kFooter =
    "<tr><td valign=\"middle\" bgcolor=\"#ffffff\" align=\"center\" colspan=\"#COLUMNS#\">#REMARK#</td></tr>\n"
    "</tbody>\n"
    "</table>\n"
    "<br>\n"
    "<br>\n"
    "<br>\n"
    "<br>\n"
    "<br>\n"
    "<font size=-1>\n"
    "<CENTER>\n"
    "<p><a href=\"#LINK#\">#LINKTEXT#</a></p>\n"
    "<hr width = \"20%\"; heigth = \"5\">\n"
    "#TIME#\n"
    "</CENTER>\n"
    "</body>\n"
    "</html>";

// Serves as a placeholder itself: it must match the paragraph in kFooter byte for byte, or a page
// without a link keeps an empty one.
const char* const kLinkParagraph = "<p><a href=\"#LINK#\">#LINKTEXT#</a></p>";

using Fills = std::initializer_list<std::pair<const char*, std::string>>;

// Every placeholder of the template in one pass from left to right: a filled-in text is never
// searched again.
std::string Fill(const std::string& text, Fills fills) {
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        const std::pair<const char*, std::string>* found = nullptr;
        size_t where = std::string::npos;
        // The placeholder that occurs earliest from here on is taken next, whatever its place in
        // the list.
        for (const auto& fill : fills) {
            const size_t p = text.find(fill.first, at);
            if (p < where) where = p, found = &fill;
        }
        if (!found) break;
        // With "a#X#b" and "#X#" filled by "#X#", the first turn copies "a", adds the filling and
        // moves on to position 4; the rest then gives "a#X#b" and the loop ends.
        out.append(text, at, where - at);
        out += found->second;
        at = where + std::char_traits<char>::length(found->first);
    }
    out.append(text, at < text.size() ? at : text.size(), std::string::npos);
    return out;
}

// The piece from the first match of one text to the end of the next match of the other, both
// included; empty when either is not found.
std::string Cut(const std::string& text, const std::string& from, const std::string& through) {
    const size_t start = text.find(from);
    if (start == std::string::npos) return {};
    const size_t end = text.find(through, start);
    if (end == std::string::npos) return {};
    return text.substr(start, end + through.size() - start);
}

}  // namespace

std::string CHtmlEdit::Escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    return out;
}

CHtmlEdit::CHtmlEdit(std::string title, std::string author, std::string caption, std::string remark,
                     std::string scrollText, std::string link, std::string linkText, std::string bkColor,
                     std::string textColor, std::string extra1, std::string extra2)
    : m_sTitle(std::move(title)), m_sAuthor(std::move(author)), m_sCaption(std::move(caption)),
      m_sRemark(std::move(remark)), m_sScrollText(std::move(scrollText)), m_sLink(std::move(link)),
      m_sLinkText(std::move(linkText)), m_sBkColor(std::move(bkColor)), m_sTextColor(std::move(textColor)),
      m_sExtra1(std::move(extra1)), m_sExtra2(std::move(extra2)) {
    m_sHead = kHead;
    // Escaped here, so FillHead can put the banner in as markup; without a scroll text it stays
    // empty and its placeholder vanishes.
    if (!m_sScrollText.empty()) m_sMarquee = Fill(kMarquee, {{"#SCROLLTEXT#", Escape(m_sScrollText)}});
    m_sRowTemplate = kRow;

    char time[64] = {};
    // The time shown is that of the construction, not of the writing.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(time, sizeof time, "20%y %m %d %H:%M:%S", &local);
    m_sFooterLine = Escape(ServerText("CHtmlEdit", "sFooter1")) + " " + Escape(m_sAuthor) + "      " +
                    Escape(ServerText("CHtmlEdit", "sFooter2")) + " " + time;
    m_sFooter = kFooter;
    if (m_sLink.empty()) m_sFooter = Fill(m_sFooter, {{kLinkParagraph, ""}});

    m_sHeadlineCell = Cut(m_sRowTemplate, "<th valign", "</th>");
    m_sContentCell = Cut(m_sRowTemplate, "<td valign", "</td>");
}

CHtmlEdit::~CHtmlEdit() = default;

void CHtmlEdit::FillHead() {
    m_sDocument = Fill(m_sHead, {{"#TITLE#", Escape(m_sTitle)},
                                 {"#AUTHOR#", Escape(m_sAuthor)},
                                 {"#BKCOLOR#", Escape(m_sBkColor)},
                                 {"#TEXTCOLOR#", Escape(m_sTextColor)},
                                 {"#CAPTION#", Escape(m_sCaption)},
                                 {"#MARQUEE#", m_sMarquee}}) +
                  "\n";
}

int CHtmlEdit::SetHeadlines(const std::vector<std::string>& headlines) {
    FillHead();
    m_nColumns = int(headlines.size());
    m_sDocument += "\n<tr>\n";
    for (const std::string& headline : headlines)
        m_sDocument += Fill(m_sHeadlineCell, {{"#HEADLINE#", Escape(headline)}}) + "\n";
    m_sDocument += "\n</tr>\n";
    return m_nColumns;
}

int CHtmlEdit::AddRow(const std::vector<std::string>& cells) {
    if (m_nColumns == 0) return 0;
    m_sDocument += "\n<tr>\n";
    // The header row sets the width: with three headings, a row of two texts gets an empty third
    // cell, and a fourth text is dropped.
    for (int c = 0; c < m_nColumns; ++c) {
        const std::string cell = size_t(c) < cells.size() ? cells[size_t(c)] : std::string();
        m_sDocument += Fill(m_sContentCell, {{"#CELLCONTENT#", MakeMailLink(cell)}}) + "\n";
    }
    m_sDocument += "\n</tr>\n";
    return m_nColumns;
}

std::string CHtmlEdit::MakeMailLink(const std::string& text) {
    // The length is tested first because front and back need a text that is not empty.
    if (text.size() < 2 || text.front() != '<' || text.back() != '>') return Escape(text);
    std::string address;
    // Every angle bracket goes, not just the outer pair: "<a<b>" gives "ab".
    for (char c : text)
        if (c != '<' && c != '>') address += c;
    const std::string shown = Escape(address);
    return "<a href=\"mailto:%20" + shown + "\">" + shown + "</a>";
}

// For the remark, Escape turns "<br>" into "&lt;br&gt;" and Fill turns that back. A typed
// "&lt;br&gt;" has become "&amp;lt;br&amp;gt;" by then, so it does not match and stays text.
bool CHtmlEdit::WriteFile(const std::string& path) {
    // The exports turn the remark's line ends into "<br>" before they hand it over: those alone
    // stay markup.
    const std::string remark = Fill(Escape(m_sRemark), {{"&lt;br&gt;", "<br>"}});
    // Without a header row the placeholder is filled with itself and stays on the page.
    const std::string columns = m_nColumns ? std::to_string(m_nColumns) : std::string("#COLUMNS#");
    // The time line was escaped when it was built; escaping it again here would show its
    // references as text.
    m_sDocument += Fill(m_sFooter, {{"#COLUMNS#", columns},
                                    {"#REMARK#", remark},
                                    {"#LINK#", Escape(m_sLink)},
                                    {"#LINKTEXT#", Escape(m_sLinkText)},
                                    {"#TIME#", m_sFooterLine}});
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(m_sDocument.data(), std::streamsize(m_sDocument.size()));
    // Closing flushes, so the stream's state afterwards also tells of a write that failed late,
    // such as on a full disk.
    out.close();
    return bool(out);
}
