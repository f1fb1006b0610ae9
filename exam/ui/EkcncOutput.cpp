/*
 * Shows the program's output messages in a slide-out window, as the messages of one date or as the
 * score of one period. Both views are filled from the shared list g_OutputMessages; Refresh then
 * appends just the newest record, and the deduction total grows with each score line. The buttons
 * step the date or period, export the lines or delete what is selected. The constructor makes the
 * list and mode buttons, and OnInitDialog must follow to make the tool bar and count the periods.
 * Strings stay in code page 936 until they reach a widget.
 */
#include "exam/ui/EkcncOutput.h"

#include "common/GlobalIni.h"
#include "common/HtmlText.h"
#include "common/PasswordCheck.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"
#include "platform/gui/Resources.h"
#include "state/OutputMessageList.h"
#include "state/StateParams.h"
#include "ui/ColorListBox.h"
#include "ui/TrueColorToolBar.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QRadioButton>
#include <QToolTip>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Dialog units of the template in pixels (SimSun 9 point: 6 x 13 average character).
constexpr double kUnitX = 1.5, kUnitY = 1.625;
// Each product is cut to whole pixels: the window's 275 x 292 units become 412 x 474 pixels, from
// 412.5 and 474.5.
QRect Units(int x, int y, int w, int h) {
    return QRect(int(x * kUnitX), int(y * kUnitY), int(w * kUnitX), int(h * kUnitY));
}

std::string Text(const char* key) { return g_LangMain.GetValueNoMark("OUTPUTMSG", key); }
std::string Tip(const char* key) { return g_LangMain.GetValueNoMark("TIP", key); }

const char* const kProduct = "KTCNC Lab";

// The tool-bar buttons with a tooltip, and the key of each.
struct ButtonTip {
    int command;
    const char* key;
};
constexpr ButtonTip kTips[] = {{2183, "OUTPUTSAVE"}, {2187, "OUTPUTSAVEALL"}, {2184, "OUTPUTPREV"},
                               {2185, "OUTPUTNEXT"}, {2188, "OUTPUTDEL"},     {2190, "OUTPUTPARM"}};

// Relies on the record's time starting with the date as YYYY-MM-DD, the same ten characters
// SetShownDate writes, because the two are compared as text.
std::string DateOf(const CEkcncError& record) { return record.GetTime().substr(0, 10); }

// Period numbers as the score view counts them: the counter rises before each running number 0.
struct PeriodCounter {
    int period = 0;
    // Must be given every record once, in list order. Running numbers 0, 1, 2, 0, 1 give periods
    // 1, 1, 1, 2, 2; records before the first 0 belong to period 0.
    int Next(const CEkcncError& record) { return record.GetNumber() == 0 ? ++period : period; }
};

}  // namespace

// Without state parameters the structure's own defaults stay. The loops run to the size of the
// arrays here, so those in the settings must be at least as long.
OutputScoring OutputScoring::FromSettings() {
    OutputScoring scoring;
    if (const CStateParams* state = g_pStateParams) {
        const ControllerSettings& s = state->m_settings;
        for (size_t i = 0; i < scoring.colours.size(); ++i) scoring.colours[i] = s.colours[i];
        for (size_t i = 0; i < scoring.deductions.size(); ++i) scoring.deductions[i] = s.deductions[i];
        scoring.fullMark = s.fullMark;
        scoring.bufferSize = s.bufferSize;
    }
    return scoring;
}

// Because this is read at each use, new deductions count for lines added from then on; lines
// already listed and their total change when the view is filled again.
OutputScoring CEkcncOutput::Scoring() const {
    // The settings as they are now: the teacher's server may have sent new deductions.
    return m_scoring ? *m_scoring : OutputScoring::FromSettings();
}

