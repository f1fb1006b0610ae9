#pragma once
// The MSG page of the FANUC 0i units: the alarm list, the operator messages and the alarm
// history with its clearing, over the alarm texts of alarmlist.ini in the data folder.
#include "controllers/fanuc0i/Fanuc0iScreenPage.h"
#include "controllers/fanuc0i/core/Fanuc0iAlarmPageModel.h"

#include <QBrush>

#include <array>
#include <string>

class CCNCListCtrl;
class CColorStaticST;
class CCNCFuntionKey;

class CFanuc0iPageAlarm : public CFanuc0iScreenPage {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 9597;
    // folder: empty for the lathe unit, "Fanuc0iM" for the milling unit.
    CFanuc0iPageAlarm(IFanuc0iScreen& screen, QWidget* parent);

    void SetFont(const QFont& font);
    void SetBackBrush(const QBrush& brush) { m_brush = brush; }
    // Scheme 0, 1 or 2; others change nothing.
    void SetColorScheme(int scheme);
    void FitList();

    // Records the alarm or operator message and shows its list.
    void AddAlarm(int number, int subNumber);
    void ClearAndRefresh();
    bool HasAlarms() const;
    void RefreshList();
    void RefreshHistory();
    void ReloadTexts() { Refresh(); }
    int Mode() const { return m_model.Mode(); }
    CCNCListCtrl* List() const { return m_list; }

    // ---- the page ----------------------------------------------------------------------------
    void Refresh() override;
    void UpdateTitle() override;
    int UpdateSoftKeys() override;
    // A soft key's caption in the screens' language (key "KEY" and the caption without its
    // brackets, section Fanuc0iPageAlarm); the caption itself where the file has none.
    static std::string SoftKeyText(const std::string& caption);
    void SoftKey(int n) override;
    void PageUp() override;
    void PageDown() override;
    void LayoutPage(int x, int y, int width, int height) override;

private:
    void Fill(bool history);

    fanuc0i::CFanuc0iAlarmPageModel m_model;
    CCNCListCtrl* m_list;
    QBrush m_brush;
};
