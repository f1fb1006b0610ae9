#pragma once
// Language texts that the lab shows, looked up by section and key in the main language file. The
// application shell installs the lookup at start-up (it owns the language files); without one,
// every text is empty, as a missing key is.
#include <functional>
#include <string>

using LabTextSource = std::function<std::string(const std::string& section, const std::string& key)>;

// Installs the lookup; an empty function removes it.
void SetLabTextSource(LabTextSource source);
// The text of a key, CP936 bytes; "" when no lookup is installed or the key is missing.
std::string LabText(const std::string& section, const std::string& key);
// A text of the "FAULTINFO" section.
inline std::string LabFaultText(const std::string& key) { return LabText("FAULTINFO", key); }
