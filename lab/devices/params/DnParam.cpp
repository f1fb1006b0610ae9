#include "lab/devices/params/DnParam.h"

#include "platform/Codepage.h"

#include <vector>

namespace {

constexpr double kNone = -1.0;  // no multiplier

struct DnRow {
    const char* remark;
    int curValue, minValue, maxValue;
    double decMulti;
};

constexpr DnRow kRows[] = {
    {"当前转速", 1000, 0, 100000, kNone},
    {"当前扭力", 20, 0, 100, kNone},
    {"当前负荷率", 0, 0, 100, kNone},
    {"最大负荷率", 0, 0, 100, kNone},
    {"输入脉冲数与编码器回馈的脉冲差", 0, -10000, 10000, kNone},
    {"PIC正向扭力限制百分比", 0, 0, 100, kNone},
    {"NIC负向扭力限制百分比", 0, 0, 100, kNone},
    {"PIC速度限制", 0, 0, 100000, kNone},
    {"实际回馈负荷率", 0, 0, 100, kNone},
    {"最大回馈负荷率", 0, 0, 100, kNone},
    {"最大扭力", 0, 0, 100, kNone},
    {"驱动器容量", 300, 150, 750, kNone},
    {"马达转速命令", 0, 0, 100000, kNone},
    {"类比质量输入电压值", 0, 0, 100000, 97.5},
    {"四倍解析类比质量输入电压值", 0, 0, 100000, 390.0},
    {"马达型式", 0, 0, 100000, kNone},
    {"伺服激磁状态", 0, 0, 1, kNone},
    {"控制模式", 0, 0, 2, kNone},
    {"类比指令输入电压值", 0, 0, 2, 100.0},
    {"过载计数值", 0, 0, 100000, kNone},
    {"脉冲命令累计脉冲", 0, 0, 1000000, kNone},
    {"编码器回馈脉冲", 0, 0, 1000000, kNone},
    {"保留", 0, 0, 100000, kNone},
    {"速度限制值", 0, 0, 1000000, 100.0},
};
static_assert(std::size(kRows) == CDnParam::kCount);

const std::vector<std::string>& RemarksCp936() {
    static const std::vector<std::string> remarks = [] {
        std::vector<std::string> r;
        for (const DnRow& row : kRows) r.push_back(kt::Utf8ToCp936(row.remark));
        return r;
    }();
    return remarks;
}

}  // namespace

CDnParam::CDnParam() {
    const std::vector<std::string>& remarks = RemarksCp936();
    for (size_t i = 0; i < m_params.size(); ++i) {
        tag_DRVPARAM& p = m_params[i];
        const DnRow& r = kRows[i];
        p.needConn = 1;
        p.remark = remarks[i];
        p.curValue = r.curValue;
        p.minValue = r.minValue;
        p.maxValue = r.maxValue;
        p.decMulti = r.decMulti;
    }
}

std::string CDnParam::GetValueText(int i) const {
    if (i < 0 || i >= kCount) return "0";
    return std::to_string(m_params[size_t(i)].GetShownInt());
}
