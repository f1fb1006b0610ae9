#pragma once
// The two texts the milling unit's word editor works on: the FANUC-M program buffer of EDIT mode
// and the MDI program, a short text of its own (at most 5119 characters, "O0000" and "%" after a
// reset, never saved).
#include "controllers/fanuc0im/program/WordEditor.h"

#include <string>

class CLumoCFLBuffer_M;

namespace fanuc0im {

class CBufferText : public IProgramText {
public:
    explicit CBufferText(CLumoCFLBuffer_M& buffer) : m_buffer(buffer) {}
    bool Empty() const override;
    int LineCount() const override;
    bool GetLine(int n, std::string& out) const override;
    bool EndsWithPercent() const override;
    void InsertText(int line, int column, const std::string& text) override;
    void DeleteChars(int line, int column, int count) override;
    int DeleteBlockByNumber(int n) override;
    void SetWholeText(const std::string& text) override;
    int FindBackward(int line, int column, const std::string& pattern) const override;
    int FindForward(int line, int column, const std::string& pattern) const override;

private:
    CLumoCFLBuffer_M& m_buffer;
};

class CMdiText : public IProgramText {
public:
    static constexpr int kLimit = 5119;

    CMdiText() { Reset(); }
    void Reset() { m_text = "O0000\n%"; }
    const std::string& Text() const { return m_text; }

    bool Empty() const override { return m_text.empty(); }
    int LineCount() const override;
    bool GetLine(int n, std::string& out) const override;
    bool EndsWithPercent() const override { return !m_text.empty() && m_text.back() == '%'; }
    // Character by character up to the limit.
    void InsertText(int line, int column, const std::string& text) override;
    void DeleteChars(int line, int column, int count) override;
    int DeleteBlockByNumber(int n) override;
    void SetWholeText(const std::string& text) override;
    int FindBackward(int line, int column, const std::string& pattern) const override;
    int FindForward(int line, int column, const std::string& pattern) const override;

private:
    int LineStart(int line) const;  // -1 when there is no such line
    int LineOf(size_t offset) const;
    void KeepPercentOnItsOwnLine();

    std::string m_text;
};

}  // namespace fanuc0im
