/*
 * Shapes a window by a named region and lets the user drag it by its surface. Create detaches the
 * parent and calls OnInitDialog, which looks for the region bytes among the registered arrays,
 * then in a file, and applies the parsed result as size and mask. The mouse handlers share
 * m_dragging and m_grab, and DrawOutline makes the outline window on demand.
 */
#include "ui/RGNDlg.h"

#include "common/AppGlobals.h"
#include "common/IniStore.h"
#include "platform/Paths.h"

#include <QMouseEvent>
#include <QPainter>

#include <map>
#include <mutex>

namespace {

constexpr size_t kHeaderSize = 32;
constexpr size_t kRectSize = 16;
constexpr std::uint32_t kMaxRects = 100000;

std::mutex g_mutex;
std::map<std::string, std::vector<std::uint8_t>>& Regions() {
    static std::map<std::string, std::vector<std::uint8_t>> regions;
    return regions;
}

// Reads four bytes, lowest first. There is no bounds check, so the caller must have made sure that
// at + 3 lies inside the data.
std::int32_t Int32(const std::vector<std::uint8_t>& d, size_t at) {
    return std::int32_t(std::uint32_t(d[at]) | std::uint32_t(d[at + 1]) << 8 | std::uint32_t(d[at + 2]) << 16 |
                        std::uint32_t(d[at + 3]) << 24);
}

// The 2-pixel rim just inside the region.
QRegion Rim(const QRegion& r) {
    // A pixel stays in the inner part only if its neighbours two pixels away on all four sides are
    // in the region too; a square over 0 to 9 keeps 2 to 7.
    QRegion inner = r & r.translated(2, 0) & r.translated(-2, 0) & r.translated(0, 2) & r.translated(0, -2);
    return r - inner;
}

}  // namespace

CRGNDlg::CRGNDlg(int templateId, QWidget* parent, std::string regionName)
    : QDialog(parent), m_templateId(templateId), m_regionName(std::move(regionName)) {}

CRGNDlg::~CRGNDlg() { delete m_outline; }

void CRGNDlg::RegisterRegionResource(const std::string& name, std::vector<std::uint8_t> data) {
    std::lock_guard<std::mutex> lock(g_mutex);
    Regions()[name] = std::move(data);
}

bool CRGNDlg::ParseRegionData(const std::vector<std::uint8_t>& data, QRegion& region) {
    if (data.size() < kHeaderSize) return false;
    const std::uint32_t headerSize = std::uint32_t(Int32(data, 0));
    const std::uint32_t count = std::uint32_t(Int32(data, 8));
    // The count is limited before the size is computed, so the product stays small, and Int32
    // below cannot read past the end of the data.
    if (headerSize != kHeaderSize || count > kMaxRects || kHeaderSize + size_t(count) * kRectSize > data.size()) return false;
    QRegion result;
    for (std::uint32_t i = 0; i < count; ++i) {
        const size_t at = kHeaderSize + size_t(i) * kRectSize;
        const int l = Int32(data, at), t = Int32(data, at + 4), r = Int32(data, at + 8), b = Int32(data, at + 12);
        if (r < l || b < t) return false;
        // The stored right and bottom edges are exclusive while QRect's corners are inclusive: l 0
        // and r 10 cover pixels 0 to 9. Equal edges give an empty rectangle that adds nothing.
        result += QRect(QPoint(l, t), QPoint(r - 1, b - 1));
    }
    // Assigned only after every rectangle has passed, so a failure leaves the caller's region as
    // it was.
    region = result;
    return true;
}

bool CRGNDlg::Create() {
    setParent(nullptr);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    OnInitDialog();
    show();
    return true;
}

bool CRGNDlg::OnInitDialog() {
    if (QWidget* picture = findChild<QWidget*>(QString::number(IDC_PICTURE))) picture->setGeometry(rect());
    std::vector<std::uint8_t> data;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        auto it = Regions().find(m_regionName);
        if (it != Regions().end()) data = it->second;
    }
    if (data.empty()) {
        std::string bytes;
        if (kt::ReadWholeFile(kt::ResolvePath(kt::JoinPath(GetAppDirectory(), "res", m_regionName + ".rgn")), bytes))
            data.assign(bytes.begin(), bytes.end());
    }
    QRegion region;
    // A missing or damaged region leaves the window rectangular.
    if (!data.empty() && ParseRegionData(data, region) && !region.isEmpty()) {
        m_region = region;
        const QRect bounds = region.boundingRect();
        // The mask is in window coordinates, so the size counts from 0 and not from the region's
        // left edge: pixels 5 to 104 need a width of 105.
        resize(bounds.right() + 1, bounds.bottom() + 1);
        setMask(region);
    }
    return true;
}

void CRGNDlg::DrawOutline(QPoint screenPoint) {
    const QRegion shape = m_region.isEmpty() ? QRegion(rect()) : m_region;
    if (!m_outline) {
        // The outline has no parent that would delete it; mouseReleaseEvent and the destructor do.
        m_outline = new QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput);
        m_outline->setAttribute(Qt::WA_TransparentForMouseEvents);
        QPalette palette;
        palette.setColor(QPalette::Window, QColor(0, 0, 255));
        m_outline->setPalette(palette);
        m_outline->setAutoFillBackground(true);
    }
    const QRect bounds = shape.boundingRect();
    m_outline->setGeometry(QRect(screenPoint - m_grab, QSize(bounds.right() + 1, bounds.bottom() + 1)));
    m_outline->setMask(Rim(shape));
    m_outline->show();
    m_lastPoint = screenPoint;
}

void CRGNDlg::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QDialog::mousePressEvent(event);
    m_dragging = true;
    // Must be set before DrawOutline, which subtracts it: grabbed at (10, 5) with the pointer at
    // (210, 105), the outline's corner lies at (200, 100).
    m_grab = event->position().toPoint();
    DrawOutline(event->globalPosition().toPoint());
}

void CRGNDlg::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging) return QDialog::mouseMoveEvent(event);
    const QPoint point = event->globalPosition().toPoint();
    DrawOutline(point);
    move(point - m_grab);
    show();
}

void CRGNDlg::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_dragging) return QDialog::mouseReleaseEvent(event);
    m_dragging = false;
    delete m_outline;
    m_outline = nullptr;
    move(event->globalPosition().toPoint() - m_grab);
    show();
}
