#pragma once
// The info record at the start of an uploaded workpiece (".wpi"): the student, the upload time,
// the kind of part and its grading. The geometry after it belongs to the full workpiece record.
#include "sharedlib/readers/RecordReader.h"

#include <cstdio>
#include <string>

namespace lumo {

class LUMO_API CUploadWPBaseInfor {
public:
    CUploadWPBaseInfor();
    virtual ~CUploadWPBaseInfor();

    // Empties the texts and the four ratios, sets version 2 and not graded; the kind, the upload
    // time, the scores and the counts stay.
    void Reset();
    // Reads the record from the start of an open file; 1 when read, 0 when it stopped early.
    // Version-1 records (the classroom upload) end with the remark; the two counts follow it
    // only from version 2 on.
    int Read(std::FILE* file);
    // Writes the record at the file's position; a version-1 record is written as version 2 with its
    // counts, so that it reads back. 1 when every byte was written.
    int Write(std::FILE* file) const;
    // The upload time as "%04d-%02d-%02d %02d:%02d".
    std::string TimeText() const;
    // 1 when TimeText() equals the text, ignoring case.
    int IsUploadTime(const std::string& text) const;
    int IsTime(const std::string& text) const { return IsUploadTime(text); }

    int m_nVersion = 2;
    int m_nKind = 0;
    double m_dFullScore = 0, m_dOverCutArea = 0, m_dUnderCutArea = 0;
    double m_dOverCutVolume = 0, m_dUnderCutVolume = 0, m_dScore = 0;
    int m_nCount1 = 0, m_nCount2 = 0;
    int m_bGraded = 0;
    SystemTime m_tUpload;
    std::string m_sUserName, m_sSeat, m_sName, m_sUnit, m_sNumber, m_sDesc, m_sRemark;
};

}  // namespace lumo
