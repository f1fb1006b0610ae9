#pragma once
// The G codes the FANUC program screens explain under the program text: 100 entries of title,
// syntax template and code, the filled ones first (the others empty with code -1). The lathe's
// texts are the same in every language; the mill's table has milling syntax and takes its titles
// from the session's language file.
#include <array>
#include <functional>
#include <string>

struct tag_GCodeTip {
    std::string title;
    std::string syntax;
    int code = -1;
};

class CGCodeTipTable {
public:
    static constexpr int kEntries = 100;
    static constexpr int kFilled = 48;
    // At most 14 characters after the G.
    static constexpr std::size_t kMaxCodeDigits = 14;

    CGCodeTipTable();

    // The milling codes: the title of a code comes from `titleOf` each time it is asked for (the
    // language may change while the screen shows).
    using TitleSource = std::function<std::string(int code)>;
    static CGCodeTipTable Milling(TitleSource titleOf);
    // The number of filled entries.
    int Filled() const { return m_filled; }

    // The text after the letter G: empty is G00; otherwise digits only, at most 14, of a code in
    // the table. 1 and the code, or 0 and -1.
    int IsKnownGCode(const std::string& text, int& code) const;
    // The title / syntax of the first entry with the code, the title of the entry after it; the
    // text stays as it was when there is none. Code -1 finds the first empty entry.
    void GetTitle(std::string& text, int code) const;
    void GetNextTitle(std::string& text, int code) const;
    void GetSyntax(std::string& text, int code) const;

    // The tip for a code: its syntax (`previous` when the code has no entry), or its title over
    // the next entry's title.
    std::string ComposeTip(int code, bool syntaxForm, const std::string& previous) const;

    const tag_GCodeTip& Entry(int index) const { return m_entries[std::size_t(index)]; }

private:
    int FindFirst(int code, int last) const;
    std::string TitleOf(int index) const;

    std::array<tag_GCodeTip, kEntries> m_entries;
    int m_filled = kFilled;
    TitleSource m_titleOf;
};
