/*
 * Shows and edits output settings that belong to the caller: m_values is a reference, so the
 * settings must outlive the page. UpdateData(false) copies them into the controls and
 * UpdateData(true) hands over to OnOK for the way back. Until then edits live only in the
 * controls, whereas Reset changes the caller's settings at once.
 */
#include "sharedlib/dialogs/OutputParSetDlg.h"

#include "sharedlib/dialogs/ColourPicker.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

COutputParSetDlg::COutputParSetDlg(lumo::CParamTreeValues::Output& values, QWidget* parent)
    : CTabPageKTL("COUTPUTPARSETDLG", IDD, parent), m_values(values) {
    SetTemplate(266, 185);
    AddControl<QGroupBox>(1404, 7, 4, 252, 58, "IDC_FONTCOLOR_STATIC");
    AddControl<QLabel>(1401, 14, 18, 60, 10, "IDC_AVERAGE_STATIC");
    m_general = AddControl<CColourPicker>(1405, 76, 16, 44, 13);
    AddControl<QLabel>(1402, 138, 18, 60, 10, "IDC_WARN_STATIC");
    m_warning = AddControl<CColourPicker>(1406, 200, 16, 44, 13);
    AddControl<QLabel>(1403, 14, 38, 60, 10, "IDC_ERROR_STATIC");
    m_error = AddControl<CColourPicker>(1407, 76, 36, 44, 13);
    AddControl<QLabel>(1411, 138, 38, 60, 10, "IDC_MONITOR_STATIC");
    m_monitor = AddControl<CColourPicker>(1410, 200, 36, 44, 13);
    AddControl<QGroupBox>(1412, 7, 66, 252, 94, "IDC_SCORE_STATIC");
    m_scores.Create(*this, 14, 78);
    AddControl<QLabel>(1408, 14, 168, 100, 10, "IDC_BUFFERSIZE_STATIC");
    m_buffer = AddControl<QComboBox>(1409, 118, 166, 60, 13);
    // Items follow the order of kBufferSizes, because the list index is what gets converted to and
    // from a buffer size.
    for (int size : lumo::kBufferSizes) m_buffer->addItem(QString::number(size));
}

bool COutputParSetDlg::UpdateData(bool saveAndValidate) {
    if (saveAndValidate) return OnOK();
    m_scores.Show(lumo::ScoresOf(m_values));
    m_general->SetColour(m_values.generalColour);
    m_warning->SetColour(m_values.warningColour);
    m_error->SetColour(m_values.errorColour);
    m_monitor->SetColour(m_values.monitorColour);
    m_buffer->setCurrentIndex(lumo::BufferSizeIndex(m_values.bufferSize));
    return true;
}

bool COutputParSetDlg::OnOK() {
    // The scores are the only input that can be refused, so they are read into a local array
    // before the first write to m_values.
    std::array<int, lumo::kScoreValues> scores{};
    if (!m_scores.Read(*this, scores)) return false;
    lumo::SetScores(m_values, scores);
    m_values.generalColour = m_general->GetColour();
    m_values.warningColour = m_warning->GetColour();
    m_values.errorColour = m_error->GetColour();
    m_values.monitorColour = m_monitor->GetColour();
    m_values.bufferSize = lumo::BufferSizeFromIndex(m_buffer->currentIndex());
    return true;
}

void COutputParSetDlg::Reset() {
    // Writes the defaults into the values first, then refreshes the controls from them, which
    // discards edits not yet saved.
    lumo::ResetOutputDefaults(m_values);
    UpdateData(false);
}

bool COutputParSetDlg::OnInitDialog() {
    UpdateData(false);
    return CTabPageKTL::OnInitDialog();
}
