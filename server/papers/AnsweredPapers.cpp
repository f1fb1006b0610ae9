#include "server/papers/AnsweredPapers.h"

#include "exam/paper/EkcncPaper.h"
#include "platform/Codepage.h"

#include <algorithm>

void AutoMark(CEkcncPaper& paper) {
    double total = 0.0;
    for (const auto& question : paper.m_elements) {
        if (question->m_pAnswer) {
            question->m_dObtained = 0.0;
            if (!question->m_pGivenAnswer.empty()) {
                std::string reference = kt::Cp936Trim(*question->m_pAnswer);
                // A trail byte is never 0x20, so no double-byte character is cut.
                reference.erase(std::remove(reference.begin(), reference.end(), ' '), reference.end());
                if (kt::Cp936CompareNoCase(reference, question->m_pGivenAnswer) == 0)
                    question->m_dObtained = question->m_dScore;
            }
        }
        if (question->m_dObtained > 0) total += question->m_dObtained;
    }
    paper.m_dObtainedScore = total;
}
