// Vantor: downloads one address into one file, silently; the one argument is "file*url".
#include "companions/vantor/VantorLine.h"

#include <curl/curl.h>

#include <cstdlib>

int main(int argc, char** argv) {
    vantor::Line line = vantor::ParseLine(argc > 1 ? argv[1] : "");
    if (!line.ok) return 0;
    line.maxBytes = vantor::MaxBytesFrom(std::getenv("VANTOR_MAX_BYTES"));
    curl_global_init(CURL_GLOBAL_DEFAULT);
    const int result = vantor::Download(line);
    curl_global_cleanup();
    return result;
}
