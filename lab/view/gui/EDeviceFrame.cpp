#include "lab/view/gui/EDeviceFrame.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "lab/view/LabWireStyle.h"
#include "lab/view/gui/EDeviceView.h"
#include "platform/Codepage.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QStyle>

namespace {

CEDeviceFrame* g_frame = nullptr;
std::function<void(int, int)> g_menuTranslator;
// The bar is placed floating once per run; later the user's position stays.
bool g_barPlaced = false;

}  // namespace

CEDeviceFrame::CEDeviceFrame(QWidget* parent)
    : kt::MessageWindow<QMdiSubWindow>(parent), m_crWireColor(CLabWireStyle::kDefaultColour),
      m_dWireSize(CLabWireStyle::kDefaultSize) {
    resize(200, 200);
    setAttribute(Qt::WA_DeleteOnClose, false);
    if (!g_frame) g_frame = this;
    connect(this, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
        if ((before ^ now) & Qt::WindowActive) OnMDIActivate();
    });
}

CEDeviceFrame::~CEDeviceFrame() {
    m_pLibDlgBar.reset();
    if (g_frame == this) g_frame = nullptr;
}

CEDeviceFrame* CEDeviceFrame::GetActive() { return g_frame; }

CEDeviceView* CEDeviceFrame::GetView() const { return qobject_cast<CEDeviceView*>(widget()); }

void CEDeviceFrame::SetMenuTranslator(std::function<void(int, int)> translator) {
    g_menuTranslator = std::move(translator);
}

// ---- library bar -------------------------------------------------------------------------------

void CEDeviceFrame::CreateLibraryBar() {
    m_pLibDlgBar.reset();
    const CLabLibraryBar::Factory& factory = CLabLibraryBar::GetFactory();
    if (!factory) return;
    m_pLibDlgBar.reset(factory(*this));
    if (!m_pLibDlgBar) return;
    if (QWidget* bar = m_pLibDlgBar->Widget()) {
        bar->setParent(this, Qt::Tool);
        bar->hide();
    }
}

void CEDeviceFrame::ShowLibraryBar(int mode, int show) {
    if (!m_pLibDlgBar) return;
    QWidget* bar = m_pLibDlgBar->Widget();
    if (!bar) return;
    if (!g_barPlaced) {
        const int edge = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        bar->move(mapToGlobal(contentsRect().topLeft()) + QPoint(edge, edge + 4));
        g_barPlaced = true;
    }
    if (!show) {
        bar->hide();
        return;
    }
    bar->show();
    m_pLibDlgBar->ShowToolMode(mode);
}

int CEDeviceFrame::TakePickedDeviceType(std::string& type) {
    return m_pLibDlgBar ? m_pLibDlgBar->TakePickedDeviceType(type) : 0;
}

int CEDeviceFrame::GetPickedCable(std::string& cable) { return m_pLibDlgBar ? m_pLibDlgBar->GetPickedCable(cable) : 0; }

void CEDeviceFrame::ClearLibrarySelection() {
    if (m_pLibDlgBar) m_pLibDlgBar->ClearSelection();
}

// ---- wire style --------------------------------------------------------------------------------

void CEDeviceFrame::GetWireStyle(unsigned& colour, double& size) const {
    colour = m_crWireColor;
    size = m_dWireSize;
}

void CEDeviceFrame::OnWireColourButton(int id) {
    unsigned colour = 0;
    if (!CLabWireStyle::ColourOfButton(id, colour)) return;
    m_crWireColor = colour;
    if (m_pLibDlgBar) m_pLibDlgBar->SetWireListColour(colour);
    if (CEDeviceView* view = GetView()) view->SetWireMaterial(colour, -1);
}

void CEDeviceFrame::OnWireTypeSelected(int row) {
    double size = 0.0;
    if (!CLabWireStyle::SizeOfRow(row, size)) return;
    m_dWireSize = size;
    if (CEDeviceView* view = GetView()) view->SetWireRadius(size, -1);
}

// ---- window behaviour --------------------------------------------------------------------------

void CEDeviceFrame::OnMDIActivate() {
    setWindowTitle(kt::FromCp936(g_LangMain.GetValueNoMark("CEDeviceFrame", "DEVICEVIEW")));
    if (QWidget* main = mdiArea() ? mdiArea()->window() : nullptr) main->setWindowTitle(QStringLiteral("KTCNC Lab"));
    if (isVisible() && g_menuTranslator) g_menuTranslator(g_LanguageIndex, 2);
}

void CEDeviceFrame::closeEvent(QCloseEvent* event) {
    // The lab stays open for the whole run.
    event->ignore();
}

void CEDeviceFrame::hideEvent(QHideEvent* event) {
    kt::MessageWindow<QMdiSubWindow>::hideEvent(event);
    if (!event->spontaneous()) m_pLibDlgBar.reset();
}

void CEDeviceFrame::changeEvent(QEvent* event) {
    // Minimised with the bar showing: the bar goes with the frame and is not taken for closed.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && m_pLibDlgBar)
        if (QWidget* bar = m_pLibDlgBar->Widget(); bar && bar->isVisible()) m_pLibDlgBar->SetMinimised(1);
    kt::MessageWindow<QMdiSubWindow>::changeEvent(event);
}
