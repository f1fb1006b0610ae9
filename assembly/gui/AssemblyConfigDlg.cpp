/*
 * Builds the options dialog in code, fills its controls from the global settings and writes them
 * back only when OK is pressed. Until then edits live in the controls, in the gradient swatch and
 * in m_messageColours, so Cancel has nothing to undo. The tree and the pages are tied together by
 * page numbers: choosing an entry reads the number stored in it and ShowPage makes that one page
 * visible. The index order of the switches, speeds and message colours is shared by the
 * constructor, Load, OnDefault and OnOK, and must be changed in all of them together.
 */
#include "assembly/gui/AssemblyConfigDlg.h"

#include "assembly/gui/KTAssemblyFrame.h"
#include "common/GlobalIni.h"
#include "common/GlobalInfor.h"
#include "platform/Codepage.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The language file's bytes are code page 936, so each caption is converted before Qt sees it.
QString Text(const char* section, const char* key) { return kt::FromCp936(g_LangMain.GetValueNoMark(section, key)); }

// Red sits in the low byte and blue in the third: 0x0000FF becomes pure red and 0xFF0000 pure
// blue. ToColorRef is the exact reverse and drops any alpha.
QColor FromColorRef(unsigned c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
unsigned ToColorRef(const QColor& c) { return unsigned(c.red()) | unsigned(c.green()) << 8 | unsigned(c.blue()) << 16; }

// Shifts bind tighter than |, so each value is red | green << 8 | blue << 16: the top is 0x403020
// and the bottom 0xFFFFB4.
constexpr unsigned kDefaultTop = 32 | 48 << 8 | 64 << 16, kDefaultBottom = 180 | 255 << 8 | 255 << 16;
// In this byte order the warning default is blue and the error default red, not the other way
// round.
constexpr unsigned kDefaultNormal = 0x000000, kDefaultWarning = 0xFF0000, kDefaultError = 0x0000FF;

void PaintSwatch(QPushButton* button, unsigned colour) {
    QPixmap swatch(28, 14);
    swatch.fill(FromColorRef(colour));
    button->setIcon(QIcon(swatch));
    button->setIconSize(swatch.size());
}

}  // namespace

// The speed scale.

CSpeedScale::CSpeedScale(QSlider* slider, QWidget* parent) : QWidget(parent), m_slider(slider) {}

// Describes the slider to its style as if it stood at the given value and takes the centre of the
// handle the style would draw. The slider itself does not move. Asking the style, rather than
// dividing the width by ten, keeps the numbers right whatever margins and handle width the style
// uses.
int CSpeedScale::NumberX(int value) const {
    QStyleOptionSlider option;
    option.initFrom(m_slider);
    option.orientation = m_slider->orientation();
    option.minimum = m_slider->minimum();
    option.maximum = m_slider->maximum();
    option.sliderPosition = option.sliderValue = value;
    option.tickPosition = m_slider->tickPosition();
    option.tickInterval = m_slider->tickInterval();
    return m_slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, m_slider).center().x();
}

// As wide as the trackbar wants to be and one text line high.
QSize CSpeedScale::sizeHint() const { return {m_slider->sizeHint().width(), fontMetrics().height()}; }

// NumberX answers in the slider's coordinates, so the difference of the two x positions is added.
// That needs both widgets to have the same parent. Each number gets a box twice its own width
// centred on the tick: with a tick at 50, no shift and a width of 14, the box runs from 36 to 64,
// so "10" is centred as well as "1" and is not cut off.
void CSpeedScale::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int shift = m_slider->x() - x();
    for (int value = m_slider->minimum(); value <= m_slider->maximum(); ++value) {
        const QString number = QString::number(value);
        const int w = fontMetrics().horizontalAdvance(number);
        painter.drawText(QRect(NumberX(value) + shift - w, 0, 2 * w, height()), Qt::AlignCenter, number);
    }
}

// The gradient swatch.

CGradientSwatch::CGradientSwatch(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
    setMinimumSize(120, 80);
}

// Hands out a reference to one static function shared by all swatches, so assigning to it replaces
// the chooser everywhere. The default opens on black, not on the current colour, and leaves its
// argument untouched when the dialog is cancelled, which Qt reports as an invalid colour.
std::function<bool(unsigned&)>& CGradientSwatch::Chooser() {
    static std::function<bool(unsigned&)> chooser = [](unsigned& colour) {
        const QColor chosen = QColorDialog::getColor(Qt::black);
        if (!chosen.isValid()) return false;
        colour = ToColorRef(chosen);
        return true;
    };
    return chooser;
}

