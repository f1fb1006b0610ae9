/*
 * Builds the page's records once in the constructor, then moves the one widget between two places:
 * a frameless window over the primary screen and its former parent. LayoutItems does the move,
 * loads the pictures, places the buttons and reopens the current item. A click on an item sets
 * m_currentCommand and has OpenItem fill the sub-item column; a click there is looked up under
 * that command and handed to RunSelection. File-level state holds the hook run after covering and
 * the page that modal windows must stay above.
 */
#include "app/welcome/gui/WelcomeView.h"

#include "app/startup/LanguageTexts.h"
#include "app/startup/ShellGlobals.h"
#include "app/welcome/WelcomeLayout.h"
#include "app/welcome/gui/WelcomeButton.h"
#include "app/frame/gui/FrameServices.h"
#include "app/frame/gui/MainFrame.h"
#include "common/AppGlobals.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"
#include "state/StateParams.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace {

// The language texts are in code page 936 and must be converted for Qt; an empty id gives an empty
// tip without a lookup.
QString Tip(const std::string& section, const std::string& textId) {
    return textId.empty() ? QString() : kt::FromCp936(GetLabLangText(section, textId));
}

}  // namespace

CWelcomeView::CWelcomeView(QWidget* parent) : QWidget(parent) {
    setObjectName("welcomeView");
    setAttribute(Qt::WA_OpaquePaintEvent);  // the page paints every pixel itself
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The page never keeps the program running after the main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    CWelcomePageFile file;
    file.Load(CWelcomePageFile::RecordsPath(g_PlatformFlag != 0));
    WelcomeRecords records = BuildWelcomeRecords(file, Chinese());
    m_items = std::move(records.items);
    m_subItems = std::move(records.subItems);
    m_itemCount = records.itemCount;
    for (int k = 0; k < kItemSlots; ++k) {
        auto* button = new CWelcomeButton(kFirstItemId + k, this);
        button->setObjectName(QString("item%1").arg(kFirstItemId + k));
        button->hide();
        // A slot whose id lies past kLastItemId keeps its button but gets no click handler.
        if (kFirstItemId + k <= kLastItemId)
            connect(button, &QAbstractButton::clicked, this, [this, id = kFirstItemId + k] { OnItemButton(id); });
        m_itemButtons[size_t(k)] = button;
    }
    connect(&m_launcher, &CTrainerLauncher::Started, this, &CWelcomeView::OnTrainerStarted);
    connect(&m_launcher, &CTrainerLauncher::Finished, this, &CWelcomeView::OnTrainerEnded);
    connect(&m_launcher, &CTrainerLauncher::FailedToStart, this, [this](const QString& reason) {
        const std::string text = GetLabLangText("WELCOME", "NOSTART");
        kt::MessageBox(kt::FormatText(text, {m_subItemText, kt::ToCp936(reason)}), {}, kt::MB_OK | kt::MB_ICONWARNING);
    });
    // The listener captures this, so the destructor has to remove it; otherwise a language change
    // would call into a deleted page.
    m_languageListener = AddLanguageListener([this] { ApplyTexts(); });
}

CWelcomeView::~CWelcomeView() { RemoveLanguageListener(m_languageListener); }

bool CWelcomeView::Chinese() const { return g_LanguageIndex == 0; }

// The "Kestrova" edition, as the FANUC 0i-M configuration names it.
bool CWelcomeView::CustomerEdition() const { return g_pStateParams && g_pStateParams->m_settings.welcomeBranding == 1; }

CWelcomeButton* CWelcomeView::ItemButton(int slot) const {
    return slot >= 0 && slot < kItemSlots ? m_itemButtons[size_t(slot)] : nullptr;
}

int CWelcomeView::FindItemIndex(int kind) const {
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].kind == kind) return int(i);
    return 0;
}

