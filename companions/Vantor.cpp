// Vantor: downloads one address into one file, silently; the one argument is "file*url". It ends
// with 0 after a download attempt (a refused address or name is one that fetched nothing, said on
// standard error) and with -1 only when it cannot set a download up.
#include "companions/vantor/VantorLine.h"

#include <curl/curl.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    vantor::Line line = vantor::ParseLine(argc > 1 ? argv[1] : "");
    if (!line.ok) return 0;
    line.maxBytes = vantor::MaxBytesFrom(std::getenv("VANTOR_MAX_BYTES"));
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return -1;
    std::string told;
    const int result = vantor::Download(line, &told);
    curl_global_cleanup();
    if (!told.empty()) std::fprintf(stderr, "%s\n", told.c_str());
    return result;
}
