// The looks of the FANUC 0i T unit: key pictures and places, page area, soft-key captions,
// screen texts and the background, by CRT style and variant.
#include "controllers/fanuc0i/Fanuc0iCRT.h"

#include "common/AppGlobals.h"
#include "controllers/fanuc0i/FanucInfoBar.h"
#include "controllers/fanuc0i/core/Fanuc0iKeys.h"
#include "controllers/fanuc0i/core/Fanuc0iLooks.h"
#include "platform/DiagnosticLog.h"
#include "platform/Paths.h"
#include "platform/gui/FontMap.h"
#include "platform/gui/Resources.h"
#include "ui/BitmapButton.h"
#include "ui/CNCFuntionKey.h"
#include "ui/ColorStaticST.h"
#include "ui/EkcncJogButton.h"

#include <QPainter>
#include <QPushButton>

#include <set>

using namespace fanuc0i;

namespace {

// A negative x in the look's table means that the look has no such key. The explicit show() brings
// back a key that an earlier look had hidden.
void Place(QWidget* w, const Rect& r) {
    if (r.x < 0) {
        w->hide();
        return;
    }
    w->setGeometry(r.x, r.y, r.w, r.h);
    w->show();
}

// A key whose picture is missing: a plain grey cap with its caption, so that no key is blank.
QPixmap CaptionKey(int key, bool down, QSize size) {
    QPixmap picture(size);
    picture.fill(down ? QColor(150, 152, 158) : QColor(205, 207, 212));
    QPainter p(&picture);
    p.setPen(QColor(60, 60, 60));
    // A one-pixel pen draws the right and bottom edges at x + width and y + height, hence the -1:
    // for a 31 by 23 cap they fall on column 30 and row 22, the last ones in the picture.
    p.drawRect(0, 0, size.width() - 1, size.height() - 1);
    QFont font = kt::MappedFont("Arial", 9);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(picture.rect(), Qt::AlignCenter, QString::fromUtf8(KeyCaption(key)));
    return picture;
}

}  // namespace

// The setting is read anew at each call, so a changed CONTROL setting takes effect the next time
// the layout runs.
int CFanuc0iCRT::Style() const { return g_ControlVariant; }

QPixmap CFanuc0iCRT::KeyPicture(int resource, int key, bool down) {
    QPixmap picture = kt::LoadBitmapResource(resource);
    if (!picture.isNull()) return picture;
    static std::set<int> logged;
    // Pictures are loaded again at each change of look; insert().second is true only the first
    // time, so a missing resource is logged once per program run.
    if (logged.insert(resource).second)
        kt::WriteDiagnostic("FANUC 0i T unit: key picture " + std::to_string(resource) + " is missing; the key shows its caption");
    const Rect r = KeyRect(Style(), m_variant, key);
    const bool soft = key >= kSoftReturn && key <= kSoftNext;
    // Soft keys get a fixed cap size. Other keys take the size of their place in the current look,
    // and 34 replaces a width or height that is not positive, so the pixmap is never empty.
    return CaptionKey(key, down, soft ? QSize(31, 23) : QSize(r.w > 0 ? r.w : 34, r.h > 0 ? r.h : 34));
}

void CFanuc0iCRT::SetKeyPictures(CBitmapButton* key, int up, int down, int keyId) {
    if (!key) return;
    key->SetStateBitmap(CBitmapButton::kNormal, KeyPicture(up, keyId, false));
    key->SetStateBitmap(CBitmapButton::kSelected, KeyPicture(down, keyId, true));
    key->update();
}

void CFanuc0iCRT::ApplyKeyPictures() {
    for (const auto& [id, key] : m_keyButtons) {
        // The shift key's picture depends on the shift state, so it is left out here and
        // ShowShiftState is called after the loop with the current state.
        if (id == kKeyShift) continue;
        const int set = PictureSetOf(m_variant, Legend(), id);
        SetKeyPictures(key, KeyPictureId(set, id, false), KeyPictureId(set, id, true), id);
    }
    ShowShiftState(m_keys.Shift());
}