namespace {
std::function<void()> g_afterCovering;
QPointer<CWelcomeView> g_coveringPage;

// The page is itself a top-level window, so its type is left out and it can never be kept above
// itself.
bool IsModalWindow(const QWidget* widget) {
    return widget->isWindow() && widget->isModal() && !qobject_cast<const CWelcomeView*>(widget);
}

// A modal window (the tip of the day, a question) must stay above the covering page: under it the
// page looks frozen, since the modal window takes every input.
void KeepAbovePage(QWidget* window) {
    // The flag is set on the native window because changing a QWidget's window flags hides the
    // widget. A window without a native handle yet is only raised.
    if (QWindow* handle = window->windowHandle()) handle->setFlag(Qt::WindowStaysOnTopHint, true);
    window->raise();
}

class ModalWindowsAbovePage : public QObject {
public:
    using QObject::QObject;
    // Show events also go to objects that are not widgets, so isWidgetType must be tested before
    // the casts. Returning false lets the event reach its receiver.
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Show && object->isWidgetType() && g_coveringPage &&
            g_coveringPage->IsCoveringScreen() && IsModalWindow(static_cast<QWidget*>(object)))
            KeepAbovePage(static_cast<QWidget*>(object));
        return false;
    }
};

// Installs the filter on the first call only, with qApp as its parent. The loop then lifts modal
// windows that are already open, since their Show event came too early for the filter.
void KeepModalWindowsAbove(CWelcomeView* page) {
    static ModalWindowsAbovePage* const filter = [] {
        auto* made = new ModalWindowsAbovePage(qApp);
        qApp->installEventFilter(made);
        return made;
    }();
    (void)filter;
    g_coveringPage = page;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && IsModalWindow(window)) KeepAbovePage(window);
}
}  // namespace

void CWelcomeView::SetAfterCovering(std::function<void()> hook) { g_afterCovering = std::move(hook); }

