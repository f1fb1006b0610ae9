/*
 * Paints one window cell of the ladder sheet and lets a left click toggle its selection.
 * paintEvent looks the cell up in the sheet, works out a grid of eighths from the widget's size
 * and fills the background and the band. It then draws by cell number for a palette cell, or by
 * element code for a sheet cell. Link marks and power rails come last and apply to both kinds. A
 * symbol wider than one cell is never drawn whole: each cell paints its own piece, and the pieces
 * join at the cell borders.
 */
#include "controllers/fanuc0i/ladder/PLCEleImageStatic.h"

#include "controllers/fanuc0i/ladder/PLCEleList.h"

#include "platform/Codepage.h"
#include "platform/gui/FontMap.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// The cell's grid: u an eighth of the height, c an eighth of the width, mid the middle line.
struct CellPainter {
    // These fields are filled by position in paintEvent, so their order matters there. The eighths
    // are whole pixels: a cell 80 wide and 45 high gives c = 10, u = 5 and mid = 4 * 5 = 20, not
    // 22.
    QPainter& p;
    int w, h, u, c, mid;
    QColor behind;  // what the band shows, so a coil's inside hides the line through it

    void Line(int x1, int y1, int x2, int y2) { p.drawLine(x1, y1, x2, y2); }
    void Across() { Line(0, mid, w, mid); }
    void Ellipse(int x1, int y1, int x2, int y2) {
        p.setBrush(behind);
        // The corners of a QRect built from two points are inclusive, hence the minus one: x2 and
        // y2 name the first pixel past the shape. A ring from 20 to 60 thus gets a rectangle of 40
        // pixels.
        p.drawEllipse(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
        p.setBrush(Qt::NoBrush);
    }
    void Text(int x, int y, const std::string& cp936) {
        if (cp936.empty()) return;
        // y is the top of the text, while drawText expects the baseline, so the font's ascent is
        // added.
        p.drawText(QPoint(x, y + p.fontMetrics().ascent()), kt::FromCp936(cp936));
    }
    // An upward arrow at x from the top to bottom, its head 10 long at 30 degrees.
    void UpArrow(int x, int bottom) {
        Line(x, 0, x, bottom);
        Line(x, 0, x - 5, 9);
        Line(x, 0, x + 5, 9);
    }
    // The plates stand at 3c and 5c with a gap between them; in a cell 80 wide they are at 30 and
    // 50. The leads reach both borders at mid, so they meet the neighbour's line.
    void Contact(int plateTop, int plateBottom) {
        Line(0, mid, 3 * c, mid);
        Line(3 * c, plateTop, 3 * c, plateBottom);
        Line(5 * c, plateTop, 5 * c, plateBottom);
        Line(5 * c, mid, w, mid);
    }
    // A coil ring inset from the band's square; the negated coil adds a small ring before it.
    void Coil(int inset) {
        // The line must be drawn before the ring, whose filled inside then covers the middle part
        // of it.
        Across();
        Ellipse(2 * c + inset, 2 * u + inset, 6 * c - inset, 6 * u - inset);
    }
    void NegatedCoil() {
        Coil(0);
        // This ring ends at 2c, where the large one begins, and is also filled to hide the line
        // beneath it.
        Ellipse(c, 3 * u, 2 * c, 5 * u);
    }
    void Dashes() {
        // Each dash leaves two pixels free before the next: with c = 10 they run 0-8, 10-18 and so
        // on.
        for (int k = 0; k < 8; ++k) Line(k * c, mid, k * c + c - 2, mid);
    }
};

// The number is the cell's place in the palette, not its element code. Numbers without a case
// leave just the band.
void PaintPalette(CellPainter& g, int number) {
    const int w = g.w, h = g.h, u = g.u, c = g.c, mid = g.mid;
    switch (number) {
    case 0: g.Across(); break;
    case 1: g.Contact(2 * u, 6 * u); break;
    case 2:
        g.Contact(2 * u, 6 * u);
        g.Line(6 * c, 2 * u, 2 * c, 6 * u);
        break;
    case 3: g.Coil(0); break;
    case 4: g.NegatedCoil(); break;
    case 5: g.Dashes(); break;
    case 8:
        g.UpArrow(c, 6 * u);
        g.Line(c, 6 * u, w, 6 * u);
        break;
    case 9:
        g.UpArrow(6 * c, 6 * u);
        g.Line(0, 6 * u, 6 * c, 6 * u);
        break;
    case 10: g.Line(w - 2, 0, w - 2, h); break;
    case 11: g.Line(2, 0, 2, h); break;
    case 12:
    case 13:
    case 14:
    case 15: {
        // "右向下扩展", "左向下扩展", "右向上扩展", "左向上扩展"
        static const char* const kCaptions[] = {"\xD3\xD2\xCF\xF2\xCF\xC2\xC0\xA9\xD5\xB9", "\xD7\xF3\xCF\xF2\xCF\xC2\xC0\xA9\xD5\xB9",
                                                "\xD3\xD2\xCF\xF2\xC9\xCF\xC0\xA9\xD5\xB9", "\xD7\xF3\xCF\xF2\xC9\xCF\xC0\xA9\xD5\xB9"};
        const int x = number == 12 || number == 14 ? w - 2 : 2;
        g.Line(x, mid, x, h);
        g.Text(u + c - 2, c - 5, kCaptions[number - 12]);
        break;
    }
    default: break;
    }
}

// A cell of a function box: its left side at c, its right side at 6c, the top edge at 2u.
void PaintBoxCell(CellPainter& g, const CPLCEleRecord& r) {
    // The box is put together from cells marked L, C or R across and T or M down. The top edge
    // runs from c in the L cell, through the C cells, to 6c in the R cell. The sides run to h and
    // go on from 0 in the row below, so any gap at a border would break the outline.
    const int w = g.w, h = g.h, u = g.u, c = g.c, mid = g.mid;
    const bool top = r.tmrpos == "T", middle = r.tmrpos == "M";
    if (r.lcrpos == "L") {
        if (top || middle) g.Line(0, mid, c, mid);
        if (top) {
            g.Line(c, 2 * u, w, 2 * u);
            g.Line(c, 2 * u, c, h);
        } else if (middle) {
            g.Line(c, 0, c, h);
        }
        g.Text(u + c - 3, u + 1, r.textinfo);
    } else if (r.lcrpos == "C") {
        if (top) g.Line(0, 2 * u, w, 2 * u);
        g.Text(u + c - 3, u + 1, r.textinfo);
    } else if (r.lcrpos == "R") {
        if (top) {
            g.Line(6 * c, mid, w, mid);
            g.Line(0, 2 * u, 6 * c, 2 * u);
            g.Line(6 * c, 2 * u, 6 * c, h);
            g.Text(u + c - 3, 0, r.textinfo);
        } else if (middle) {
            g.Line(6 * c, 0, 6 * c, h);
            g.Text(u + c - 3, u + 1, r.textinfo);
        }
    }
}

void PaintSheet(CellPainter& g, const CPLCEleRecord& r) {
    const int w = g.w, h = g.h, u = g.u, c = g.c, mid = g.mid;
    switch (r.code) {
    case 1:
        g.Line(c, mid, w, mid);
        g.Line(c, 0, c, mid);
        g.Text(u + c - 5, u, r.textinfo);
        break;
    case 2:
        g.Line(0, mid, 2 * c, mid);
        g.Line(2 * c, 0, 2 * c, mid);
        break;
    case 3:
        g.Line(c, mid, 0, mid);
        g.Line(c, mid, c, h);
        break;
    case 4:
        g.Line(0, mid, 3 * c, mid);
        g.Line(3 * c, mid, 3 * c, h);
        break;
    case 5: {
        // The top left corner has the edge at 2u and a side starting there; a middle C cell has
        // only the side. Any other position gets the side at full height and a lead at mid.
        const bool leftTop = (r.lcrpos == "L" || r.lcrpos == "C") && r.tmrpos == "T";
        if (leftTop) {
            g.Line(0, mid, c, mid);
            g.Line(c, 2 * u, w, 2 * u);
            g.Line(c, 2 * u, c, h);
        } else if (r.lcrpos == "C" && r.tmrpos == "M") {
            g.Line(c, 0, c, h);
        } else {
            g.Line(0, mid, c, mid);
            g.Line(c, 0, c, h);
        }
        g.Text(u + c - 3, u + 1, r.textinfo);
        break;
    }
    case 6:
        if (r.lcrpos == "R" && r.tmrpos == "T") {
            g.Line(2 * c, mid, w, mid);
            g.Line(0, 2 * u, 2 * c, 2 * u);
            g.Line(2 * c, 2 * u, 2 * c, h);
            g.Text(u + c - 3, 0, r.textinfo);
        } else if (r.lcrpos == "R" && r.tmrpos == "M") {
            g.Line(2 * c, 0, 2 * c, h);
            g.Text(u + c - 3, u + 1, r.textinfo);
        }
        break;
    case 100: PaintBoxCell(g, r); break;
    case 7:
        g.Across();
        g.Line(2 * c, mid, 2 * c, h);
        break;
    case 8:
        g.Across();
        g.Line(c, 0, c, mid);
        break;
    case 104:
        g.Line(0, mid, c, mid);
        g.Line(c, 0, c, h);
        g.Text(u + c - 3, 0, r.textinfo);
        break;
    case 1000: g.Across(); break;
    case 1001: g.Contact(2 * u + 2, 6 * u - 2); break;
    case 1002:
        g.Contact(2 * u, 6 * u);
        g.Line(6 * c, 2 * u + 2, 2 * c, 6 * u - 2);
        break;
    case 1003: g.Coil(1); break;
    case 1004: g.NegatedCoil(); break;
    case 1005: g.Dashes(); break;
    case 1006:
        g.UpArrow(c, mid);
        g.Line(c, mid, w, mid);
        break;
    case 1007:
        g.UpArrow(6 * c, mid);
        g.Line(0, mid, 6 * c, mid);
        break;
    case 1008:
    case 1009:
    case 1089:
        // Code 1089 passes this test and the next, so it draws both links. 1008 draws the right
        // one only and 1009 the left one only.
        if (r.code != 1009) {
            g.Line(w - 2, 0, w - 2, mid);
            g.Line(w - 2, mid, w, mid);
        }
        if (r.code != 1008) {
            g.Line(2, 0, 2, mid);
            g.Line(0, mid, 2, mid);
        }
        break;
    case 1010:
    case 2010: g.Line(w - 2, 0, w - 2, h); break;
    case 1011:
    case 2011: g.Line(2, 0, 2, h); break;
    case 2101:
        g.Line(w - 2, 0, w - 2, h);
        g.Line(2, 0, 2, h);
        break;
    default: break;
    }
    // Lines, contacts, coils and arrows carry their text along the top edge, above the symbol;
    // links and dashes show none.
    if ((r.code >= 1000 && r.code <= 1004) || r.code == 1006 || r.code == 1007) g.Text(u + c - 5, 0, r.textinfo);
}

void PaintLinkMarks(CellPainter& g, int marks) {
    const int w = g.w, h = g.h, mid = g.mid;
    // Marks 1 and 5 run down at the right and 2 and 6 down at the left, while 11 and 56 do both.
    // Mark 3 goes up at the right, 4 up at the left. The lines stand two pixels inside the border,
    // as those of the link codes do, so they line up with a link in the cell below.
    const bool rightDown = marks == 1 || marks == 5 || marks == 11 || marks == 56;
    const bool leftDown = marks == 2 || marks == 6 || marks == 11 || marks == 56;
    if (rightDown) g.Line(w - 2, mid, w - 2, h);
    if (leftDown) g.Line(2, mid, 2, h);
    if (marks == 3) g.Line(w - 2, 0, w - 2, mid);
    if (marks == 4) g.Line(2, 0, 2, mid);
}

void PaintRails(CellPainter& g, int positionFlag) {
    if (positionFlag == 1) {
        g.Line(0, 0, 0, g.h);
        g.Line(1, 0, 1, g.h);
    } else if (positionFlag == 2) {
        g.Line(g.w, 0, g.w, g.h);
        g.Line(g.w - 1, 0, g.w - 1, g.h);
    }
}

}  // namespace

