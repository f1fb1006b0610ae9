// LINK: common
// The line-oriented XML reader.
#include "FuzzFile.h"
#include "common/XmlNode.h"
#include "common/XmlReader.h"

#include <cstdio>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {  // the reader prints a line per file
        return std::freopen("/dev/null", "w", stdout) != nullptr;
    }();
    (void)quiet;
    const std::string path = FuzzWriteFile("paper.xml", data, size);
    CXmlReader reader(path);
    if (CXmlNode* root = reader.GetRoot()) {
        root->ResetCounters();
        for (CXmlNode* c = root->GetFirstChild(); c; c = root->GetNextChild()) (void)c->GetValues();
    }
    return 0;
}
