// Vantor: downloads one address into one file, silently; the one argument is "file*url".
#include "companions/vantor/VantorLine.h"

#include <curl/curl.h>

int main(int argc, char** argv) {
    const vantor::Line line = vantor::ParseLine(argc > 1 ? argv[1] : "");
    if (!line.ok) return 0;
    curl_global_init(CURL_GLOBAL_DEFAULT);
    const int result = vantor::Download(line);
    curl_global_cleanup();
    return result;
}
