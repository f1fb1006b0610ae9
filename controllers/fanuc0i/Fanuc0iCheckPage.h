#pragma once
// The program check view of the FANUC 0i T PROG page in MEM: five program lines around the
// executing block, X and Z (absolute or relative) with the distance to go, twelve modal G cells and
// the F, S, T, M, H, D and B words. In the framed looks (variants 5-8) a double frame surrounds
// the position area.
#include "controllers/fanuc0i/Fanuc0iBlockRows.h"

#include <QWidget>

#include <array>
#include <functional>
#include <string>

class CFanuc0iCheckPage : public QWidget {
    Q_OBJECT
public:
    enum Word { kB, kH, kD, kF, kS, kM, kT, kWords };

    explicit CFanuc0iCheckPage(QWidget* parent = nullptr);

    CFanuc0iBlkCtrl& ProgramWindow() { return *m_program; }
    // The unit's screen variant, for the frame.
    void SetVariantSource(std::function<int()> variant) { m_variant = std::move(variant); }
    // firstPoint: nothing has played yet, the words stay empty.
    void UpdateValues(bool firstPoint);
    void Refresh() { UpdatePositions(); }
    void UpdatePositions();
    void ShowAbsolute();
    void ShowRelative();
    bool Absolute() const { return m_absolute; }
    void ApplyColours(const QFont& font);
    void PlaceProgramWindow();

    // For tests: modal cell 0-11, word value, position and distance texts, the coordinate title.
    std::string ModalText(int cell) const;
    std::string WordText(Word word) const;
    std::string PositionText(int axis) const;  // 0 X, 1 Z
    std::string DistanceText(int axis) const;
    std::string CoordinateTitle() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CColorStaticST* Cell(int x, int y, int w, const char* text, Qt::Alignment align);

    bool m_absolute = true;
    CFanuc0iBlkCtrl* m_program;
    CColorStaticST *m_coordTitle, *m_posLabel[2], *m_pos[2], *m_distTitle, *m_distLabel[2], *m_dist[2];
    std::array<CColorStaticST*, 12> m_modal{};
    std::array<CColorStaticST*, kWords> m_wordLabels{}, m_words{};
    std::function<int()> m_variant;
};
