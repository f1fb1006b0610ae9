#pragma once
// The GRAPH page of the FANUC 0i T unit: the graphic parameters of the lathe (blank length and
// diameter, end block, automatic erase, limit, graphic centre, scale) with their fixed values, and
// a key-in line that collects digits, signs and points. The tool path itself is drawn by the
// machining view; nothing here changes the values and no key empties the key-in line.
#include "controllers/fanuc0i/Fanuc0iScreenPage.h"

#include <map>

class CColorStaticST;

// The parameter table: seven captions from the main language file, the names and values as the
// screen always shows them.
class CFanuc0iGraphParam : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 8116;
    static constexpr int kWidth = 300, kHeight = 180;
    static constexpr int kCells = 23;
    static constexpr int kWorkLengthValue = 10215;

    CFanuc0iGraphParam(IFanuc0iScreen& screen, QWidget* parent);
    CColorStaticST* Cell(int id) const;
    // The cells' colours and font; the W value is the cursor cell (framed looks: black on yellow).
    void ApplyLayout(bool framed);
    // The seven captions (section "CFanuc0iGraphParam"; missing keys give empty captions).
    void LoadTexts();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    IFanuc0iScreen& m_screen;
    std::map<int, CColorStaticST*> m_cells;
};

class CFanuc0iPageGraph : public CFanuc0iScreenPage {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 8114;
    CFanuc0iPageGraph(IFanuc0iScreen& screen, QWidget* parent);

    CFanuc0iGraphParam& Params() { return *m_params; }
    void LayoutPage(int x, int y, int width, int height) override;
    void ApplyLayout();
    void Refresh() override;
    void UpdateTitle() override;
    int UpdateSoftKeys() override;
    // Nothing takes the key-in line back.
    void Cancel() override {}

private:
    CFanuc0iGraphParam* m_params;
};
