/*
 * Keeps each login and paper it is given in vectors that a test reads afterwards, and answers both
 * ways of handing in with the same settable reply.
 */
#pragma once
// The running exam as the document's tests see it: what reached it, and the answers it gives.
#include "exam/paper/HandIn.h"
#include "server/admin/EkcncUser.h"
#include "server/core/ExamDesk.h"

#include <string>
#include <vector>

class FakeExamDesk : public IExamDesk {
public:
    void OnStudentLogin(const CEkcncUser& user, int connection) override {
        logins.push_back(user.Get(CEkcncUser::USER_NAME) + "@" + std::to_string(connection));
    }
    std::string TakeUploadedPaper(const CEkcncUser& user, std::string_view notice) override {
        taken.push_back({user.Get(CEkcncUser::USER_NAME), std::string(notice)});
        return BuildHandInReply(reply);
    }
    std::string TakeSentPaper(const CEkcncUser& user, std::string_view bytes) override {
        taken.push_back({user.Get(CEkcncUser::USER_NAME), std::string(bytes)});
        return BuildHandInReply(reply);
    }
    // For an uploaded paper what is the notice, for a sent one the bytes themselves; the entry
    // does not tell which.
    struct Taken {
        std::string login, what;
    };
    std::vector<Taken> taken;
    std::vector<std::string> logins;
    // Read at each call, so a change applies from the next paper on.
    HandInReply reply{"", HandInVerdict::Taken, 4.5, 10};
};
