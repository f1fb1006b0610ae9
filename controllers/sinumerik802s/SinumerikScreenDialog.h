#pragma once
// A window of the SINUMERIK screen that the panel window owns and places in the screen's work
// area (program list, cycle list, cycle editor, tool table, password box, PLC status list, ...).
// Each is a hidden child of the panel window, known by its template number. The built windows
// register a factory; until then a window of that number is an empty hidden child, so the panel
// can place, show and hide all of them the same way.
#include <QWidget>

#include <functional>
#include <memory>

class CSinumerikScreenDialog : public QWidget {
public:
    CSinumerikScreenDialog(int templateId, QWidget* parent);

    int TemplateId() const { return m_templateId; }
    // Places the window's own controls; the panel calls it once before placing the window.
    virtual void Layout() {}
    // Re-reads the window's captions and labels for the current language.
    virtual void RefreshTexts() {}
    // Shows what the window's model holds now (it changed).
    virtual void RefreshFromModel() { update(); }

    using Factory = std::function<std::unique_ptr<CSinumerikScreenDialog>(int templateId, QWidget* parent)>;
    static void SetFactory(Factory factory);
    // The factory set last, so that another can hand on to it.
    static Factory GetFactory();
    // Hidden; from the factory when it makes one for this number.
    static std::unique_ptr<CSinumerikScreenDialog> Create(int templateId, QWidget* parent);

private:
    int m_templateId;
};
