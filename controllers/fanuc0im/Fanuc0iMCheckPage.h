#pragma once
// The check view of the milling unit's PROG page, watched while a program runs: the program text
// around the executing block (that block highlighted), the absolute or relative position, the
// distance to go, twelve modal G codes and B, H, D, F, S, M, T.
#include "ui/ColorStaticST.h"

#include <QFont>
#include <QWidget>

#include <array>
#include <functional>
#include <string>

class CFanuc0iMPagePos;

// The program text from the first block shown, at most five rows, the executing block's words
// on a band.
class CFanuc0iMBlkCtrl : public CColorStaticST {
    Q_OBJECT
public:
    CFanuc0iMBlkCtrl(std::function<int()> variant, QWidget* parent);
    void SetCurrentBlock(int index);
    int CurrentBlock() const { return m_block; }
    int FirstShown() const { return m_first; }
    // The words and marks drawn, row by row ("|" between rows), the executing block's in [ ].
    std::string DrawnText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int kMaxRows = 5;
    int VisibleRows() const;
    std::function<int()> m_variant;
    int m_block = 0;
    int m_first = 0;
};

class CFanuc0iMCheckPage : public QWidget {
    Q_OBJECT
public:
    CFanuc0iMCheckPage(const QFont& font, const CFanuc0iMPagePos& positions, std::function<int()> variant, QWidget* parent = nullptr);

    CFanuc0iMBlkCtrl& BlockCtrl() { return *m_block; }
    void ShowRelative();
    void ShowAbsolute();
    bool ShowsAbsolute() const { return m_absolute; }
    void ShowDistanceTitle();
    // Every refresh: the distance title and the positions in the display chosen.
    void RefreshPositions();
    void ShowModalState();
    void ApplyColors(int variant);
    std::string PositionText(int axis) const;
    std::string DistanceText(int axis) const;
    std::string GFieldText(int n) const;
    // B, H, D, F, S, M, T.
    std::string ValueText(int n) const;
    std::string PositionTitle() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void UpdatePositions();

    const CFanuc0iMPagePos& m_positions;
    std::function<int()> m_variant;
    bool m_absolute = true;
    CFanuc0iMBlkCtrl* m_block = nullptr;
    CColorStaticST* m_positionTitle = nullptr;
    CColorStaticST* m_distanceTitle = nullptr;
    std::array<CColorStaticST*, 3> m_positionLabels{}, m_positionValues{}, m_distanceLabels{}, m_distanceValues{};
    std::array<CColorStaticST*, 12> m_gFields{};
    std::array<CColorStaticST*, 7> m_labels{}, m_values{};
};
