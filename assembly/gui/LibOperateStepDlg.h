#pragma once
// The step list: every component of the model with its parts beneath it, then the free parts,
// each with an icon of its list, its done mark and its transparency mark (checked: transparent).
// A click previews the element; a click on the transparency mark turns the element, and the
// entries beneath it, transparent or opaque.
#include <QWidget>

#include <string>

class QTreeWidget;
class QTreeWidgetItem;

class CLibOperateStepDlg : public QWidget {
    Q_OBJECT
public:
    static constexpr int kKeyRole = Qt::UserRole + 1;
    static constexpr int kComponentRole = Qt::UserRole + 2;

    explicit CLibOperateStepDlg(QWidget* parent = nullptr);

    void FillTree();
    // The column headers in the current language.
    void ApplyTexts();
    // The headers, the names and the done marks in the current language, after a switch; the
    // marks and the tree stay as they are.
    void RenewTexts();
    int SetItemDone(const std::string& key, int done);
    void SetAllDone(int done);
    void SetAllTransparent(int flag);
    // A click on an entry's column (0 name, 1 done mark, 2 transparency mark).
    void OnClickEntry(QTreeWidgetItem* item, int column);

    QTreeWidget* Tree() const { return m_tree; }
    QTreeWidgetItem* FindEntry(const std::string& key) const;
    std::string DoneText(const std::string& key) const;
    bool IsMarkedTransparent(const std::string& key) const;
    int ImageOf(const std::string& key) const;
    bool IsMarkedDone(const std::string& key) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QTreeWidgetItem* AddEntry(QTreeWidgetItem* parent, const std::string& key, const std::string& name, int image, int assembled);
    void LayoutTree();
    static void MarkDone(QTreeWidgetItem* item, int done);

    int m_imgComponent = 2, m_imgPart = 0, m_imgConnector = 1;
    QTreeWidget* m_tree;
    bool m_filling = false;
};
