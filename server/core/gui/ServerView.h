#pragma once
// The server's log: read-only; every line added marks the document modified. What a line shows is
// bounded (a student's text may be of any length): each entry at most kMaxEntryLines lines of at
// most kMaxLineBytes, the rest told by a note. Lines are shown in batches, at most kBatchMs after
// they were added, so a burst of them is laid out once and not line by line.
#include <QPlainTextEdit>
#include <QTimer>

#include <string>
#include <vector>

class CServerView : public QPlainTextEdit {
public:
    // The most characters the log holds unless set: past them the oldest quarter goes, save the
    // lines there were at KeepHead.
    static constexpr int kMaxCharacters = 8 << 20;
    static constexpr int kMaxEntryLines = 32;
    static constexpr std::size_t kMaxLineBytes = 512;
    static constexpr int kBatchMs = 50;

    explicit CServerView(QWidget* parent = nullptr);
    // CP936; any thread. Lines end at CR LF, LF or CR.
    void AppendLine(const std::string& text);
    // Shows what was added and is not shown yet.
    void Flush();
    void SetMaxCharacters(int count) { m_maxCharacters = count; }
    // The lines there are now stay however long the log grows (the start-up lines).
    void KeepHead();
    bool IsModified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }
    // The whole log, CP936, lines ended by CR LF; what waits for the next batch too.
    std::string SavedText() const;

    // The lines an entry shows: each cut to kMaxLineBytes with a note of what was left out, and
    // past kMaxEntryLines one note of the lines left out (CP936).
    static std::vector<std::string> ShownLines(const std::string& text);

private:
    void TrimOldest();

    bool m_modified = false;
    int m_maxCharacters = kMaxCharacters;
    int m_keptHead = 0;
    // Added and not yet shown, and their characters.
    std::vector<QString> m_pending;
    qsizetype m_pendingCharacters = 0;
    QTimer m_batch;
};
