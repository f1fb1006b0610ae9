/*
 * Builds two property dialogs, one for the number of a lab element and one for the number,
 * cross-section and colour of a wire, with controls placed by hand in dialog units. The
 * constructors create the controls; SetData then stores the values and runs OnInitDialog, which
 * fills in texts and selections, so it has to come before showing and may be repeated for the next
 * element. User choices go through small handlers into members, and accept settles the values the
 * caller reads back. Strings are held as CP936 and converted only on their way into or out of a
 * control.
 */
#include "lab/view/gui/EDevicePropDialogs.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "lab/view/LabWireStyle.h"
#include "platform/Codepage.h"
#include "platform/gui/DialogUnits.h"
#include "ui/CustomTextButton.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <strings.h>

namespace {

QString Text(const char* section, const char* key) { return kt::FromCp936(g_LangMain.GetValueNoMark(section, key)); }
QString DeviceText(const char* key) { return Text("CEDeviceDevicePropDlg", key); }
QString LineText(const char* key) { return Text("CEDeviceLinePropDlg", key); }

// Hands the widget back so that creating, placing and storing it fit in one expression. The parent
// given at creation owns it.
template <class Widget>
Widget* Place(Widget* widget, int x, int y, int width, int height) {
    widget->setGeometry(kt::DluRect(x, y, width, height));
    return widget;
}

// Read-only rather than disabled, so the text can still be selected and copied.
QLineEdit* ReadOnlyEdit(QWidget* parent, const std::string& text) {
    auto* edit = new QLineEdit(kt::FromCp936(text), parent);
    edit->setReadOnly(true);
    return edit;
}

// Both dialogs take these two captions from the element dialog's language section. The pointers
// come back through the references because OnInitDialog sets the captions again and FitToTitle
// moves the buttons.
void AddOkCancel(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel, int y, int okX, int cancelX) {
    ok = Place(new QPushButton(DeviceText("OK"), dialog), okX, y, 44, 14);
    cancel = Place(new QPushButton(DeviceText("CANCAL"), dialog), cancelX, y, 44, 14);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

}  // namespace

// ---- element number ----------------------------------------------------------------------------

CEDeviceDevicePropDlg::CEDeviceDevicePropDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("elementPropertiesDialog"));
    m_deviceLabel = Place(new QLabel(this), 4, 10, 41, 8);
    m_device = ReadOnlyEdit(this, {});
    m_numberLabel = Place(new QLabel(this), 4, 32, 41, 8);
    m_edit = new QLineEdit(this);
    m_combo = new QComboBox(this);
    m_combo->setMaxVisibleItems(6);
    AddOkCancel(this, m_ok, m_cancel, 52, 39, 94);
    // Needs the edit, the combo box and both buttons to exist already. The title is still empty
    // here; OnInitDialog repeats the call once it is set.
    FitToTitle();
    connect(m_combo, &QComboBox::activated, this, [this](int index) { OnSelChangeNumber(index); });
}

// A title longer than the box is wide (the English one) widens the box: the fields grow by the
// difference and the buttons stay centred.
void CEDeviceDevicePropDlg::FitToTitle() {
    // Every position is worked out from the base rectangles, not from the current geometry, so
    // repeated calls do not add up. With a title 30 pixels too long, the fields become 30 wider
    // and the buttons move 15 to the right; a shorter title gives 0.
    const QRect box = kt::DluRect(0, 0, 148, 73);
    const int extra = std::max(0, kt::CaptionWidthFor(windowTitle()) - box.width());
    setFixedSize(box.width() + extra, box.height());
    m_device->setGeometry(kt::DluRect(46, 7, 97, 14).adjusted(0, 0, extra, 0));
    const QRect number = kt::DluRect(46, 30, 97, 14).adjusted(0, 0, extra, 0);
    m_edit->setGeometry(number);
    m_combo->setGeometry(number);
    m_ok->move(kt::DluRect(39, 52, 44, 14).topLeft() + QPoint(extra / 2, 0));
    m_cancel->move(kt::DluRect(94, 52, 44, 14).topLeft() + QPoint(extra / 2, 0));
}

