#pragma once
// Marking of answered papers on the teacher's side.
class CEkcncPaper;

// Marks every question of the types the answer rule marks (AnswerRule.h) that has a reference
// answer, by that rule, the one the student program marks practice papers by; explanations,
// answers in words and questions without a reference keep what they obtained. The paper's
// obtained score becomes the sum of the questions' obtained marks above 0.
void AutoMark(CEkcncPaper& paper);
