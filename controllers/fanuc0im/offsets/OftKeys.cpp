#include "controllers/fanuc0im/offsets/OftKeys.h"

#include "controllers/fanuc0i/core/Fanuc0iKeys.h"

namespace fanuc0im {

void COftGroupKeys::OnType() {
    if (m_sub == kOftWcd || m_sub == kOftOfs) m_level = 1;
}

OftKeyResult COftGroupKeys::OnSoftKey(int n) {
    const bool ops = m_sub == kOftWcd || m_sub == kOftOfs;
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
        if (m_level == 0) {
            m_level = 1;
            return {};
        }
        return {OftOp::kInput, true};
    case 6:
        if (!m_paramPage) return {};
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
    case kKeyLeft: return {setting ? OftOp::kNone : OftOp::kLeft, false};
    case kKeyRight: return {setting ? OftOp::kNone : OftOp::kRight, false};
    case kKeyUp: return {OftOp::kUp, false};
    case kKeyDown: return {OftOp::kDown, false};
    default: return {};
    }
}

int COftGroupKeys::Highlight() const {
    switch (m_sub) {
    case kOftOfs: return m_level == 0 ? 1 : 0;
    case kOftWcd: return m_level == 0 ? 3 : 0;
    case kOftSetting: return 2;
    default: return -1;
    }
}

std::array<OftCaption, 7> COftGroupKeys::Captions() const {
    const OftCaption keep{"", nullptr, true};
    const OftCaption empty{};
    const std::array<OftCaption, 7> pages = {OftCaption{"", "OFS0"}, OftCaption{"SETING"}, OftCaption{"", "OFS2"}, empty,
                                             OftCaption{"", "OFS4"}, keep, keep};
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

}  // namespace fanuc0im
