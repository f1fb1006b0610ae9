#pragma once
// The offer to continue an unfinished classroom exam at start-up. The exam client's paper dialog
// reads the resume file "tmp/ktcncPaper.tmp" of the data folder and continues the exam; it
// installs itself here. Without one there is nothing to resume.
class IExamResume {
public:
    virtual ~IExamResume() = default;
    // Reads the resume file: 1 when it holds an exam of the remembered user, else 0.
    virtual int LoadResume() = 0;
    // Shows the paper, makes the answers usable again and restarts the countdown.
    virtual void ContinueExam() = 0;
};

IExamResume* GetExamResume();
void SetExamResume(IExamResume* resume);

// Only in the classroom (run mode 1): when the paper reports an exam to resume, asks (Yes/No) in
// the language of the index and continues on Yes.
void OfferExamResume(int runMode, int languageIndex);
