#include "server/papers/AnsweredPapers.h"

#include "exam/paper/AnswerRule.h"
#include "exam/paper/EkcncPaper.h"

void AutoMark(CEkcncPaper& paper) {
    for (const auto& question : paper.m_elements) {
        // The teacher marks explanations and answers in words; a question without a reference
        // answer keeps what it obtained.
        if (!question->m_pAnswer || !IsMarkedByRule(question->m_nType)) continue;
        question->m_dObtained = MarksEarned(question->m_nType, question->m_pAnswer, question->m_pGivenAnswer,
                                            question->m_dScore);
    }
    paper.m_dObtainedScore = ObtainedTotal(paper);
}
