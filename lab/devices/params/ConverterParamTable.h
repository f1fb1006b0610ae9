#pragma once
// The parameter table of a keypad converter: 70 records, of which the first `count` are in use,
// and a cursor on the record the keypad shows. Record i is the item numbered i + 1 of its group
// (record 0 of the An group is An-01). InitDescriptors fills the built-in group of a count:
// 17 An (frequency commands), 39 Bn, 61 Cn, 67 Sn, 33 Un (monitor items).
//
// The count is held within 1 ... 70 by every operation that sets it, and the cursor within the
// count whenever it moves. Index arguments outside 0 ... 69 read 0 and write nothing.
#include "lab/devices/params/ConverterParam.h"

#include <array>
#include <string>

class ConverterParamTable {
public:
    static constexpr int kCapacity = 70;
    static constexpr int kAnCount = 17;
    static constexpr int kBnCount = 39;
    static constexpr int kCnCount = 61;
    static constexpr int kSnCount = 67;
    static constexpr int kUnCount = 33;

    // All records with integers 0 and empty texts, cursor 0, count 0 until InitDescriptors.
    ConverterParamTable() = default;

    // Sets the cursor to 0 and the count, then fills the group of that count (17, 39, 61, 67,
    // 33); any other count in 1 ... 70 leaves the records as they were. A count outside
    // 1 ... 70 is refused (false) and changes nothing.
    bool InitDescriptors(int count);

    int GetRawValue(int index) const;
    // No limit is tested.
    void SetValue(int index, int value);
    void SetCurrentValue(int value);

    int GetCount() const { return m_count; }
    // False (nothing changes) for a count outside 1 ... 70; the cursor is kept within the count.
    bool SetCount(int count);
    int GetCurrentIndex() const { return m_curIndex; }

    // Cursor moves, wrapping at both ends of the count.
    void SelectNext();
    void SelectPrevious();

    // Texts of the record at the cursor.
    std::string GetCurrentTitle() const { return Current().title; }
    std::string GetCurrentUnit() const { return Current().unit; }
    std::string GetCurrentParmName() const { return Current().parmName; }
    std::string GetCurrentTip() const { return Current().tip; }

    // The raw value and the decimals of the multiplier: the integer part of its log10 (10 -> 1,
    // 100 -> 2, 50 -> 1); 0 when there is no multiplier (negative or 0).
    void GetValueAndDecimals(int index, int& value, int& decimals) const;
    // The raw value as a decimal integer zero-padded to bitNum digits (a negative bitNum: no
    // padding; the width is held to 0 ... 10). digits = bitNum as stored; index < 0: the cursor.
    std::string FormatValueText(int index, int& digits, int& decimals) const;
    // 1 when the value lies within its limits; 0 and the language text of [PARAMSTRUCT]
    // ARROUTBOUNDARY for an index outside the count, PARAMOUTBOUNDARY for a value outside.
    int CheckValueRange(std::string& message, int index) const;

    // The raw value divided by the multiplier (integer division toward zero), or the raw value
    // when there is no multiplier (negative or 0).
    double GetScaledValue(int index) const;
    // Raw value := x times the multiplier (x alone without one), truncated toward zero.
    void SetScaledValue(int index, double x);

    // The record itself, for the stored forms and the keypads; none outside 0 ... 69.
    const ConverterParam* FindParam(int index) const { return IsRecord(index) ? &m_params[size_t(index)] : nullptr; }
    ConverterParam* FindParam(int index) { return IsRecord(index) ? &m_params[size_t(index)] : nullptr; }

    bool operator==(const ConverterParamTable&) const = default;

private:
    static bool IsRecord(int index) { return index >= 0 && index < kCapacity; }
    const ConverterParam& Current() const { return m_params[size_t(m_curIndex)]; }
    static int Decimals(int unitMulti);

    std::array<ConverterParam, kCapacity> m_params{};
    int m_curIndex = 0;
    int m_count = 0;
};
