// The score analysis (a pie and bars of the ten bands) and the export's file dialog.
#include "server/grading/gui/AnswerDialogs.h"

#include "platform/Codepage.h"
#include "server/controls/NSChartCtrl.h"
#include "server/core/ServerGlobals.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Fetches a text of this dialog's section as code page 936 bytes; Q turns it into a Qt string.
std::string Analyse(const std::string& key) { return ServerText("CAnsLibAnalyseDlg", key); }
QString Q(const std::string& cp936) { return kt::FromCp936(cp936); }
// In the order of the radio buttons 10Pts, 20Pts, 60Pts, because the button's number is the index
// here.
constexpr grading::BandChoice kChoices[3] = {grading::BandChoice::Tens, grading::BandChoice::Twenties,
                                             grading::BandChoice::Split};

}  // namespace

// Builds two like columns, the pie first and the bars second, each a chart above its own three
// radio buttons. The charts stay without values until SetCounts is called.
CAnsLibAnalyseDlg::CAnsLibAnalyseDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Q(Analyse("Title")));
    auto* outer = new QVBoxLayout(this);
    auto* charts = new QHBoxLayout;
    int choice = 0;
    for (bool pie : {true, false}) {
        auto* column = new QVBoxLayout;
        auto* chart = new CNSChartCtrl(this, pie ? 1116 : 1117);
        chart->PrepareColors(2);
        chart->SetChartType(pie ? CNSChartCtrl::Pie : CNSChartCtrl::Bars);
        chart->setWindowTitle(Q(Analyse(pie ? "Pies" : "Bars")));
        chart->setMinimumSize(500, 360);
        (pie ? m_pie : m_bars) = chart;
        column->addWidget(chart, 1);
        auto* group = new QGroupBox(Q(Analyse("MarkStandard")), this);
        auto* row = new QHBoxLayout(group);
        // One group per column, so choosing bands for the pie leaves the choice for the bars
        // alone.
        auto* buttons = new QButtonGroup(group);
        for (int i = 0; i < 3; ++i) {
            auto* button = new QRadioButton(Q(Analyse(i == 0 ? "10Pts" : i == 1 ? "20Pts" : "60Pts")), group);
            buttons->addButton(button);
            row->addWidget(button);
            // The counter runs on across both columns: 0 to 2 are the pie's buttons and 3 to 5
            // those of the bars. showEvent relies on this.
            m_choices[size_t(choice++)] = button;
            // Captures pie and i by value, as both are loop variables that are gone when the user
            // clicks.
            connect(button, &QRadioButton::toggled, this, [this, pie, i](bool on) {
                // Changing the choice toggles two buttons, one off and one on; only the one
                // switched on redraws the chart.
                if (on) ShowBands(pie, kChoices[i]);
            });
        }
        column->addWidget(group);
        charts->addLayout(column, 1);
    }
    outer->addLayout(charts, 1);
    outer->addWidget(new QLabel(Q(Analyse("REMARK")), this));
    auto* ok = new QPushButton(Q(ServerText("GENERALMSG", "IDOK")), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* last = new QHBoxLayout;
    last->addStretch();
    last->addWidget(ok);
    outer->addLayout(last);
}

// Keeps a copy of the counts, which ShowBands reads again on each change of choice, and draws both
// charts in tens. That matches the buttons showEvent checks, so call it before showing the dialog.
void CAnsLibAnalyseDlg::SetCounts(const std::array<int, 10>& counts) {
    m_counts = counts;
    ShowBands(true, grading::BandChoice::Tens);
    ShowBands(false, grading::BandChoice::Tens);
}

// Checks the first button of each column, indices 0 and 3.
void CAnsLibAnalyseDlg::showEvent(QShowEvent* event) {
    for (size_t i : {size_t(0), size_t(3)}) {
        // Blocks the toggled signal, so checking the button does not run ShowBands; the drawing in
        // tens comes from SetCounts.
        const QSignalBlocker quiet(m_choices[i]);
        m_choices[i]->setChecked(true);
    }
    QDialog::showEvent(event);
}

// Redraws one chart from the stored counts; the other chart is not touched.
void CAnsLibAnalyseDlg::ShowBands(bool pie, grading::BandChoice choice) {
    CNSChartCtrl* chart = pie ? m_pie : m_bars;
    // Without this the new bands would be added to those already shown.
    chart->RemoveAllValues();
    // The chart refuses a band of 0: it has neither slice nor bar.
    for (const auto& [value, label] : grading::BandValues(m_counts, choice)) chart->AddValue(value, label, false);
    chart->update();
}

CAnsFileDialog::CAnsFileDialog(const QString& filter, QWidget* parent) : QFileDialog(parent, QString(), QString(), filter) {
    setAcceptMode(QFileDialog::AcceptSave);
    // Added to a name typed without an extension.
    setDefaultSuffix("xls");
    // The three fields go below the chooser, which the desktop's own dialog cannot hold.
    setOption(QFileDialog::DontUseNativeDialog, true);
    auto text = [](const char* key) { return Q(ServerText("CAnsFileDialog", key)); };
    m_author = new QLineEdit(this);
    m_author->setObjectName("1111");
    m_title = new QLineEdit(this);
    m_title->setObjectName("1112");
    m_remark = new QPlainTextEdit(this);
    m_remark->setObjectName("1113");
    m_remark->setFixedHeight(60);
    // The option set above has to come first, as the lookup needs the layout of Qt's own dialog.
    // Should that not be a grid, the fields exist but get no place in it.
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        // Taken once before anything is added, because the grid's row count grows with each new
        // row.
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(text("Author"), this), row, 0);
        // The field spans the columns right of its label, however many the chooser's grid has.
        grid->addWidget(m_author, row, 1, 1, grid->columnCount() - 1);
        grid->addWidget(new QLabel(text("Title"), this), row + 1, 0);
        grid->addWidget(m_title, row + 1, 1, 1, grid->columnCount() - 1);
        grid->addWidget(new QLabel(text("Remark"), this), row + 2, 0);
        grid->addWidget(m_remark, row + 2, 1, 1, grid->columnCount() - 1);
    }
}

// Returns author, title and remark in that order, converted to code page 936; a field left blank
// gives an empty string.
grading::ExportFields CAnsFileDialog::Fields() const {
    return {kt::ToCp936(m_author->text()), kt::ToCp936(m_title->text()), kt::ToCp936(m_remark->toPlainText())};
}
