#pragma once
// What the two-row current-block display of the SINUMERIK machine page shows, without a window:
// the block the control is on, marked with ">" on a white bar, and the block beside it, read live
// from a program buffer. Stepping forward through a program shows the lines in pairs (0-1, 2-3,
// ...); whatever the step, the marked line is always one of the two rows.
#include <string>
#include <vector>

class CLumoCFLBuffer;

namespace sinumerik {

class CurrentBlockRows {
public:
    static constexpr int kRows = 2;

    // Over the global program buffer unless another is given.
    explicit CurrentBlockRows(CLumoCFLBuffer* buffer = nullptr);
    virtual ~CurrentBlockRows() = default;

    void SetCurrentLine(int line);
    // Current line, top line and column back to 0.
    void Reset();

    // One row as painted: its text (one leading blank, or ">" on the marked row) and whether it
    // carries the bar.
    struct Row {
        std::string text;
        bool current = false;
    };
    // The rows for chars characters per row; fewer when the program ends before them.
    std::vector<Row> Rows(int chars) const;
    // A line cut to the row: the first chars characters, or those ending at the column once the
    // column reaches the row's width.
    std::string CutToRow(const std::string& line, int chars) const;

    int m_nCurLine = 0;
    int m_nTopLine = 0;
    int m_nColumn = 0;

protected:
    virtual void Redraw() {}

private:
    CLumoCFLBuffer& m_buffer;
};

}  // namespace sinumerik