// Kind 15 takes colour 1, kind 25 colour 2 and kind 30 colour 3; any other kind, such as 5 or 31,
// falls back to colour 0.
unsigned OutputScoring::ColourOf(int kind) const {
    if (kind >= 10 && kind <= 19) return colours[1];
    if (kind >= 20 && kind <= 29) return colours[2];
    if (kind == 30) return colours[3];
    return colours[0];
}

// The six deductions lie in two groups of three: kind 11 uses index 1 and kind 21 uses 3 + 21 - 20
// = 4. Kinds 13 to 19 and 23 to 29 have their group's colour but cost nothing.
int OutputScoring::DeductionOf(int kind) const {
    if (kind >= 10 && kind <= 12) return deductions[size_t(kind - 10)];
    if (kind >= 20 && kind <= 22) return deductions[size_t(3 + kind - 20)];
    return 0;
}

CEkcncOutput::CEkcncOutput(QWidget* parent) : CTabDialog(parent) {
    // The window slides out under the pointer without taking the focus: its buttons' tips show
    // while the main window is the active one.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    SetEdge(EDGE_TOP);
    SetIcon(kt::LoadIconResource(128));
    const QRect whole = Units(0, 0, 275, 292);
    resize(whole.size());
    m_list = new CColorListBox(this);
    m_list->setGeometry(Units(3, 29, 266, 235));
    m_list->ModifyStyle(0, LBS_NOSEL);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_summary = new QLabel("Static", this);
    m_summary->setGeometry(Units(8, 271, 240, 15));
    m_messageMode = new QRadioButton(this);
    m_messageMode->setGeometry(Units(175, 13, 48, 10));
    m_scoreMode = new QRadioButton(this);
    m_scoreMode->setGeometry(Units(225, 13, 48, 10));
    m_messageMode->setChecked(true);
    connect(m_messageMode, &QRadioButton::clicked, this, [this] { OnModeChanged(MESSAGE_MODE); });
    connect(m_scoreMode, &QRadioButton::clicked, this, [this] { OnModeChanged(SCORE_MODE); });
    // Today's date is worked out through the shown date and copied once; stepping by day later
    // changes only the shown one.
    SetShownDate(0);
    m_szToday = m_szShownDate;
    SetOutputPanel(this);
}

// The shared pointer is cleared only while it still names this window, so a panel registered since
// keeps its place.
CEkcncOutput::~CEkcncOutput() {
    if (GetOutputPanel() == this) SetOutputPanel(nullptr);
}

void CEkcncOutput::AdvanceTestRun(bool shownToo) {
    // The comparison must come before the count rises. With 3 periods and the third selected, both
    // become 4; with the second selected, the view stays on 2.
    if (shownToo && m_nSelectedPeriod == m_nPeriodCount) ++m_nSelectedPeriod;
    ++m_nPeriodCount;
}

bool CEkcncOutput::OnInitDialog() {
    CXPToolBar::RegisterToolBarResource(kToolBar, {ID_SAVE_SHOWN, ID_SAVE_ALL, 0, ID_PREVIOUS, ID_NEXT, ID_DELETE, 0,
                                                   ID_PARAMETERS});
    m_toolBar = new CTrueColorToolBar(this);
    m_toolBar->LoadToolBar(kToolBar);
    m_toolBar->SetImageLists(21, kNormalPictures, kNormalPictures, kGreyPictures);
    m_toolBar->setGeometry(Units(6, 4, 165, 25));
    // Lets eventFilter answer the tool bar's tooltip events.
    m_toolBar->installEventFilter(this);
    // The two save methods return bool and do not fit this table's void type, so they stand as
    // null and are connected by lambdas that drop the result.
    const std::pair<int, void (CEkcncOutput::*)()> handlers[] = {
        {ID_SAVE_SHOWN, nullptr}, {ID_SAVE_ALL, nullptr}, {ID_PREVIOUS, &CEkcncOutput::OnPrevious},
        {ID_NEXT, &CEkcncOutput::OnNext}, {ID_DELETE, &CEkcncOutput::OnDelete}};
    for (auto [command, handler] : handlers) {
        QAction* action = m_toolBar->ActionFor(command);
        if (!action) continue;
        if (command == ID_SAVE_SHOWN) connect(action, &QAction::triggered, this, [this] { OnSaveShown(); });
        else if (command == ID_SAVE_ALL) connect(action, &QAction::triggered, this, [this] { OnSaveAll(); });
        else connect(action, &QAction::triggered, this, [this, handler = handler] { (this->*handler)(); });
    }
    SetTexts();
    SetToolTips();
    // The run's first record: running number 0 starts its score period.
    AddOutputMessage(kt::FormatText("%s: %s", {g_LangMain.GetValueNoMark("APPMSG", "ENTER"), kProduct}), 0);
    // Counted from the list after the record above was added, so the period just begun is
    // included: two earlier zeros give 3.
    m_nPeriodCount = 0;
    for (const CEkcncError& record : g_OutputMessages.Snapshot())
        if (record.GetNumber() == 0) ++m_nPeriodCount;
    m_nSelectedPeriod = m_nPeriodCount;
    FillMessageView();
    return true;
}