// Families 1 to 7 get a list, in which 4 and 5 have no Y axis: kind 1 in family 4 offers X and Z,
// in family 3 X, Y and Z. Family 0 or below and kinds other than 1 and 2 leave both flags false,
// which means free text.
std::vector<std::string> CEDeviceDevicePropDlg::Choices(int kind, int systemKind, bool& list, bool& both) {
    list = false;
    both = false;
    if (kind != 1 && kind != 2) return {};
    if (systemKind >= 8) {
        both = true;
        return {};
    }
    if (systemKind <= 0) return {};
    list = true;
    const bool lathe = systemKind == 4 || systemKind == 5;
    if (kind == 1) return lathe ? std::vector<std::string>{"X", "Z"} : std::vector<std::string>{"X", "Y", "Z"};
    if (lathe) return {"X-", "X+", "X0", "Z-", "Z+", "Z0"};
    return {"X-", "X+", "X0", "Y-", "Y+", "Y0", "Z-", "Z+", "Z0"};
}

void CEDeviceDevicePropDlg::SetData(int kind, const std::string& deviceText, const std::string& number) {
    m_kind = kind;
    m_deviceText = deviceText;
    m_number = number;
    OnInitDialog();
}

void CEDeviceDevicePropDlg::OnInitDialog() {
    setWindowTitle(DeviceText("TITLE"));
    FitToTitle();
    m_deviceLabel->setText(DeviceText("DEVICE"));
    m_numberLabel->setText(DeviceText("NO"));
    m_ok->setText(DeviceText("OK"));
    m_cancel->setText(DeviceText("CANCAL"));
    m_combo->clear();
    bool list = false, both = false;
    // The controller family is read anew on each SetData, so a dialog that is used again follows a
    // change of lab.
    std::vector<std::string> choices = Choices(m_kind, g_LabControllerKind.load(), list, both);
    // The list is a sorted one.
    std::sort(choices.begin(), choices.end());
    // Sorting by character code puts "X+" before "X-" before "X0", unlike the order Choices
    // returns.
    for (const std::string& choice : choices) m_combo->addItem(kt::FromCp936(choice));
    m_edit->setVisible(!list || both);
    m_combo->setVisible(list || both);
    // Adding the first item makes it current, so the selection is cleared here. A number that is
    // not in the list then shows as no choice instead of as the first entry.
    m_combo->setCurrentIndex(-1);
    if (m_combo->count() > 0 && !m_number.empty())
        for (int i = 0; i < m_combo->count(); ++i)
            if (strcasecmp(kt::ToCp936(m_combo->itemText(i)).c_str(), m_number.c_str()) == 0) {
                m_combo->setCurrentIndex(i);
                break;
            }
    m_device->setText(kt::FromCp936(m_deviceText));
    // Filled even while the edit is hidden, because accept reads the number from it. A number
    // without a match in the list therefore survives OK if the user picks nothing.
    m_edit->setText(kt::FromCp936(m_number));
    // The number is what the dialog is for.
    (list ? static_cast<QWidget*>(m_combo) : m_edit)->setFocus();
}

// Runs on a user's pick only, as activated is not emitted for setCurrentIndex. Copying the pick
// into the edit is what carries it through accept.
void CEDeviceDevicePropDlg::OnSelChangeNumber(int index) {
    if (index < 0 || index >= m_combo->count()) return;
    m_number = kt::ToCp936(m_combo->itemText(index));
    m_edit->setText(kt::FromCp936(m_number));
}

// The edit is the single source of the result, whether the number was typed or picked from the
// list.
void CEDeviceDevicePropDlg::accept() {
    m_number = kt::ToCp936(m_edit->text());
    QDialog::accept();
}

// ---- wire properties ---------------------------------------------------------------------------

