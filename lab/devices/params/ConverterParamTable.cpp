#include "lab/devices/params/ConverterParamTable.h"

#include "common/GlobalIni.h"
#include "lab/devices/params/ScaledValue.h"
#include "platform/TextFormat.h"

#include <algorithm>

namespace {

// Widths beyond this make no keypad text (a panel file can set any bitNum).
constexpr int kMaxValueWidth = 10;

}  // namespace

int ConverterParamTable::GetRawValue(int index) const {
    return IsRecord(index) ? m_params[size_t(index)].curValue : 0;
}

void ConverterParamTable::SetValue(int index, int value) {
    if (IsRecord(index)) m_params[size_t(index)].curValue = value;
}

void ConverterParamTable::SetCurrentValue(int value) { m_params[size_t(m_curIndex)].curValue = value; }

bool ConverterParamTable::SetCount(int count) {
    if (count < 1 || count > kCapacity) return false;
    m_count = count;
    if (m_curIndex >= count) m_curIndex = 0;
    return true;
}

void ConverterParamTable::SelectNext() {
    if (m_curIndex + 1 >= m_count) m_curIndex = 0;
    else ++m_curIndex;
}

void ConverterParamTable::SelectPrevious() {
    if (m_count < 1) m_curIndex = 0;
    else if (m_curIndex - 1 < 0) m_curIndex = m_count - 1;
    else m_curIndex = std::min(m_curIndex - 1, m_count - 1);
}

int ConverterParamTable::Decimals(int unitMulti) {
    // The integer part of log10, counted exactly; 0 would have no logarithm and counts as none.
    int decimals = 0;
    for (int m = unitMulti; m >= 10; m /= 10) ++decimals;
    return decimals;
}

void ConverterParamTable::GetValueAndDecimals(int index, int& value, int& decimals) const {
    value = GetRawValue(index);
    decimals = IsRecord(index) ? Decimals(m_params[size_t(index)].unitMulti) : 0;
}

std::string ConverterParamTable::FormatValueText(int index, int& digits, int& decimals) const {
    static const ConverterParam kNoRecord;
    const ConverterParam* found = index < 0 ? &Current() : FindParam(index);
    const ConverterParam& p = found ? *found : kNoRecord;
    digits = p.bitNum;
    decimals = Decimals(p.unitMulti);
    const int width = std::clamp(p.bitNum, 0, kMaxValueWidth);
    return kt::FormatText("%0*d", {width, p.curValue});
}

int ConverterParamTable::CheckValueRange(std::string& message, int index) const {
    message.clear();
    if (index < 0 || index >= m_count) {
        message = g_LangMain.GetValueNoMark("PARAMSTRUCT", "ARROUTBOUNDARY");
        return 0;
    }
    const ConverterParam& p = m_params[size_t(index)];
    if (p.curValue >= p.minValue && p.curValue <= p.maxValue) return 1;
    message = g_LangMain.GetValueNoMark("PARAMSTRUCT", "PARAMOUTBOUNDARY");
    return 0;
}

double ConverterParamTable::GetScaledValue(int index) const {
    if (!IsRecord(index)) return 0.0;
    const ConverterParam& p = m_params[size_t(index)];
    if (p.unitMulti <= 0) return p.curValue;
    return p.curValue / p.unitMulti;
}

void ConverterParamTable::SetScaledValue(int index, double x) {
    if (!IsRecord(index)) return;
    ConverterParam& p = m_params[size_t(index)];
    p.curValue = kt::TruncToInt(p.unitMulti <= 0 ? x : x * p.unitMulti);
}
