// The search of the answered papers (and of the uploaded workpieces): five criteria on five tabs.
#include "server/grading/gui/AnswerDialogs.h"

#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "server/controls/TabCtrlKTL.h"
#include "server/core/ServerGlobals.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString Q(const std::string& cp936) { return kt::FromCp936(cp936); }

// A page of labelled edits; each label's text by its key of the page's section.
CTabPageKTL* Page(QWidget* parent, const char* section, const std::vector<std::pair<const char*, QLineEdit**>>& rows,
                  const char* note = nullptr) {
    // The parent owns the page and the page owns its labels and edits. Each edit's address is
    // written through the pointer in its row, which is how the dialog's members get set.
    auto* page = new CTabPageKTL(parent);
    auto* grid = new QGridLayout(page);
    int at = 0;
    for (const auto& [key, edit] : rows) {
        grid->addWidget(new QLabel(Q(ServerText(section, key)), page), at, 0);
        // A row with a null pointer is a label alone, used as a heading.
        if (edit) {
            *edit = new QLineEdit(page);
            grid->addWidget(*edit, at, 1);
        }
        ++at;
    }
    // Spans both columns and advances the row, so the stretch below lands under it: three rows
    // take 0 to 2, the note 3 and the stretch 4.
    if (note) grid->addWidget(new QLabel(Q(ServerText(section, note)), page), at++, 0, 1, 2);
    // The empty last row takes up spare height and keeps the fields together at the top.
    grid->setRowStretch(at, 1);
    return page;
}

}  // namespace

