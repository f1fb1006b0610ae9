#pragma once
// One-file transfers to and from the teacher's file server (plain FTP, binary, active mode,
// resuming a partial target). Each call logs on, moves the file and logs out; nothing is shown
// and nothing is logged, the password least of all. 1 on success, 0 otherwise.
#include "sharedlib/core/LumoExport.h"

LUMO_EXPORT int GetFtpFile(const char* host, int port, const char* user, const char* password,
                           const char* remoteFile, const char* localFile);
LUMO_EXPORT int SendFtpFile(const char* host, int port, const char* user, const char* password,
                            const char* remoteFile, const char* localFile);