void CGradientSwatch::SetColours(unsigned top, unsigned bottom) {
    m_top = top;
    m_bottom = bottom;
    update();
}

void CGradientSwatch::OnClick(QPoint point) {
    // The lower half starts at the middle line.
    unsigned& colour = point.y() < height() / 2 ? m_top : m_bottom;
    // The chooser works on a copy, so the stored colour changes only after it returns true. An
    // empty function is skipped, because calling it would throw. In a swatch 80 high, y = 39 picks
    // the top colour and y = 40 the bottom one.
    unsigned chosen = colour;
    if (Chooser() && Chooser()(chosen)) colour = chosen;
    update();
}

void CGradientSwatch::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) OnClick(event->position().toPoint());
}

void CGradientSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, FromColorRef(m_top));
    gradient.setColorAt(1, FromColorRef(m_bottom));
    painter.fillRect(rect(), gradient);
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, Text("IDD_CONFIG_3DVPAGE", "IDC_CONFIG_3DVPAGE_TIP1"));
}

// The dialog.

CAssemblyConfigDlg::CAssemblyConfigDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Text("IDD_CONFIG", "TITILE"));
    resize(560, 360);
    m_tree = new QTreeWidget(this);
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(false);
    auto* pages = new QWidget(this);
    // All four pages share this one layout. Hidden widgets take no room in it, so the visible page
    // fills the whole area.
    auto* pageLayout = new QVBoxLayout(pages);
    pageLayout->setContentsMargins(0, 0, 0, 0);

    // Page 0: general switches.
    auto* com = new QGroupBox(Text("IDD_CONFIG_COMPAGE", "IDC_CONFIG_COMPAGE_TIP"));
    auto* comLayout = new QVBoxLayout(com);
    // Load and OnOK use these by position: 0 and 1 are the two start options, 2 is the animation
    // and 3 the tool display.
    static const char* const kSwitches[] = {"IDC_CONFIG_COMPAGE_CHK1", "IDC_CONFIG_COMPAGE_CHK2", "IDC_CONFIG_COMPAGE_CHK3", "IDC_CONFIG_COMPAGE_CHK4"};
    for (int i = 0; i < 4; ++i) comLayout->addWidget(m_switches[size_t(i)] = new QCheckBox(Text("IDD_CONFIG_COMPAGE", kSwitches[i])));
    comLayout->addStretch();
    // Page 1: speeds, fast on the left.
    auto* anm = new QGroupBox(Text("IDD_CONFIG_ANMPAGE", "IDC_CONFIG_ANMPAGE_TIP"));
    auto* anmLayout = new QGridLayout(anm);
    // The order is placing parts, removing parts, placing components, removing components, as
    // GetAssemblySpeeds and SetAssemblySpeeds take them.
    static const char* const kSpeeds[] = {"IDC_CONFIG_ANMPAGE_ASSPARTS", "IDC_CONFIG_ANMPAGE_DISASSPARTS", "IDC_CONFIG_ANMPAGE_ASSCOMPS",
                                          "IDC_CONFIG_ANMPAGE_DISASSCOMPS"};
    // Each speed takes three grid rows: its caption, the scale, then the slider between its two
    // end labels. For i = 2 these are rows 6, 7 and 8, with the end labels IDC_CONFIG_STATIC14 and
    // IDC_CONFIG_STATIC15.
    for (int i = 0; i < 4; ++i) {
        auto* slider = new QSlider(Qt::Horizontal);
        slider->setRange(1, 10);
        slider->setTickPosition(QSlider::TicksAbove);
        slider->setTickInterval(1);
        m_speeds[size_t(i)] = slider;
        const std::string fast = "IDC_CONFIG_STATIC" + std::to_string(10 + 2 * i), slow = "IDC_CONFIG_STATIC" + std::to_string(11 + 2 * i);
        anmLayout->addWidget(new QLabel(Text("IDD_CONFIG_ANMPAGE", kSpeeds[i])), 3 * i, 0, 1, 3);
        // The same column as the slider, so that the scale gets the same width and left edge.
        anmLayout->addWidget(m_scales[size_t(i)] = new CSpeedScale(slider), 3 * i + 1, 1);
        anmLayout->addWidget(new QLabel(Text("IDD_CONFIG_ANMPAGE", fast.c_str())), 3 * i + 2, 0);
        anmLayout->addWidget(slider, 3 * i + 2, 1);
        anmLayout->addWidget(new QLabel(Text("IDD_CONFIG_ANMPAGE", slow.c_str())), 3 * i + 2, 2);
    }
    // Page 2: the background.
    auto* bg = new QGroupBox(Text("IDD_CONFIG_3DVPAGE", "IDC_CONFIG_3DVPAGE_TIP"));
    auto* bgLayout = new QVBoxLayout(bg);
    bgLayout->addWidget(m_gradient = new CGradientSwatch);
    // Page 3: message colours.
    auto* msg = new QGroupBox(Text("IDD_CONFIG_MSGPAGE", "IDC_CONFIG_MSGPAGE_TIP"));
    auto* msgLayout = new QGridLayout(msg);
    static const char* const kKinds[] = {"IDC_CONFIG_MSGPAGE_NORMALS", "IDC_CONFIG_MSGPAGE_COMERRS", "IDC_CONFIG_MSGPAGE_COMERR1S"};
    for (int i = 0; i < 3; ++i) {
        msgLayout->addWidget(new QLabel(Text("IDD_CONFIG_MSGPAGE", kKinds[i])), i, 0);
        m_pickers[size_t(i)] = new QPushButton;
        // i is captured by value, since the loop variable is gone when the button is clicked. The
        // dialog opens on the current colour, and cancelling keeps it.
        connect(m_pickers[size_t(i)], &QPushButton::clicked, this, [this, i] {
            const QColor chosen = QColorDialog::getColor(FromColorRef(m_messageColours[size_t(i)]), this);
            if (chosen.isValid()) SetMessageColour(i, ToColorRef(chosen));
        });
        msgLayout->addWidget(m_pickers[size_t(i)], i, 1);
    }
    // The empty row below the three pickers takes the spare height and keeps them together at the
    // top.
    msgLayout->setRowStretch(3, 1);
    // The positions must match the Page enum, because ShowPage and PageShown index this array with
    // its values.
    m_pages = {com, anm, bg, msg};
    for (QWidget* page : m_pages) pageLayout->addWidget(page);

    auto* defaults = new QPushButton(Text("IDD_CONFIG", "IDC_CONFIG_DEFAULT"));
    auto* ok = new QPushButton(Text("IDD_CONFIG", "IDOK"));
    auto* cancel = new QPushButton(Text("IDD_CONFIG", "IDCANCEL"));
    ok->setDefault(true);
    connect(defaults, &QPushButton::clicked, this, &CAssemblyConfigDlg::OnDefault);
    connect(ok, &QPushButton::clicked, this, &CAssemblyConfigDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(defaults);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* right = new QVBoxLayout;
    right->addWidget(pages, 1);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_tree, 3);
    layout->addLayout(right, 7);

    // Load writes into the sliders, switches, swatch and pickers, so it has to come after all of
    // them are created.
    Load();
    // Entries in this order; their data are the page numbers.
    const std::pair<const char*, int> entries[] = {{"ID_TREE_ITEM1", kPageCom}, {"ID_TREE_ITEM2", kPage3DV}, {"ID_TREE_ITEM3", kPageAnm}, {"ID_TREE_ITEM4", kPageMsg}};
    // The display order differs from the page numbers: the second entry opens page 2 and the third
    // page 1. Hence the number is stored in the item and not derived from its row.
    for (const auto& [key, page] : entries) {
        auto* item = new QTreeWidgetItem(m_tree, {Text("IDD_CONFIG", key)});
        item->setData(0, Qt::UserRole, page);
    }
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // The current item is null when the tree is left without one; the shown page then stays.
        if (!item) return;
        if (const int page = item->data(0, Qt::UserRole).toInt(); page != m_curPage) ShowPage(page);
    });
    // Until this call none of the pages has been hidden.
    ShowPage(kPageCom);
}

