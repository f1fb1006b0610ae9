#pragma once
// The target parameter set of the TECO 7200MA keypad ("SIEMENS802C.txt" in the program folder):
// for the groups A, B, C and S, records of a parameter number, its target (raw when the record
// says so, else shown value) and a skip flag; and the test of a keypad's groups against it.
//
// File: [GENERAL] AN_NUM, BN_NUM, CN_NUM, SN_NUM; section AN_PARAM (BN_PARAM ...) with ISI<j>
// (the target is raw), VAL<j>, IND<j> (parameter number from 1) and ISV<j> (skip) for each j.
#include "lab/devices/params/ConverterParamTable.h"

#include <string>
#include <vector>

struct tag_WorkParam {
    char group = 'A';
    int number = 0;
    double realTarget = 0.0;
    int intTarget = 0;
    int skip = 0;
};

class CTecoWorkParams {
public:
    // A group holds at most as many records as a table has entries; larger counts are cut.
    static constexpr int kMaxPerGroup = ConverterParamTable::kCapacity;

    // Empties the set, then fills it from the file; false (set empty) when it cannot be read.
    bool Load(const std::string& path);
    const std::vector<tag_WorkParam>& Records() const { return m_records; }
    // True when the groups hold the targets and a V/F curve in order. Entries without a record,
    // or with a skipped one, move their table's current entry on, as the keypad did.
    bool Matches(ConverterParamTable& an, ConverterParamTable& bn, ConverterParamTable& cn, ConverterParamTable& sn) const;

private:
    const tag_WorkParam* Find(char group, int number) const;

    std::vector<tag_WorkParam> m_records;
};