void CFanuc0iCRT::PlaceKeys() {
    // Variant -1 asks for places that belong to no particular variant; SetCtrlParam places the
    // keys again for the variant it is given. The pictures applied next still follow m_variant.
    for (const auto& [id, key] : m_keyButtons) Place(key, KeyRect(Style(), -1, id));
    ApplyKeyPictures();
}

void CFanuc0iCRT::SetCtrlParam(int variant) {
    // The variant and the legend are set before anything else because LoadBackground, KeyPicture
    // and ApplyKeyPictures read them from the members, not from the argument.
    m_variant = variant;
    m_keys.SetLegend(LegendSetFor(variant, m_ownerLegend));
    LoadBackground();
    const int style = Style();
    for (const auto& [id, key] : m_keyButtons) Place(key, KeyRect(style, variant, id));
    ApplyKeyPictures();
    // Digits 2, 4, 6 and 8 repeat while held in style 4.
    for (int id : {kKey2, kKey4, kKey6, kKey8})
        if (auto* digit = dynamic_cast<CEkcncJogButton*>(m_keyButtons[id]))
            digit->SetNotify(style == 4 ? this : nullptr, kMsgJogKeyRepeat);
    m_spindle->hide();
    // Variants 3 and 4 give scheme 1, 5 to 8 give scheme 0 and the rest scheme 2: variant 6 fails
    // the first test, passes the range test and gets 0, while the initial variant 2 fails both and
    // gets 2.
    m_pageAlarm.SetColorScheme(variant == 3 || variant == 4 ? 1 : variant >= 5 && variant <= 8 ? 0 : 2);
    m_pageAlarm.SetFont(m_fontSmall);
    // The lathe's screen is the light grey in every look.
    m_pageSystem.SetPageFont(m_fontSmall);
    m_pageSystem.SetColorScheme(true);
    m_pagePos.Reset();
    ShowScreenItems();
    update();
}

void CFanuc0iCRT::LayoutItems(int) {
    const Rect area = PageArea(Style(), m_variant);
    const Rect system = SystemArea(Style(), m_variant);
    for (int index : {CFanuc0iCrtKeys::kPos, CFanuc0iCrtKeys::kProg, CFanuc0iCrtKeys::kOfs, CFanuc0iCrtKeys::kAlarm,
                      CFanuc0iCrtKeys::kGraph, CFanuc0iCrtKeys::kSystem, CFanuc0iCrtKeys::kMonitor}) {
        CFanuc0iScreenPage* page = Page(index);
        const Rect r = index == CFanuc0iCrtKeys::kSystem || index == CFanuc0iCrtKeys::kMonitor ? system : area;
        page->LayoutPage(r.x, r.y, r.w, r.h);
        // The page goes to the bottom of its siblings' stacking order, so widgets of the same
        // parent that overlap it stay visible.
        page->lower();
    }
}

void CFanuc0iCRT::SetFunctionKeyPos() {
    const CaptionRow row = CaptionRowOf(Style(), m_variant);
    // The captions are evenly spaced from x0: with x0 = 100 and step = 60 the fifth one starts at
    // 340.
    for (int i = 0; i < 5; ++i) m_captions[size_t(i)]->setGeometry(row.x0 + row.step * i, row.y, row.w, row.h);
    m_arrowCaptions[0]->setGeometry(row.leftArrow.x, row.leftArrow.y, 15, 18);
    m_arrowCaptions[1]->setGeometry(row.rightArrow.x, row.rightArrow.y, 15, 18);
    // Visibility depends on the power state at the moment of the call as well as on the look.
    for (CCNCFuntionKey* arrow : m_arrowCaptions) arrow->setVisible(row.arrows && IsCncOn());
}

void CFanuc0iCRT::SetMenu() {
    m_screenColour = kScreenBrush;
    const LookColours c = LookColoursOf(m_variant);
    for (CCNCFuntionKey* caption : m_captions) {
        caption->SetKeyFont(m_fontTimes14);
        caption->SetFramed(c.raisedCaptions);
        caption->SetColors(c.caption, c.captionFace, kt::RGB(240, 240, 240), kt::RGB(30, 30, 30));
    }
    for (CCNCFuntionKey* arrow : m_arrowCaptions)
        arrow->SetColors(c.caption, c.captionFace, kt::RGB(240, 240, 240), kt::RGB(30, 30, 30));
    // Captions are numbered 1 to 5, so 0 names none of them.
    HighlightSoftKey(0);
}

