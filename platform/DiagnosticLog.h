#pragma once
// Lines about damaged input that was repaired or skipped (a value brought into range, an entry
// left out). The program installs its application log as the sink; without one the line goes to
// standard error. Never given a password or other secret.
#include <functional>
#include <string>

namespace kt {

using DiagnosticSink = std::function<void(const std::string& line)>;

// Installs a sink (empty: none) and returns the one installed before.
DiagnosticSink SetDiagnosticSink(DiagnosticSink sink);

void WriteDiagnostic(const std::string& line);

}  // namespace kt
