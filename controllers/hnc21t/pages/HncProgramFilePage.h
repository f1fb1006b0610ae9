#pragma once
// The HNC-21T program file page without its window: the program list of the HNC-21T state
// thirteen to a page with size and date, the selected row and page, the moves of the selection
// and the directory of the selected program.
#include <array>
#include <string>

class CStateParams_HNC21T;

namespace hnc21t {

struct ProgramFileRow {
    std::string name, size, date;
};

class ProgramFilePage {
public:
    static constexpr int kRows = 13;

    // (count - 1) / 13 + 1 pages, truncating toward zero (an empty list has one); the current
    // page is kept inside them.
    void UpdatePageCount(int programCount);
    int GetSelectedIndex() const { return m_page * kRows + m_row; }
    // The rows of the current page from the list (empty past its end); the directory of the
    // selected program when its file opens, else the directory shown before.
    void Fill(const CStateParams_HNC21T& state);
    void MoveSelectionUp(const CStateParams_HNC21T& state);
    void MoveSelectionDown(const CStateParams_HNC21T& state);
    void PreviousPage(const CStateParams_HNC21T& state);
    void NextPage(const CStateParams_HNC21T& state);

    int Page() const { return m_page; }
    int PageCount() const { return m_pageCount; }
    int Row() const { return m_row; }
    const std::array<ProgramFileRow, kRows>& Rows() const { return m_rows; }
    const std::string& Directory() const { return m_directory; }

private:
    int m_page = 0, m_pageCount = 1, m_row = 0;
    std::array<ProgramFileRow, kRows> m_rows{};
    std::string m_directory = "c:\\111";
};

}  // namespace hnc21t
