#include "controllers/fanuc0i/XMLOperateClass.h"

#include "common/AppGlobals.h"
#include "common/IniFile.h"
#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "state/StateParams.h"

#include <QPainter>

CXMLOperateClass::CXMLOperateClass(QWidget* parent) : QWidget(parent) {}

void CXMLOperateClass::SetColors(QColor back, QColor text, QColor cursorText, QColor band, QColor cell) {
    m_back = back, m_text = text, m_cursorText = cursorText, m_band = band, m_cell = cell;
    update();
}

bool CXMLOperateClass::LoadPageSet(const std::string& name, int layout) {
    if (!m_data) return false;
    CIniFile file(kt::ResolvePath(kt::JoinPath(GetAppDirectory(), "fanuc0im", "DGNOS_ini", name + ".ini")));
    // An unreadable page set leaves an empty grid.
    file.ReadFile();
    const bool loaded = m_grid.LoadPageSet(file, layout, *m_data);
    update();
    return loaded;
}

bool CXMLOperateClass::InputValue(const std::string& text) {
    if (!m_data || !m_grid.InputValue(text, *m_data)) return false;
    if (g_pStateParams) g_pStateParams->ApplyLanguageParam(0);
    update();
    return true;
}

void CXMLOperateClass::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), m_back);
    if (!m_data || !m_data->Ready() || !m_grid.Valid()) return;
    const int x0 = -3;
    const int w = std::max(1, (width() - x0) / m_columns), h = std::max(1, height() / std::max(1, m_rows - 8));
    auto x = [&](int c) { return x0 + w * c; };
    auto y = [&](int n) { return h * (n + 1); };
    p.setFont(m_font);
    const std::vector<fanuc0i::GridRow> rows = fanuc0i::PageRows(m_grid, *m_data);
    const int cursorRow = m_grid.CursorRow();
    auto text = [&](int left, int n, const std::string& s, QColor colour) {
        p.setPen(colour);
        p.drawText(QRect(left, y(n) - h, width(), h), int(Qt::AlignLeft | Qt::AlignBottom), kt::FromCp936(s));
    };
    // The cursor first, the texts over it.
    if (cursorRow >= 0 && size_t(cursorRow) < rows.size() && rows[size_t(cursorRow)].cursor != fanuc0i::GridRow::kNone) {
        const fanuc0i::GridRow& r = rows[size_t(cursorRow)];
        const int top = y(cursorRow) - h + 2, extra = r.cursor == fanuc0i::GridRow::kBits && m_grid.Layout() == 0 ? 0 : 20;
        const int slot = r.cursor == fanuc0i::GridRow::kBits ? m_grid.Slot() : 8;
        const QRect cell(x(5 * slot + 1) + 1, top, x(5 * slot + 5) - x(5 * slot + 1) + extra, h);
        if (r.cursor == fanuc0i::GridRow::kFramed) {
            p.fillRect(cell.adjusted(-3, 0, 1, 0), m_band);
        } else {
            const int from = r.cursor == fanuc0i::GridRow::kBits ? x(6) + 5 : x(26) + 5;
            p.fillRect(QRect(from, top, x(45) + 3 + extra - from, h), m_band);
        }
        p.fillRect(cell, m_cell);
    }
    for (size_t n = 0; n < rows.size(); ++n) {
        const fanuc0i::GridRow& r = rows[n];
        const QColor value = int(n) == cursorRow ? m_cursorText : m_text;
        if (!r.label.empty()) text(3, int(n), r.label, m_text);
        for (size_t i = 0; i < r.bitNames.size(); ++i) text(x(7 + 5 * int(i)) - 7, int(n), r.bitNames[i], m_text);
        if (!r.name.empty()) text(r.bit.empty() ? (r.bits.empty() ? x(7) : 4) : x(8) + 12, int(n), r.name, m_text);
        if (!r.axis.empty()) text(r.bits.empty() ? x(22) + 16 : 4, int(n), r.axis, m_text);
        if (!r.value.empty()) text(x(42) - 2, int(n), r.value, value);
        for (size_t i = 0; i < r.bits.size(); ++i) text(x(7 + 5 * int(i)) - 2, int(n), std::string(1, r.bits[i]), value);
        if (!r.bit.empty()) text(x(42), int(n), r.bit, value);
    }
    if (m_grid.Layout() == 1) {
        const auto lines = fanuc0i::DescriptionLines(m_grid, rows);
        for (int i = 0; i < 3; ++i) text(3, 8 + i, lines[size_t(i)], m_text);
    }
}