// The offset is in days from now, negative for the past, and the date is in local time. A clock
// set in m_clock replaces the system's.
void CEkcncOutput::SetShownDate(int offset) {
    const std::time_t now = (m_clock ? m_clock() : std::time(nullptr)) + std::time_t(offset) * 86400;
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    m_szShownDate = text;
}

// With a full mark of 100, a total of 30 reads 70/100 and a total of 130 reads 0/100.
std::string CEkcncOutput::ScoreText(bool current, int total) const {
    // Deductions past the full mark leave no score, not a negative one.
    const int score = std::max(0, Scoring().fullMark - total);
    return kt::FormatText("%s:%d/%d", {Text(current ? "CURRSCORE" : "HISTSCORE"), score, Scoring().fullMark});
}

// A negative total stands for the message view and shows the two dates; 0 is a real total and
// shows the full score.
void CEkcncOutput::ShowSummaryLine(int total) {
    const std::string text =
        total < 0 ? kt::FormatText("%s:%s   %s:%s", {Text("HISTTIME"), m_szShownDate, Text("CURRTIME"), m_szToday})
                  : ScoreText(m_nSelectedPeriod == m_nPeriodCount, total);
    m_summary->setText(kt::FromCp936(text));
}

void CEkcncOutput::AddMessageLine(const CEkcncError& record) {
    m_list->AddColorString(record.GetTime() + " " + record.GetText(), Scoring().ColourOf(record.GetKind()));
}

// A deduction of 5 puts -5 between time and text; a record that costs nothing reads as in the
// message view.
std::string CEkcncOutput::ScoreLineOf(const CEkcncError& record) const {
    const int deduction = Scoring().DeductionOf(record.GetKind());
    if (deduction == 0) return record.GetTime() + " " + record.GetText();
    return kt::FormatText("%s %d %s", {record.GetTime(), -deduction, record.GetText()});
}

// Only adds to the total: FillScoreView sets it to 0 first, while Refresh carries it on. The
// caller draws the summary afterwards.
void CEkcncOutput::AddScoreLine(const CEkcncError& record) {
    m_list->AddColorString(ScoreLineOf(record), Scoring().ColourOf(record.GetKind()));
    m_nDeductionTotal += Scoring().DeductionOf(record.GetKind());
}

// Appends to the list box without emptying it, so callers clear it before a refill.
void CEkcncOutput::FillMessageView() {
    for (const CEkcncError& record : g_OutputMessages.Snapshot())
        if (DateOf(record) == m_szShownDate) AddMessageLine(record);
    ShowSummaryLine(-1);
}