std::string CEDeviceLinePropDlg::SectionText(double squareMillimetres) {
    char buffer[64];
    // Three decimals, then one zero is dropped for as long as the text ends in two: 0.5 gives
    // "0.500" and then "0.50", 1.0 ends as "1.0" and 0.75 stays "0.750". The decimal point stops
    // the loop, so zeros before it are never cut.
    std::snprintf(buffer, sizeof buffer, "%9.3lf", squareMillimetres);
    std::string text = buffer;
    while (text.size() >= 2 && text.compare(text.size() - 2, 2, "00") == 0) text.pop_back();
    return text + " mm2";
}

bool CEDeviceLinePropDlg::ColourOfButton(int id, unsigned& colour) {
    // The ids have a gap after 2451, so the position in kColourIds is used instead of a difference
    // of ids: 2455 is at position 2 and takes the colour of the first bar button's id plus 2.
    // Reordering either table alone would mix up the colours.
    const auto at = std::find(kColourIds.begin(), kColourIds.end(), id);
    if (at == kColourIds.end()) return false;
    // The same eight colours as the library bar's buttons, in the same order.
    return CLabWireStyle::ColourOfButton(CLabWireStyle::kFirstColourButton + int(at - kColourIds.begin()), colour);
}

CEDeviceLinePropDlg::CEDeviceLinePropDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("wirePropertiesDialog"));
    setFixedSize(kt::DluRect(0, 0, 250, 178).size());
    m_labels[0] = Place(new QLabel(this), 7, 9, 58, 8);
    m_lineNo = Place(new QLineEdit(this), 68, 7, 70, 14);
    m_labels[1] = Place(new QLabel(this), 7, 27, 58, 8);
    m_sections = Place(new QComboBox(this), 68, 25, 70, 14);
    m_labels[2] = Place(new QLabel(this), 7, 45, 58, 8);
    for (int i = 0; i < kColourCount; ++i) {
        auto* button = Place(new CCustomTextButton(this), 68 + i * 21, 43, 17, 12);
        button->SetDlgCtrlID(kColourIds[size_t(i)]);
        button->SetButtonStyle(CCustomButton::BS_AUTORADIOBUTTON);
        button->SetGroupStart(i == 0);
        // The index is captured by value, since the loop variable is gone by the time a button is
        // clicked.
        connect(button, &QPushButton::clicked, this, [this, i] { OnColorButton(kColourIds[size_t(i)]); });
        m_colours[size_t(i)] = button;
    }
    for (int end = 0; end < 2; ++end) {
        const int left = 7 + end * 120;
        // Created before its rows because later siblings lie on top of earlier ones; the rows are
        // children of the dialog, not of the group box.
        m_groups[size_t(end)] = Place(new QGroupBox(this), left, 62, 114, 88);
        for (int row = 0; row < 3; ++row) {
            // Labels 0 to 2 belong to the upper fields, so the terminal rows start at 3: end 1,
            // row 2 is label 8 and edit 5. OnInitDialog relies on the same numbering.
            m_labels[size_t(3 + end * 3 + row)] = Place(new QLabel(this), left + 6, 78 + row * 23, 40, 8);
            m_socketEdits[size_t(end * 3 + row)] = Place(ReadOnlyEdit(this, {}), left + 48, 75 + row * 23, 60, 14);
        }
    }
    AddOkCancel(this, m_ok, m_cancel, 157, 138, 191);
    connect(m_sections, &QComboBox::activated, this, [this](int index) { OnSelchangeSection(index); });
}

CCustomTextButton* CEDeviceLinePropDlg::ColourButton(int id) const {
    const auto at = std::find(kColourIds.begin(), kColourIds.end(), id);
    return at == kColourIds.end() ? nullptr : m_colours[size_t(at - kColourIds.begin())];
}

void CEDeviceLinePropDlg::SetData(const tag_LineProperties& properties) {
    m_data = properties;
    // The colour is kept apart from m_data until accept, as is the chosen row, so Cancel leaves
    // m_data as it was given.
    m_colour = properties.colour;
    OnInitDialog();
}

