/*
 * Reads answered papers from disk, adds their questions to a paper in memory, and writes papers
 * back in a layout that depends on their version. Loading resets the paper first and then reads,
 * while reading alone appends to the questions already held. Automatic marking chains load, mark
 * and write on one path.
 */
#include "server/papers/AnsweredPaperFile.h"

#include "exam/paper/PaperWriter.h"
#include "server/papers/AnsweredPapers.h"
#include "server/papers/QuestionFiles.h"
#include "sharedlib/readers/RecordReader.h"

#include <memory>

void DeleteElements(CEkcncPaper& paper) { paper.Clear(); }

void ResetPaper(CEkcncPaper& paper) {
    DeleteElements(paper);
    for (std::string* text : {&paper.m_cpName, &paper.m_userName, &paper.m_examineeName, &paper.m_examineeComp,
                              &paper.m_examineeNo})
        text->clear();
    paper.m_version = 2;
    paper.m_nDuration = paper.m_nUsedSeconds = paper.m_nReserved = 0;
}

int ReadPaperFile(CEkcncPaper& paper, const std::string& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return 0;
    int32_t version = 0;
    {
        // Only peeks at the version, so an out-of-range number is refused early; the rewind below
        // lets the full read start again from the first byte.
        lumo::CRecordReader in(file.get());
        if (!in.ReadInt(version) || version < 0 || version > kMaxPaperVersion) return 0;
    }
    std::rewind(file.get());
    // Reading into a separate paper leaves the caller's paper unchanged when the read fails.
    CEkcncPaper read;
    // What the file's version does not hold stays as it was.
    read.m_userName = paper.m_userName;
    if (!read.Read(file.get(), true)) return 0;
    if (version < 2) read.m_cpName = paper.m_cpName;
    // The questions come after those the paper holds; the header is the file's.
    std::vector<std::unique_ptr<CEkcncQElem>> questions = std::move(paper.m_elements);
    std::vector<int32_t> order = std::move(paper.m_order);
    // New order entries continue after the old ones: with 3 questions held and 2 read, they are 3
    // and 4.
    const size_t before = questions.size();
    for (size_t i = 0; i < read.m_elements.size(); ++i) {
        questions.push_back(std::move(read.m_elements[i]));
        order.push_back(int32_t(before + i));
    }
    read.m_elements = std::move(questions);
    read.m_order = std::move(order);
    paper.TakeOver(read);
    return 1;
}

// On failure the paper stays reset; its former content is gone.
int LoadPaperFile(CEkcncPaper& paper, const std::string& path) {
    ResetPaper(paper);
    return ReadPaperFile(paper, path);
}

bool WritePaperFile(const CEkcncPaper& paper, const std::string& path) {
    return WriteFileBeside(path, [&paper](std::FILE* file) {
        CPaperWriter out(file);
        out.Int(paper.m_version);
        // Version 1 writes neither optional part, version 2 adds m_cpName, and version 3 also adds
        // the marked user name block.
        if (paper.m_version > 1) out.Text(paper.m_cpName);
        if (paper.m_version > 2) {
            out.Text("USERNAME");
            out.Text(paper.m_userName);
            out.Text("ENDINFOR");
        }
        out.Text(paper.m_examineeName);
        out.Text(paper.m_examineeComp);
        out.Text(paper.m_examineeNo);
        out.Time(paper.m_startTime);
        out.Int(paper.m_nDuration);
        out.Int(paper.m_nUsedSeconds);
        out.Double(paper.m_dFullScore);
        out.Double(paper.m_dObtainedScore);
        out.Int(paper.m_nReserved);
        out.Int(int32_t(paper.m_elements.size()));
        if (!out.Ok()) return false;
        for (const auto& question : paper.m_elements)
            if (!question->WriteAnswered(file)) return false;
        return true;
    });
}

bool AutoMarkFile(const std::string& path) {
    CEkcncPaper paper;
    // A failed load returns before anything is written to the path.
    if (!LoadPaperFile(paper, path)) return false;
    AutoMark(paper);
    return WritePaperFile(paper, path);
}