void CEkcncOutput::FillScoreView() {
    m_nDeductionTotal = 0;
    PeriodCounter counter;
    for (const CEkcncError& record : g_OutputMessages.Snapshot()) {
        const int period = counter.Next(record);
        // Period numbers never fall along the list, so the first later one ends the search.
        if (period > m_nSelectedPeriod) break;
        if (period == m_nSelectedPeriod) AddScoreLine(record);
    }
    ShowSummaryLine(m_nDeductionTotal);
}

// setChecked does not emit clicked, so this cannot call OnModeChanged again.
void CEkcncOutput::SetRadio(int mode) {
    (mode == SCORE_MODE ? m_scoreMode : m_messageMode)->setChecked(true);
}

void CEkcncOutput::OnModeChanged(int mode) {
    SetRadio(mode);
    // The radio button is set even when the mode stays, but the list is then left as it is.
    if (mode == m_nMode) return;
    m_nMode = mode;
    // The day offset outlives a visit to the score view, so the message view returns to the day it
    // was on.
    SetShownDate(m_nDayOffset);
    m_list->clear();
    SetSteppingTips(mode == SCORE_MODE);
    if (mode == SCORE_MODE) FillScoreView();
    else FillMessageView();
}

void CEkcncOutput::OnPrevious() {
    m_list->clear();
    if (m_nMode == SCORE_MODE) {
        // Stops at period 0, which holds the records before the first running number 0. Days have
        // no such limit.
        m_nSelectedPeriod = std::max(m_nSelectedPeriod - 1, 0);
        FillScoreView();
        return;
    }
    SetShownDate(--m_nDayOffset);
    FillMessageView();
}

void CEkcncOutput::OnNext() {
    m_list->clear();
    if (m_nMode == SCORE_MODE) {
        // Stops at the current period; the day view may step into the future, where the list is
        // empty.
        m_nSelectedPeriod = std::min(m_nSelectedPeriod + 1, m_nPeriodCount);
        FillScoreView();
        return;
    }
    SetShownDate(++m_nDayOffset);
    FillMessageView();
}

// Takes in one record per call, so it has to follow each added message: of two added before one
// call, the first would be absent until the next refill.
void CEkcncOutput::Refresh() {
    if (g_OutputMessages.Size() == 0) return;
    // The list box and the period counters stay as they are.
    TrimOutputMessages(Scoring().bufferSize);
    CEkcncError newest;
    if (!g_OutputMessages.Newest(newest)) return;
    if (m_nMode == SCORE_MODE) {
        // New records belong to the current period, so a view of an earlier one stays unchanged.
        if (m_nSelectedPeriod != m_nPeriodCount) return;
        AddScoreLine(newest);
        ShowSummaryLine(m_nDeductionTotal);
    } else if (DateOf(newest) == m_szShownDate) {
        AddMessageLine(newest);
    }
}

void CEkcncOutput::Reshow() {
    m_list->clear();
    if (m_nMode == SCORE_MODE) FillScoreView();
    else FillMessageView();
}

// Next then Previous would leave the current period for the one before it: the selected period is
// shown again in place.
void CEkcncOutput::StepPeriodView() {
    if (m_nMode == SCORE_MODE) Reshow();
}

// True only when the whole text reached the file. A cancelled choice returns false without a box;
// a failed write shows one.
bool CEkcncOutput::WriteExport(const std::string& text) {
    std::string path;
    if (m_chooser) {
        path = m_chooser();
    } else {
        const QString chosen = QFileDialog::getSaveFileName(this, {}, {}, "Text File (*.txt);;All File (*.*)", nullptr,
                                                            QFileDialog::DontUseNativeDialog);
        if (!chosen.isEmpty())
            path = chosen.toLocal8Bit().toStdString() + (QFileInfo(chosen).suffix().isEmpty() ? ".txt" : "");
    }
    if (path.empty()) return false;
    // Binary mode writes the "\r\n" line ends just as the callers built them.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool ok = file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Buffered bytes may be written only at the close, so a full disk can first show up here.
    if (file && std::fclose(file) != 0) ok = false;
    if (!ok) kt::MessageBox(kt::FormatText(Text("SAVEFAILED"), {path}), {}, kt::MB_OK | kt::MB_ICONWARNING);
    return ok;
}

