/*
 * Hands a message box to the installed sink or, with none, writes its text to standard error as
 * UTF-8 and returns the cautious answer for its buttons. The sink pointer is atomic but not owned,
 * so a sink must outlive its use. The recording sink keeps each request and takes its answers from
 * a queue, both under one mutex.
 */
#include "platform/MessageBox.h"

#include "platform/Codepage.h"

#include <atomic>
#include <cstdio>

namespace kt {
namespace {
std::atomic<MessageBoxSink*> g_sink{nullptr};
}

MessageBoxSink* SetMessageBoxSink(MessageBoxSink* sink) { return g_sink.exchange(sink); }

int CautiousAnswer(unsigned type) {
    // The mask drops the icon and default-button flags, so the set of buttons alone decides.
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
    case MB_RETRYCANCEL:
        return IDCANCEL;
    case MB_YESNOCANCEL:
        return IDCANCEL;
    case MB_YESNO:
        return IDNO;
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    default:
        return IDOK;
    }
}

int MessageBox(std::string_view text, std::string_view caption, unsigned type) {
    MessageBoxRequest request{std::string(text), std::string(caption), type};
    if (MessageBoxSink* sink = g_sink.load()) return sink->Show(request);
    std::string line = Cp936ToUtf8(request.caption.empty() ? request.text : request.caption + ": " + request.text);
    std::fprintf(stderr, "%s\n", line.c_str());
    return CautiousAnswer(type);
}

int RecordingMessageBoxSink::Show(const MessageBoxRequest& request) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_shown.push_back(request);
    // Answers are used up in the order they were queued; an empty queue gives the cautious one.
    if (m_answers.empty()) return CautiousAnswer(request.type);
    int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

void RecordingMessageBoxSink::QueueAnswer(int answer) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_answers.push_back(answer);
}

std::vector<MessageBoxRequest> RecordingMessageBoxSink::Shown() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_shown;
}

void RecordingMessageBoxSink::Clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_shown.clear();
    m_answers.clear();
}

}  // namespace kt
