/*
 * Holds the operator's built-in parameter table and turns raw integers into display text, fault
 * codes into short labels, and the whole table into an ini section and back. The constructor
 * copies each constant row into m_params, which the other members then read or change.
 * FormatParamValue also records the entry it showed, and SetParamValue with a negative entry
 * writes to that one, so showing comes before storing. Saved keys are numbered by table position,
 * which ties a file to the row order.
 */
#include "lab/devices/converters/Teco7200CXParams.h"

#include "common/AppGlobals.h"
#include "common/IniFile.h"
#include "lab/devices/converters/KeypadPanelText.h"
#include "platform/Paths.h"

#include <cmath>
#include <cstdio>

namespace {

// One built-in entry: dft, min and max are raw integers, and divisor scales them for display only.
// A dft of 15 with divisor 10 is shown as 001.5.
struct Row {
    const char* name;
    int dft, min, max;
    double divisor;
    const char* unit;
};

constexpr double kNone = -1.0;

// Names and units in UTF-8; the table holds them as CP936.
const Row kRows[CTeco7200CXParams::kCount] = {
    {"数位操作器状态设定", 2, 0, 5, kNone, ""},
    {"运转停止方式选择", 1011, 0, 1111, kNone, ""},
    {"最大输出频率(Fmax)", 600, 500, 4000, 10, "Hz"},
    {"最大输出电压(Vmax)", 2200, 1, 2550, 10, "V"},
    {"最大电压输出频率(Fbase)", 600, 2, 4000, 10, "Hz"},
    {"中间输出频率(Fmid)", 15, 1, 3999, 10, "Hz"},
    {"中间输出电压(Vmid)", 120, 1, 2550, 10, "V"},
    {"最低输出频率(Fmin)", 15, 1, 100, 10, "Hz"},
    {"最低输出电压(Vmin)", 120, 1, 500, 10, "V"},
    {"频率指令1(主速频率)", 60, 0, 4000, 10, "Hz"},
    {"频率指令10", 60, 0, 4000, 10, "Hz"},
    {"频率指令11", 60, 0, 4000, 10, "Hz"},
    {"频率指令12", 60, 0, 4000, 10, "Hz"},
    {"频率指令13", 60, 0, 4000, 10, "Hz"},
    {"频率指令14", 60, 0, 4000, 10, "Hz"},
    {"频率指令15", 60, 0, 4000, 10, "Hz"},
    {"频率指令16", 60, 0, 4000, 10, "Hz"},
    {"寸动频率指令", 60, 0, 4000, 10, "Hz"},
    {"加速时间1", 100, 1, 6000, 10, "s"},
    {"减速时间1", 100, 1, 6000, 10, "s"},
    {"加速时间2", 100, 1, 6000, 10, "s"},
    {"减速时间2", 100, 1, 6000, 10, "s"},
    {"加/减速时间倍数", 1, 1, 6, kNone, ""},
    {"操作信号选择", 0, 0, 1111, kNone, ""},
    {"S加减速时间设定", 0, 0, 3, kNone, ""},
    {"马达过载保护选择", 0, 0, 111, kNone, ""},
    {"马达额定电流", 0, 0, 0, kNone, ""},
    {"变频器容量设定", 0, 20, 23, kNone, ""},
    {"减速中失速防止机能选择", 0, 0, 1, kNone, ""},
    {"加速中失速防止动作单位", 170, 30, 200, kNone, "%"},
    {"运转中失速防止动作单位", 160, 30, 200, kNone, "%"},
    {"多机能输入端子3机能选择", 2, 0, 13, kNone, ""},
    {"多机能输入端子4机能选择", 3, 2, 14, kNone, ""},
    {"多机能输入端子5机能选择", 5, 3, 15, kNone, ""},
    {"多机能输出端子11，12机能选择", 0, 0, 8, kNone, ""},
    {"多机能输出端子A，B，C机能选择", 1, 0, 8, kNone, ""},
    {"直流刹车电流", 50, 0, 100, kNone, "%"},
    {"停止时直流刹车时间", 5, 0, 50, kNone, "s"},
    {"启动时直流刹车时间", 0, 0, 50, kNone, "s"},
    {"零指令刹车机能选择", 0, 0, 1, kNone, ""},
    {"类比输出信号选择", 0, 0, 1, kNone, ""},
    {"类比输出增益", 100, 0, 200, kNone, ""},
    {"频率指令增益", 100, 10, 200, 100, ""},
    {"频率指令偏压", 0, -99, 99, kNone, "%"},
    {"输出频率上限", 100, 0, 110, kNone, "%"},
    {"输出频率下限", 0, 0, 110, kNone, "%"},
    {"任意频率检出单位", 0, 0, 400, 10, "Hz"},
    {"重试次数设定", 0, 0, 10, kNone, ""},
    {"过转矩机能检出选择", 0, 0, 111, kNone, ""},
    {"过转矩检出单位", 160, 30, 200, kNone, "%"},
    {"过转矩检出单位", 1, 1, 100, 10, "s"},
    {"载波频率", 1, 1, 4, kNone, ""},
    {"载波频率1", 0, 0, 4000, 10, "Hz"},
    {"载波频率2", 0, 0, 4000, 10, "Hz"},
    {"载波频率3", 0, 0, 4000, 10, "Hz"},
    {"频率跳跃区间", 0, 0, 255, 10, "Hz"},
    {"瞬间停电再复电机能选择", 0, 0, 1, kNone, ""},
    {"自动运转模式选择", 0, 0, 3, kNone, ""},
    {"自动运转第一段时间", 0, 0, 6000, 10, "s"},
    {"自动运转第二段时间", 0, 0, 6000, 10, "s"},
    {"自动运转第三段时间", 0, 0, 6000, 10, "s"},
    {"自动运转第四段时间", 0, 0, 6000, 10, "s"},
    {"自动运转第五段时间", 0, 0, 6000, 10, "s"},
    {"自动运转第六段时间", 0, 0, 6000, 10, "s"},
    {"自动运转第七段时间", 0, 0, 6000, 10, "s"},
    {"自动运转第八段时间", 0, 0, 6000, 10, "s"},
    {"自动圆周模式转向设定1", 0, 0, 1111, kNone, ""},
    {"自动圆周模式转向设定2", 0, 0, 1111, kNone, ""},
    {"自动转矩提升增益", 1, 0, 30, 10, ""},
    {"变频器位址", 1, 1, 31, kNone, ""},
    {"RS-485通讯传输设定", 1100, 0, 1111, kNone, ""},
    {"RS-485通讯机能", 100, 0, 111, kNone, ""},
    {"马达额定滑差", 0, 0, 99, 10, "%"},
    {"马达无载电流", 35, 0, 99, kNone, "%"},
    {"256段机能选择", 0, 0, 1, kNone, ""},
    {"256段速频指令形式选择", 0, 0, 3, kNone, ""},
    {"异常履历(最后一次,不可设定)", 0, 0, 0, kNone, ""},
    {"软体版本(不可设定)", 0, 0, 0, kNone, ""},
    {"任意显示单位系数", 1, 1, 99, kNone, ""},
};

// Joins a key with the zero-based entry number, so the values run from PARAM_CURVALUE0 to
// PARAM_CURVALUE78. Moving a row of the table would make existing files fill the wrong entry.
std::string Key(const char* name, int i) { return name + std::to_string(i); }

// The format must take exactly one double. A text longer than 63 characters, which a tiny divisor
// from a file could produce, is cut to fit the buffer.
std::string Print(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

// needConnection and class220 keep the defaults of the struct, as the rows carry no value for
// them. Entry 0 is the current one until FormatParamValue picks another.
CTeco7200CXParams::CTeco7200CXParams() {
    for (int i = 0; i < kCount; ++i) {
        const Row& r = kRows[i];
        tag_Teco7200CXParam& p = m_params[size_t(i)];
        p.defaultValue = r.dft;
        p.value = r.dft;
        p.minimum = r.min;
        p.maximum = r.max;
        p.divisor = r.divisor;
        p.unit = keypad_text::Gbk(r.unit);
        p.name = keypad_text::Gbk(r.name);
    }
    // The no-load current starts at 0 while its default is 35.
    m_params[73].value = 0;
}

std::string CTeco7200CXParams::FormatParamValue(int n) {
    // An index outside the table returns before m_current is touched, so a later SetParamValue
    // with a negative entry still reaches the entry shown last.
    if (n < 0 || n >= kCount) return "0";
    m_current = n;
    const tag_Teco7200CXParam& p = m_params[size_t(n)];
    const double d = p.divisor;
    // A divisor of 0 (from a file) counts as none: nothing is divided by it.
    if (d < 0 || d == 0.0) {
        char text[32];
        // The width of four counts a minus sign: 2 gives 0002 and -99 gives -099.
        std::snprintf(text, sizeof text, "%04d", p.value);
        return text;
    }
    // The divisor picks the decimals, highest threshold first, because 1000 also passes the lower
    // tests. Entry 42 holds 100 with divisor 100, so it passes the test against 99 and gives
    // 01.00.
    const double v = p.value / d;
    if (d > 999) return Print("%05.3f", v);
    if (d > 99) return Print("%05.2f", v);
    if (d > 9) return Print("%05.1f", v);
    return Print("%0.0f", v);
}

// Stores the raw integer as given, without comparing it with minimum and maximum; a caller that
// needs the limits can read them through Entry.
void CTeco7200CXParams::SetParamValue(int value, int entry) {
    if (entry < 0) entry = m_current;
    if (entry >= kCount) return;
    m_params[size_t(entry)].value = value;
}

std::string CTeco7200CXParams::GetFaultText(int code) {
    static const char* const kTexts[] = {"Uv1", "Uv", "ov", "Ol1", "ef", "gf", "e3", "e4"};
    return code >= 0 && code < 8 ? kTexts[code] : "e5";
}

int CTeco7200CXParams::SaveParams(const std::string& name) const {
    CIniFile file(kt::JoinPath(GetAppDirectory(), name));
    for (int i = 0; i < kCount; ++i) {
        const tag_Teco7200CXParam& p = m_params[size_t(i)];
        file.SetValueI(kSection, Key("PARAM_NEEDCONN", i), p.needConnection);
        file.SetValueI(kSection, Key("PARAM_220VOLAGE", i), p.class220);
        file.SetValueI(kSection, Key("PARAM_CURVALUE", i), p.value);
        file.SetValueI(kSection, Key("PARAM_DFTVALUE", i), p.defaultValue);
        file.SetValueI(kSection, Key("PARAM_MAXVALUE", i), p.maximum);
        file.SetValueI(kSection, Key("PARAM_MINVALUE", i), p.minimum);
        file.SetValueF(kSection, Key("PARAM_DECMULTI", i), p.divisor);
        file.SetValue(kSection, Key("PARAM_UNIT", i), p.unit);
        file.SetValue(kSection, Key("PARAM_REMARK", i), p.name);
    }
    return file.WriteFile() ? 1 : 0;
}

int CTeco7200CXParams::LoadParams(const std::string& name) {
    CIniFile file(kt::JoinPath(GetAppDirectory(), name));
    if (!file.ReadFile() || file.FindKey(kSection) < 0) return 0;
    // A missing or damaged number keeps what the entry held.
    auto number = [&file](const std::string& key, int& out) {
        // -999999 stands for no usable number, so that value itself cannot be loaded from a file.
        const int v = file.GetValueI(kSection, key);
        if (v != -999999) out = v;
    };
    for (int i = 0; i < kCount; ++i) {
        tag_Teco7200CXParam& p = m_params[size_t(i)];
        number(Key("PARAM_NEEDCONN", i), p.needConnection);
        number(Key("PARAM_220VOLAGE", i), p.class220);
        number(Key("PARAM_CURVALUE", i), p.value);
        number(Key("PARAM_DFTVALUE", i), p.defaultValue);
        number(Key("PARAM_MAXVALUE", i), p.maximum);
        number(Key("PARAM_MINVALUE", i), p.minimum);
        const std::string multi = Key("PARAM_DECMULTI", i);
        // The key is looked up first, so a missing divisor keeps the old one. A NaN would fail
        // each comparison in FormatParamValue and an infinity would show zero, so both become -1,
        // no divisor.
        if (file.FindValue(file.FindKey(kSection), multi) >= 0) {
            const double d = file.GetValueF(kSection, multi);
            p.divisor = std::isfinite(d) ? d : -1.0;
        }
        // The test is for the key, not for a non-empty text: a key found with an empty value
        // clears the unit.
        if (file.FindValue(file.FindKey(kSection), Key("PARAM_UNIT", i)) >= 0) p.unit = file.GetValue(kSection, Key("PARAM_UNIT", i));
        if (file.FindValue(file.FindKey(kSection), Key("PARAM_REMARK", i)) >= 0) p.name = file.GetValue(kSection, Key("PARAM_REMARK", i));
    }
    return 1;
}
