#pragma once
// The answered-paper viewer's logic: its command line, the reading of a returned paper that keeps
// whatever part of a damaged file could be read, the question types of the teacher's exam
// settings and the tree they make, and the size a question's picture is shown at.
#include "exam/paper/EkcncPaper.h"

#include <QSize>

#include <string>
#include <vector>

namespace paperans {

// The one argument: the paper's path followed by the language digit ("1" English, any other
// character Chinese). ok is false for an argument of one character or none.
struct Arguments {
    bool ok = false;
    std::string path;
    bool english = false;
};
Arguments ParseArguments(const std::string& argument);

// The paper as far as the file could be read. message is empty when the whole file was read,
// else the text to show; the fields and questions read before the break stay. A file that cannot
// be opened gives an empty paper and no message.
struct ReadResult {
    std::string message;
};
ReadResult ReadAnsweredPaper(const std::string& path, CEkcncPaper& paper, bool english);
ReadResult ReadAnsweredPaper(std::FILE* file, CEkcncPaper& paper, bool english);

// The question types named in Exam.ini ([TYPE] TYPENUM and TYPE1, TYPE2, ...), at most this many.
// In English the names of [TYPE_EN] where it has a TYPENUM, as the library list has [LIB_EN].
constexpr int kMaxTypes = 10;
// False when no settings file could be read or it has no TYPENUM; names then stays empty.
bool ReadQuestionTypes(const std::string& path, std::vector<std::string>& names, bool english = false);
// Where Exam.ini is looked for, in this order: "Server/Exam/Exam.ini" below the program folder cut
// before its first "common" (relative to the current folder when it holds none), then the teacher
// server's exam folder of this installation ("server/files/Exam" beside the program, or its
// writable folder under XDG_DATA_HOME).
std::vector<std::string> ExamIniCandidates(const std::string& programFolder);

// One top-level item of the tree and the questions (indices into the paper) below it.
struct TypeGroup {
    std::string label;  // CP936
    std::vector<int> questions;
};
// One group per named type, in order, holding the questions of type number index; questions of
// another type go under a last group "?". Without type names one group per type number the paper
// holds, in ascending order, labelled by the number.
std::vector<TypeGroup> GroupQuestions(const CEkcncPaper& paper, const std::vector<std::string>& typeNames,
                                      bool typesRead);

// The picture's shown size: wider than 400 scaled to width 400, then higher than 400 scaled to
// height 400, each keeping the proportion and truncating.
QSize ShownPictureSize(QSize picture);

}  // namespace paperans
