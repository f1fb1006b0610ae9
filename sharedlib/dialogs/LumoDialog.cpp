/*
 * Builds dialogs in code while recording each placed control in a template record, which Relayout
 * can later register and apply again. Beside it runs a list of bindings from control to text key,
 * which ApplyCaptions turns into shown text. SetTemplate and Place come first; the show event then
 * runs InitDialog, whose virtual OnInitDialog looks the captions up. Closing through done() clears
 * the initialised flag, so the next opening takes the texts as they are then.
 */
#include "sharedlib/dialogs/LumoDialog.h"

#include "platform/Codepage.h"
#include "platform/Numbers.h"
#include "platform/gui/DialogUnits.h"
#include "sharedlib/core/LumoSetup.h"
#include "ui/DialogTemplate.h"
#include "ui/DlgFontChanger.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTextEdit>

#include <cmath>

CLumoDialog::CLumoDialog(std::string section, int templateId, QWidget* parent)
    : QDialog(parent), m_section(std::move(section)), m_templateId(templateId),
      m_template(std::make_unique<DialogTemplate>()) {}

CLumoDialog::~CLumoDialog() = default;

void CLumoDialog::SetTemplate(int cx, int cy, std::string faceName, int pointSize) {
    m_template->style |= DialogTemplate::DS_SETFONT;
    m_template->cx = cx;
    m_template->cy = cy;
    m_template->faceName = std::move(faceName);
    m_template->pointSize = pointSize;
    setFixedSize(kt::DluToPixelsX(cx), kt::DluToPixelsY(cy));
}

QWidget* CLumoDialog::Place(QWidget* control, int id, int x, int y, int cx, int cy, const std::string& key) {
    control->setParent(this);
    SetControlId(control, id);
    control->setGeometry(kt::DluRect(x, y, cx, cy));
    // The item keeps the dialog units, not the pixels just set, because Relayout registers these
    // numbers as the template.
    DialogItemTemplate item;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    item.id = id;
    m_template->items.push_back(item);
    // Only push buttons get the accept or reject wiring; another kind of control with identifier 1
    // or 2 is merely placed. Without a key the caption comes from GLOBALS; with one, the binding
    // at the end of the method uses the dialog's own section instead.
    if (auto* button = qobject_cast<QPushButton*>(control); button && (id == kt::IDOK || id == kt::IDCANCEL)) {
        if (id == kt::IDOK) {
            button->setDefault(true);
            connect(button, &QPushButton::clicked, this, &QDialog::accept);
        } else {
            connect(button, &QPushButton::clicked, this, &QDialog::reject);
        }
        if (key.empty()) BindCaption(button, id == kt::IDOK ? "IDOK" : "IDCANCEL", kGlobals);
    }
    if (!key.empty()) BindCaption(control, key);
    return control;
}

QWidget* CLumoDialog::GetDlgItem(int id) const {
    // The search is recursive, so controls inside an embedded page count too and the first match
    // wins. Identifiers therefore have to be unique across the whole widget tree.
    for (QWidget* child : findChildren<QWidget*>())
        if (ControlId(child) == id) return child;
    return nullptr;
}

bool CLumoDialog::Relayout() {
    // The changer is given only the template number, so the recorded layout must be registered
    // before Apply runs.
    RegisterDialogTemplate(m_templateId, *m_template);
    // The changer sizes the dialog itself; the fixed size is set again from its result.
    setMinimumSize(0, 0);
    // Qt clamps every resize to the minimum and maximum size, so the lock set by SetTemplate has
    // to be lifted first.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    CDlgFontChanger changer;
    changer.Clear();
    const bool applied = changer.Apply(this, m_templateId, 96.0);
    setFixedSize(size());
    changer.Restore();
    return applied;
}

void CLumoDialog::BindCaption(QWidget* control, const std::string& key, const std::string& section) {
    // Binding a control again replaces its key and section, so a control has at most one entry and
    // a later call wins.
    for (Binding& binding : m_captions) {
        if (binding.control == control) {
            binding.section = section;
            binding.key = key;
            return;
        }
    }
    m_captions.push_back({control, section, key});
}

