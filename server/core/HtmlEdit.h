#pragma once
// One HTML page holding one table: a head with title, author, colours, an optional scrolling banner
// and a caption; a header row; the body rows; a remark row over all columns; a footer with an
// optional link and the author and time of creation. Texts are CP936 bytes; every text from outside
// (cells, headings, remark, the head's texts, the link) is escaped, so names that students typed
// never run as markup in the teacher's browser.
#include <initializer_list>
#include <string>
#include <vector>

class CHtmlEdit {
public:
    CHtmlEdit(std::string title, std::string author, std::string caption, std::string remark, std::string scrollText,
              std::string link, std::string linkText, std::string bkColor, std::string textColor, std::string extra1,
              std::string extra2);
    virtual ~CHtmlEdit();

    // Starts the page afresh and writes the header row; returns the number of header cells.
    int SetHeadlines(const std::vector<std::string>& headlines);
    // One body row of as many cells as there are headings (a missing text is empty); 0 and nothing
    // written before the header row was set.
    int AddRow(const std::vector<std::string>& cells);
    // Appends the footer (again on every call) and writes the page; false when it was not written.
    bool WriteFile(const std::string& path);

    // The page as built so far.
    const std::string& Document() const { return m_sDocument; }

    // "<a@b.c>" becomes a mailto link to "%20a@b.c" showing "a@b.c"; anything else is escaped text.
    static std::string MakeMailLink(const std::string& text);
    // "&", "<", ">" and both quotes as character references; CP936 trail bytes never hold them.
    static std::string Escape(const std::string& text);

protected:
    void FillHead();

private:
    std::string m_sTitle, m_sAuthor, m_sCaption, m_sRemark, m_sScrollText, m_sLink, m_sLinkText, m_sBkColor,
        m_sTextColor, m_sExtra1, m_sExtra2;
    std::string m_sHead, m_sMarquee, m_sRowTemplate, m_sHeadlineCell, m_sContentCell;
    // The footer's texts are put in when the footer is written, in one pass, so that an outside text
    // that looks like a placeholder stays as it is.
    std::string m_sFooter, m_sFooterLine;
    std::string m_sDocument;
    int m_nColumns = 0;
};
