#pragma once
// The answered papers the students hand in, taken on the teacher's side. A paper is taken only
// from the student it names, the sender's own login: over FTP the upload must be that login's
// own file (ktFtp's owner list) and the very bytes the student program told of (size and SHA-256);
// sent whole over the classroom connection, the connection's login. It is then marked with the
// server's own reference answers and marks (never the file's) by the one answer rule, and stored
// in the answer folder, which nothing but the server writes; the file in the hand-in folder goes.
#include "exam/paper/HandIn.h"

#include <functional>
#include <string>
#include <string_view>

class CEkcncPaper;
class CEkcncQElem;

struct HandInPlaces {
    std::string intake;   // files/Exam/HandIn, where ktFtp stores the uploads
    std::string answers;  // files/Exam/Answer
    std::string owners;   // ktFtp's owner list
};

// The teacher's question a handed-in question answers (null when none is known).
using ReferenceFinder = std::function<const CEkcncQElem*(const CEkcncQElem& answered)>;

// Each question found takes the teacher's type, reference answer and marks, and obtains what the
// answer rule gives; a question not found keeps no reference, 0 marks obtained, for the teacher to
// mark. The full and obtained scores follow. The count of questions not found.
int MarkWithReferences(CEkcncPaper& paper, const ReferenceFinder& find);

// A paper told of by message 132. log gets a line for the teacher when a paper is refused.
HandInReply TakeUploadedPaper(const HandInPlaces& places, const std::string& login, const HandInNotice& notice,
                              const ReferenceFinder& find, const std::function<void(const std::string&)>& log);
// A paper sent whole in message 123, stored under the time-stamp name.
HandInReply TakeSentPaper(const HandInPlaces& places, const std::string& login, std::string_view bytes,
                          const ReferenceFinder& find, const std::function<void(const std::string&)>& log);