void CLumoDialog::ApplyCaptions() {
    setWindowTitle(Caption("TITLE"));
    for (const Binding& binding : m_captions) {
        // The QPointer becomes null when its control is deleted; the entry stays in the list and
        // is passed over.
        if (!binding.control) continue;
        const std::string& section = binding.section.empty() ? m_section : binding.section;
        SetControlText(binding.control, kt::FromCp936(lumo::LangText(section, binding.key)));
    }
}

std::string CLumoDialog::Text(const std::string& key) const { return lumo::LangText(m_section, key); }
QString CLumoDialog::Caption(const std::string& key) const { return kt::FromCp936(Text(key)); }
QString CLumoDialog::GlobalCaption(const std::string& key) { return kt::FromCp936(lumo::LangText(kGlobals, key)); }

// The first matching type decides which setter is used, and check boxes and push buttons both
// match as abstract buttons. A null control fails every cast and the final test, so nothing
// happens.
void CLumoDialog::SetControlText(QWidget* control, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(control)) label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control)) button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(control)) group->setTitle(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) plain->setPlainText(text);
    else if (auto* rich = qobject_cast<QTextEdit*>(control)) rich->setPlainText(text);
    else if (control) control->setWindowTitle(text);
}

int CLumoDialog::Message(const std::string& key, std::initializer_list<kt::FormatArg> args, unsigned type) const {
    return kt::MessageBox(kt::FormatText(Text(key), args), {}, type);
}

double CLumoDialog::ToDisplay(double millimetres) {
    lumo::ConvertMmToUnit(millimetres);
    return millimetres;
}

double CLumoDialog::ToMillimetres(double shown) { return shown * lumo::GetUnitToMmFactor(); }

void CLumoDialog::CopyBackIfChanged(double* caller, double value) {
    // Keeps the caller's exact number when only conversion noise differs: 25.4 stays 25.4 if the
    // dialog returns 25.40003. A NaN value fails the comparison and is not written either.
    if (caller && std::fabs(*caller - value) > 0.0001) *caller = value;
}

QString CLumoDialog::FormatNumber(double value) {
    return QString::fromStdString(kt::FormatGeneral(value, 15));
}

bool CLumoDialog::ReadNumber(QLineEdit* edit, double& value) const {
    const std::string text = edit ? edit->text().toStdString() : std::string();
    double parsed = 0;
    // The parser returns how many characters it used, and trailing spaces are then added to that
    // count. "12.5 " ends at 5 of 5 and is accepted, while "12.5 mm" stops at 5 of 7 and is
    // refused. On refusal the caller's value is left unchanged.
    size_t used = kt::ParseDoublePrefix(text, parsed);
    while (used > 0 && used < text.size() && kt::IsSpace(text[used])) ++used;
    if (used == 0 || used != text.size() || !std::isfinite(parsed)) {
        kt::MessageBox(lumo::LangText(kGlobals, "NOTNUMBER"));
        if (edit) {
            edit->setFocus();
            edit->selectAll();
        }
        return false;
    }
    value = parsed;
    return true;
}

void CLumoDialog::CreatePage(QWidget* parent) {
    m_page = true;
    setParent(parent, Qt::Widget);
}

void CLumoDialog::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // An ignored key event travels on to the parent widget, whereas QDialog's own handler would
    // press the default button or reject the page.
    if (m_page && (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CLumoDialog::InitDialog() {
    if (m_initialised) return;
    // Set before the virtual call, so that a show event arriving while OnInitDialog runs does not
    // start it a second time.
    m_initialised = true;
    OnInitDialog();
}

bool CLumoDialog::OnInitDialog() {
    ApplyCaptions();
    return true;
}

void CLumoDialog::showEvent(QShowEvent* event) {
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored, and are not a new opening.
    if (!event->spontaneous()) InitDialog();
    QDialog::showEvent(event);
}

// Both accept() and reject() end here. A dialog that is merely hidden with hide() keeps its flag
// and is not initialised again when shown.
void CLumoDialog::done(int result) {
    QDialog::done(result);
    // The next opening initialises again, as a window made anew would.
    m_initialised = false;
}