// Without global settings the controls keep the state they were built with. A stored speed outside
// 1 to 10 is clamped by the slider, and OnOK would then store the clamped value.
void CAssemblyConfigDlg::Load() {
    if (!g_pGlobalInfor) return;
    int partAsm = 1, partDisasm = 1, compAsm = 1, compDisasm = 1;
    g_pGlobalInfor->GetAssemblySpeeds(partAsm, partDisasm, compAsm, compDisasm, 0);
    const int speeds[] = {partAsm, partDisasm, compAsm, compDisasm};
    for (int i = 0; i < 4; ++i) m_speeds[size_t(i)]->setValue(speeds[i]);
    unsigned normal = 0, warning = 0, error = 0;
    g_pGlobalInfor->GetMessageColors(normal, warning, error, 0);
    SetMessageColour(0, normal);
    SetMessageColour(1, warning);
    SetMessageColour(2, error);
    unsigned top = 0, bottom = 0;
    g_pGlobalInfor->GetViewColors(top, bottom, 0, CGlobalInfor::PAIR_BACKGROUND);
    m_gradient->SetColours(top, bottom);
    int load = 1, tips = 1;
    g_pGlobalInfor->GetInitOptions(load, tips, 0);
    m_switches[0]->setChecked(load != 0);
    m_switches[1]->setChecked(tips != 0);
    m_switches[2]->setChecked(g_pGlobalInfor->GetAnimInAssembly(0) != 0);
    m_switches[3]->setChecked(g_pGlobalInfor->GetShowToolInAssembly(0) != 0);
}