bool CEkcncOutput::OnSaveShown() {
    std::string text;
    // Read from the list box, so the file holds the lines on screen, even those of records trimmed
    // from the shared list since.
    for (const std::string& line : Lines()) text += line + "\r\n";
    text += m_nMode == SCORE_MODE ? ScoreText(m_nSelectedPeriod == m_nPeriodCount, m_nDeductionTotal)
                                  : kt::FormatText("%s:%s", {Text("CURRTIME"), m_szShownDate});
    return WriteExport(text + "\r\n");
}

// Takes every record whatever the date or period, and so adds no closing score or date line.
bool CEkcncOutput::OnSaveAll() {
    std::string text;
    for (const CEkcncError& record : g_OutputMessages.Snapshot())
        text += (m_nMode == SCORE_MODE ? ScoreLineOf(record) : record.GetTime() + " " + record.GetText()) + "\r\n";
    return WriteExport(text);
}

void CEkcncOutput::OnDelete() {
    const DeletionRule rule = m_rule ? m_rule() : DeletionRule{};
    // In a classroom the messages that cost marks stay until the teacher has sent a password.
    if (rule.classroom && rule.password.empty()) {
        kt::MessageBox(Text("PWERROR"), {}, kt::MB_OK);
        return;
    }
    // In a classroom the teacher's server sends a salted check of the password, not the password.
    if (!PasswordMatchesCheck(rule.password, m_szDeletePassword)) {
        // Room for 256 characters and a zero. strncpy writes no zero after a text that long, so
        // the cleared last byte ends it.
        char buffer[257] = {};
        std::strncpy(buffer, m_szDeletePassword.c_str(), 256);
        // Without a prompt function the answer counts as cancelled and nothing is deleted.
        const int answered = m_prompt ? m_prompt(buffer) : 0;
        if (!answered) return;
        m_szDeletePassword.assign(buffer, strnlen(buffer, 256));
        if (!PasswordMatchesCheck(rule.password, m_szDeletePassword)) {
            kt::MessageBox(Text("PWERROR"), {}, kt::MB_OK);
            return;
        }
    }
    if (m_nMode == SCORE_MODE) {
        if (kt::MessageBox(Text("DELSCOREINF"), {}, kt::MB_YESNO) != kt::IDYES) return;
        PeriodCounter counter;
        const int selected = m_nSelectedPeriod;
        // The counter moves on inside the test, so this works only if RemoveIf asks about each
        // record once and in list order.
        g_OutputMessages.RemoveIf([&](const CEkcncError& record) { return counter.Next(record) == selected; });
        m_nPeriodCount = std::max(m_nPeriodCount - 1, 0);
    } else {
        if (kt::MessageBox(Text("DELINFOR"), "KorvelSoft CNC", kt::MB_YESNO | kt::MB_ICONWARNING) != kt::IDYES) return;
        const std::string date = m_szShownDate;
        g_OutputMessages.RemoveIf([&](const CEkcncError& record) { return DateOf(record) == date; });
    }
    // Also refills the view. After deleting period 3 of 4, the old period 4 is numbered 3 and
    // period 2 is shown; in message mode the day before is shown.
    OnPrevious();
}

