#pragma once
// The base of the library's dialogs. A dialog names its section of the library's text table (the
// class name in capitals) and its template number; it builds its controls from the template's
// positions in dialog units, binds each labelled control to a key, and takes every caption from
// the text table when it initialises (an empty text when the key is missing: a control never
// shows a built-in text). Lengths cross in millimetres and are shown in the library's unit
// system. OnInitDialog runs each time the dialog is opened; accept() is where a dialog checks and
// takes its values (keep the dialog open by not calling CLumoDialog::accept).
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"
#include "sharedlib/core/LumoExport.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class QLineEdit;
struct DialogTemplate;

class LUMO_API CLumoDialog : public QDialog {
public:
    static constexpr const char* kGlobals = "GLOBALS";

    CLumoDialog(std::string section, int templateId, QWidget* parent = nullptr);
    ~CLumoDialog() override;

    const std::string& Section() const { return m_section; }
    int TemplateId() const { return m_templateId; }

    // Template: the dialog's size in dialog units and the font its template names. Fixes the
    // dialog's size for the default dialog font.
    void SetTemplate(int cx, int cy, std::string faceName = "MS Sans Serif", int pointSize = 8);
    // Makes the control a child of the dialog with the identifier, places it at the template's
    // position (dialog units) and, with a key, binds its caption to that key of the dialog's
    // section. Push button 1 becomes the default OK button (accept, "IDOK" of GLOBALS) and push
    // button 2 Cancel (reject, "IDCANCEL"). Controls are added in template order.
    QWidget* Place(QWidget* control, int id, int x, int y, int cx, int cy, const std::string& key = {});
    template <typename Control>
    Control* AddControl(int id, int x, int y, int cx, int cy, const std::string& key = {}) {
        auto* control = new Control(this);
        Place(control, id, x, y, cx, cy, key);
        return control;
    }
    // The control with that identifier (null when none).
    QWidget* GetDlgItem(int id) const;
    template <typename Control>
    Control* Item(int id) const {
        return dynamic_cast<Control*>(GetDlgItem(id));
    }

    // Lays the dialog and its template's controls out again from the template with its font made
    // at 96 dots per inch, so it looks the same on every screen; the controls then get the former
    // font back, the positions stay. Call from OnInitDialog where the dialog does this.
    bool Relayout();

    // Captions. An empty section means the dialog's own.
    void BindCaption(QWidget* control, const std::string& key, const std::string& section = {});
    // Window title from "TITLE", then every bound control, looked up now.
    void ApplyCaptions();
    // The CP936 text of a key of the dialog's section (line-break marks made line breaks).
    std::string Text(const std::string& key) const;
    QString Caption(const std::string& key) const;
    static QString GlobalCaption(const std::string& key);
    // Sets the text a control shows (labels, buttons, group boxes, edits).
    static void SetControlText(QWidget* control, const QString& text);
    // A message box with the text of the key (of the dialog's section), used as a format with the
    // arguments through the safe formatter; OK button and no icon unless the type says so.
    int Message(const std::string& key, std::initializer_list<kt::FormatArg> args = {},
                unsigned type = kt::MB_OK) const;

    // Units: millimetres to the shown value (rounded to 4 decimals) and back.
    static double ToDisplay(double millimetres);
    static double ToMillimetres(double shown);
    // Writes the value through the caller's pointer only when it differs by more than 0.0001.
    static void CopyBackIfChanged(double* caller, double value);

    // A double in an edit box as the dialogs show it ("%.15g"), and read back: false (with the
    // "NOTNUMBER" text of GLOBALS shown and the edit focused) when the text is not a number.
    static QString FormatNumber(double value);
    bool ReadNumber(QLineEdit* edit, double& value) const;

    // Makes the dialog a child page inside the parent (no window of its own); Enter and Escape
    // then reach the dialog around it instead of closing the page.
    void CreatePage(QWidget* parent);
    bool IsPage() const { return m_page; }

    // Runs OnInitDialog once for this opening (tests call it on a dialog that is not shown).
    void InitDialog();
    bool IsInitialised() const { return m_initialised; }

protected:
    // Default: the captions. Derived dialogs fill their controls and call the base at the end.
    virtual bool OnInitDialog();
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Binding {
        QPointer<QWidget> control;
        std::string section;
        std::string key;
    };

    std::string m_section;
    int m_templateId;
    std::unique_ptr<DialogTemplate> m_template;
    std::vector<Binding> m_captions;
    bool m_initialised = false;
    bool m_page = false;
};
