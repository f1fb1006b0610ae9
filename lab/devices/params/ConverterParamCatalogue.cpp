// The built-in parameter groups of the keypad converters, laid out like a TECO 7200MA keypad.
// Texts are kept here in UTF-8 and turned into CP936 once, on first use.
#include "lab/devices/params/ConverterParamTable.h"

#include "platform/Codepage.h"
#include "platform/TextFormat.h"

#include <array>
#include <span>
#include <vector>

namespace {

// Fills a ConverterParamTable with one of five parameter groups, chosen by the item count given to
// InitDescriptors. Four groups come from the constant tables below, and the An group is computed
// in FillAn. Row i of a table becomes item i + 1 on the keypad, so row order is part of the data.
// Numbers are copied from the rows, while texts come from CP936 copies that are built once per
// table and share the row index. SetCodes runs first for each item, and later steps override parts
// of what it wrote.
constexpr int kNone = -1;  // no multiplier

// Bn and Cn items.
struct ParamRow {
    // Rows are written positionally, so the order of these fields must match every initializer in
    // the tables.
    const char* tip;
    const char* remark;
    const char* unit;
    // Limits and default are raw values. The first Bn row has maximum 60000, default 100 and
    // multiplier 10, which reads as 6000.0 s and 10.0 s.
    int minValue, maxValue, dftValue, unitMulti, bitNum;
};

// Sn items: selections without unit or multiplier.
struct SelectionRow {
    // AsParamRows turns these rows into ParamRow, so FillParams can serve the Sn group as well.
    const char* tip;
    const char* remark;
    int minValue, maxValue, dftValue, bitNum;
};

// Un items; a fault-history row shows the recorded fault in place of its code.
struct MonitorRow {
    const char* tip;
    const char* remark;
    const char* unit;
    int unitMulti, bitNum;
    // Rows that give no maximum get this one; the terminal-state rows pass 1 instead.
    int maxValue = 99999999;
    // Null keeps the code that SetCodes generates. Because initializers are positional, a row that
    // sets a title has to spell out maxValue too, which is why the fault-history rows repeat
    // 99999999.
    const char* title = nullptr;
};

// Row 0 becomes Bn-01. The bias rows have negative limits: -1000 with multiplier 10 reads as
// -100.0 %.
constexpr ParamRow kBn[] = {
    {"加速时间1", "加速时间1", "s", 0, 60000, 100, 10, 5},
    {"减速时间1", "减速时间1", "s", 0, 60000, 100, 10, 5},
    {"加速时间2", "加速时间2", "s", 0, 60000, 100, 10, 5},
    {"减速时间2", "减速时间2", "s", 0, 60000, 100, 10, 5},
    {"电压指令增益", "类比频率指令增益(电压)", "%", 0, 10000, 1000, 10, 5},
    {"电压指令偏压", "类比频率指令偏压(电压)", "%", -1000, 1000, 0, 10, 4},
    {"电流指令增益", "类比频率指令增益(电流)", "%", 0, 10000, 1000, 10, 5},
    {"电流指令偏压", "类比频率指令偏压(电流)", "%", -1000, 1000, 0, 10, 4},
    {"多机能类比增益", "多机能类比输入增益", "%", 0, 10000, 1000, 10, 5},
    {"多机能类比偏压", "多机能类比输入偏压", "%", -1000, 1000, 0, 10, 4},
    {"自动转矩增益", "自动转矩增益", "", 0, 20, 5, 10, 2},
    {"显示：频率指令", "监控设定 1", "", 1, 18, 1, kNone, 2},
    {"显示：输出频率", "监控设定 2", "", 1, 18, 2, kNone, 2},
    {"类比输出AO1增益", "多机能类比输出AO1增益", "", 1, 255, 100, 100, 3},
    {"类比输出AO2增益", "多机能类比输出AO2增益", "", 1, 255, 100, 100, 3},
    {"PID指令增益", "PID检测值增益", "", 1, 1000, 100, 100, 4},
    {"PID比例增益", "PID比例增益", "", 1, 1000, 100, 100, 4},
    {"PID积分时间", "PID积分时间设定", "s", 0, 10000, 1000, 100, 5},
    {"PID微分时间", "PID微分时间设定", "s", 0, 100, 0, 100, 3},
    {"PID偏差量", "PID偏压调整", "%", 0, 109, 0, kNone, 3},
    {"时间 1", "自动运转模式第一段时间", "s", 0, 60000, 0, 10, 5},
    {"时间 2", "自动运转模式第二段时间", "s", 0, 60000, 0, 10, 5},
    {"时间 3", "自动运转模式第三段时间", "s", 0, 60000, 0, 10, 5},
    {"时间 4", "自动运转模式第四段时间", "s", 0, 60000, 0, 10, 5},
    {"时间 5", "自动运转模式第五段时间", "s", 0, 60000, 0, 10, 5},
    {"时间 6", "自动运转模式第六段时间", "s", 0, 60000, 0, 10, 5},
    {"时间 7", "自动运转模式第七段时间", "s", 0, 60000, 0, 10, 5},
    {"时间 8", "自动运转模式第八段时间", "s", 0, 60000, 0, 10, 5},
    {"时间 9", "自动运转模式第九段时间", "s", 0, 60000, 0, 10, 5},
    {"时间 10", "自动运转模式第十段时间", "s", 0, 60000, 0, 10, 5},
    {"时间 11", "自动运转模式第十一段时间", "s", 0, 60000, 0, 10, 5},
    {"时间 12", "自动运转模式第十二段时间", "s", 0, 60000, 0, 10, 5},
    {"时间 13", "自动运转模式第十三段时间", "s", 0, 60000, 0, 10, 5},
    {"时间 14", "自动运转模式第十四段时间", "s", 0, 60000, 0, 10, 5},
    {"时间 15", "自动运转模式第十五段时间", "s", 0, 60000, 0, 10, 5},
    {"时间 16", "自动运转模式第十六段时间", "s", 0, 60000, 0, 10, 5},
    {"ON延时设定", "计时机能ON延迟时间", "s", 0, 60000, 0, 10, 5},
    {"OFF延时设定", "计时机能OFF延迟时间", "s", 0, 60000, 0, 10, 5},
    {"省能源增益", "省能源增益系数", "%", 50, 150, 100, kNone, 3},
};

// The multiplier differs from row to row: the input voltage default 4400 with 10 reads as 440.0 V,
// and the line resistance default 2735 with 1000 reads as 2.735 Ω. Inserting or moving a row ahead
// of the motor poles also means changing kCnPolesIndex.
constexpr ParamRow kCn[] = {
    {"输入电压", "输入电压", "V", 3000, 4500, 4400, 10, 4},
    {"最大输出频率", "最大输出频率", "Hz", 500, 4000, 600, 10, 4},
    {"最大电压", "最大电压", "V", 2, 4500, 4400, 10, 4},
    {"最大电压频率", "最大电压时之频率", "Hz", 1, 4000, 600, 10, 4},
    {"中间输出频率", "中间输出频率", "Hz", 1, 4000, 30, 10, 4},
    {"中间电压", "中间输出频率时之电压", "V", 2, 4500, 298, 10, 4},
    {"最低输出频率", "最低输出频率", "Hz", 1, 2550, 15, 10, 4},
    {"最低电压", "最低输出频率时之电压", "V", 2, 4500, 158, 10, 4},
    {"马达额定电流", "马达额定电流设定", "A", 60, 110, 73, 10, 5},
    {"马达无载电流", "马达无载电流设定", "%", 0, 99, 30, kNone, 2},
    {"马达额定滑差", "马达额定滑差设定", "%", 0, 99, 0, 10, 2},
    {"马达线间电阻", "马达线间电阻", "Ω", 0, 65535, 2735, 1000, 5},
    {"线损", "转矩补偿线损", "W", 0, 65535, 208, kNone, 5},
    {"直流刹车开始频率", "直流刹车开始频率", "Hz", 1, 100, 15, 100, 3},
    {"直流刹车电流", "直流刹车电流", "%", 0, 100, 50, kNone, 3},
    {"直流刹车停止时间", "停止时，直流刹车时间", "s", 0, 255, 5, 100, 3},
    {"直流刹车起动时间", "起动时，直流刹车时间", "s", 0, 255, 5, 100, 3},
    {"频率指令上限", "频率指令上限单位", "%", 0, 109, 100, kNone, 3},
    {"频率指令下限", "频率指令下限单位", "%", 0, 109, 0, kNone, 3},
    {"频率跳跃1", "频率跳跃1", "Hz", 0, 4000, 0, 10, 4},
    {"频率跳跃2", "频率跳跃2", "Hz", 0, 4000, 0, 10, 4},
    {"频率跳跃3", "频率跳跃3", "Hz", 0, 4000, 0, 10, 4},
    {"频率跳跃幅度", "频率跳跃范围", "Hz", 0, 2550, 10, 10, 3},
    {"重试次数", "异常再起动的次数", "", 0, 10, 0, kNone, 2},
    {"加速失速防止", "加速中，失速防止动作单位", "%", 30, 200, 170, kNone, 3},
    {"运动中失速防止", "运转中，失速防止动作单位", "%", 30, 200, 160, kNone, 3},
    {"通讯异常检出时间", "通讯异常检出时间", "s", 1, 255, 10, 10, 3},
    {"操作器显示单位", "数位操作器显示模式", "", 0, 39999, 0, kNone, 5},
    {"加速频率检出准位", "加速时，任意频率检出单位", "Hz", 0, 4000, 0, 10, 4},
    {"减速频率检出准位", "减速时，任意频率检出单位", "Hz", 0, 4000, 0, 10, 4},
    {"频率一致检出幅度", "频率一致时的检出幅度", "Hz", 1, 255, 20, 10, 3},
    {"过转矩检出准位", "过转矩检出准位", "%", 30, 200, 160, kNone, 3},
    {"过转矩检出时间", "过转矩检出时间", "s", 0, 255, 1, 10, 3},
    {"载波频率设定", "载波频率设定", "", 1, 16, 15, kNone, 1},
    {"速度寻找准位", "速度寻找动作的准位", "%", 0, 200, 150, kNone, 3},
    {"速度寻找时间", "速度寻找的时间", "s", 1, 255, 20, 10, 3},
    {"最低过断时间", "最小遮断时间", "s", 5, 50, 5, 10, 2},
    {"V/F增益", "速度寻找中的V/F曲线", "%", 10, 100, 100, kNone, 3},
    {"低电压检出准位", "低电压检出单位", "V", 300, 420, 400, kNone, 3},
    {"滑差延迟量", "滑差补正延迟时间", "s", 0, 255, 20, 10, 3},
    {"S1曲线时间", "加速开始之S曲线时间", "s", 0, 10, 0, 10, 2},
    {"S2曲线时间", "加速到达之S曲线时间", "s", 0, 10, 0, 10, 2},
    {"S3曲线时间", "减速开始之S曲线时间", "s", 0, 10, 0, 10, 2},
    {"S4曲线时间", "减速到达之S曲线时间", "s", 0, 10, 0, 10, 2},
    {"PG参数", "PG参数", "", 0, 30000, 0, 10, 5},
    {"马达极数", "马达极数", "P", 2, 32, 4, kNone, 2},
    {"ASR增益1", "ASR比例增益1", "", 0, 255, 0, 100, 3},
    {"ASR积分时间1", "ASR积分时间1", "s", 1, 100, 10, 10, 3},
    {"ASR增益2", "ASR比例增益2", "", 0, 255, 2, 100, 3},
    {"ASR积分时间2", "ASR积分时间2", "s", 1, 100, 10, 10, 3},
    {"ASR上限", "ASR正上限值", "%", 1, 100, 1, 50, 3},
    {"ASR下限", "ASR负下限值", "%", 1, 100, 1, 10, 3},
    {"速度偏差检出准位", "速度偏差过大检出准位", "%", 1, 50, 10, kNone, 2},
    {"过速度检出准位", "过速度检出准位", "%", 1, 120, 110, kNone, 3},
    {"PID积分上限", "PID积分上限值设定", "%", 1, 109, 100, kNone, 3},
    {"PID延迟量", "PID一次延迟时间常数", "s", 0, 25, 0, 10, 2},
    {"马达线间电阻", "马达线间电阻(R1)", "Ω", 1, 60000, 2233, 1000, 5},
    {"马达转子等效电阻", "马达转子等效电阻(R2)", "Ω", 1, 60000, 1968, 1000, 5},
    {"马达等效漏感", "马达等效漏感(Ls)", "mH", 1, 20000, 960, 100, 5},
    {"马达等效互感", "马达等效互感(Lm)", "mH", 1, 65535, 1497, 10, 5},
    {"滑差补正增益", "滑差补正增益", "", 0, 255, 100, 100, 3},
};

// Motor poles step by two.
constexpr int kCnPolesIndex = 45;

// The tip is fixed text describing a setting, not a lookup by value: "鲍德率2400" stands beside
// default 1 in the range 0 to 3. Nothing here derives one from the other, so a changed default
// needs its tip changed by hand.
constexpr SelectionRow kSn[] = {
    {"440V 5.4HP", "变频器容量设定", 1, 440, 24, 3},
    {"V/F曲线", "V/F曲线选择", 0, 15, 1, 2},
    {"设定参数有效", "操作状态设定", 0, 15, 0, 2},
    {"运转指令数位操作", "运转指令选择", 0, 2, 0, 1},
    {"主速指令数位操作", "频率指令选择", 0, 2, 0, 1},
    {"减速停止", "停止方法选择", 0, 3, 0, 1},
    {"停止键有效", "操作器STOP机能选择", 0, 1, 0, 1},
    {"可逆转", "禁止翻转设定", 0, 1, 0, 1},
    {"禁止UP/DOWN", "输出频率UP/DOWN功能", 0, 1, 0, 1},
    {"主速指令正特性", "频率指令特性选择", 0, 1, 0, 1},
    {"扫描时间5ms", "输入端子扫描次数", 0, 1, 0, 1},
    {"过转矩无效", "过转矩检出选择", 0, 4, 0, 1},
    {"电压限制有效", "输出电压限制选择", 0, 1, 0, 1},
    {"加速失速有效", "加速中失速防止机能选择", 0, 1, 1, 1},
    {"减速失速有效", "减速中失速防止机能选择", 0, 1, 1, 1},
    {"运转失速有效", "运转中，失速防止机能选择", 0, 2, 1, 1},
    {"重试时不输出", "异常再起动中异常接点动作选择", 0, 1, 0, 1},
    {"瞬停起动停止输出", "瞬时停电运转选择", 0, 1, 0, 1},
    {"零速刹车无效", "零指令刹车机能选择", 0, 1, 0, 1},
    {"端子3A接点", "外部异常(端子)接点选择", 0, 1, 0, 1},
    {"随时接受外部异常", "外部异常(端子)检出选择", 0, 1, 0, 1},
    {"外部异常自由运转", "外部异常时动作选择", 0, 3, 1, 1},
    {"冷起动过载保护", "马达过载保护选择", 0, 4, 1, 1},
    {"类比指令VIN", "外部类比输入频率指令特性选择", 0, 3, 0, 1},
    {"多段速指令1", "多机能端子机能选择", 0, 25, 2, 2},
    {"多段速指令2", "多机能端子机能选择", 1, 26, 3, 2},
    {"寸动指令", "多机能端子机能选择", 2, 27, 6, 2},
    {"加减速切换", "多机能端子机能选择", 3, 29, 7, 2},
    {"辅助频率指令", "多机能类比输入机能选择", 0, 12, 0, 2},
    {"异常", "多机能端子(RA-RB-RC)机能选择", 0, 22, 13, 2},
    {"运转中", "多机能端子(DO1)机能选择", 0, 22, 0, 2},
    {"零速", "多机能端子(DO2)机能选择", 0, 22, 1, 2},
    {"端子AO1频率指令", "多机能类比输出(AO1)选择", 0, 11, 0, 2},
    {"端子AO2输出频率", "多机能类比输出(AO2)选择", 0, 11, 1, 2},
    {"脉波倍数", "脉波输出倍数选择", 0, 4, 1, 1},
    {"变频器位址", "变频器位址", 1, 31, 1, 2},
    {"鲍德率2400", "RS-485通讯传输速率设定", 0, 3, 1, 1},
    {"保留位元", "RS-485通讯传输Parity设定", 0, 2, 0, 1},
    {"异常减速停止", "RS-485通讯传输异常停止方式", 0, 3, 0, 1},
    {"PG无效", "FG速度控制机能", 0, 2, 0, 1},
    {"第一段减速停止", "FG断线处理", 0, 3, 0, 1},
    {"第一段减速停止", "FG过速度偏差过大的处理", 0, 3, 0, 1},
    {"第一段减速停止", "FG过速度检出处理", 0, 3, 0, 1},
    {"自动运转无效", "自动运转模式", 0, 6, 0, 1},
    {"自动运转停止", "自动运转模式动作选择1", 0, 2, 0, 1},
    {"自动运转停止", "自动运转模式动作选择2", 0, 2, 0, 1},
    {"自动运转停止", "自动运转模式动作选择3", 0, 2, 0, 1},
    {"自动运转停止", "自动运转模式动作选择4", 0, 2, 0, 1},
    {"自动运转停止", "自动运转模式动作选择5", 0, 2, 0, 1},
    {"自动运转停止", "自动运转模式动作选择6", 0, 2, 0, 1},
    {"自动运转停止", "自动运转模式动作选择7", 0, 2, 0, 1},
    {"自动运转停止", "自动运转模式动作选择8", 0, 2, 0, 1},
    {"自动运转停止", "自动运转模式动作选择9", 0, 2, 0, 1},
    {"自动运转停止", "自动运转模式动作选择10", 0, 2, 0, 1},
    {"自动运转停止", "自动运转模式动作选择11", 0, 2, 0, 1},
    {"自动运转停止", "自动运转模式动作选择12", 0, 2, 0, 1},
    {"自动运转停止", "自动运转模式动作选择13", 0, 2, 0, 1},
    {"自动运转停止", "自动运转模式动作选择14", 0, 2, 0, 1},
    {"自动运转停止", "自动运转模式动作选择15", 0, 2, 0, 1},
    {"自动运转停止", "自动运转模式动作选择16", 0, 2, 0, 1},
    {"定转矩负载", "使用负载", 0, 1, 0, 1},
    {"语文：繁体字", "语文选择", 0, 1, 1, 1},
    {"不载入", "参数拷贝", 0, 4, 0, 1},
    {"PID无效", "PID机能", 0, 1, 0, 1},
    {"保护无效", "刹车电阻保护", 0, 1, 0, 1},
    {"马达参数自动量测", "马达参数自动量测选择", 0, 1, 0, 1},
    {"控制模式", "控制模式选择", 0, 1, 0, 1},
};

// These rows carry no default; FillUn gives each item -1 for both current and default value. A
// bitNum of 8 appears on the terminal-state rows, and the others use -1.
constexpr MonitorRow kUn[] = {
    {"频率指令", "频率指令", "Hz", 100, -1},
    {"输出频率", "输出频率", "Hz", 100, -1},
    {"输出电流", "输出电流", "A", 10, -1},
    {"输出电压", "输出电压指令", "V", 10, -1},
    {"直流电压", "主回路直流电压", "V", 10, -1},
    {"电压类比指令", "外部类比指令VIN(0~10V)", "%", 10, -1},
    {"电流类比指令", "外部类比指令AIN(4~20mA)", "%", 10, -1},
    {"多机能类比指令", "多机能类比输入指令AUX", "%", 10, -1},
    {"端子AO1类比输出", "外部类比AO1输出", "%", 10, -1},
    {"端子AO2类比输出", "外部类比AO2输出", "%", 10, -1},
    {"输入端子状态", "输入端子状态", "", kNone, 8, 1},
    {"输出端子状态", "输出端子状态", "", kNone, 8, 1},
    {"PG回授量", "PG速度回授量", "%", 10, -1},
    {"PG补偿量", "PG速度控制补偿量", "%", 10, -1},
    {"PID输入", "PID控制输入量", "%", 100, -1},
    {"PID输出1", "PID控制输出量1", "%", 100, -1},
    {"PID输出2", "PID控制输出量2", "%", 100, -1},
    {"故障履压1", "异常履压1(现在异常)", "", kNone, -1, 99999999, "过电流"},
    {"故障履压2", "异常履压2(前一次异常)", "", kNone, -1, 99999999, "过电流"},
    {"故障履压3", "异常履压3(前二次异常)", "", kNone, -1, 99999999, "温度过高"},
    {"故障履压4", "异常履压4(前三次异常)", "", kNone, -1, 99999999, "变频器过载"},
    {"故障时 运转累积", "最近一次故障前运转累积时间", "Hr", kNone, -1},
    {"故障时 频率指令", "异常发生时的频率指令", "Hz", 100, -1},
    {"故障时 输出频率", "异常发生时的输出频率", "Hz", 100, -1},
    {"故障时 输出电流", "异常发生时的输出电流", "A", 10, -1},
    {"故障时 输出电压", "异常发生时的输出电压", "V", 10, -1},
    {"故障时 直流电压", "异常发生时的直流电压", "V", 10, -1},
    {"故障时 输入端子", "异常发生时的输入端子状态", "", kNone, 8, 1},
    {"故障时 输出端子", "异常发生时的输出端子状态", "", kNone, 8, 1},
    {"送电累积 时间", "送电累积时间", "Hr", kNone, -1},
    {"运转累积 时间", "运转累积时间", "Hr", kNone, -1},
    {"软体编号", "软体版本编号", "", kNone, -1},
    {"马达转速", "PG回授时之马达转速", "rpm", kNone, -1},
};

// The fill functions walk as many items as the group count and use the same index into the rows,
// so equal sizes keep those reads in range. The checks catch a missing or extra row, but not two
// rows that have changed places.
static_assert(std::size(kBn) == ConverterParamTable::kBnCount);
static_assert(std::size(kCn) == ConverterParamTable::kCnCount);
static_assert(std::size(kSn) == ConverterParamTable::kSnCount);
static_assert(std::size(kUn) == ConverterParamTable::kUnCount);

// A row's texts in CP936.
struct RowTexts {
    // Entry i belongs to row i of the table it was made from; title stays empty for rows without
    // one.
    std::string tip, remark, unit, title;
};

// Works for both row types and for C arrays as well as std::array, since it needs only std::size
// and iteration.
template <typename Rows>
std::vector<RowTexts> ToCp936(const Rows& rows) {
    std::vector<RowTexts> texts;
    texts.reserve(std::size(rows));
    for (const auto& r : rows) {
        RowTexts t{kt::Utf8ToCp936(r.tip), kt::Utf8ToCp936(r.remark), kt::Utf8ToCp936(r.unit), {}};
        // ParamRow has no title member, so the requires test drops this branch at compile time for
        // its tables; only MonitorRow reaches the null check.
        if constexpr (requires { r.title; })
            if (r.title) t.title = kt::Utf8ToCp936(r.title);
        texts.push_back(std::move(t));
    }
    return texts;
}

// One converted copy per table, made on first use.
template <const auto& rows>
const std::vector<RowTexts>& TextsOf() {
    // The table itself is the template argument, so each one gets its own static vector. It is
    // built on the first call, and the returned reference stays valid for later fills.
    static const std::vector<RowTexts> texts = ToCp936(rows);
    return texts;
}

// Selections are items without unit or multiplier.
template <size_t N>
constexpr std::array<ParamRow, N> AsParamRows(const SelectionRow (&rows)[N]) {
    // Value-initialised so that the array can be filled in a constant expression.
    std::array<ParamRow, N> out{};
    for (size_t i = 0; i < N; ++i)
        out[i] = {rows[i].tip, rows[i].remark, "", rows[i].minValue, rows[i].maxValue, rows[i].dftValue, kNone, rows[i].bitNum};
    return out;
}

// Static storage lets this array serve as the template argument of TextsOf, just like the C
// arrays. Its length follows kSn, which is checked against kSnCount above.
constexpr std::array kSnRows = AsParamRows(kSn);

// The An group has no row table; its names differ only by number, apart from the jog item.
struct AnTexts {
    std::vector<std::string> command;  // "频率指令 1" ... "频率指令 17"
    std::string jogTip, jogRemark;
};

const AnTexts& AnTextsCp936() {
    static const AnTexts texts = [] {
        AnTexts t;
        // The stem is converted once and the number added afterwards, which works because ASCII
        // digits have the same bytes in CP936.
        const std::string stem = kt::Utf8ToCp936("频率指令 ");
        // Counts from 1 to kAnCount inclusive, so command[i] holds the name with number i + 1. The
        // last name is generated too, but FillAn replaces it with the jog texts.
        for (int i = 1; i <= ConverterParamTable::kAnCount; ++i) t.command.push_back(stem + std::to_string(i));
        t.jogTip = kt::Utf8ToCp936("寸动指令");
        t.jogRemark = kt::Utf8ToCp936("寸动频率指令");
        return t;
    }();
    return texts;
}

// Builds both codes from one number padded to two digits: prefixes "An-" and "An -" with number 1
// give "An-01=" and "An -01-". It also sets defaults shared by every group, so anything that
// differs, such as another step or title, has to be written after this call.
void SetCodes(ConverterParam& p, const char* namePrefix, const char* titlePrefix, int number) {
    p.parmName = kt::FormatText("%s%02d=", {namePrefix, number});
    p.title = kt::FormatText("%s%02d-", {titlePrefix, number});
    p.unitMin = 1;
    p.needConnected = 1;
    p.is220 = 1;
}

// Expects a span of exactly kAnCount items: the names are indexed by position and the jog item is
// taken from the last slot.
void FillAn(std::span<ConverterParam> params) {
    const AnTexts& texts = AnTextsCp936();
    for (size_t i = 0; i < params.size(); ++i) {
        ConverterParam& p = params[i];
        SetCodes(p, "An-", "An -", int(i) + 1);
        p.minValue = 0;
        // Raw 40000 with multiplier 100 is an upper limit of 400.00 Hz.
        p.maxValue = 40000;
        p.curValue = 0;
        p.dftValue = 0;
        p.unitMulti = 100;
        p.bitNum = 5;
        p.unit = "Hz";
        p.tip = p.remark = texts.command[i];
    }
    // Must come after the loop, which has just filled this slot as an ordinary frequency command.
    // Limits, unit and multiplier from the loop stay in force.
    ConverterParam& jog = params[ConverterParamTable::kAnCount - 1];
    // Raw 600 is 6.00 Hz; the jog item is the only one of the group that does not start at 0.
    jog.curValue = jog.dftValue = 600;
    jog.tip = texts.jogTip;
    jog.remark = texts.jogRemark;
}

// Shared by Bn, Cn and Sn. Rows and texts must each have at least as many entries as params,
// because one index serves all three and nothing checks it here.
void FillParams(std::span<ConverterParam> params, std::span<const ParamRow> rows, const std::vector<RowTexts>& texts,
                const char* namePrefix, const char* titlePrefix) {
    for (size_t i = 0; i < params.size(); ++i) {
        ConverterParam& p = params[i];
        const ParamRow& r = rows[i];
        SetCodes(p, namePrefix, titlePrefix, int(i) + 1);
        p.tip = texts[i].tip;
        p.remark = texts[i].remark;
        p.unit = texts[i].unit;
        p.minValue = r.minValue;
        p.maxValue = r.maxValue;
        // Only the default is set; curValue is not written, so it keeps what the slot already
        // held.
        p.dftValue = r.dftValue;
        p.unitMulti = r.unitMulti;
        p.bitNum = r.bitNum;
    }
}

void FillUn(std::span<ConverterParam> params) {
    const std::vector<RowTexts>& texts = TextsOf<kUn>();
    for (size_t i = 0; i < params.size(); ++i) {
        ConverterParam& p = params[i];
        const MonitorRow& r = kUn[i];
        SetCodes(p, "Un-", "Un -", int(i) + 1);
        // Monitor items have no preset reading, so -1 is stored in both values in place of one.
        p.curValue = p.dftValue = -1;
        p.maxValue = r.maxValue;
        p.unitMulti = r.unitMulti;
        p.bitNum = r.bitNum;
        p.tip = texts[i].tip;
        p.remark = texts[i].remark;
        p.unit = texts[i].unit;
        // Has to follow SetCodes, which wrote the numbered title. For the first fault-history row
        // "Un -18-" gives way to the fault text, while parmName stays "Un-18=".
        if (r.title) p.title = texts[i].title;
    }
}

}  // namespace

