#include "server/core/gui/ServerView.h"

#include "platform/Codepage.h"
#include "platform/TextFormat.h"
#include "server/core/ServerGlobals.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>

#include <algorithm>

namespace {

// The characters of a CP936 text: a lead byte and its trail byte make one.
long long Characters(std::string_view text) {
    long long count = 0;
    for (std::size_t i = 0; i < text.size(); ++i, ++count)
        if (kt::IsCp936LeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) ++i;
    return count;
}

// The entry's lines; CR LF, LF and CR each end one.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

}  // namespace

CServerView::CServerView(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    // Long lines (the fingerprint) wrap, so that the teacher reads them whole.
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_batch.setSingleShot(true);
    m_batch.setInterval(kBatchMs);
    connect(&m_batch, &QTimer::timeout, this, [this] { Flush(); });
}

std::vector<std::string> CServerView::ShownLines(const std::string& text) {
    const std::vector<std::string_view> lines = SplitLines(text);
    std::vector<std::string> shown;
    const std::size_t kept = std::min(lines.size(), std::size_t(kMaxEntryLines));
    for (std::size_t i = 0; i < kept; ++i) {
        std::string line = kt::Cp936Cut(lines[i], kMaxLineBytes);
        if (line.size() < lines[i].size())
            line += " " + kt::FormatText(ServerText("CServerView", "MSG_CUTCHARACTERS"),
                                   {Characters(lines[i].substr(line.size()))});
        shown.push_back(std::move(line));
    }
    if (lines.size() > kept)
        shown.push_back(kt::FormatText(ServerText("CServerView", "MSG_CUTLINES"), {(long long)(lines.size() - kept)}));
    return shown;
}

void CServerView::AppendLine(const std::string& text) {
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this, text] { AppendLine(text); });
        return;
    }
    for (const std::string& line : ShownLines(text)) {
        m_pending.push_back(kt::FromCp936(line));
        m_pendingCharacters += m_pending.back().size() + 1;
    }
    // What waits beyond the log's own bound would be trimmed at once: it goes now, the newest stays.
    std::size_t drop = 0;
    while (m_pendingCharacters > m_maxCharacters && drop + 1 < m_pending.size())
        m_pendingCharacters -= m_pending[drop++].size() + 1;
    m_pending.erase(m_pending.begin(), m_pending.begin() + std::ptrdiff_t(drop));
    m_modified = true;
    if (!m_batch.isActive()) m_batch.start();
}

void CServerView::Flush() {
    m_batch.stop();
    if (m_pending.empty()) return;
    QString lines;
    lines.reserve(m_pendingCharacters);
    for (const QString& line : m_pending) {
        if (!lines.isEmpty()) lines += QChar('\n');
        lines += line;
    }
    m_pending.clear();
    m_pendingCharacters = 0;
    appendPlainText(lines);
    if (document()->characterCount() > m_maxCharacters) TrimOldest();
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void CServerView::KeepHead() {
    Flush();
    m_keptHead = document()->blockCount();
}

// A student that keeps sending must not grow the log without end: the oldest lines after the kept
// ones go, a quarter of the bound at a time; the newest line always stays.
void CServerView::TrimOldest() {
    QTextDocument* doc = document();
    const QTextBlock first = doc->findBlockByNumber(m_keptHead);
    const QTextBlock newest = doc->lastBlock();
    if (!first.isValid() || first == newest) return;
    const int excess = doc->characterCount() - m_maxCharacters + m_maxCharacters / 4;
    QTextBlock end = doc->findBlock(first.position() + std::max(excess, 1));
    // Whole lines: up to the start of the line after the one the excess ends in.
    if (end.isValid() && end != newest) end = end.next();
    if (!end.isValid()) end = newest;
    QTextCursor cursor(doc);
    cursor.setPosition(first.position());
    cursor.setPosition(end.position(), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

std::string CServerView::SavedText() const {
    std::string text;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block == document()->begin() && document()->blockCount() == 1 && block.text().isEmpty()) break;
        text += kt::ToCp936(block.text()) + "\r\n";
    }
    for (const QString& line : m_pending) text += kt::ToCp936(line) + "\r\n";
    return text;
}

