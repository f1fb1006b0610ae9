#pragma once
// A library element's tile in a library list: its picture (white is see-through), or the empty
// picture once no unit is left, or nothing while disabled with units, over a caption with the
// display name and the units left. A left click on the picture hands the element (or tool) to the
// lab view; a right click empties the student's hands.
#include "assembly/gui/LibEleInfo.h"

#include <QImage>
#include <QWidget>

class QLabel;
class CLibEleListMainDlg;

class CLibEleDetailDlg : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 125;
    static constexpr int kPictureX = 12, kPictureY = 0, kPictureArea = 100;

    explicit CLibEleDetailDlg(CLibEleListMainDlg* list, QWidget* parent = nullptr);

    void SetElement(const LibEleInfo& info);
    void SetPosition(int x, int y) { m_x = x; m_y = y; }
    QPoint Position() const { return {m_x, m_y}; }
    void ResetCount(int flag);
    void PresentForDisassembly(int enabled);
    void PresentForAssembly(int enabled);
    const std::string& GetKey() const { return m_info.m_key; }
    const LibEleInfo& Info() const { return m_info; }
    int TakeUnit();
    int ReturnUnit();
    void AddCount() { ++m_info.m_count; }
    void SetEnabledState(int enabled) { m_info.m_enabled = enabled; }
    void UpdateCaption();
    void SetName(std::string name) {
        m_info.m_name = std::move(name);
        UpdateCaption();
    }
    void SetHighlight();
    void DropHighlight(int clearElement);
    std::string CaptionText() const;
    bool CaptionShown() const;
    // The picture the tile paints now: the element, the empty picture, or none.
    enum class Shown { Picture, Empty, Nothing };
    Shown ShownPicture() const;
    // The tooltip a shortened caption gets; empty when the caption is whole.
    std::string TipText() const;

    // A left click on the picture (tile pixels) and a right click anywhere.
    void OnLButtonDown(QPoint point);
    void OnRButtonDown();

    // A name cut after at most limit bytes on a CP936 character boundary, with "..." after it.
    static std::string CutName(const std::string& name, size_t limit);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void LoadPictures();
    void SetCaption(const std::string& text);
    void Repaint() { update(); }

    CLibEleListMainDlg* m_list;
    QLabel* m_caption;
    std::string m_captionText;
    int m_x = 0, m_y = 0;
    QImage m_pictureBitmap, m_emptyBitmap;
    LibEleInfo m_info;
};
