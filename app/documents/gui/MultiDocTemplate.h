#pragma once
// A document template of the main window: the resource of its menu, and how its document, view
// and frame are made. Opening a file makes all three, puts the frame into the main frame's
// document area and keeps the document; documents live as long as their template.
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDocument;
class CMainFrame;
class QMdiSubWindow;
class QWidget;

class CMultiDocTemplate {
public:
    using DocumentFactory = std::function<std::unique_ptr<CDocument>()>;
    using ViewFactory = std::function<QWidget*(CDocument* document)>;
    using FrameFactory = std::function<QMdiSubWindow*()>;

    CMultiDocTemplate(int resourceId, DocumentFactory document, FrameFactory frame, ViewFactory view);
    ~CMultiDocTemplate();
    CMultiDocTemplate(const CMultiDocTemplate&) = delete;
    CMultiDocTemplate& operator=(const CMultiDocTemplate&) = delete;

    int ResourceId() const { return m_resourceId; }
    // Opens a document on the file into the main frame, shown or hidden; null when the document
    // cannot be opened or there is no main frame.
    CDocument* OpenDocumentFile(const std::string& path, bool makeVisible, CMainFrame* mainFrame);

    // The first view and the frame of a document of this template (null when unknown).
    QWidget* FirstView(const CDocument* document) const;
    QMdiSubWindow* Frame(const CDocument* document) const;
    int DocumentCount() const { return int(m_entries.size()); }

private:
    struct Entry;
    int m_resourceId;
    DocumentFactory m_makeDocument;
    FrameFactory m_makeFrame;
    ViewFactory m_makeView;
    std::vector<std::unique_ptr<Entry>> m_entries;
};
