/*
 * Joins window-free models to Qt widgets. The editor and the input field inherit a model beside
 * their label base and turn its Redraw hook into update(), so a change that the model reports
 * leads to a paint, and the paint reads the model's fields directly. The radio mark and the scroll
 * bar need no model and keep a few values of their own.
 */
#pragma once
// The owner-drawn controls of the 802D screen pages: the MDA editor, the one-line input field, the
// radio mark and the scroll bar with its thumb. None takes the focus; their owners drive them.
#include "controllers/sinumerik802d/controls/InputField802D.h"
#include "controllers/sinumerik802d/controls/MdaText.h"
#include "platform/gui/Colors.h"
#include "ui/ColorStaticST.h"

#include <QLabel>
#include <QWidget>

#include <cstdint>
#include <string>

// Painting also writes to the model: it sets the number of visible lines and puts the cursor of an
// empty text back to the start.
class CSIEMENS802DMDARichEdit : public CColorStaticST, public sinumerik::MdaText {
public:
    explicit CSIEMENS802DMDARichEdit(QWidget* parent = nullptr);
    void SetWindowPosSize(int x, int y, int cx, int cy);
    // Public here though protected in MdaText, since insertions and deletions do not call it and
    // the owner must.
    void Redraw() override { update(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_width = 455;
    int m_height = 108;
};

class CSIEMENS802SEdit_802DM : public CColorStaticST, public sinumerik::InputField802D {
public:
    explicit CSIEMENS802SEdit_802DM(QWidget* parent = nullptr);
    void SetWindowPosSize(int x, int y, int cx, int cy);
    void Redraw() override { update(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

class CSiemens802DRadio : public QLabel {
public:
    explicit CSiemens802DRadio(QWidget* parent = nullptr);
    void SetWindowPosSize(int x, int y, int cx, int cy);
    // -1: the system button text / button face colour.
    void SetTextColor(std::int64_t colour);
    void SetBkColor(std::int64_t colour);
    void Check();
    void Uncheck();
    bool IsChecked() const { return m_checked; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    kt::COLORREF m_text = kt::RGB(0, 0, 0);
    kt::COLORREF m_background = kt::RGB(255, 255, 255);
    bool m_checked = false;
};

class CSIMENSScrollBar_802DM : public QWidget {
public:
    explicit CSIMENSScrollBar_802DM(QWidget* parent = nullptr);
    void SetWindowPosSize(int x, int y, int cx, int cy);
    void SetBkColor(std::int64_t colour);
    void SetRange(int minimum, int maximum);
    // Clamps to the range as it stands, so set the range first: with the default 0..10, a position
    // of 50 is stored as 10.
    void SetPos(int position);
    int Minimum() const { return m_min; }
    int Maximum() const { return m_max; }
    int Pos() const { return m_pos; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_min = 0;
    int m_max = 10;
    int m_pos = 0;
    kt::COLORREF m_background;
};
