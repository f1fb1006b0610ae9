#pragma once
// The MDI view of the FANUC 0i T PROG page: the MDI program (letters white, other characters
// yellow, the end-of-block ";" green, the word cursor highlighted) and below it the modal state of
// the last point played: sixteen G fields, F, S, M, H, D, T. With controller type 11 the program
// takes the whole view and the modal fields are hidden.
#include "controllers/fanuc0i/core/Fanuc0iMdiProgram.h"
#include "ui/ColorStaticST.h"

#include <QWidget>

#include <array>
#include <functional>

class CFanuc0iMdiPrgCtrl : public CColorStaticST {
    Q_OBJECT
public:
    CFanuc0iMdiPrgCtrl(CFanuc0iMdiProgram& program, QWidget* parent = nullptr);
    void SetWindowPos(int x, int y, int width, int height) { setGeometry(x, y, width, height); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CFanuc0iMdiProgram& m_program;
};

class CFanuc0iMdiPage : public QWidget {
    Q_OBJECT
public:
    CFanuc0iMdiPage(CFanuc0iMdiProgram& program, QWidget* parent = nullptr);

    CFanuc0iMdiPrgCtrl& ProgramControl() { return *m_control; }
    void RefreshModalInfo();
    void ShowModalInfo(bool show);
    bool ModalInfoShown() const { return m_modalShown; }
    void ApplyFont(const QFont& font);
    // The fields (G fields 0-15, then the values of F, S, M, H, D, T; null past them) and their
    // texts as shown, for tests.
    const CColorStaticST* Field(int index) const;
    std::string FieldText(int index) const;

private:
    CFanuc0iMdiProgram& m_program;
    CFanuc0iMdiPrgCtrl* m_control;
    std::array<CColorStaticST*, 16> m_g{};
    std::array<CColorStaticST*, 6> m_labels{}, m_values{};  // F S M H D T
    bool m_modalShown = true;
};