// The only place that writes m_messageColours, which keeps the number and the button's swatch in
// step.
void CAssemblyConfigDlg::SetMessageColour(int i, unsigned colour) {
    m_messageColours[size_t(i)] = colour;
    PaintSwatch(m_pickers[size_t(i)], colour);
}

void CAssemblyConfigDlg::ShowPage(int page) {
    m_curPage = page;
    for (int i = 0; i < 4; ++i) m_pages[size_t(i)]->setVisible(i == page);
}

// Tests the page's own hidden flag rather than isVisible, so the answer is right even while the
// dialog itself is not on screen.
bool CAssemblyConfigDlg::PageShown(int page) const { return !m_pages[size_t(page)]->isHidden(); }

// An index outside the tree gives a null item and is ignored. Otherwise the change of current item
// switches the page through the connection made in the constructor.
void CAssemblyConfigDlg::SelectEntry(int index) {
    if (QTreeWidgetItem* item = m_tree->topLevelItem(index)) m_tree->setCurrentItem(item);
}

// Only the controls change here; the settings follow when OK is pressed, and Cancel still drops
// the defaults.
void CAssemblyConfigDlg::OnDefault() {
    switch (m_curPage) {
    case kPageCom: for (QCheckBox* box : m_switches) box->setChecked(true); break;
    case kPageAnm: for (QSlider* slider : m_speeds) slider->setValue(1); break;
    case kPage3DV: m_gradient->SetColours(kDefaultTop, kDefaultBottom); break;
    case kPageMsg:
        SetMessageColour(0, kDefaultNormal);
        SetMessageColour(1, kDefaultWarning);
        SetMessageColour(2, kDefaultError);
        break;
    default: break;
    }
}

void CAssemblyConfigDlg::OnOK() {
    if (g_pGlobalInfor) {
        g_pGlobalInfor->SetAssemblySpeeds(m_speeds[0]->value(), m_speeds[1]->value(), m_speeds[2]->value(), m_speeds[3]->value());
        g_pGlobalInfor->SetMessageColors(m_messageColours[0], m_messageColours[1], m_messageColours[2]);
        // The new colours are already in the settings when an open lab frame is told to apply
        // them. With no frame open, storing them is enough.
        if (CKTAssemblyFrame* frame = CKTAssemblyFrame::LabFrame()) frame->ApplyMessageColours();
        g_pGlobalInfor->SetViewColors(m_gradient->Top(), m_gradient->Bottom(), CGlobalInfor::PAIR_BACKGROUND);
        g_pGlobalInfor->SetInitOptions(m_switches[0]->isChecked(), m_switches[1]->isChecked());
        g_pGlobalInfor->SetAnimInAssembly(m_switches[2]->isChecked());
        g_pGlobalInfor->SetShowToolInAssembly(m_switches[3]->isChecked());
    }
    // The dialog closes as accepted even when there are no global settings to write to.
    accept();
}
