#pragma once
// The one way the system shows a message box. Texts are CP936. The box itself is shown by a sink:
// the programs install the widget sink at start-up (platform/gui), tests install a recording sink
// that answers from a script, so no test ever opens a real modal box. Without a sink the text goes
// to standard error and the cautious answer is returned (OK, or No/Cancel where there is one).
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace kt {

// Button sets and icons, combined with "|".
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_OKCANCEL = 0x1;
constexpr unsigned MB_ABORTRETRYIGNORE = 0x2;
constexpr unsigned MB_YESNOCANCEL = 0x3;
constexpr unsigned MB_YESNO = 0x4;
constexpr unsigned MB_RETRYCANCEL = 0x5;
constexpr unsigned MB_TYPEMASK = 0xF;
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONWARNING = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;
constexpr unsigned MB_ICONMASK = 0xF0;
// The button that Enter answers (the first when none is given).
constexpr unsigned MB_DEFBUTTON1 = 0x000;
constexpr unsigned MB_DEFBUTTON2 = 0x100;
constexpr unsigned MB_DEFBUTTON3 = 0x200;
constexpr unsigned MB_DEFMASK = 0xF00;

// Answers.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

struct MessageBoxRequest {
    std::string text;     // CP936
    std::string caption;  // CP936; empty: the program's name
    unsigned type = MB_OK;
};

class MessageBoxSink {
public:
    virtual ~MessageBoxSink() = default;
    virtual int Show(const MessageBoxRequest& request) = 0;
};

// Installs a sink (nullptr: none) and returns the one installed before.
MessageBoxSink* SetMessageBoxSink(MessageBoxSink* sink);

int MessageBox(std::string_view text, std::string_view caption = {}, unsigned type = MB_OK);

// The answer given when nobody can be asked.
int CautiousAnswer(unsigned type);

// For tests: records every box and answers from a queue (the cautious answer when it is empty).
class RecordingMessageBoxSink : public MessageBoxSink {
public:
    int Show(const MessageBoxRequest& request) override;
    void QueueAnswer(int answer);
    std::vector<MessageBoxRequest> Shown() const;
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::vector<MessageBoxRequest> m_shown;
    std::deque<int> m_answers;
};

// Installs a sink for the lifetime of the object and restores the previous one.
class ScopedMessageBoxSink {
public:
    explicit ScopedMessageBoxSink(MessageBoxSink* sink) : m_previous(SetMessageBoxSink(sink)) {}
    ~ScopedMessageBoxSink() { SetMessageBoxSink(m_previous); }
    ScopedMessageBoxSink(const ScopedMessageBoxSink&) = delete;
    ScopedMessageBoxSink& operator=(const ScopedMessageBoxSink&) = delete;

private:
    MessageBoxSink* m_previous;
};

}  // namespace kt
