/*
 * Draws one element or tool of a library list and turns clicks on it into calls on the lab view.
 * Its state sits mainly in m_info: the unit methods change the count there and renew the caption,
 * and paintEvent picks the picture from the count and the enabled flag. A left click on an element
 * takes a unit in disassembly mode, if the model accepts the key, and otherwise makes it the
 * view's chosen element; a tool is chosen in either mode. The view and the frame are looked up
 * when needed and may be null.
 */
#include "assembly/gui/LibEleDetailDlg.h"

#include "assembly/AssemblyDoc.h"
#include "assembly/gui/KTAssemblyFrame.h"
#include "assembly/gui/KTAssemblyView.h"
#include "assembly/gui/LabPictures.h"
#include "assembly/gui/LibEleListMainDlg.h"
#include "common/GlobalIni.h"
#include "common/GlobalInfor.h"
#include "platform/Codepage.h"
#include "platform/Paths.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {

// White is the tiles' see-through colour.
QImage WhiteKeyed(const std::string& path) {
    // The mask drops alpha, so only the colour decides; a near-white such as 0xFFFEFE stays
    // visible.
    return ReadSeeThrough(path, [](QRgb c) { return (c & 0xFFFFFF) == 0xFFFFFF; });
}

bool DisassemblyMode() { return g_pGlobalInfor && g_pGlobalInfor->IsDisassemblyMode(); }

}  // namespace

CLibEleDetailDlg::CLibEleDetailDlg(CLibEleListMainDlg* list, QWidget* parent) : QWidget(parent), m_list(list) {
    setFixedSize(kSize, kSize);
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    m_caption = new QLabel(this);
    m_caption->setAlignment(Qt::AlignCenter);
    // Seventeen bytes and a count fit the tile's width.
    QFont small = m_caption->font();
    small.setPixelSize(11);
    m_caption->setFont(small);
    m_caption->setGeometry(0, 105, kSize, 15);
    m_caption->setAutoFillBackground(true);
    m_caption->setPalette(white);
    // Mouse events over the caption go to the tile itself, so the tooltip also appears while the
    // pointer is on the text.
    m_caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_info.m_name = g_LangMain.GetValueNoMark("CLibEleDetailDlg", "UNKNOWNTYPE");
}

void CLibEleDetailDlg::SetElement(const LibEleInfo& info) {
    m_info = info;
    LoadPictures();
    UpdateCaption();
}

void CLibEleDetailDlg::LoadPictures() {
    // Each is read once; a missing file is tried again at the next paint.
    if (m_pictureBitmap.isNull()) m_pictureBitmap = WhiteKeyed(m_info.m_picture);
    if (m_emptyBitmap.isNull()) m_emptyBitmap = WhiteKeyed(m_info.m_emptyPicture);
}

void CLibEleDetailDlg::ResetCount(int flag) {
    // With an initial count of 2, a set flag gives 2, or 0 for an element that starts empty; a
    // zero flag gives 0 for both.
    m_info.m_count = flag ? (m_info.m_startEmpty ? 0 : m_info.m_initialCount) : 0;
    UpdateCaption();
}

void CLibEleDetailDlg::PresentForDisassembly(int enabled) {
    m_info.m_highlight = 0;
    m_info.m_enabled = enabled;
    ResetCount(0);
    Repaint();
}

void CLibEleDetailDlg::PresentForAssembly(int enabled) {
    m_info.m_highlight = 0;
    m_info.m_enabled = enabled;
    ResetCount(1);
    Repaint();
}

int CLibEleDetailDlg::TakeUnit() {
    if (m_info.m_count < 1) return 0;
    --m_info.m_count;
    UpdateCaption();
    Repaint();
    return 1;
}

int CLibEleDetailDlg::ReturnUnit() {
    ++m_info.m_count;
    UpdateCaption();
    Repaint();
    return 1;
}

std::string CLibEleDetailDlg::CutName(const std::string& name, size_t limit) {
    if (name.size() <= limit) return name;
    // Never split a double-byte character: its lead byte is 0x81 or above.
    size_t end = 0;
    // The name is longer than limit here, so the break always ends the loop. Nine double-byte
    // characters (18 bytes) with limit 17 stop at 16, because the ninth would reach 18. A lead
    // byte at the very end counts as one byte, which keeps the step inside the string.
    while (end < name.size()) {
        const size_t width = static_cast<unsigned char>(name[end]) >= 0x81 && end + 1 < name.size() ? 2 : 1;
        if (end + width > limit) break;
        end += width;
    }
    return name.substr(0, end) + "...";
}

void CLibEleDetailDlg::UpdateCaption() {
    // A tool has no count, so its name may use 17 bytes; other names are cut at 14, which with the
    // three dots makes 17 before the count.
    const std::string name = CutName(m_info.m_name, m_info.IsTool() ? 17 : 14);
    SetCaption(m_info.IsTool() ? name : name + "(" + std::to_string(m_info.m_count) + ")");
}

void CLibEleDetailDlg::SetCaption(const std::string& text) {
    m_captionText = text;
    m_caption->setText(kt::FromCp936(text));
}

