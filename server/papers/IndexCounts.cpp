/*
 * Reads an entry count from an index file and holds it between 0 and kMaxIndexEntries: 12000 is
 * logged and becomes 10000, while -3 becomes 0 without a message.
 */
#include "server/papers/IndexCounts.h"

#include "common/IniFile.h"
#include "platform/DiagnosticLog.h"

#include <algorithm>

int IndexCount(CIniFile& ini, const std::string& section, const std::string& key) {
    const int count = ini.GetValueI(section, key);
    if (count > kMaxIndexEntries)
        kt::WriteDiagnostic("papers: " + ini.GetPath() + " [" + section + "] " + key + " is " + std::to_string(count) +
                            "; the first " + std::to_string(kMaxIndexEntries) + " entries are read");
    return std::clamp(count, 0, kMaxIndexEntries);
}