// The count doubles as the group's identity, so the five group sizes must differ; two equal ones
// would not compile as case labels. A count below 1 or above kCapacity returns false and leaves
// the table as it was.
bool ConverterParamTable::InitDescriptors(int count) {
    if (count < 1 || count > kCapacity) return false;
    // The selection returns to the first item, since an index from the previous group could lie
    // beyond the new count.
    m_curIndex = 0;
    m_count = count;
    // Covers only the first count slots; those behind it keep their earlier contents.
    std::span<ConverterParam> group(m_params.data(), size_t(count));
    switch (count) {
    case kAnCount: FillAn(group); break;
    case kBnCount: FillParams(group, kBn, TextsOf<kBn>(), "Bn-", "Bn -"); break;
    case kCnCount:
        FillParams(group, kCn, TextsOf<kCn>(), "Cn-", "Cn -");
        // Comes after FillParams because SetCodes sets every step to 1. The item is Cn-46, with
        // range 2 to 32 and default 4, so steps of two keep the number of poles even.
        group[kCnPolesIndex].unitMin = 2;
        break;
    case kSnCount: FillParams(group, kSnRows, TextsOf<kSnRows>(), "Sn-", "Sn -"); break;
    case kUnCount: FillUn(group); break;
    // Any other count within capacity is accepted: the count and index are set, but the items are
    // not filled.
    default: break;
    }
    return true;
}
