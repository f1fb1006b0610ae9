#pragma once
// What the sign-in saves: the classroom connection record "socket.ini", the language and the
// remember choices in "general.ini", and the mode and language of the last sign-in in the
// program's profile. Kept apart from the dialog so that the start-up runs it alone for the exams.
#include <string>

class CKTCNCState;

// The sign-in's choices.
struct SignInChoice {
    int mode = 0;          // 0 stand-alone, 1 classroom
    int language = 0;      // language index
    bool hasPane = false;  // the classroom pane exists (it always does in the dialog)
    std::string server, user, password;
    int rememberMe = 0, rememberPassword = 0;
};

// "socket.ini": one record of 832 bytes: server (256), "77002" (64), user (256) and the sealed
// password (256), each zero-terminated, cut to 255 bytes and padded with zeros. False when the file
// could not be written.
bool WriteSocketFile(const std::string& path, const std::string& server, const std::string& user,
                     const std::string& password);
constexpr size_t kSocketFileSize = 832;

// The save step: with no platform system id (sysId empty or "0") and the classroom mode, writes
// "socket.ini" of the data folder (the user name only with "remember me" or "remember my
// password", the password only with the latter); then LANG, LOGINREMEMBERME and LOGINREMEMBERMYPW into
// "general.ini" when it reads. The classroom values also go to the controller state's login
// (user name, password, server) for the login to the teacher server.
void SaveSignIn(const SignInChoice& choice, const std::string& sysId, CKTCNCState* state);

// The language the sign-in opens with: LANG of the remembered users when set, else the profile's
// last choice, else the user's interface language (which is then stored in the profile).
int InitialSignInLanguage(int rememberedLanguage);

// The profile's mode choice (0 when none) and its storage.
int GetSavedSignInMode();
void SaveSignInMode(int mode);
void SaveSignInLanguage(int language);