void CWelcomeView::LayoutItems(bool show) {
    if (!m_fontMade) {
        m_buttonFont = font();
        m_buttonFont.setPixelSize(16);
        m_buttonFont.setBold(true);
        m_fontMade = true;
    }
    // Keeps the count within the button array; LoadItemButtons may lower it further.
    m_buttonCount = std::clamp(m_itemCount, 0, kItemSlots);
    for (int k = 0; k < kItemSlots; ++k) {
        m_itemButtons[size_t(k)]->setFont(m_buttonFont);
        if (k >= m_buttonCount) m_itemButtons[size_t(k)]->hide();
    }

    if (!show) {
        if (!m_covering) return;
        m_covering = false;
        hide();
        // An MDI frame takes the page back through setWidget, another parent through setParent.
        // Reparenting hides a widget, so both ways need the show that follows.
        if (auto* frame = qobject_cast<QMdiSubWindow*>(m_savedParent.data())) {
            // Taking the page back must not show a frame that was hidden.
            const bool hidden = frame->isHidden();
            frame->setWidget(this);
            QWidget::show();
            if (hidden) frame->hide();
            return;
        }
        if (m_savedParent) {
            setParent(m_savedParent);
        }
        QWidget::show();
        return;
    }

    // Over the whole screen, above every window of the desktop.
    if (!m_covering) {
        m_savedParent = parentWidget();
        if (!m_frame) m_frame = qobject_cast<QMdiSubWindow*>(m_savedParent.data());
        // The frame lets go of the page without deleting it, so that it can become a window of its
        // own.
        if (auto* frame = qobject_cast<QMdiSubWindow*>(m_savedParent.data())) frame->setWidget(nullptr);
        setParent(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        m_covering = true;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    setGeometry(screen ? screen->geometry() : QRect(0, 0, 1024, 768));
    // Full screen also for the window manager of X11, so that no panel stays above the page.
    showFullScreen();
    raise();
    activateWindow();
    setFocus();

    // The pictures first: a button takes the size of its picture, and the layout needs it.
    LoadItemButtons();
    const WelcomeRect page{0, 0, width(), height()};
    // Tested after the pictures are loaded, because LoadItemButtons may have lowered the count,
    // even to 0, and the index m_buttonCount - 1 must not wrap.
    if (m_buttonCount > 0) {
        CWelcomeButton* last = m_itemButtons[size_t(m_buttonCount - 1)];
        const std::vector<WelcomePoint> points = ItemButtonPositions(page, m_buttonCount, last->height());
        for (int i = 0; i < m_buttonCount; ++i) {
            m_itemButtons[size_t(i)]->move(points[size_t(i)].x, points[size_t(i)].y);
            m_itemButtons[size_t(i)]->show();
        }
        // The last button in use is placed with the others and then moved to the exit position, so
        // the item list has to end with the exit item.
        const WelcomePoint corner = ExitButtonPosition(page, last->width(), last->height());
        last->move(corner.x, corner.y);
    }
    for (size_t i = 0; i < m_items.size() && int(i) < m_buttonCount; ++i) {
        CWelcomeButton* button = m_itemButtons[i];
        if (m_items[i].commandId == m_currentCommand) {
            button->SetPressedLook(true);
            // Returns at once when this item is already open, so a repeated layout keeps the
            // sub-item buttons that are there.
            OpenItem(m_items[i].kind, 1);
            m_selectedItem = int(i);
        } else {
            button->SetPressedLook(false);
        }
    }
    update();
    // Must follow raise() above, which would otherwise lift the page over the modal windows again.
    // The hook comes last for the same reason: it finds the page already in front.
    KeepModalWindowsAbove(this);
    if (g_afterCovering) g_afterCovering();
}

void CWelcomeView::ShowOverMainWindow(QWidget* mainWindow) {
    if (!mainWindow) return;
    // Cleared so that Esc and a close request no longer lead to GoToMainWindow; Qt::Widget then
    // drops the frameless and stay-on-top window flags.
    m_covering = false;
    setParent(mainWindow, Qt::Widget);
    setGeometry(mainWindow->rect());
    QWidget::show();
    raise();
}

void CWelcomeView::keyPressEvent(QKeyEvent* event) {
    const bool altF4 = event->key() == Qt::Key_F4 && (event->modifiers() & Qt::AltModifier);
    // Both keys step back only while the page covers the screen; otherwise QWidget handles them
    // like any other key.
    if (m_covering && (event->key() == Qt::Key_Escape || altF4)) {
        GoToMainWindow();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CWelcomeView::closeEvent(QCloseEvent* event) {
    if (!m_covering) {
        QWidget::closeEvent(event);
        return;
    }
    // The close is refused, so the widget lives on, and becomes a step back to the main window.
    event->ignore();
    GoToMainWindow();
}

void CWelcomeView::LoadItemButtons() {
    CWelcomePageFile file;
    file.Load(CWelcomePageFile::PicturesPath(CustomerEdition(), g_PlatformFlag != 0));
    const bool chinese = Chinese();
    const int count = std::clamp(file.ItemCount(chinese), 0, kItemSlots);
    // The smaller of the file's count and the current one holds: with 6 records and 5 listed
    // buttons, 5 stay in use. The count can only shrink here; LayoutItems sets it anew from
    // m_itemCount.
    m_buttonCount = std::min(count, m_buttonCount);
    for (int n = 1; n <= count; ++n) {
        // The page file numbers its items from 1, the button array from 0.
        const WelcomeButtonSpec spec = file.ItemButton(n, chinese);
        CWelcomeButton* button = m_itemButtons[size_t(n - 1)];
        const QString tip = Tip("TEXT", spec.textId);
        button->setToolTip(tip);
        button->setText(tip);
        button->LoadPictures(spec.picture.empty() ? std::string() : kt::JoinPath(CWelcomePageFile::Folder(), spec.picture));
        // LoadPictures sets the size only when the normal picture was read; without it the button
        // takes the size hint of 160 by 40, which the layout then uses.
        if (!button->HasPicture()) button->resize(button->sizeHint());
    }
}

void CWelcomeView::OpenItem(int kind, int /*flag*/) {
    const int index = FindItemIndex(kind);
    // An open item keeps its buttons. To have them rebuilt, as after a language change, m_openItem
    // must first be set to -1.
    if (index == m_openItem) return;
    m_openItem = index;
    CWelcomePageFile file;
    file.Load(CWelcomePageFile::PicturesPath(CustomerEdition(), g_PlatformFlag != 0));
    // Searched again because FindItemIndex answers 0 both for the first item and for a kind that
    // no item has.
    auto found = std::find_if(m_items.begin(), m_items.end(), [kind](const tag_Id& item) { return item.kind == kind; });
    if (found == m_items.end()) return;
    const int i = int(found - m_items.begin());
    const bool chinese = Chinese();
    const int count = std::min(file.ShownSubItemCount(i + 1, chinese), kSubItemSlots);
    if (count < 1) return;

    const WelcomeRect page{0, 0, width(), height()};
    const SubItemColumn column = SubItemButtonColumn(page, count);
    // Deferred deletion keeps a button alive until control is back in the event loop, so a button
    // whose click is still being handled is not destroyed under its own handler.
    for (CWelcomeButton* old : m_subButtons) old->deleteLater();
    m_subButtons.clear();
    for (int m = 0; m < count; ++m) {
        const int id = kFirstSubItemId + m;
        auto* button = new CWelcomeButton(id, this);
        button->setObjectName(QString("sub%1").arg(id));
        button->setFont(m_buttonFont);
        button->resize(140, 40);
        const WelcomeButtonSpec spec = file.SubItemButton(i + 1, m + 1, chinese);
        button->LoadPictures(spec.picture.empty() ? std::string() : kt::JoinPath(CWelcomePageFile::Folder(), spec.picture));
        const QString tip = Tip("SUB_TEXT", spec.textId);
        button->setToolTip(tip);
        button->setText(tip);
        const WelcomePoint at = column.At(m);
        // Has to come after LoadPictures, which resizes the button to its picture; the column's
        // fixed cell size wins.
        button->setGeometry(at.x, at.y, SubItemColumn::kWidth, SubItemColumn::kHeight);
        connect(button, &QAbstractButton::clicked, this, [this, id] { OnSubItemButton(id); });
        button->show();
        m_subButtons.push_back(button);
    }
    update();
}

void CWelcomeView::OnItemButton(int id) {
    const int before = m_currentCommand;
    m_currentCommand = id;
    // Walks a copy, so the loop stays valid whatever RunSelection does to m_items in the meantime.
    for (const tag_Id& item : std::vector<tag_Id>(m_items)) {
        if (item.commandId != id) continue;
        if (item.kind != KIND_EXIT) {
            OpenItem(item.kind, 0);
            continue;
        }
        RunSelection(KIND_EXIT);
        // An exit called off (Cancel, a cycle still running) leaves the page as it was: the
        // sub-items still shown answer only while their own item is the chosen one, so with Exit
        // left chosen every click on them would do nothing.
        if (m_covering) m_currentCommand = before;
    }
    // Runs after the command may have been put back, so the pressed look and m_selectedItem follow
    // the command that holds in the end.
    for (size_t i = 0; i < m_items.size() && int(i) < kItemSlots; ++i) {
        const bool chosen = m_items[i].commandId == m_currentCommand;
        m_itemButtons[i]->SetPressedLook(chosen);
        if (chosen) m_selectedItem = int(i);
        m_itemButtons[i]->update();
    }
    repaint();
}

void CWelcomeView::OnSubItemButton(int id) {
    // Filled before anything runs, because the message about a trainer that failed to start quotes
    // this text.
    m_subItemText.clear();
    const int position = id - kFirstSubItemId;
    if (position >= 0 && position < int(m_subButtons.size()))
        m_subItemText = kt::ToCp936(m_subButtons[size_t(position)]->toolTip());
    const bool customer = CustomerEdition();
    for (size_t i = 0; i < m_items.size(); ++i) {
        const tag_Id& item = m_items[i];
        if (item.commandId != m_currentCommand) continue;
        // Outside the customer edition the position must match as well: if two items shared a
        // command, only the one marked last in m_selectedItem would answer.
        if (!customer && int(i) != m_selectedItem) continue;
        for (const tag_Id& sub : m_subItems) {
            // Every open item numbers its buttons from kFirstSubItemId, so an id alone does not
            // name a sub-item; the parent command must agree too. The first match ends the search.
            if (sub.commandId != id || sub.parent != m_currentCommand) continue;
            m_subKind = sub.kind;
            RunSelection(item.kind);
            return;
        }
    }
    // The customer edition goes by its records alone. Otherwise the fixed numbering decides, and
    // for some ids it leaves m_subKind as the previous click set it.
    if (customer) return;
    int itemKind = 0;
    if (OlderSubItemNumbering(m_currentCommand, id, m_subKind, itemKind)) RunSelection(itemKind);
}

void CWelcomeView::ApplyTexts() {
    // The pictures and tips of the shown language. Hidden, the page builds its items and the open
    // item's sub-items anew when it shows next.
    if (!m_covering) {
        m_openItem = -1;
        return;
    }
    const int open = m_openItem;
    LoadItemButtons();
    // The old index is saved above, since OpenItem would take an unchanged m_openItem as already
    // open and keep the texts of the former language.
    m_openItem = -1;
    if (open >= 0 && open < int(m_items.size())) OpenItem(m_items[size_t(open)].kind, 1);
    update();
}

void CWelcomeView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect c = rect();
    const QPixmap banner = LoadBitmapFile(kt::JoinPath(CWelcomePageFile::Folder(), "welcome.bmp"));
    const int w = banner.width(), h = banner.height();
    // The bottom strip starts at nine tenths of the height: on a page 1080 pixels high, bottom()
    // is 1079 and the strip starts at 972.
    const int stripTop = c.top() + int(0.9 * (c.bottom() + 1));
    // A QRect made from two points includes both corners, hence the - 1 where the next band
    // begins. Without a banner, w and h are 0, this fill is empty and the gradient starts at the
    // top.
    p.fillRect(QRect(QPoint(c.left() + w, c.top()), QPoint(c.right(), c.top() + h - 1)), QColor(51, 162, 246));
    QLinearGradient gradient(c.left(), 0, c.right(), 0);
    gradient.setColorAt(0, QColor(39, 88, 199));
    gradient.setColorAt(1, QColor(136, 213, 255));
    p.fillRect(QRect(QPoint(c.left(), c.top() + h), QPoint(c.right(), stripTop - 1)), gradient);
    if (!banner.isNull()) p.drawPixmap(c.topLeft(), banner);
    if (m_openItem >= 0 && m_openItem < kItemSlots && m_itemButtons[size_t(m_openItem)]->isVisible()) {
        // The white line beside the items column, broken beside the open item.
        const QRect button = m_itemButtons[size_t(m_openItem)]->geometry();
        // QRect::right() is one less than left plus width, which the + 1 makes good. A button at
        // 20 with width 140 has right() 159, and the line stands at 158, just inside its edge.
        const int x = c.left() + button.right() + 1 - 2;
        p.setPen(Qt::white);
        p.drawLine(x, c.top() + h, x, button.top() - 1);
        p.drawLine(x, button.bottom() + 1 - 2, x, stripTop - 1);
    }
    p.fillRect(QRect(QPoint(c.left(), stripTop), c.bottomRight()), QColor(27, 58, 127));
}
