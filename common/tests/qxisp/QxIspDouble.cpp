// A stand-in for the outside exam platform's library: it answers the platform calls from a
// scripted result, remembers the last call and every call since the last clearing, and writes a downloaded file where it is asked to.
// Built twice: whole, and (QX_PARTIAL) with the sign-in function only.
#include <cstdio>
#include <map>
#include <string>

namespace {
std::map<std::string, int> g_results;
std::string g_lastCall;
std::string g_calls;  // one call a line
int g_token = 42;
const std::string g_xml = "<exam><standard id=\"7\"/></exam>";

int Result(const char* function, int fallback) {
    auto it = g_results.find(function);
    return it == g_results.end() ? fallback : it->second;
}

void Record(std::initializer_list<std::string> parts) {
    g_lastCall.clear();
    for (const std::string& p : parts) g_lastCall += (g_lastCall.empty() ? "" : "|") + p;
    g_calls += g_lastCall + "\n";
}

std::string S(const char* text) { return text ? text : "(null)"; }
}  // namespace

extern "C" {

void QXDouble_SetResult(const char* function, int result) { g_results[function] = result; }
const char* QXDouble_LastCall() { return g_lastCall.c_str(); }
const char* QXDouble_Calls() { return g_calls.c_str(); }
void QXDouble_Clear() {
    g_calls.clear();
    g_results.clear();
}

int QX_HTTPLogin(const char* host, int port, const char* path, const char* user, const char* password, void** handle) {
    Record({"login", S(host), std::to_string(port), S(path), S(user), S(password)});
    int result = Result("QX_HTTPLogin", 1);
    if (result >= 0 && handle) *handle = &g_token;
    return result;
}

#ifndef QX_PARTIAL
void QX_Logout(void* handle) { Record({"logout", handle == &g_token ? "token" : "other"}); }

int QX_HTTPGetExamDetail(const char* host, int port, const char* path, const char* examId, void** handle) {
    Record({"detail", S(host), std::to_string(port), S(path), S(examId)});
    int result = Result("QX_HTTPGetExamDetail", 0);
    if (result == 0 && handle) *handle = &g_token;
    return result;
}

const char* QX_HTTPDownloadXML(void* handle) { return handle == &g_token ? g_xml.c_str() : nullptr; }

int QX_DownloadFile(const char* host, int port, const char* path, const char* user, const char* examId,
                    const char* type, const char* localPath) {
    Record({"download", S(host), std::to_string(port), S(path), S(user), S(examId), S(type), S(localPath)});
    int result = Result("QX_DownloadFile", 1);
    if (result == 1 && localPath && *localPath) {
        if (FILE* f = std::fopen(localPath, "wb")) {
            std::fputs(type, f);
            std::fclose(f);
        }
    }
    return result;
}

int QX_UploadFile(const char* host, int port, const char* path, const char* v1, const char* v2, const char* type,
                  const char* fileName, const char* localPath) {
    Record({"upload", S(host), std::to_string(port), S(path), S(v1), S(v2), S(type), S(fileName), S(localPath)});
    return Result("QX_UploadFile", 3);
}

int QX_SaveResult(const char* host, int port, const char* path, const char* v1, const char* v2, const char* v3,
                  const char* v4) {
    Record({"save", S(host), std::to_string(port), S(path), S(v1), S(v2), S(v3), S(v4)});
    return Result("QX_SaveResult", 1);
}
#endif
}
