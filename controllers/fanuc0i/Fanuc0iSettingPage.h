#pragma once
// The setting sub-page of the FANUC 0i T OFS/SET page: nine rows of caption, "=", value and hint
// (the handy settings, or the two mirror images on the second page) with the cursor on a value.
#include "controllers/fanuc0i/core/Fanuc0iSettings.h"

#include <QWidget>

#include <array>
#include <string>

class CColorStaticST;

class CFanuc0iSettingPage : public QWidget {
    Q_OBJECT
public:
    explicit CFanuc0iSettingPage(QWidget* parent = nullptr);

    const fanuc0i::CFanuc0iSettings& Settings() const { return m_settings; }
    // The rows of the page shown, their captions, values and hints.
    void Refresh();
    void PageMove();
    void CursorUp();
    void CursorDown();
    // INPUT of the key-in text; the caller posts the alarm and redraws the view as it says.
    fanuc0i::CFanuc0iSettings::InputResult Input(const std::string& keyIn, double workOriginX, double workOriginZ);
    // Every cell in the page colours and the screen font; on variants 5-8 light value cells and
    // no cursor until it moves.
    void ApplyLayout(const QFont& font, int variant);

    // For tests: a row's caption, value and hint as shown, whether it shows.
    std::string CaptionText(int row) const;
    std::string ValueText(int row) const;
    std::string HintText(int row) const;
    bool RowVisible(int row) const;

private:
    struct Row {
        CColorStaticST *caption, *equals, *value, *hint;
    };
    void Mark(bool cursor);
    void Moved(bool pageChanged);

    fanuc0i::CFanuc0iSettings m_settings;
    std::array<Row, 9> m_rows{};
};
