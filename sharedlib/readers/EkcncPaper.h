#pragma once
// The header part of an answered paper (".ans"): who sat the exam, when, and for how long. The
// answered questions that follow the header belong to the exam server's full paper record.
#include "sharedlib/readers/RecordReader.h"

#include <cstdio>
#include <string>

namespace lumo {

class LUMO_API CEkcncPaper {
public:
    CEkcncPaper();
    virtual ~CEkcncPaper();

    void Reset();
    // Reads the header fields up to the question count; 0 when the header is refused (the fields
    // read before keep their new values).
    int ReadHeader(std::FILE* file);
    // Opens the file and reads its header; a file that cannot be opened leaves the record as it was.
    int ReadHeaderFromFile(const std::string& path);

    int m_nVersion = 2;
    int m_nTimeLimit = 0;   // minutes
    int m_nTimeUsed = 0;    // seconds
    double m_dFullScore = 0;
    double m_dScore = 0;
    int m_nCount = 0;
    int m_bReviewed = 0;
    SystemTime m_tmExam;
    std::string m_strSeatNo, m_strUserName, m_strName, m_strUnit, m_strExamNo;
};

}  // namespace lumo
