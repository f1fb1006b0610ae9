// Placement of the panel's fields and keys and its three display variants.
#include "controllers/sinumerik802s/dialogs/C802SLatheData.h"
#include "controllers/sinumerik802s/SIEMENS802SCRTDlg.h"
#include "controllers/sinumerik802s/SinumerikPanelKey.h"
#include "controllers/sinumerik802s/SinumerikPanelLayout.h"
#include "controllers/sinumerik802s/SinumerikScreenDialog.h"
#include "state/ControllerGlobals.h"
#include "state/StateParams.h"
#include "ui/ColorStaticST.h"
#include "ui/LedButton.h"

#include <QLabel>
#include <QPushButton>

using namespace sinumerik;

namespace {

bool IsOn() { return g_pStateParams && g_pStateParams->IsPowerOn(); }

// A null widget is skipped, so a spec whose control does not exist changes nothing.
void Place(QWidget* widget, const FieldSpec& at) {
    if (widget) widget->setGeometry(at.x, at.y, at.w, at.h);
}

// The screen windows that sit in the work area, in the order they are placed.
constexpr int kWorkAreaDialogs[] = {3312, 3300, 3301, 3302, 3303, 3307, 3310, 3314, 3315, 3317, 3316, 6113, 6148, 6147};

}  // namespace

// The stacking order comes from the order of the calls: every lower() goes beneath all that was
// lowered before it, every raise() above all that was raised before it. Moving a block therefore
// changes what covers what, even when its rectangles stay the same.
void CSIEMENS802SCRTDlg::LayoutControls() {
    ForEachPage([](CSinumerikAreaPage& page) { page.LayoutControls(); });

    // The separator marks, one above each soft key, under the keys.
    for (int i = 0; i < 5; ++i) {
        QLabel* mark = m_pictures[kFirstSeparatorId + i];
        const QRect key = Key(6802 + i)->geometry();
        // The mark starts 6 pixels above its key and runs on behind it; a key at y 400 gives a
        // mark from 394 to 444. The geometry is read from the key, so the soft keys need their
        // final place before this loop.
        mark->setGeometry(key.x(), key.y() - 6, key.width(), 50);
        mark->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        mark->show();
        mark->lower();
    }

    for (int n = 1; n <= 12; ++n) {
        CLedButton* key = m_ledKey[size_t(n - 1)];
        // The keys fill three columns row by row: n = 5 gives column 4 % 3 = 1 and row 4 / 3 = 1,
        // the middle of the second row.
        key->move(kLampColumns[size_t((n - 1) % 3)], kLampRows[size_t((n - 1) / 3)]);
    }
    m_ledKey[1]->SetState(1);
    for (const OverrideLamp& lamp : kOverrideLamps) m_overrideKeys[lamp.id]->move(lamp.x, lamp.y);

    // The screen: bezel at the back, the blue screen over it, the fields over the screen.
    QLabel* frame = m_pictures[kScreenFrameId];
    Place(frame, kScreenFrame);
    frame->show();
    // Lowered after the separator marks, so the bezel ends up beneath them too.
    frame->lower();
    CColorStaticST* screen = Field(kScreenBackgroundId);
    Place(screen, kScreenBackground);
    screen->show();
    screen->stackUnder(Key(6800));
    for (const FieldSpec& spec : kScreenFields) {
        QWidget* control = Control(spec.id);
        Place(control, spec);
        if (control) {
            // Fields start hidden and are shown later through ShowField. Raising them in table
            // order puts a later field over an earlier one where two overlap.
            control->hide();
            control->raise();
        }
    }
    Place(m_pictures[kScreenPictureId], kScreenPicture);
    Place(m_pictures[kBaseLineId], kBaseLine);
    m_pictures[kBaseLineId]->show();

    // These windows share one rectangle and start hidden. Being raised after the fields, a shown
    // window covers the fields beneath it.
    for (int id : kWorkAreaDialogs) {
        CSinumerikScreenDialog* dialog = ScreenDialog(id);
        if (!dialog) continue;
        dialog->Layout();
        Place(dialog, kWorkArea);
        dialog->hide();
        dialog->raise();
    }
    if (CSinumerikScreenDialog* tools = ScreenDialog(3318)) {
        tools->Layout();
        Place(tools, kWorkArea);
        // The parameter area shows the tool list in its tool-table steps only.
        tools->hide();
    }
    if (CSinumerikScreenDialog* insert = ScreenDialog(3319)) {
        insert->Layout();
        Place(insert, kInsertArea);
    }
    if (CSinumerikScreenDialog* search = ScreenDialog(3308)) {
        search->Layout();
        Place(search, kSearchArea);
    }
    KeepFloatingDialogsInPlace();
}

