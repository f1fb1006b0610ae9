#pragma once
// The output-message page of the parameter tree: the text colours of the message kinds, the
// score deducted per warning and error, the total score and the size of the message buffer.
#include "sharedlib/dialogs/ParamTreeValues.h"
#include "sharedlib/dialogs/ScoreFields.h"
#include "sharedlib/dialogs/TabPageKTL.h"

class CColourPicker;
class QComboBox;

class LUMO_API COutputParSetDlg : public CTabPageKTL {
public:
    static constexpr int IDD = 1400;

    COutputParSetDlg(lumo::CParamTreeValues::Output& values, QWidget* parent = nullptr);
    bool UpdateData(bool saveAndValidate) override;
    // The page's OK step: scores, colours and buffer size into the values. False, with the values
    // untouched and a message shown, when a score is not a number or outside its range.
    bool OnOK();
    // The default colours, scores and buffer size, shown at once.
    void Reset();

    CColourPicker* GeneralPicker() const { return m_general; }  // 1405
    CColourPicker* WarningPicker() const { return m_warning; }  // 1406
    CColourPicker* ErrorPicker() const { return m_error; }      // 1407
    CColourPicker* MonitorPicker() const { return m_monitor; }  // 1410
    QComboBox* BufferList() const { return m_buffer; }          // 1409
    const CScoreFields& Scores() const { return m_scores; }

protected:
    bool OnInitDialog() override;

private:
    lumo::CParamTreeValues::Output& m_values;
    CColourPicker* m_general;
    CColourPicker* m_warning;
    CColourPicker* m_error;
    CColourPicker* m_monitor;
    QComboBox* m_buffer;
    CScoreFields m_scores;
};
