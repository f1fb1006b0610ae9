#pragma once
// The view of a standing document whose workspace draws nothing of its own yet (the model view,
// the wiring lab, the assembly lab): a plain surface in the workspace's colour.
#include <QColor>
#include <QWidget>

class CDocument;

class CDocumentView : public QWidget {
    Q_OBJECT
public:
    CDocumentView(CDocument* document, QColor colour, QWidget* parent = nullptr);
    CDocument* GetDocument() const { return m_document; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CDocument* m_document;
    QColor m_colour;
};
