/*
 * Turns soft keys and pad keys into a change of sub-page or level plus a request that the caller
 * carries out on the sub-page shown. Captions, title and highlight are worked out from m_sub and
 * m_level at the time of the call, so they have to be fetched again after a key. The free
 * functions cover the crossing from the parameter page back to SETTING: ParamPageLeaves judges the
 * grid as it stood before the key, and SettingPlaceAfterParamPage then says where the cursor
 * lands.
 */
#include "controllers/fanuc0im/offsets/OftKeys.h"

#include "controllers/fanuc0i/core/Fanuc0iKeys.h"
#include "controllers/fanuc0i/grid/ParamGrid.h"

namespace fanuc0im {

void COftGroupKeys::OnType() {
    if (m_sub == kOftWcd || m_sub == kOftOfs) m_level = 1;
}

OftKeyResult COftGroupKeys::OnSoftKey(int n) {
    const bool ops = m_sub == kOftWcd || m_sub == kOftOfs;
    // SetSub leaves the level as it is, so level 1 means operation keys only together with one of
    // these two sub-pages.
    const bool l1 = ops && m_level == 1;
    switch (n) {
    case 0:
        if (ops) m_level = 0;
        return {};
    case 1:
        if (l1) return {OftOp::kSearch, true};
        if (m_level == 0) m_sub = kOftOfs;
        return {};
    case 2:
        if (l1 && m_sub == kOftWcd) return {OftOp::kMeasure, true};
        if (m_level == 0) {
            m_sub = kOftSetting;
            return {OftOp::kShowSetting, false};
        }
        return {};
    case 3:
        if (l1 && m_sub == kOftOfs) return {OftOp::kCInput, true};
        if (m_level == 0) m_sub = kOftWcd;
        return {};
    case 4:
        if (l1) return {OftOp::kAddInput, true};
        return {};
    case 5:
        if (!ops) return {};
        // The first press only opens the operation level and the second asks for the input: from
        // OFS at level 0 the results are kNone, then kInput with the key-in line cleared.
        if (m_level == 0) {
            m_level = 1;
            return {};
        }
        return {OftOp::kInput, true};
    case 6:
        if (!m_paramPage) return {};
        // The arrow toggles between SETTING and the parameter page; the offset and work coordinate
        // pages fall through to an empty result.
        if (m_sub == kOftSetting) {
            m_sub = kOftParam;
            return {OftOp::kShowParam, false};
        }
        if (m_sub == kOftParam) {
            m_sub = kOftSetting;
            return {OftOp::kShowSetting, false};
        }
        return {};
    default: return {};
    }
}

OftKeyResult COftGroupKeys::OnPadKey(int key) {
    using namespace fanuc0i;
    const bool setting = m_sub == kOftSetting;
    switch (key) {
    case kKeyInput: return {OftOp::kInput, true};
    case kKeyCan: return {OftOp::kBackspace, false};
    case kKeyPageUp: return {OftOp::kPageUp, false};
    case kKeyPageDown: return {OftOp::kPageDown, false};
    // SETTING's cursor has a page and a row but no column, so sideways keys ask nothing there.
    case kKeyLeft: return {setting ? OftOp::kNone : OftOp::kLeft, false};
    case kKeyRight: return {setting ? OftOp::kNone : OftOp::kRight, false};
    case kKeyUp: return {OftOp::kUp, false};
    case kKeyDown: return {OftOp::kDown, false};
    default: return {};
    }
}

int COftGroupKeys::Highlight() const {
    switch (m_sub) {
    // At level 1 the soft keys are operations, so none is shown pressed.
    case kOftOfs: return m_level == 0 ? 1 : 0;
    case kOftWcd: return m_level == 0 ? 3 : 0;
    case kOftSetting: return 2;
    default: return -1;
    }
}

std::array<OftCaption, 7> COftGroupKeys::Captions() const {
    // An empty caption blanks its label, while `keep` leaves whatever text the label already has.
    const OftCaption keep{"", nullptr, true};
    const OftCaption empty{};
    const std::array<OftCaption, 7> pages = {OftCaption{"", "OFS0"}, OftCaption{"SETING"}, OftCaption{"", "OFS2"}, empty,
                                             OftCaption{"", "OFS4"}, keep, keep};
    // Only the offset page sets the arrow captions itself at this level; the other sub-pages keep
    // them.
    if (m_sub == kOftOfs && m_level == 0) {
        std::array<OftCaption, 7> c = pages;
        c[5] = empty;
        c[6] = OftCaption{"+"};
        return c;
    }
    if (m_sub == kOftOfs && m_level == 1)
        return {OftCaption{"No.", "OFSE0"}, empty, OftCaption{"C.", "OFSE2"}, OftCaption{"+", "OFSE2"}, OftCaption{"", "OFSE2"},
                OftCaption{"<"}, empty};
    if (m_sub == kOftWcd && m_level == 1)
        return {OftCaption{"No.", "OFSE0"}, OftCaption{"", "WCDE1"}, empty, OftCaption{"+", "OFSE2"}, OftCaption{"", "OFSE2"}, keep, keep};
    return pages;
}

OftCaption COftGroupKeys::Title() const {
    switch (m_sub) {
    case kOftSetting: return {"SETTING (HANDY)"};
    case kOftOfs: return {"", "TITLEOFS"};
    case kOftWcd: return {"", "TITLEWCD"};
    default: return {"", nullptr, true};
    }
}

bool ParamPageLeaves(const fanuc0i::CParamGrid& grid, int key) {
    using namespace fanuc0i;
    // A grid with nothing to show passes every key on.
    if (!grid.Valid() || !grid.CurrentItem()) return true;
    const int groups = int(grid.Groups().size());
    const bool firstPage = grid.Group() == 0 && grid.Page() == 0;
    const bool lastPage = grid.Group() == groups - 1 && grid.Page() == int(grid.Groups()[size_t(grid.Group())].pages.size()) - 1;
    const ParamPage page = grid.CurrentPage();
    switch (key) {
    case kKeyPageUp: return firstPage;
    case kKeyPageDown: return lastPage;
    // Being on the edge page is not enough for a cursor key: with valueCount 3, DOWN leaves only
    // from value row 2 of the last item.
    case kKeyUp: return firstPage && grid.Item() == page.first && grid.ValueRow() == 0;
    case kKeyDown: return lastPage && grid.Item() == page.first + page.count - 1 && grid.ValueRow() == grid.CurrentItem()->valueCount - 1;
    default: return false;
    }
}

SettingPlace SettingPlaceAfterParamPage(int key) {
    using namespace fanuc0i;
    switch (key) {
    // Going backwards enters SETTING's second page, PAGE UP at its top and UP on its last row;
    // going forwards starts again at the first setting.
    case kKeyPageUp: return {1, 0};
    case kKeyUp: return {1, 2};
    case kKeyPageDown:
    case kKeyDown: return {0, 0};
    default: return {0, -1};
    }
}

std::string ParamPageTitle(const std::string& crtTitle, const std::string& groupName) {
    const size_t bar = groupName.find('_');
    const std::string kept = bar != std::string::npos && bar > 0 ? groupName.substr(0, bar) : groupName;
    return crtTitle + " (" + kept + ")";
}

}  // namespace fanuc0im