void CFanuc0iCRT::SetStatusWidgets() {
    const LookColours c = LookColoursOf(m_variant);
    const ScreenTexts t = ScreenTextsOf(Style(), m_variant);
    const bool raised = IsRaisedLook(m_variant);
    const QFont& numbers = raised ? m_fontMiddle : m_fontVerdana15;
    m_title->SetColorsAndFont(c.titleBk, c.title, &m_fontVerdana15);
    m_programNumberText->SetColorsAndFont(c.numberBk, c.number, &numbers);
    m_sequenceNumberText->SetColorsAndFont(c.numberBk, c.number, &numbers);
    m_promptLine->SetColorsAndFont(c.promptBk, c.prompt, &m_fontSmall);
    m_spindle->SetColorsAndFont(kScreenBrush, 0, &m_fontSmall);
    auto place = [](QWidget* w, const Rect& r) { w->setGeometry(r.x, r.y, r.w, r.h); };
    place(m_title, t.title);
    place(m_programNumberText, t.programNumber);
    place(m_sequenceNumberText, t.sequenceNumber);
    place(m_statusLine, t.statusLine);
    place(m_spindle, t.spindle);
    place(m_promptLine, t.prompt);
    // This has to follow the title's font and geometry above, since it fits the text to the cell's
    // width and the font just set is the full-size one.
    FitTitleFont();
    m_statusLine->SetFont(m_fontVerdana15);
    m_statusLine->SetColors(c.status, c.statusBk, c.statusHighlight, c.statusHighlightBk, c.frameLight, c.frameDark);
    // Cell 0 gets JOG, cell 1 four stars, cells 2 and 3 three stars, and 4 to 6 are emptied. This
    // overwrites any emergency or alarm text, so a caller that needs one must write it afterwards,
    // as SetPower does.
    for (int i = 0; i < 7; ++i) m_statusLine->SetItemText(i, i == 0 ? "JOG" : i == 1 ? "****" : i <= 3 ? "***" : "", 0);
    m_statusLine->StartClock();
    if (!t.spindleShown) m_spindle->hide();
    m_closeButton->move(width() - m_closeButton->width() - 4, 4);
}

void CFanuc0iCRT::ApplyLayout(int anchor) {
    // The pages get their rectangles first; their own ApplyLayout calls come last and can then
    // arrange their contents within them.
    LayoutItems(anchor);
    ShowScreenItems();
    SetFunctionKeyPos();
    SetMenu();
    SetStatusWidgets();
    m_pagePos.ApplyLayout();
    m_pageGraph.ApplyLayout();
    m_pagePrg.ApplyLayout();
    m_pageOft.ApplyLayout();
}

bool CFanuc0iCRT::LoadBackground() {
    // The picture depends on the power state and the boot monitor flag, so both must be up to date
    // before the call; SetPower changes them first.
    const fanuc0i::Background b = BackgroundPicture(Style(), m_variant, IsCncOn(), m_bootMonitor != 0);
    const QWidget* parent = parentWidget();
    // The position is taken before the base class loads the picture and restored afterwards, so a
    // new background does not shift the unit in its parent.
    const QPoint at = pos();
    if (!CCNCBaseDialog::LoadBackground(kt::JoinPath(GetAppDirectory(), b.folder, b.file))) {
        kt::WriteDiagnostic(std::string("FANUC 0i T unit: background ") + b.folder + "/" + b.file + " cannot be read");
        return false;
    }
    (void)parent;
    move(at);
    m_backgroundWidth = CCNCBaseDialog::Background().width();
    m_backgroundHeight = CCNCBaseDialog::Background().height();
    // The picture can be loaded before the close button exists. The button keeps 4 pixels from the
    // right edge: a picture 800 wide and a button 20 wide put it at x = 776.
    if (m_closeButton) m_closeButton->move(m_backgroundWidth - m_closeButton->width() - 4, 4);
    return true;
}
