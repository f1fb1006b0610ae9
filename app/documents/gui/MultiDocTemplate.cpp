/*
 * Opens documents together with their view and MDI frame and keeps each set as one entry. The
 * entry owns the document, while the frame and view belong to Qt's widget tree and are only
 * watched. Lookups compare document addresses, so they know only the documents opened through this
 * template.
 */
#include "app/documents/gui/MultiDocTemplate.h"

#include "app/frame/gui/ChildFrame.h"
#include "app/frame/gui/MainFrame.h"
#include "platform/Document.h"

#include <QMdiSubWindow>
#include <QPointer>

// The QPointers turn null when Qt deletes the widget, so an entry never holds a dangling frame or
// view, and deleting a frame that is already gone does nothing.
struct CMultiDocTemplate::Entry {
    std::unique_ptr<CDocument> document;
    QPointer<QMdiSubWindow> frame;
    QPointer<QWidget> view;
};

CMultiDocTemplate::CMultiDocTemplate(int resourceId, DocumentFactory document, FrameFactory frame, ViewFactory view)
    : m_resourceId(resourceId), m_makeDocument(std::move(document)), m_makeFrame(std::move(frame)),
      m_makeView(std::move(view)) {}

CMultiDocTemplate::~CMultiDocTemplate() {
    // The frames belong to the main window; the ones still there go before their documents.
    for (auto& entry : m_entries) delete entry->frame.data();
}

CDocument* CMultiDocTemplate::OpenDocumentFile(const std::string& path, bool makeVisible, CMainFrame* mainFrame) {
    if (!mainFrame) return nullptr;
    std::unique_ptr<CDocument> document = m_makeDocument();
    // The document is opened before any widget is made, so a failure leaves no frame or view
    // behind.
    if (!document || !document->OnOpenDocument(path)) return nullptr;
    auto entry = std::make_unique<Entry>();
    QMdiSubWindow* frame = m_makeFrame();
    QWidget* view = m_makeView(document.get());
    if (auto* child = qobject_cast<CChildFrame*>(frame)) {
        child->OnCreate();
        child->SetView(view);
        mainFrame->AddMachiningFrame(child);
    } else {
        // A frame that lays its view out itself (with docked bars) takes it through SetView.
        if (frame->metaObject()->indexOfMethod("SetView(QWidget*)") >= 0)
            QMetaObject::invokeMethod(frame, "SetView", Q_ARG(QWidget*, view));
        else
            frame->setWidget(view);
        mainFrame->AddDocumentFrame(frame, m_resourceId);
    }
    // Closing the frame only hides it; the entry keeps a frame that can be shown again.
    frame->setAttribute(Qt::WA_DeleteOnClose, false);
    if (makeVisible)
        frame->show();
    else
        frame->hide();
    entry->document = std::move(document);
    entry->frame = frame;
    entry->view = view;
    m_entries.push_back(std::move(entry));
    return m_entries.back()->document.get();
}

// The result is also null for a known document whose view has been deleted.
QWidget* CMultiDocTemplate::FirstView(const CDocument* document) const {
    for (const auto& entry : m_entries)
        if (entry->document.get() == document) return entry->view;
    return nullptr;
}

QMdiSubWindow* CMultiDocTemplate::Frame(const CDocument* document) const {
    for (const auto& entry : m_entries)
        if (entry->document.get() == document) return entry->frame;
    return nullptr;
}
