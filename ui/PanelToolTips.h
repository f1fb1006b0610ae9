#pragma once
// The tips of a machine panel's controls: one text per control, shown over it while the panel's
// condition (the show-tips setting, the teacher's permission) holds; none otherwise.
#include <QObject>
#include <QString>

#include <functional>
#include <map>

class QWidget;

class CPanelToolTips : public QObject {
    Q_OBJECT
public:
    explicit CPanelToolTips(QObject* parent = nullptr);

    // The control's tip; an empty text removes it.
    void AddTool(QWidget* control, const QString& text);
    void RemoveAll();
    QString Text(QWidget* control) const;
    void SetCondition(std::function<bool()> shown) { m_shown = std::move(shown); }
    bool Shown() const { return (!m_shown || m_shown()) && (!Permission() || Permission()()); }
    // What every panel's tips also need: the teacher's permission (none set: allowed).
    static void SetPermission(std::function<bool()> allowed) { Permission() = std::move(allowed); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static std::function<bool()>& Permission() {
        static std::function<bool()> allowed;
        return allowed;
    }
    std::map<QObject*, QString> m_texts;
    std::function<bool()> m_shown;
};
