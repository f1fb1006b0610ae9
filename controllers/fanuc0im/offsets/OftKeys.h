#pragma once
// The OFS/SET group's state without its window: which sub-page shows (S: 0 work coordinates,
// 1 tool offsets, 2 settings, 3 the offset parameter page) and the soft-key level (L: 0 the page
// keys, 1 the operation keys of the offset and work coordinate pages), the captions and titles
// they give and what each key asks of the sub-page shown.
#include <array>
#include <string>

namespace fanuc0i {
class CParamGrid;
}

namespace fanuc0im {

enum OftSub : int { kOftWcd = 0, kOftOfs = 1, kOftSetting = 2, kOftParam = 3 };

// What a key asks of the shown sub-page; `clear` empties the key-in line after it.
enum class OftOp {
    kNone, kSearch, kMeasure, kCInput, kAddInput, kInput, kBackspace,
    kPageUp, kPageDown, kLeft, kRight, kUp, kDown,
    kShowSetting,  // SETTING became the sub-page: its values again
    kShowParam,    // the offset parameter page became the sub-page
};
struct OftKeyResult {
    OftOp op = OftOp::kNone;
    bool clear = false;
};

// A caption: a literal, or a literal in front of a text of section "Fanuc0iPageOft"; `keep`
// leaves the label as it is.
struct OftCaption {
    const char* literal = "";
    const char* key = nullptr;
    bool keep = false;
};

class COftGroupKeys {
public:
    // `paramPage`: the offset parameter page exists (the right arrow on SETTING opens it).
    explicit COftGroupKeys(bool paramPage = false) : m_paramPage(paramPage) {}

    int Sub() const { return m_sub; }
    int Level() const { return m_level; }
    void SetSub(int sub) { m_sub = sub; }

    // A character typed: the operation keys of OFS and WCD.
    void OnType();
    // Soft key n: 0 the left arrow, 1-5, 6 the right arrow.
    OftKeyResult OnSoftKey(int n);
    // INPUT, CAN, the page and cursor keys (the pad's command ids).
    OftKeyResult OnPadKey(int key);

    // The soft key shown pressed (1-5, 0 none), -1 unchanged.
    int Highlight() const;
    // Captions 1-5, then the left and the right arrow.
    std::array<OftCaption, 7> Captions() const;
    // The title: a literal, a text of "Fanuc0iPageOft", or kept.
    OftCaption Title() const;

private:
    bool m_paramPage;
    int m_sub = kOftOfs;
    int m_level = 0;
};

// The offset parameter page and SETTING form one sequence: whether a key on the parameter page
// (its grid before the key) moves past its first or last item, and so back to SETTING.
bool ParamPageLeaves(const fanuc0i::CParamGrid& grid, int key);
// Where SETTING's cursor goes when that key brings it back: page and row, or row -1 to keep it.
struct SettingPlace {
    int page = 0, row = -1;
};
SettingPlace SettingPlaceAfterParamPage(int key);
// The parameter page's title: the CRTTITLE text and the grid's group name up to its first "_"
// (a name beginning with "_" stays whole).
std::string ParamPageTitle(const std::string& crtTitle, const std::string& groupName);

}  // namespace fanuc0im
