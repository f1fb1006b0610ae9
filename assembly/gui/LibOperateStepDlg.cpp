/*
 * Shows the model as a tree of steps: components with their parts beneath them, then the free
 * parts, each with a done mark and a transparency mark. FillTree() builds the rows from the lab's
 * document, and each row carries its key, picture number and done flag as item data. The other
 * methods find a row by its key and read or change that data, so they need no model; RenewTexts()
 * uses one to renew the names. A click goes the other way: it can change the transparency in the
 * model and asks the frame for a preview.
 */
#include "assembly/gui/LibOperateStepDlg.h"

#include "assembly/AssemblyDoc.h"
#include "assembly/Component.h"
#include "assembly/ModelPart.h"
#include "assembly/gui/KTAssemblyFrame.h"
#include "assembly/gui/KTAssemblyView.h"
#include "assembly/gui/LabPictures.h"
#include "common/GlobalIni.h"
#include "platform/Codepage.h"
#include "platform/gui/Resources.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <strings.h>

namespace {

std::string StepText(const char* key) { return g_LangMain.GetValueNoMark("CLibOperateStepDlg", key); }

QIcon StepIcon(int image) {
    // The strip is loaded once and shared by all rows. The mask drops the alpha byte, so magenta
    // is matched whatever its alpha.
    static const QImage strip = SeeThrough(kt::LoadBitmapImage(851), [](QRgb c) { return (c & 0xFFFFFF) == 0xFF00FF; });
    // Pictures lie side by side, 16 pixels wide: number 2 covers x = 32 to 47 and needs a strip at
    // least 48 wide. A shorter strip gives an empty icon.
    if (strip.width() < 16 * (image + 1)) return {};
    return QIcon(QPixmap::fromImage(strip.copy(16 * image, 0, 16, 16)));
}

std::string KeyOf(const QTreeWidgetItem* item) { return item ? item->data(0, CLibOperateStepDlg::kKeyRole).toString().toStdString() : std::string(); }

}  // namespace

CLibOperateStepDlg::CLibOperateStepDlg(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    m_tree = new QTreeWidget(this);
    m_tree->setColumnCount(3);
    m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tree->setMouseTracking(true);
    connect(m_tree, &QTreeWidget::itemClicked, this, &CLibOperateStepDlg::OnClickEntry);
    LayoutTree();
}

void CLibOperateStepDlg::resizeEvent(QResizeEvent*) { LayoutTree(); }

void CLibOperateStepDlg::ApplyTexts() {
    m_tree->setHeaderLabels({kt::FromCp936(StepText("LISTCTRLCOL1")), kt::FromCp936(StepText("LISTCTRLCOL2")),
                             kt::FromCp936(StepText("LISTCTRLCOL3"))});
}

// The widths follow the tree's width but never fall below 20: for 400 they are 195, 75 and 95.
// Stretching is turned off so that the last column keeps its share.
void CLibOperateStepDlg::LayoutTree() {
    m_tree->setGeometry(2, 2, std::max(1, width() - 4), std::max(1, height() - 4));
    const int w = m_tree->width();
    ApplyTexts();
    m_tree->header()->setStretchLastSection(false);
    m_tree->setColumnWidth(0, std::max(20, w / 2 - 5));
    m_tree->setColumnWidth(1, std::max(20, w / 5 - 5));
    m_tree->setColumnWidth(2, std::max(20, w / 4 - 5));
}

void CLibOperateStepDlg::mouseMoveEvent(QMouseEvent* event) {
    if (CKTAssemblyView* view = CKTAssemblyView::LabView()) view->ApplyElementCursor(this);
    QWidget::mouseMoveEvent(event);
}

QTreeWidgetItem* CLibOperateStepDlg::AddEntry(QTreeWidgetItem* parent, const std::string& key, const std::string& name, int image,
                                              int assembled) {
    // A null parent makes a top-level row. Either constructor hands the item to the tree, which
    // deletes it in clear().
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
    item->setText(0, kt::FromCp936(name));
    item->setIcon(0, StepIcon(image));
    item->setData(0, kKeyRole, QString::fromStdString(key));
    item->setData(0, Qt::UserRole, image);
    MarkDone(item, assembled);
    // Setting a check state, even Unchecked, is what makes Qt draw a box in this column.
    item->setCheckState(2, Qt::Unchecked);
    // The click handler turns the mark, with the entries beneath it.
    item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    return item;
}

// Rebuilds the tree from nothing, so item pointers from before the call are no longer valid and
// marks set by hand are lost. While m_filling is set OnClickEntry() ignores clicks, so each way
// out must reset it. Without a view, a document or a frame the tree stays empty.
void CLibOperateStepDlg::FillTree() {
    m_filling = true;
    m_tree->clear();
    CKTAssemblyView* view = CKTAssemblyView::LabView();
    CKTAssemblyFrame* frame = CKTAssemblyFrame::LabFrame();
    if (!view || !view->Document() || !frame) {
        m_filling = false;
        return;
    }
    KAM::AssemblyModel& model = view->Document()->GetModel();
    // Kinds 2, 0 and 1 have pictures of their own. Another kind, such as -1 for an element not
    // found, takes the caller's fallback: the component picture for a component, the part picture
    // for a part inside one and the connector picture for a free part.
    auto image = [&](int kind, int other) { return kind == 2 ? m_imgComponent : kind == 0 ? m_imgPart : kind == 1 ? m_imgConnector : other; };
    for (const auto& c : model.GetComponents()) {
        QTreeWidgetItem* entry =
            AddEntry(nullptr, c->GetId(), c->GetName(), image(frame->GetElementKindByName(c->GetName()), m_imgComponent), c->IsAssembled());
        // RenewTexts() reads this flag to know whether a key belongs to a component or to a part;
        // the rows of parts leave it unset, which reads as false.
        entry->setData(0, kComponentRole, true);
        for (const KAM::ModelPart* p : c->GetParts())
            AddEntry(entry, p->GetId(), p->GetName(), image(frame->GetElementKind(p->GetId()), m_imgPart), p->IsAssembled());
    }
    std::vector<KAM::ModelPart*> free;
    model.CollectFreeParts(free);
    for (const KAM::ModelPart* p : free)
        AddEntry(nullptr, p->GetId(), p->GetName(), image(frame->GetElementKind(p->GetId()), m_imgConnector), p->IsAssembled());
    if (m_tree->topLevelItemCount() > 0) m_tree->topLevelItem(0)->setExpanded(true);
    m_filling = false;
}

