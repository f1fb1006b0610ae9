#pragma once
// The drive terminals that the TSDA keypad browses (its functions Fn005 and Fn006), in the order
// they were added: built with terminals 1 ... 17 as inputs and 18 ... 25 as outputs, of which 8
// and 14 ... 17 take no part in browsing.
#include <string>
#include <vector>

class CIniFile;

struct tag_FNSOCKET {
    int id = 0;    // terminal number, shown with two digits
    int used = 0;  // nonzero: taking part in browsing
    int type = 0;  // 0 input, 1 output
    int conn = 0;  // state shown after the dash

    bool operator==(const tag_FNSOCKET&) const = default;
};

class CFnSocket {
public:
    static constexpr int kMaxEntries = 100;  // most entries a stored list may hold

    CFnSocket();

    // The first used entry of the kind whose id is above (FindNext) or, scanning from the end,
    // below (FindPrev) the current id, else the first (last) used entry of the kind. With one, 1
    // and the id and state are set; without one, 0 and nothing changes.
    int FindNext(int kind, int& currentId, int& state) const;
    int FindPrev(int kind, int& currentId, int& state) const;

    // "i%02d-%d" (kind 0) or "o%02d-%d" (kind 1) of the entry found, an empty text for an entry of
    // another kind; "i00-0", "o00-0" or "000-0" when none is found. GetPrevText searches a
    // negative id as 100.
    std::string GetNextText(int kind, int currentId) const;
    std::string GetPrevText(int kind, int currentId) const;

    // Section "FN_PARAM": FN_SOCKET_NUM, then FN_SOCKET_ID<i>, FN_SOCKET_USED<i>,
    // FN_SOCKET_TYPE<i>, FN_SOCKET_CONN<i>.
    void Save(CIniFile& ini) const;
    // Replaces the list. A missing count, or one outside 0 ... 100, is refused (false) and the
    // list stays as it was.
    bool Load(CIniFile& ini);

    const std::vector<tag_FNSOCKET>& GetEntries() const { return m_entries; }

private:
    std::string Text(int kind, const tag_FNSOCKET* found) const;
    const tag_FNSOCKET* Next(int kind, int currentId) const;
    const tag_FNSOCKET* Prev(int kind, int currentId) const;

    std::vector<tag_FNSOCKET> m_entries;
};
