#pragma once
// The machining view: the picture of the machining simulation with its section dialog. It draws
// the machine's background; the 3-D machine and the cut workpiece come with the simulation.
#include <QWidget>

class CLumoMillingDoc;

class CLumoMillingView : public QWidget {
    Q_OBJECT
public:
    explicit CLumoMillingView(CLumoMillingDoc* document, QWidget* parent = nullptr);

    CLumoMillingDoc* GetDocument() const { return m_document; }
    // The modeless section dialog, created hidden.
    QWidget* SectionDialog() const { return m_sectionDialog; }
    // Fits the view to the workpiece box.
    void FitViewToWorkpiece();
    int FitCount() const { return m_fits; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CLumoMillingDoc* m_document;
    QWidget* m_sectionDialog;
    int m_fits = 0;
};