void CEDeviceLinePropDlg::OnInitDialog() {
    setWindowTitle(LineText("TITLE"));
    m_groups[0]->setTitle(LineText("SOCKET") + QStringLiteral(" 1:"));
    m_groups[1]->setTitle(LineText("SOCKET") + QStringLiteral(" 2:"));
    const char* rowKeys[3] = {"NAME", "LABEL", "LIBELEM"};
    for (int end = 0; end < 2; ++end)
        for (int row = 0; row < 3; ++row) m_labels[size_t(3 + end * 3 + row)]->setText(LineText(rowKeys[row]));
    m_labels[0]->setText(LineText("LINENO") + QStringLiteral(":"));
    m_labels[1]->setText(LineText("SECTION") + QStringLiteral(":"));
    m_labels[2]->setText(LineText("COLOR") + QStringLiteral(":"));
    m_ok->setText(DeviceText("OK"));
    m_cancel->setText(DeviceText("CANCAL"));

    for (int i = 0; i < kColourCount; ++i) {
        unsigned colour = 0;
        ColourOfButton(kColourIds[size_t(i)], colour);
        m_colours[size_t(i)]->SetTextStyle(colour, colour, kt::RGB(255, 255, 255));
    }
    m_sections->clear();
    m_section = -1;
    for (int i = 0; i < kSectionCount; ++i) {
        double half = 0.0;
        // The table holds half of the figure shown: a value of 0.25 appears as "0.50 mm2".
        CLabWireStyle::SizeOfRow(i, half);
        m_sections->addItem(kt::FromCp936(SectionText(half * 2.0)));
        // The first row within 0.001 of the wire's radius wins; exact comparison could miss a
        // radius that has been through rounding.
        if (m_section < 0 && std::fabs(half - m_data.radius) < 0.001) m_section = i;
    }
    // A radius that fits no row selects row 0, and OK then stores that row's size.
    if (m_section < 0) m_section = 0;
    m_sections->setCurrentIndex(m_section);

    // Marks from an earlier SetData are removed first.
    for (CCustomTextButton* button : m_colours) button->SetCheck(CCustomButton::BST_UNCHECKED);
    // The last button is marked when the wire's colour matches none of the eight. m_colour keeps
    // the wire's own colour in that case, and OK returns it unless a button is clicked.
    CCustomTextButton* marked = m_colours.back();
    for (int i = 0; i < kColourCount; ++i) {
        unsigned colour = 0;
        if (ColourOfButton(kColourIds[size_t(i)], colour) && colour == m_colour) {
            marked = m_colours[size_t(i)];
            break;
        }
    }
    marked->SetCheck(CCustomButton::BST_CHECKED);

    m_lineNo->setText(kt::FromCp936(m_data.lineNo));
    for (int end = 0; end < 2; ++end) {
        m_socketEdits[size_t(end * 3)]->setText(kt::FromCp936(m_data.socketNames[end]));
        m_socketEdits[size_t(end * 3 + 1)]->setText(kt::FromCp936(m_data.socketLabels[end]));
        m_socketEdits[size_t(end * 3 + 2)]->setText(kt::FromCp936(m_data.socketElements[end]));
    }
}

void CEDeviceLinePropDlg::OnColorButton(int id) {
    unsigned colour = 0;
    if (ColourOfButton(id, colour)) m_colour = colour;
}

void CEDeviceLinePropDlg::OnSelchangeSection(int index) {
    if (index >= 0 && index < kSectionCount) m_section = index;
}

void CEDeviceLinePropDlg::accept() {
    m_data.lineNo = kt::ToCp936(m_lineNo->text());
    // Starts from the present radius, which stays if the table has no size for the row.
    double half = m_data.radius;
    if (CLabWireStyle::SizeOfRow(m_section, half)) m_data.radius = half;
    m_data.colour = m_colour;
    QDialog::accept();
}