// Builds the five pages and fills in the starting values. The edits only exist once Page has run
// for their tab, so their texts are set after the last AddPage.
CAnsSearch::CAnsSearch(QWidget* parent) : QDialog(parent) {
    // Set before the date fields are filled below, so the range ends today unless the teacher
    // changes it.
    m_nDateTo = grading::TodayDate();
    setWindowTitle(Q(ServerText("CAnsSearch", "TITLE")));
    auto* outer = new QVBoxLayout(this);
    m_tabs = new CTabCtrlKTL(this);
    auto tab = [this](int n) { return Q(ServerText("CAnsSearch", "TabItem" + std::to_string(n))); };
    m_tabs->AddPage(tab(1), 163, Page(this, "CAnsSearchName", {{"IDC_ANS_SEARCH_NAME_NAME", &m_name}}), true);
    m_tabs->AddPage(tab(2), 164, Page(this, "CAnsSearchComp", {{"IDC_ANS_SEARCH_COMP_UNIT", &m_unit}}), true);
    m_tabs->AddPage(tab(3), 167,
                    Page(this, "CAnsSearchNum",
                         {{"IDC_ANS_SEARCH_NUM_NO", nullptr},
                          {"IDC_ANS_SEARCH_NUM_NOFROM", &m_numberFrom},
                          {"IDC_ANS_SEARCH_NUM_NOTO", &m_numberTo}}),
                    true);
    m_tabs->AddPage(tab(4), 165,
                    Page(this, "CAnsSearchTime",
                         {{"IDC_ANS_SEARCH_TIME_TIME", nullptr},
                          {"IDC_ANS_SEARCH_TIME_FROM", &m_dateFrom},
                          {"IDC_ANS_SEARCH_TIME_TO", &m_dateTo}},
                         "IDC_ANS_SEARCH_TIME_NOTE"),
                    true);
    m_tabs->AddPage(tab(5), 166,
                    Page(this, "CAnsSearchScore",
                         {{"IDC_ANS_SEARCH_SCOR_SCORE", nullptr},
                          {"IDC_ANS_SEARCH_SCOR_GT", &m_scoreLow},
                          {"IDC_ANS_SEARCH_SCOR_LT", &m_scoreHigh}}),
                    true);
    m_tabs->setMinimumSize(420, 180);
    outer->addWidget(m_tabs, 1);
    m_dateFrom->setText(QString::number(m_nDateFrom));
    m_dateTo->setText(QString::number(m_nDateTo));
    m_scoreLow->setText("0");
    m_scoreHigh->setText("100");
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(Q(ServerText("GENERALMSG", "IDOK")), this);
    auto* cancel = new QPushButton(Q(ServerText("GENERALMSG", "IDCANCEL")), this);
    connect(ok, &QPushButton::clicked, this, &CAnsSearch::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    outer->addLayout(buttons);
}

// Maps a control number to its edit, or to null for a number not listed. The dialog keeps
// ownership of the edit.
QLineEdit* CAnsSearch::Edit(int control) const {
    switch (control) {
    case 1114: return m_name;
    case 1116: return m_unit;
    case 1117: return m_numberFrom;
    case 1118: return m_numberTo;
    case 2118: return m_dateFrom;
    case 2119: return m_dateTo;
    case 1120: return m_scoreLow;
    case 1122: return m_scoreHigh;
    default: return nullptr;
    }
}

// Copies the fields into members when OK is pressed. The getters read those members and not the
// edits, so typed changes count only after this has run, and Cancel leaves the earlier criteria in
// force.
void CAnsSearch::accept() {
    m_nameText = kt::ToCp936(m_name->text());
    m_unitText = kt::ToCp936(m_unit->text());
    m_from = kt::ToCp936(m_numberFrom->text());
    m_to = kt::ToCp936(m_numberTo->text());
    // A field that is not of its type keeps what it held, and the teacher is told.
    auto integer = [](QLineEdit* edit, int& value) {
        bool ok = false;
        // Blanks around the number are ignored. An empty field or 2024-01-31 is no integer, so the
        // message appears and the earlier value stays.
        const int read = edit->text().trimmed().toInt(&ok);
        if (ok) value = read;
        else kt::MessageBox(ServerText("GENERALMSG", "MSG_INTEGER"), {}, kt::MB_OK | kt::MB_ICONWARNING);
    };
    auto number = [](QLineEdit* edit, double& value) {
        bool ok = false;
        // Reads with a decimal point whatever the desktop's language: 59.5 is accepted and 59,5 is
        // not.
        const double read = edit->text().trimmed().toDouble(&ok);
        // Qt reads "nan" as a number; as a bound it would match no paper at all.
        if (ok && !std::isnan(read)) value = read;
        else kt::MessageBox(ServerText("GENERALMSG", "MSG_NUMBER"), {}, kt::MB_OK | kt::MB_ICONWARNING);
    };
    // Each of the four fields is checked by itself, so one bad entry does not stop the others from
    // being taken, and several bad ones give a message each.
    integer(m_dateFrom, m_nDateFrom);
    integer(m_dateTo, m_nDateTo);
    number(m_scoreLow, m_dLow);
    number(m_scoreHigh, m_dHigh);
    // Reached after a message too: the dialog closes as accepted with the earlier value in place
    // of the bad one.
    QDialog::accept();
}

// Returns 1 and sets out when a name was entered; returns 0 and leaves out as it was when the
// field is empty.
int CAnsSearch::GetName(std::string& out) const {
    if (m_nameText.empty()) return 0;
    out = m_nameText;
    return 1;
}

// Same convention as GetName: 0 means no unit was entered and out is unchanged.
int CAnsSearch::GetUnit(std::string& out) const {
    if (m_unitText.empty()) return 0;
    out = m_unitText;
    return 1;
}

// Hands out both texts even when empty; unlike GetName it gives no sign of that, so the caller has
// to look at the strings.
void CAnsSearch::GetNumberRange(std::string& from, std::string& to) const {
    from = m_from;
    to = m_to;
}

// Until OK is pressed these are the starting values, with today as the upper end. The pair is
// passed on in the order typed.
void CAnsSearch::GetDateRange(int& from, int& to) const {
    from = m_nDateFrom;
    to = m_nDateTo;
}

void CAnsSearch::GetScoreRange(double& lower, double& upper) const {
    lower = m_dLow;
    upper = m_dHigh;
}

// Gathers the five criteria at once, whichever tab is in front. The return values of GetName and
// GetUnit can be ignored because an empty field leaves the new object's own initial text in place.
grading::SearchCriteria CAnsSearch::Criteria() const {
    grading::SearchCriteria criteria;
    GetName(criteria.name);
    GetUnit(criteria.unit);
    GetNumberRange(criteria.numberFrom, criteria.numberTo);
    GetDateRange(criteria.dateFrom, criteria.dateTo);
    GetScoreRange(criteria.scoreLow, criteria.scoreHigh);
    return criteria;
}