// Goes through the rows from top to bottom, children after their parent, and compares keys without
// regard to ASCII case. If a key occurs twice, the first row is the one found, so the methods that
// look up by key act on that one alone.
QTreeWidgetItem* CLibOperateStepDlg::FindEntry(const std::string& key) const {
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if (strcasecmp(KeyOf(*it).c_str(), key.c_str()) == 0) return *it;
    return nullptr;
}

// The mark's text is of the language it was set in; the flag beside it serves a switch.
void CLibOperateStepDlg::MarkDone(QTreeWidgetItem* item, int done) {
    item->setText(1, kt::FromCp936(StepText(done ? "CHKYES" : "CHKNO")));
    item->setData(1, Qt::UserRole, done != 0);
}

// Returns 0 when no row has the key, which tells the caller that nothing was marked.
int CLibOperateStepDlg::SetItemDone(const std::string& key, int done) {
    QTreeWidgetItem* item = FindEntry(key);
    if (!item) return 0;
    MarkDone(item, done);
    return 1;
}

void CLibOperateStepDlg::SetAllDone(int done) {
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) MarkDone(*it, done);
}

// Sets the headers, marks and names again without rebuilding, so that the done and transparency
// marks survive a language switch. The names come from the model, which must already hold them in
// the new language.
void CLibOperateStepDlg::RenewTexts() {
    ApplyTexts();
    CKTAssemblyView* view = CKTAssemblyView::LabView();
    const KAM::AssemblyModel* model = view && view->Document() ? &view->Document()->GetModel() : nullptr;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        QTreeWidgetItem* item = *it;
        // Writes the flag back unchanged; the point is the text, which MarkDone() fetches in the
        // current language.
        MarkDone(item, item->data(1, Qt::UserRole).toBool());
        if (!model) continue;
        const std::string key = KeyOf(item);
        // The cast gives both branches one common base pointer type. An object no longer found
        // leaves the row's old name in place.
        const KAM::AssemblyObject* object = item->data(0, kComponentRole).toBool()
                                                ? static_cast<const KAM::AssemblyObject*>(model->FindComponent(key))
                                                : model->FindPart(key);
        if (object) item->setText(0, kt::FromCp936(object->GetName()));
    }
}

bool CLibOperateStepDlg::IsMarkedDone(const std::string& key) const {
    const QTreeWidgetItem* item = FindEntry(key);
    return item && item->data(1, Qt::UserRole).toBool();
}

// Changes the marks alone. Unlike a click it does not tell the model, so the caller has to keep
// the shapes in step.
void CLibOperateStepDlg::SetAllTransparent(int flag) {
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) (*it)->setCheckState(2, flag ? Qt::Checked : Qt::Unchecked);
}

void CLibOperateStepDlg::OnClickEntry(QTreeWidgetItem* item, int column) {
    if (!item || m_filling) return;
    const std::string key = KeyOf(item);
    if (column == 2) {
        // Checked means transparent, here and in SetAllTransparent.
        const bool transparent = item->checkState(2) != Qt::Checked;
        // A work list that grows while it is walked, hence the index: push_back() could invalidate
        // an iterator. For a component with two parts it starts with one row, grows to three and
        // ends after the third. A click on a part leaves its component's mark as it was.
        std::vector<QTreeWidgetItem*> below{item};
        for (size_t i = 0; i < below.size(); ++i) {
            below[i]->setCheckState(2, transparent ? Qt::Checked : Qt::Unchecked);
            for (int c = 0; c < below[i]->childCount(); ++c) below.push_back(below[i]->child(c));
        }
        if (CKTAssemblyView* view = CKTAssemblyView::LabView(); view && view->Document()) {
            // One call with the clicked row's key, made after the marks below it were turned. The
            // redraw is needed for the view to show the change.
            view->Document()->GetModel().SetTransparentById(key, transparent ? 1 : 0);
            view->RequestRedraw();
        }
    }
    // Runs for a click in any column, so turning the transparency mark also previews the element.
    if (CKTAssemblyFrame* frame = CKTAssemblyFrame::LabFrame()) frame->PreviewElement(key);
}

std::string CLibOperateStepDlg::DoneText(const std::string& key) const {
    const QTreeWidgetItem* item = FindEntry(key);
    return item ? kt::ToCp936(item->text(1)) : std::string();
}

bool CLibOperateStepDlg::IsMarkedTransparent(const std::string& key) const {
    const QTreeWidgetItem* item = FindEntry(key);
    return item && item->checkState(2) == Qt::Checked;
}

// Gives the picture number stored when the row was added, or -1 when no row has the key.
int CLibOperateStepDlg::ImageOf(const std::string& key) const {
    const QTreeWidgetItem* item = FindEntry(key);
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}