std::string CLibEleDetailDlg::CaptionText() const { return m_captionText; }

bool CLibEleDetailDlg::CaptionShown() const { return m_info.m_enabled != 0; }

std::string CLibEleDetailDlg::TipText() const {
    // The search starts at 1, so dots at the very start of a caption do not count as a cut.
    if (m_captionText.find("...", 1) == std::string::npos) return {};
    return m_info.IsTool() ? m_info.m_name : m_info.m_name + "(" + std::to_string(m_info.m_count) + ")";
}

void CLibEleDetailDlg::SetHighlight() {
    m_info.m_highlight = 1;
    Repaint();
}

void CLibEleDetailDlg::DropHighlight(int clearElement) {
    CKTAssemblyView* view = CKTAssemblyView::LabView();
    if (clearElement && view) view->ClearChosenElement();
    if (view) view->SetChosenElement({});
    m_info.m_highlight = 0;
    Repaint();
}

CLibEleDetailDlg::Shown CLibEleDetailDlg::ShownPicture() const {
    // The count is tested first: a disabled tile without units still shows the empty picture, and
    // only a disabled one with units shows nothing.
    if (m_info.m_count <= 0) return Shown::Empty;
    return m_info.m_enabled ? Shown::Picture : Shown::Nothing;
}

void CLibEleDetailDlg::paintEvent(QPaintEvent*) {
    LoadPictures();
    QPainter painter(this);
    const Shown shown = ShownPicture();
    const QImage& picture = shown == Shown::Picture ? m_pictureBitmap : m_emptyBitmap;
    if (shown != Shown::Nothing && !picture.isNull()) painter.drawImage(kPictureX, kPictureY, picture);
    if (m_info.m_highlight) {
        painter.setPen(QPen(QColor(0, 120, 215), 2));
        painter.drawRect(1, 1, kSize - 3, kSize - 3);
    }
    m_caption->setVisible(CaptionShown());
}

void CLibEleDetailDlg::OnLButtonDown(QPoint point) {
    // The picture area covers x 12 to 111 and y 0 to 99; clicks on the margins or the caption do
    // nothing.
    if (!QRect(kPictureX, kPictureY, kPictureArea, kPictureArea).contains(point)) return;
    CKTAssemblyView* view = CKTAssemblyView::LabView();
    CKTAssemblyFrame* frame = CKTAssemblyFrame::LabFrame();
    if (m_info.IsTool()) {
        // A tool goes to the hand on every click, whatever its count and state.
        if (view) view->ChooseTool(m_info.m_key, m_info.m_name, m_info.m_icon, m_info.m_icon);
        if (frame) frame->PreviewElement(m_info.m_key);
        if (view) view->ApplyElementCursor(this);
        return;
    }
    if (m_info.m_count <= 0 || m_info.m_enabled != 1) return;
    if (DisassemblyMode()) {
        // The unit leaves the tile only when the model returns 1 for the key; after any other
        // answer the count stays, though the preview below still follows the click.
        if (view && view->Document() && view->Document()->GetModel().SelectComponentToDisassemble(m_info.m_key) == 1) {
            TakeUnit();
            view->FitAllZ();
        }
    } else if (view) {
        // The places offered to the element held before go with it.
        view->ShowHeldTargets(false);
        view->ChooseElement(m_info.m_kind, m_info.m_key, m_info.m_name, m_info.m_icon);
        if (view->Document()) view->Document()->GetModel().OfferTargets(m_info.m_key);
        view->SetChosenElement(m_info.m_key);
        view->ShowHeldTargets(true);
        view->RequestRedraw();
        view->ApplyElementCursor(this);
    }
    if (frame) frame->PreviewElement(m_info.m_key);
    Repaint();
}

void CLibEleDetailDlg::OnRButtonDown() {
    m_info.m_highlight = 0;
    if (CKTAssemblyView* view = CKTAssemblyView::LabView()) {
        view->ClearChosenElement();
        view->SetChosenElement({});
    }
    if (m_list) m_list->ReleaseChoice(m_info.m_key, 0, 1);
    Repaint();
}

void CLibEleDetailDlg::mousePressEvent(QMouseEvent* event) {
    setFocus();
    // The base handler is not called, so the event stays accepted and does not travel up to the
    // list, whose own handler would clear the choice just made.
    if (event->button() == Qt::LeftButton) OnLButtonDown(event->position().toPoint());
    if (event->button() == Qt::RightButton) OnRButtonDown();
}

void CLibEleDetailDlg::mouseMoveEvent(QMouseEvent* event) {
    if (CKTAssemblyView* view = CKTAssemblyView::LabView()) view->ApplyElementCursor(this);
    const std::string tip = TipText();
    if (tip.empty())
        QToolTip::hideText();
    else
        QToolTip::showText(mapToGlobal(m_caption->geometry().bottomLeft()), kt::FromCp936(tip), this);
    QWidget::mouseMoveEvent(event);
}

void CLibEleDetailDlg::leaveEvent(QEvent* event) {
    QToolTip::hideText();
    QWidget::leaveEvent(event);
}
