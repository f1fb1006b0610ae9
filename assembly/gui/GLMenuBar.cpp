/*
 * Lays out, draws and hit-tests a row of image buttons whose ids, images, states, flags and tips
 * are kept in arrays by button index. Draw runs Layout first, and the origin and view height
 * stored there are what Press, Click and HoverTip use to place the mouse. A press marks a normal
 * button, a click on the marked button settles its new state and reports it to the owner, and a
 * hover elsewhere takes the mark back.
 */
#include "assembly/gui/GLMenuBar.h"

#include <algorithm>

void CGLMenuBar::SetTextures(QImage normal, QImage checked, QImage disabled, int imageCount) {
    m_texNormal = std::move(normal);
    m_texChecked = std::move(checked);
    m_texDisabled = std::move(disabled);
    m_imageCount = imageCount;
}

void CGLMenuBar::SetItems(Owner owner, const int* ids, int count) {
    m_owner = std::move(owner);
    // A count above kMaxItems is cut to the array size; a negative one gives an empty bar.
    m_count = std::clamp(count, 0, kMaxItems);
    for (int i = 0; i < m_count; ++i) {
        m_ids[i] = ids[i];
        m_images[i] = i;
    }
}

void CGLMenuBar::SetToggle(int id, bool on) {
    for (int i = 0; i < m_count; ++i)
        if (m_ids[i] == id) {
            m_flags[i] = on ? (m_flags[i] | 1) : (m_flags[i] & ~1);
            return;
        }
}

void CGLMenuBar::SetState(int id, bool checked) {
    for (int i = 0; i < m_count; ++i)
        if (m_ids[i] == id) {
            m_states[i] = checked ? kChecked : kNormal;
            return;
        }
}

void CGLMenuBar::SetItemId(int index, int id) {
    if (index >= 0 && index < m_count) m_ids[index] = id;
}

void CGLMenuBar::SetFixedPosition(int x, int y) {
    // The x is stored negated: -10 puts the left edge at pixel 10, while 0 makes Layout centre the
    // bar.
    m_offsetX = -x;
    m_offsetY = y;
    m_fixedPos = true;
}

void CGLMenuBar::Layout(int w, int h) {
    m_viewWidth = w;
    m_viewHeight = h;
    // Three buttons at the default sizes take 2 + 34 * 3 = 104 pixels, so a view 800 wide centres
    // them at 348.
    const int total = m_gap + (m_gap + m_itemWidth) * m_count;
    const int centred = (w - total) / 2;
    if (m_fixedPos)
        m_originX = m_offsetX != 0 ? m_offsetX : centred;
    else
        m_originX = centred + m_offsetX;
    m_right = m_originX + total;
    m_top = m_itemHeight + 2 * m_gap + m_offsetY;
    m_originY = m_offsetY;
}

void CGLMenuBar::Draw(QPainter& painter, int w, int h) {
    Layout(w, h);
    if (m_count == 0) return;
    const int g = m_gap, W = m_itemWidth, H = m_itemHeight;
    const int total = g + (g + W) * m_count;
    // Bar coordinates count y upward from the view's bottom.
    auto toView = [&](int x, int y) { return QPoint(m_originX + x, h - (m_originY + y)); };
    if (m_drawBand) {
        QLinearGradient band(toView(0, 0), toView(0, H + 2 * g));
        band.setColorAt(0, QColor(0, 255, 255, 25));
        band.setColorAt(1, QColor(255, 255, 255, 128));
        painter.fillRect(QRect(toView(0, H + 2 * g), toView(total, 0)), band);
    }
    for (int i = 0; i < m_count; ++i) {
        // Pressed and checked buttons share one strip.
        const QImage& strip = m_states[i] == kNormal ? m_texNormal : m_states[i] == kDisabled ? m_texDisabled : m_texChecked;
        if (strip.isNull() || m_imageCount <= 0) continue;
        const int cell = strip.width() / m_imageCount;
        const QRect source(m_images[i] * cell, 0, cell, strip.height());
        const QRect target(toView(g + i * (g + W), g + H), QSize(W, H));
        painter.drawImage(target, strip, source);
    }
}

int CGLMenuBar::HitItem(int x, int y) const {
    const int px = x - m_originX, py = (m_viewHeight - m_originY) - y;
    const int g = m_gap, W = m_itemWidth, H = m_itemHeight;
    for (int i = 0; i < m_count; ++i) {
        const int left = g + i * (g + W);
        // Exclusive bounds that take in the gap on the right: at the default sizes item 0 covers
        // px 3 to 35 and item 1 covers 37 to 69.
        if (left < px && px < left + W + g && g < py && py < g + H) return i;
    }
    return -1;
}

int CGLMenuBar::Press(unsigned, int x, int y) {
    const int i = HitItem(x, y);
    if (i < 0) return 0;
    if (m_states[i] == kNormal) m_states[i] = kPressed;
    // The press counts as taken over a disabled button too, whose state stays.
    return 1;
}

int CGLMenuBar::Click(unsigned, int x, int y) {
    const int i = HitItem(x, y);
    if (i < 0) return 0;
    if (m_states[i] == kPressed) {
        if (m_flags[i] & 1) {
            // A toggle button that goes on releases the others without a message to the owner.
            for (int j = 0; j < m_count; ++j)
                if (j != i && (m_states[j] == kPressed || m_states[j] == kChecked)) m_states[j] = kNormal;
            m_states[i] = kChecked;
        } else {
            m_states[i] = kNormal;
        }
        if (m_owner) m_owner(m_ids[i], m_states[i]);
    } else if (m_states[i] == kChecked) {
        m_states[i] = kNormal;
        if (m_owner) m_owner(m_ids[i], 0);
    }
    return 1;
}

int CGLMenuBar::HoverTip(unsigned, int x, int y, std::string& tip) {
    const int hit = HitItem(x, y);
    for (int i = 0; i < m_count; ++i) {
        // Returning 1 tells the caller that a button's state changed; without a hit the tip is
        // left as it was.
        if (m_states[i] == kPressed && i != hit) {
            m_states[i] = kNormal;
            return 1;
        }
        if (i == hit) tip = m_tips[i];
    }
    return 0;
}
