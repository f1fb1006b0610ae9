/*
 * Keeps a page and row selection over the state's program list and copies the current page into
 * m_rows for display. UpdatePageCount has to be given the program count before a move forward
 * across a page, since that tests m_pageCount, while moves inside a page take the count from the
 * state. The moves refill the rows through Fill.
 */
#include "controllers/hnc21t/pages/HncProgramFilePage.h"

#include "controllers/hnc21t/core/StateParams_HNC21T.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace hnc21t {

namespace {
// The clamp keeps the list indices below the number of program slots, whatever count the state
// holds.
int ProgramCount(const CStateParams_HNC21T& s) { return std::clamp(s.m_programCount, 0, CStateParams_HNC21T::kProgramSlots); }
}  // namespace

void ProgramFilePage::UpdatePageCount(int programCount) {
    m_pageCount = (programCount - 1) / kRows + 1;
    if (m_pageCount < 1) m_pageCount = 1;
    if (m_page >= m_pageCount) m_page = m_pageCount - 1;
}

void ProgramFilePage::Fill(const CStateParams_HNC21T& state) {
    const int count = ProgramCount(state);
    for (int row = 0; row < kRows; ++row) {
        const int i = m_page * kRows + row;
        ProgramFileRow& r = m_rows[size_t(row)];
        if (i < count) {
            r.name = state.m_programNames[size_t(i)];
            r.size = std::to_string(state.m_programSizes[size_t(i)]);
            r.date = state.m_programDates[size_t(i)];
        } else {
            r = {};
        }
    }
    const int selected = GetSelectedIndex();
    // After the list shrinks the kept row can point past its end; the directory then stays as it
    // was.
    if (selected >= count) return;
    const std::string file = state.ProgramFile(selected);
    if (file.empty() || !std::ifstream(file, std::ios::binary).is_open()) return;
    m_directory = std::filesystem::path(file).parent_path().string();
}

void ProgramFilePage::MoveSelectionUp(const CStateParams_HNC21T& state) {
    if (m_row > 0) {
        --m_row;
    } else if (m_page > 0) {
        m_row = kRows - 1;
        --m_page;
    }
    Fill(state);
}

void ProgramFilePage::MoveSelectionDown(const CStateParams_HNC21T& state) {
    if (m_row == kRows - 1) {
        if (m_page + 1 < m_pageCount) {
            m_row = 0;
            ++m_page;
        }
    } else if (GetSelectedIndex() < ProgramCount(state) - 1) {
        ++m_row;
    }
    Fill(state);
}

void ProgramFilePage::PreviousPage(const CStateParams_HNC21T& state) {
    if (m_page <= 0) return;
    --m_page;
    Fill(state);
}

void ProgramFilePage::NextPage(const CStateParams_HNC21T& state) {
    if (m_page + 1 >= m_pageCount) return;
    ++m_page;
    // With 14 programs, row 5 of the first page would become index 18 on the second, so the
    // selection goes to row 0, index 13.
    if (GetSelectedIndex() >= ProgramCount(state)) m_row = 0;
    Fill(state);
}

}  // namespace hnc21t
