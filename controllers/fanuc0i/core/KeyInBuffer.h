#pragma once
// The text of a FANUC key-in line (the input buffer under a screen page): at most 33 characters,
// and its number readers. A number is a whole text of an optional sign, digits and at most one
// decimal point (at least one digit); it is read without regard to the process locale. Anything
// else is refused and the output left as it was.
#include <string>
#include <string_view>

class CKeyInBuffer {
public:
    static constexpr std::size_t kCapacity = 33;

    // False (nothing changes) when the buffer is full.
    bool AppendChar(char c);
    // False when the buffer is empty.
    bool Backspace();
    void Clear() { m_text.clear(); }
    const std::string& Text() const { return m_text; }

    bool GetInteger(int& out) const { return ReadInteger(m_text, out); }
    bool GetDouble(double& out) const { return ReadDouble(m_text, out); }

    // An integer has no decimal point and fits an int.
    static bool ReadInteger(std::string_view text, int& out);
    static bool ReadDouble(std::string_view text, double& out);

private:
    std::string m_text;
};
