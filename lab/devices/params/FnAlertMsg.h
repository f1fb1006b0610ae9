#pragma once
// The alarm history of the TSDA drive keypad (its function Fn000): alarm codes and the text
// shown where no code is stored.
#include <string>
#include <vector>

class CIniFile;

class CFnAlertMsg {
public:
    static constexpr int kShownCodes = 10;  // entries 0 ... 9 show their code

    void Add(int code) { m_codes.push_back(code); }
    // Removes entry i when there is one.
    void RemoveAt(int i);
    // "%d-a%02d" (index, code) for a stored entry 0 ... 9, else the index, "-" and the
    // placeholder ("3-a00").
    std::string GetText(int index) const;
    // Section "FN_PARAM": FN_ALERTMSG_NUM, then FN_ALERTMSG_<i> per code.
    void Save(CIniFile& ini) const;

    const std::vector<int>& GetCodes() const { return m_codes; }

private:
    std::vector<int> m_codes;
    std::string m_placeholder = "a00";
};
