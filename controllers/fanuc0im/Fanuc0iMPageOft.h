#pragma once
// The OFS/SET function page of the milling unit: the tool offsets (400 H and D numbers, geometry
// and wear), the work coordinates (EXT, G54-G59, G54.1 P1-P48) and the settings with parameter
// write and the mirror images, one shown at a time under the group's soft keys, with the page's
// own key-in line. The group's state and the pages' cursors are in offsets/.
#include "controllers/fanuc0im/offsets/OffsetCursor.h"
#include "controllers/fanuc0im/offsets/OftKeys.h"
#include "controllers/fanuc0im/offsets/SettingCursor.h"
#include "controllers/fanuc0im/offsets/WorkCoordCursor.h"

#include <QFont>
#include <QWidget>

#include <string>

class CFanuc0iMCRT;
class CFanuc0iLineInputCtrl;
class CFanuc0iMPageOft;
class CFanuc0iOffsetParaPage;

// The colours of the three pages by screen variant.
struct OftLook {
    QColor back, label, value, valueBack, cursorBack, cursorText;
    bool sunken = false;
};
OftLook OftLookFor(int variant);
// The key-in line of the OFS and GRAPH pages by screen variant.
void ApplyKeyInLook(CFanuc0iLineInputCtrl& line, int variant, const QFont& font);

class CFanuc0iMOffsetPage : public QWidget {
    Q_OBJECT
public:
    explicit CFanuc0iMOffsetPage(CFanuc0iMPageOft& group);
    fanuc0im::COffsetCursor& Cursor() { return m_cursor; }
    // The text of a cell of the page shown: row 0-7, column 0-3.
    std::string CellText(int row, int column) const;
    std::string RelativeText(int axis) const;
    // The relative position of an axis (the position page's relative form).
    double RelativePosition(int axis) const;
    void SearchNumber(int n);
    // INPUT (add false) and +INPUT of a number; C.INPUT of a "Z" text.
    void InputValue(double value, bool add);
    void InputMeasured(const std::string& keyIn);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Changed();
    CFanuc0iMPageOft& m_group;
    fanuc0im::COffsetCursor m_cursor;
};

class CFanuc0iMWorkCoordPage : public QWidget {
    Q_OBJECT
public:
    explicit CFanuc0iMWorkCoordPage(CFanuc0iMPageOft& group);
    fanuc0im::CWorkCoordCursor& Cursor() { return m_cursor; }
    std::string ValueText(int row, int axis) const;
    bool RowShown(int row) const;
    void SearchNumber(const std::string& keyIn);
    void InputValue(double value, bool add);
    // An axis letter and the measured value; a wrong text gives the MEASUREFORMAT message.
    void Measure(const std::string& keyIn);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Changed();
    CFanuc0iMPageOft& m_group;
    fanuc0im::CWorkCoordCursor m_cursor;
};

class CFanuc0iMSettingPage : public QWidget {
    Q_OBJECT
public:
    explicit CFanuc0iMSettingPage(CFanuc0iMPageOft& group);
    fanuc0im::CSettingCursor& Cursor() { return m_cursor; }
    std::string NameText(int row) const;
    std::string ValueText(int row) const;
    std::string RangeText(int row) const;
    void InputValue(const std::string& keyIn);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CFanuc0iMPageOft& m_group;
    fanuc0im::CSettingCursor m_cursor;
};

class CFanuc0iMPageOft : public QWidget {
    Q_OBJECT
public:
    CFanuc0iMPageOft(CFanuc0iMCRT& unit, QWidget* parent);

    fanuc0im::COftGroupKeys& Keys() { return m_keys; }
    CFanuc0iMOffsetPage& OffsetPage() { return *m_offsets; }
    CFanuc0iMWorkCoordPage& WorkCoordPage() { return *m_work; }
    CFanuc0iMSettingPage& SettingPage() { return *m_setting; }
    CFanuc0iOffsetParaPage& ParamPage() { return *m_param; }
    CFanuc0iLineInputCtrl& KeyIn() { return *m_keyIn; }

    // The pages' rectangle in the unit and the key-in line's place (the unit's prompt line).
    void Layout(const QRect& pages, const QRect& keyIn);
    void SetVariant(int variant);
    void SetPageFont(const QFont& font);
    // Shows the sub-page of the group (or nothing when `shown` is false).
    void Refresh(bool shown);
    void UpdateSoftKeys();
    void UpdateTitle();

    void TypeChar(char c);
    // Soft key 0 (left arrow) to 6 (right arrow).
    void OnSoftKey(int n);
    // INPUT, CAN, the page and cursor keys.
    void OnPadKey(int key);

    CFanuc0iMCRT& Unit() { return m_unit; }
    int Variant() const { return m_variant; }
    const QFont& PageFont() const { return m_font; }

private:
    void Do(const fanuc0im::OftKeyResult& r);
    void SettingKey(int key);
    void ParamKey(int key);
    CFanuc0iMCRT& m_unit;
    fanuc0im::COftGroupKeys m_keys;
    CFanuc0iMOffsetPage* m_offsets;
    CFanuc0iMWorkCoordPage* m_work;
    CFanuc0iMSettingPage* m_setting;
    CFanuc0iOffsetParaPage* m_param;
    CFanuc0iLineInputCtrl* m_keyIn;
    int m_variant = 3;
    QFont m_font;
};
