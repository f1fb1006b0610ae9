#pragma once
// What the document hands to the running exam (server/papers keeps it): the students' logins and
// the answered papers they hand in. The answer tells the student program whether the paper
// arrived whole and was taken, and with which score.
#include <string>
#include <string_view>

class CEkcncUser;

class IExamDesk {
public:
    virtual ~IExamDesk() = default;
    // A student has logged in on the connection (a late one, or one back after a restart).
    virtual void OnStudentLogin(const CEkcncUser& user, int connection) = 0;
    // A paper uploaded into the hand-in folder, told by message 132 ("name\tsize\tsha256");
    // the text of the reply (message 154).
    virtual std::string TakeUploadedPaper(const CEkcncUser& user, std::string_view notice) = 0;
    // A paper sent whole in message 123; the text of the reply (message 154).
    virtual std::string TakeSentPaper(const CEkcncUser& user, std::string_view bytes) = 0;
};