// Inside a parent the window sits at a fixed corner; as a window of its own it keeps its present
// position, so a change of variant does not make it jump.
QPoint CSIEMENS802SCRTDlg::DocumentCorner() const { return parentWidget() ? QPoint(2, 2) : pos(); }

// The variants differ in width alone. The close button keeps its distance from the right edge, so
// at width 800 it moves to x 774, and is raised again over whatever was stacked since.
void CSIEMENS802SCRTDlg::PlaceWindow(QPoint at, int width) {
    setGeometry(at.x(), at.y(), width, kPanelHeight);
    if (m_closeButton) {
        m_closeButton->move(width - 26, 4);
        m_closeButton->raise();
    }
}

void CSIEMENS802SCRTDlg::ShowFullPanel() {
    PlaceWindow(DocumentCorner(), kPanelWidth);
    show();
    // When the screen was hidden, SetScreenVisible calls this method back; its flag is already set
    // by then, so the nested call returns at once.
    SetScreenVisible(1);
}

void CSIEMENS802SCRTDlg::ShowScreenAndKeys() {
    PlaceWindow(DocumentCorner(), kScreenAndKeysWidth);
    show();
}

void CSIEMENS802SCRTDlg::ShowFullPanelAt(int x, int y) {
    PlaceWindow(QPoint(x, y), kPanelWidth);
    show();
    SetScreenVisible(1);
}

void CSIEMENS802SCRTDlg::ApplyDisplaySetting(int setting) {
    switch (setting) {
    case 0: ShowFullPanel(); break;
    case 1: ShowScreenAndKeys(); break;
    // The screen goes first, so the window already has its narrow width when it is shown.
    case 2: SetScreenVisible(0); show(); break;
    default: hide(); break;
    }
}

void CSIEMENS802SCRTDlg::SetScreenVisible(int show) {
    show = show ? 1 : 0;
    // The keys are moved by a relative distance below, so a second pass with the same value would
    // shift them twice. This return also ends the mutual call with ShowFullPanel.
    if (show == m_bScreenShown) return;
    m_bScreenShown = show;
    ForEachPage([show](CSinumerikAreaPage& page) { page.SetActive(show); });

    // Text needs power as well as a shown screen; the background, frame and keys follow the screen
    // alone.
    const int lit = show && IsOn();
    ShowField(kScreenPictureId, show);
    for (int id : {kScreenBackgroundId, kProgramNameId, kAreaNameId, kChannelStateId, kModeLineId, kTextFieldId,
                   kTipLineId, kSoftKeyRowId})
        ShowField(id, id == kScreenBackgroundId ? show : lit);
    for (int i = 0; i < 5; ++i) ShowField(kFirstCaptionId + i, lit);
    // The alarm number and the increment share their place.
    ShowField(kIncrementId, lit && !m_bAlarmShown);
    // Exactly one of the two fields is visible on a lit screen, chosen by the alarm flag.
    ShowField(kAlarmFieldId, lit && m_bAlarmShown);
    const int jogMode = g_OperatingMode == 0;
    for (int i = 0; i < 6; ++i) ShowField(kFirstOptionFieldId + i, lit && !jogMode);
    // The indicators are only put out here; showing the screen again does not bring them back.
    if (!show) {
        ShowRecallIndicator(0);
        ShowContinueIndicator(0);
    }
    for (int id = 6800; id <= 6849; ++id) ShowField(id, show);
    ShowField(kScreenFrameId, show);
    for (int i = 0; i < 5; ++i) ShowField(kFirstSeparatorId + i, show);

    if (!show) {
        for (auto& [id, dialog] : m_dialogs) dialog->hide();
        PlaceWindow(DocumentCorner(), kMachinePanelWidth);
        MoveMachinePanelKeys(-kMachinePanelShift);
    } else {
        // Undoes the shift made on hiding: a key moved from x 500 to 100 by a shift of 400 returns
        // to 500.
        MoveMachinePanelKeys(kMachinePanelShift);
        ShowFullPanel();
    }
}

// Of the twelve lamp keys the first nine move; the last three stay. Positions are relative to the
// present ones, so each shift needs its opposite before the next.
void CSIEMENS802SCRTDlg::MoveMachinePanelKeys(int dx) {
    for (int n = 1; n <= 9; ++n) m_ledKey[size_t(n - 1)]->move(m_ledKey[size_t(n - 1)]->pos() + QPoint(dx, 0));
    for (int id : kMovingPanelKeys)
        if (QWidget* key = Control(id)) key->move(key->pos() + QPoint(dx, 0));
}

void CSIEMENS802SCRTDlg::ShowRecallIndicator(int show) { ShowIfChanged(m_pictures[kRecallIndicatorId], show); }

void CSIEMENS802SCRTDlg::ShowContinueIndicator(int show) { ShowIfChanged(m_pictures[kContinueIndicatorId], show); }
