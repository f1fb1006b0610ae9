#pragma once
// The element select bar on the right of the lab: three library lists (parts, connectors,
// components) switched by the tab strip below them. The lab frame counts, takes and returns
// units only through it. The tool select dialog holds the three tool lists (wrenches, Allen keys,
// hammers) with three switches of its own.
#include <QWidget>

#include <array>
#include <string>

class CAssemblyEleDlg;
class CLibEleListMainDlg;
class QLabel;

class CLibEleSelectBar : public QWidget {
    Q_OBJECT
public:
    explicit CLibEleSelectBar(QWidget* parent = nullptr);
    ~CLibEleSelectBar() override;

    int GetElementCount(const std::string& key) const;
    int TakeElement(const std::string& key);
    int ReturnElement(const std::string& key);
    int ReturnByKind(const std::string& key, int kind);
    int DisableElement(const std::string& key, int kind);
    int GetElementKind(const std::string& name) const;
    int GetElementKindByName(const std::string& name) const;
    void ResetLists();
    void ResetListsForAssembly();
    void ReleaseViewChoice();
    void FillLists(const std::string& modelName);
    // The tiles' names in the current language, after a switch.
    void RenewNames();
    void Layout();

    CLibEleListMainDlg* List(int kind) const { return kind >= 0 && kind < 3 ? m_lists[kind] : nullptr; }
    CAssemblyEleDlg* Tabs() const { return m_tabs; }
    QSize sizeHint() const override { return {410, 600}; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    CAssemblyEleDlg* m_tabs;
    std::array<CLibEleListMainDlg*, 3> m_lists{};
};

class CLibEleToolSelectDlg : public QWidget {
    Q_OBJECT
public:
    enum Switch : int { ID_WRENCHES = 735, ID_ALLEN_KEYS = 736, ID_HAMMERS = 737 };

    explicit CLibEleToolSelectDlg(QWidget* parent = nullptr);
    ~CLibEleToolSelectDlg() override;

    void FillTools();
    void RenewNames();
    void OnCommand(int id);
    void Layout();
    CLibEleListMainDlg* List(int kind) const { return kind >= 3 && kind < 6 ? m_lists[kind - 3] : nullptr; }
    int ActiveSwitch() const { return m_active; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QLabel*, 3> m_switches{};
    std::array<CLibEleListMainDlg*, 3> m_lists{};
    int m_active = ID_WRENCHES;
};
