#pragma once
// Marking of answered papers on the teacher's side.
class CEkcncPaper;

// Marks every question that has a reference answer: full marks when the reference, trimmed and
// without any blank, equals the student's answer as written (ASCII letters without case, double-
// byte characters as they are), else 0; a question without a reference keeps what it obtained.
// The paper's obtained score becomes the sum of the questions' obtained marks above 0.
void AutoMark(CEkcncPaper& paper);