// Switches the window itself through both modes and reads its list box, so the export follows the
// selected date and period. The mode it started in is restored at the end.
void CEkcncOutput::BuildHtmlFragment(std::string& out) {
    const int mode = m_nMode;
    auto caption = [](const std::string& text) {
        return "<caption><b><font color=\"#00BB00\">" + EscapeHtml(text) + "</font><br></b></caption>\n";
    };
    out = caption(Text("MSGMODE"));
    OnModeChanged(MESSAGE_MODE);
    for (const std::string& line : Lines()) out += EscapeHtml(line) + "<br>\n";
    out += "<br>\n" + caption(Text("SCOREMODE"));
    // Filling the score view also works out the deduction total used below.
    OnModeChanged(SCORE_MODE);
    for (const std::string& line : Lines()) out += EscapeHtml(line) + "<br>\n";
    out += EscapeHtml(ScoreText(true, m_nDeductionTotal)) + "<br>\n";
    OnModeChanged(mode);
}

void CEkcncOutput::SetTexts() {
    const QString caption = kt::FromCp936(Text("TITLE"));
    SetCaption(caption);
    setWindowTitle(caption);
    // The tool bar does not exist until OnInitDialog has made it.
    if (m_toolBar) m_toolBar->setWindowTitle(kt::FromCp936(Text("TOOL")));
    m_messageMode->setText(kt::FromCp936(Text("MSGMODE")));
    m_scoreMode->setText(kt::FromCp936(Text("SCOREMODE")));
}

void CEkcncOutput::SetToolTips() {
    if (!m_toolBar) return;
    for (const ButtonTip& tip : kTips)
        if (QAction* action = m_toolBar->ActionFor(tip.command)) action->setToolTip(kt::FromCp936(Tip(tip.key)));
}

void CEkcncOutput::SetSteppingTips(bool scoreMode) {
    if (!m_toolBar) return;
    // In score mode the stepping buttons step by score period.
    if (QAction* action = m_toolBar->ActionFor(ID_PREVIOUS))
        action->setToolTip(kt::FromCp936(Text(scoreMode ? "IDS2193" : "IDS2184")));
    if (QAction* action = m_toolBar->ActionFor(ID_NEXT))
        action->setToolTip(kt::FromCp936(Text(scoreMode ? "IDS2194" : "IDS2185")));
}

// The caption must be set before the tab is measured and drawn. Reshow renews the summary line's
// words; the records keep the text they were stored with.
void CEkcncOutput::ReloadLanguage() {
    SetTexts();
    SetToolTips();
    Reshow();
    // The tab fits the caption of the new language; the window shows extended until the
    // pointer is away from it (the auto-hide poll retracts it then).
    MeasureTab();
    RenderCaption();
    if (isVisible()) BuildShape();
    update();
}

std::vector<std::string> CEkcncOutput::Lines() const {
    std::vector<std::string> lines;
    for (int i = 0; i < m_list->count(); ++i) lines.push_back(kt::ToCp936(m_list->item(i)->text()));
    return lines;
}

// Same order as Lines, so equal indexes mean the same row.
std::vector<unsigned> CEkcncOutput::LineColours() const {
    std::vector<unsigned> colours;
    for (int i = 0; i < m_list->count(); ++i) colours.push_back(m_list->GetItemColor(i));
    return colours;
}

std::string CEkcncOutput::SummaryText() const { return kt::ToCp936(m_summary->text()); }

bool CEkcncOutput::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_toolBar && event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // The event was sent to the tool bar, so its position is already in the bar's coordinates.
        // Between buttons there is no action, and the empty tip hides the one showing.
        QAction* action = m_toolBar->actionAt(help->pos());
        const std::string tip = action ? ToolTipOf(action->data().toInt()) : std::string();
        if (tip.empty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), kt::FromCp936(tip), m_toolBar, m_toolBar->actionGeometry(action));
        // Consuming the event keeps the tool bar from handling the tooltip a second time.
        return true;
    }
    return CTabDialog::eventFilter(watched, event);
}

// Empty both for an unknown command and before the tool bar is made.
std::string CEkcncOutput::ToolTipOf(int command) const {
    QAction* action = m_toolBar ? m_toolBar->ActionFor(command) : nullptr;
    return action ? kt::ToCp936(action->toolTip()) : std::string();
}
