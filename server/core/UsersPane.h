#pragma once
// What the document tells the users pane of the main window while it exists: a user's row to
// rewrite after a login or a logout, and a message a logged-in user sent. The user is the
// register's record itself: a user.dat made elsewhere may hold one name twice.
#include <string>

class CEkcncUser;

class IUsersPane {
public:
    virtual ~IUsersPane() = default;
    // 1 when the user is an entry of the register.
    virtual int UpdateUser(const CEkcncUser& user) = 0;
    // The message goes to the user's own row: several seats may share one address.
    virtual void AddUserMessage(const CEkcncUser& user, const std::string& text) = 0;
    // Rewrites every row (with rebuild made anew), the teacher marked unless suppressed.
    virtual void Refresh(bool rebuild, bool suppressTeacherMark) { (void)rebuild, (void)suppressTeacherMark; }
};
