#pragma once
// A dialog the user resizes by its size grip. Registered controls follow the size change by their
// anchor flags; the smallest size is the created size; the last size is written to the
// application's profile under the section named by the template id ("%x"). Controls are found by
// their dialog id, which they carry as object name.
#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

class CResizingDialog : public QDialog {
    Q_OBJECT
public:
    // Anchor flags.
    enum { MOVE_X = 1, MOVE_Y = 2, STRETCH_X = 4, STRETCH_Y = 8 };

    explicit CResizingDialog(unsigned templateId, QWidget* parent = nullptr);
    ~CResizingDialog() override;

    void AddAnchor(int controlId, int flags);
    virtual void GetProfileSection(std::string& section) const;
    virtual bool OnInitDialog();
    // Writes the size when the window goes.
    void OnDestroy();

    void SetRememberSize(bool on) { m_rememberSize = on; }
    void SetSizeGrip(bool on) { m_sizeGrip = on; }
    bool Resized() const { return m_resized; }
    QSize MinimumSize() const { return m_minSize; }
    QRect GripRect() const { return m_gripRect; }
    // The profile's remembered size (CX, CY), 0 when none.
    QSize ProfileSize() const { return m_profileSize; }
    const std::vector<std::uint32_t>& Anchors() const { return m_anchors; }

    // The application's profile file (INI form).
    static void SetProfilePath(const QString& path);
    static QString ProfilePath();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void done(int result) override;

private:
    QRect GripArea() const;

    bool m_rememberSize = true;
    bool m_sizeGrip = true;
    QSize m_minSize{0, 0};
    QSize m_lastSize{0, 0};
    bool m_resized = false;
    std::vector<std::uint32_t> m_anchors;
    unsigned m_templateId;
    QRect m_gripRect;
    QSize m_profileSize;
    bool m_created = false;
    bool m_destroyed = false;
    bool m_gripDrag = false;
    QPoint m_gripStart;
    QSize m_gripStartSize;
};
