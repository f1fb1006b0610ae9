#pragma once
// A row of up to 100 image buttons drawn over a 3-D view: layout and hit logic without a window,
// drawing with the overlay's painter. Positions are view pixels; the bar's origin counts y upward
// from the bottom, the mouse's y downward from the top.
#include <QImage>
#include <QPainter>

#include <array>
#include <functional>
#include <string>

class CGLMenuBar {
public:
    static constexpr int kMaxItems = 100;
    enum State : unsigned char { kNormal = 0, kDisabled = 1, kPressed = 2, kChecked = 3 };
    // Receives a button's message with its new state.
    using Owner = std::function<void(int message, int state)>;

    // The three strips of imageCount images side by side (null images are not drawn).
    void SetTextures(QImage normal, QImage checked, QImage disabled, int imageCount);
    void SetItems(Owner owner, const int* ids, int count);
    void SetToggle(int id, bool on);
    void SetState(int id, bool checked);
    void SetItemId(int index, int id);
    void SetImage(int index, int image) { if (index >= 0 && index < m_count) m_images[index] = image; }
    void SetTip(int index, std::string tip) { if (index >= 0 && index < m_count) m_tips[index] = std::move(tip); }
    void SetFixedPosition(int x, int y);
    void SetDrawBand(bool on) { m_drawBand = on; }

    void Layout(int w, int h);
    void Draw(QPainter& painter, int w, int h);
    int Press(unsigned flags, int x, int y);
    int Click(unsigned flags, int x, int y);
    int HoverTip(unsigned flags, int x, int y, std::string& tip);

    int Count() const { return m_count; }
    int ItemId(int i) const { return m_ids[i]; }
    int ItemState(int i) const { return m_states[i]; }
    int ItemImage(int i) const { return m_images[i]; }
    const std::string& ItemTip(int i) const { return m_tips[i]; }
    int OriginX() const { return m_originX; }
    int OriginY() const { return m_originY; }

private:
    int HitItem(int x, int y) const;

    int m_count = 0;
    std::array<int, kMaxItems> m_ids{};
    std::array<int, kMaxItems> m_images{};
    Owner m_owner;
    std::array<unsigned char, kMaxItems> m_states{};
    std::array<unsigned char, kMaxItems> m_flags{};
    std::array<std::string, kMaxItems> m_tips;
    int m_itemHeight = 32, m_itemWidth = 32;
    QImage m_texNormal, m_texChecked, m_texDisabled;
    int m_imageCount = 0;
    int m_gap = 2;
    int m_originX = 0, m_originY = 0;
    int m_top = 0, m_right = 0;
    int m_viewWidth = 0, m_viewHeight = 0;
    bool m_drawBand = true;
    bool m_fixedPos = false;
    int m_offsetY = 0, m_offsetX = 0;
};
