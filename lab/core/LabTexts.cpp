/*
 * Stores one replaceable lookup function, created on first use, so it can be installed even during
 * static initialisation.
 */
#include "lab/core/LabTexts.h"

namespace {
LabTextSource& Source() {
    static LabTextSource source;
    return source;
}
}  // namespace

void SetLabTextSource(LabTextSource source) { Source() = std::move(source); }

std::string LabText(const std::string& section, const std::string& key) {
    const LabTextSource& source = Source();
    return source ? source(section, key) : std::string();
}
