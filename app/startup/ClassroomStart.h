#pragma once
// What the start-up and the exit preparation need of the classroom client: the login to the
// teacher's server in classroom mode and the logout notice. The classroom client installs an
// implementation; without one the classroom mode cannot start (the user is told so) and nothing
// is sent.
#include <string>

class IClassroomStart {
public:
    virtual ~IClassroomStart() = default;
    // Connects to the remembered server and logs in; 1 when logged in, 0 when the user gave up
    // (the login shows its own messages).
    virtual int LogInToServer(const std::string& server) = 0;
    // Sends a text message of a type through the client document.
    virtual void SendText(const std::string& text, int type) = 0;
};

// The installed client (null: none). Not owned.
IClassroomStart* GetClassroomStart();
void SetClassroomStart(IClassroomStart* client);

// The start-up's login in classroom mode: the installed client's, or, with none, a message that
// the classroom is not part of this installation and 0.
int LogInToClassroom(const std::string& server);
