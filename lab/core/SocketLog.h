#pragma once
// The trace channel of the lab's evaluation ("CSocketLog"). Elements and terminals format their
// trace lines and hand them here; nothing is kept unless a sink is installed (tests do that).
#include <functional>
#include <string_view>

class CSocketLog {
public:
    using Sink = std::function<void(std::string_view channel, std::string_view line)>;

    static constexpr std::string_view kChannel = "CSocketLog";

    static void Write(std::string_view channel, std::string_view line);
    // An empty sink discards every line again.
    static void SetSink(Sink sink);
    // False while nobody listens, so that callers may skip formatting.
    static bool IsRecording();
};
