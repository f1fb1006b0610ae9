#pragma once
// Download of one file over HTTP into a local path: written beside it and moved into place only
// when the whole answer (status 200) arrived, so a failed download leaves no file. Blocks the
// calling thread; at most timeoutSeconds in all.
#include <string>

bool DownloadUrlToFile(const std::string& url, const std::string& path, long timeoutSeconds = 120);