CPLCEleImageStatic::CPLCEleImageStatic(CPLCEleList& sheet, int windowIndex, QWidget* parent)
    : QWidget(parent), m_sheet(sheet), m_windowIndex(windowIndex), m_font(kt::MappedFont("Times New Roman", 12)) {
    m_font.setWeight(QFont::Normal);
}

CPLCEleImage* CPLCEleImageStatic::Cell() const { return m_sheet.WindowCell(m_windowIndex); }

void CPLCEleImageStatic::paintEvent(QPaintEvent*) {
    CPLCEleImage* const cell = Cell();
    QPainter p(this);
    const int w = width(), h = height(), u = h / 8;
    const bool selected = cell && cell->selected;
    p.fillRect(rect(), QColor(kBackground));
    const QColor band(selected ? kSelectedBand : kBackground);
    // The band covers the middle four eighths: with h = 45 it fills rows 10 to 34. An unselected
    // cell paints it in the background colour.
    p.fillRect(QRect(QPoint(0, 2 * u), QPoint(w - 1, h - 2 * u - 1)), band);
    if (!cell) return;
    p.setFont(m_font);
    p.setPen(QPen(Qt::black, 1));
    p.setBackgroundMode(Qt::TransparentMode);
    CellPainter g{p, w, h, u, w / 8, 4 * u, band};
    if (cell->paletteMode) {
        PaintPalette(g, cell->cellNumber);
    } else {
        // A sheet cell draws for its code, and says so in its owner.
        cell->owner = cell->record.code;
        PaintSheet(g, cell->record);
    }
    PaintLinkMarks(g, cell->record.linkMarks);
    PaintRails(g, cell->positionFlag);
}

void CPLCEleImageStatic::mousePressEvent(QMouseEvent* event) {
    CPLCEleImage* const cell = Cell();
    if (cell && event->button() == Qt::LeftButton) {
        // This inverts the flag of the one cell and does not move the sheet's cursor, so several
        // cells can be selected at once.
        cell->selected = cell->selected ? 0 : 1;
        update();
    }
    // The base class ignores the event, which lets Qt pass the click on to the parent widget as
    // well.
    QWidget::mousePressEvent(event);
}
