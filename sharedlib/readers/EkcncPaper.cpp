/*
 * Fills an exam header by pulling fields from a CRecordReader in fixed file order and returning 0
 * at the first one that fails. ReadHeaderFromFile only wraps the same read in opening and closing
 * the stream.
 */
#include "sharedlib/readers/EkcncPaper.h"

namespace lumo {

CEkcncPaper::CEkcncPaper() { Reset(); }
CEkcncPaper::~CEkcncPaper() = default;

void CEkcncPaper::Reset() {
    m_strSeatNo.clear();
    m_strUserName.clear();
    m_strName.clear();
    m_strUnit.clear();
    m_strExamNo.clear();
    m_nVersion = 2;
    m_nTimeLimit = m_nTimeUsed = m_bReviewed = m_nCount = 0;
}

int CEkcncPaper::ReadHeader(std::FILE* file) {
    CRecordReader in(file);
    int32_t version = 0;
    if (!in.ReadInt(version)) return 0;
    m_nVersion = version;
    if (version < 0 || version > 100) return 0;
    // The version decides which texts precede the name: none up to 1, the seat number at 2, the
    // seat number and then the tagged pairs from 3 on. Taking the wrong set would shift each later
    // field.
    if (version > 1 && !in.ReadText(m_strSeatNo)) return 0;
    if (version > 2 && !in.ReadTaggedPairs(m_strUserName)) return 0;
    if (!in.ReadText(m_strName) || !in.ReadText(m_strUnit) || !in.ReadText(m_strExamNo)) return 0;
    int32_t limit = 0, used = 0, reviewed = 0, count = 0;
    if (!in.ReadTime(m_tmExam) || !in.ReadInt(limit)) return 0;
    m_nTimeLimit = limit;
    if (!in.ReadInt(used)) return 0;
    m_nTimeUsed = used;
    if (!in.ReadDouble(m_dFullScore) || !in.ReadDouble(m_dScore) || !in.ReadInt(reviewed)) return 0;
    m_bReviewed = reviewed;
    if (!in.ReadInt(count)) return 0;
    m_nCount = count;
    return 1;
}

int CEkcncPaper::ReadHeaderFromFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return 0;
    int result = ReadHeader(file);
    std::fclose(file);
    return result;
}

}  // namespace lumo
