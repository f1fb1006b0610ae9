/*
 * Reads and writes one info record field by field, and compares its upload time as text. Read and
 * Write must go through the fields in the same order, so a change to one needs its match in the
 * other. Read stores each field as it arrives, so a failed read leaves the object with some new
 * and some old values.
 */
#include "sharedlib/readers/UploadWPBaseInfor.h"

#include "platform/TextFormat.h"

#include <strings.h>

namespace lumo {

CUploadWPBaseInfor::CUploadWPBaseInfor() = default;
CUploadWPBaseInfor::~CUploadWPBaseInfor() = default;

void CUploadWPBaseInfor::Reset() {
    for (std::string* text : {&m_sUserName, &m_sSeat, &m_sName, &m_sUnit, &m_sNumber, &m_sDesc, &m_sRemark})
        text->clear();
    m_nVersion = 2;
    m_bGraded = 0;
    m_dOverCutArea = m_dUnderCutArea = m_dOverCutVolume = m_dUnderCutVolume = 0;
}

int CUploadWPBaseInfor::Read(std::FILE* file) {
    CRecordReader in(file);
    int32_t version = 0, kind = 0;
    // The version is checked before it is stored, because it decides which of the later fields
    // exist.
    if (!in.ReadInt(version) || version < 0 || version > 100) return 0;
    m_nVersion = version;
    if (version > 4 && !in.ReadTaggedPairs(m_sUserName)) return 0;
    if (!in.ReadInt(kind) || kind < 0 || kind > 2) return 0;
    m_nKind = kind;
    for (std::string* text : {&m_sName, &m_sUnit, &m_sNumber, &m_sSeat, &m_sDesc})
        if (!in.ReadText(*text)) return 0;
    if (!in.ReadTime(m_tUpload)) return 0;
    for (double* value : {&m_dOverCutArea, &m_dUnderCutArea, &m_dOverCutVolume, &m_dUnderCutVolume,
             &m_dScore, &m_dFullScore})
        if (!in.ReadDouble(*value)) return 0;
    int32_t graded = 0;
    if (!in.ReadInt(graded)) return 0;
    m_bGraded = graded;
    if (!in.ReadText(m_sRemark)) return 0;
    int32_t count1 = 0, count2 = 0;
    if (version < 2) {
        m_nCount1 = m_nCount2 = 0;
        return 1;
    }
    // A count that is missing or negative becomes 0 and the read still succeeds.
    m_nCount1 = in.ReadInt(count1) && count1 > 0 ? count1 : 0;
    m_nCount2 = in.ReadInt(count2) && count2 > 0 ? count2 : 0;
    return 1;
}

int CUploadWPBaseInfor::Write(std::FILE* file) const {
    CRecordWriter out(file);
    // Both counts are written below, so versions 0 and 1 go out as 2, while 4 stays 4; m_nVersion
    // itself is not changed.
    const int32_t version = m_nVersion < 2 ? 2 : m_nVersion;
    out.Int(version);
    if (version > 4) {
        out.Text("USERNAME");
        out.Text(m_sUserName);
        out.Text("ENDINFOR");
    }
    out.Int(m_nKind);
    for (const std::string* text : {&m_sName, &m_sUnit, &m_sNumber, &m_sSeat, &m_sDesc}) out.Text(*text);
    const uint16_t time[8] = {m_tUpload.year, m_tUpload.month, m_tUpload.dayOfWeek, m_tUpload.day,
                              m_tUpload.hour, m_tUpload.minute, m_tUpload.second, m_tUpload.milliseconds};
    // Each part goes out low byte first: the year 2026 (0x07EA) becomes EA 07.
    for (uint16_t part : time) {
        const unsigned char b[2] = {uint8_t(part), uint8_t(part >> 8)};
        out.Bytes(b, 2);
    }
    for (double value : {m_dOverCutArea, m_dUnderCutArea, m_dOverCutVolume, m_dUnderCutVolume, m_dScore, m_dFullScore})
        out.Double(value);
    out.Int(m_bGraded);
    out.Text(m_sRemark);
    out.Int(m_nCount1);
    out.Int(m_nCount2);
    return out.Ok() ? 1 : 0;
}

// Seconds are left out, so two uploads within the same minute give the same text.
std::string CUploadWPBaseInfor::TimeText() const {
    return kt::FormatText("%04d-%02d-%02d %02d:%02d",
        {m_tUpload.year, m_tUpload.month, m_tUpload.day, m_tUpload.hour, m_tUpload.minute});
}

int CUploadWPBaseInfor::IsUploadTime(const std::string& text) const {
    return strcasecmp(TimeText().c_str(), text.c_str()) == 0 ? 1 : 0;
}

}  // namespace lumo
