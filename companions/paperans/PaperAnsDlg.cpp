#include "companions/paperans/PaperAnsDlg.h"

#include "platform/Codepage.h"
#include "platform/TextFormat.h"
#include "sharedlib/media/Picture.h"
#include "ui/DialogTemplate.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

namespace paperans {

namespace {

// The labels and captions that change with the language: Chinese, English.
struct Caption {
    int id;
    const char* chinese;
    const char* english;
};
constexpr int IDC_GROUP = 1191, IDC_SCOREGROUP = 1196, IDOK_ = 1, IDCANCEL_ = 2;
constexpr Caption kCaptions[] = {
    {IDC_GROUP, "考生信息", "Examinee information"},
    {1192, "姓名", "Name"},
    {1193, "单位", "Unit"},
    {1194, "考号", "No."},
    {1195, "座位", "Seat No."},
    {CPaperAnsDlg::IDC_IDENT, "标识", "Identifier"},
    {202, "标准答案:", "Standard answer"},
    {1199, "答案:", "answer"},
    {CPaperAnsDlg::IDC_SCORELINE, "分值", "Score"},
    {IDC_SCOREGROUP, "得分", "Score"},
    {1197, "得分", "Score"},
    {1198, "总分", "Total"},
    {CPaperAnsDlg::IDC_TOTALUP, "计算总分", "Total up"},
    {IDOK_, "确定", "Ok"},
    {IDCANCEL_, "取消", "Cancel"},
};

// 16 x 16 tree images on the transparent key colour green: a closed folder for a type, a sheet
// for a question.
QPixmap TreeImage(bool question) {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(QColor(0, 255, 0));
    QPainter painter(&image);
    painter.setPen(Qt::black);
    if (question) {
        painter.setBrush(Qt::white);
        painter.drawRect(3, 1, 10, 13);
        for (int y = 4; y <= 11; y += 3) painter.drawLine(5, y, 11, y);
    } else {
        painter.setBrush(QColor(255, 210, 80));
        painter.drawRect(1, 4, 14, 10);
        painter.drawRect(1, 2, 6, 2);
    }
    painter.end();
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setMask(pixmap.createMaskFromColor(QColor(0, 255, 0)));
    return pixmap;
}

// A question goes by the label the teacher gave it; one without a label by its identifier key.
QString Label(const CEkcncQElem& element) {
    const std::string mark = element.m_pMark.value_or(std::string());
    return kt::FromCp936(mark.empty() ? element.Id() : mark);
}

}  // namespace

CPaperAnsDlg::CPaperAnsDlg(std::unique_ptr<CEkcncPaper> paper, const std::vector<std::string>& typeNames, bool typesRead,
                           bool english, QWidget* parent)
    : QDialog(parent), m_paper(std::move(paper)), m_english(english) {
    setObjectName(QStringLiteral("paperViewer"));
    setWindowTitle(english ? QStringLiteral("Test paper") : QStringLiteral("Korvel数控网络试卷 (KTCNC Paper)"));
    setWindowIcon(QIcon(TreeImage(false)));

    auto* group = MakeControl<QGroupBox>(this, IDC_GROUP, {10, 6, 690, 52});
    // Placed by LayOutExamineeLine once the captions are set.
    const int fields[] = {IDC_NAME, IDC_UNIT, IDC_NUMBER, IDC_SEAT};
    for (int i = 0; i < 4; ++i) {
        MakeControl<QLabel>(group, 1192 + i, {});
        MakeControl<QLineEdit>(group, fields[i], {})->setReadOnly(true);
    }
    MakeControl<QLabel>(group, IDC_MARKED, {});

    m_tree = MakeControl<QTreeWidget>(this, IDC_TREE, {10, 66, 220, 316});
    m_tree->setHeaderHidden(true);
    MakeControl<QLabel>(this, IDC_IDENT, {240, 66, 460, 18});
    MakeControl<QPlainTextEdit>(this, IDC_QUESTION, {240, 86, 460, 100})->setReadOnly(true);
    MakeControl<QLabel>(this, 202, {240, 192, 110, 20});
    MakeControl<QPlainTextEdit>(this, IDC_STANDARD, {352, 190, 348, 40})->setReadOnly(true);
    MakeControl<QLabel>(this, 1199, {240, 238, 110, 20});
    MakeControl<QPlainTextEdit>(this, IDC_ANSWER, {352, 236, 348, 40})->setReadOnly(true);
    MakeControl<QLabel>(this, IDC_SCORELINE, {240, 282, 460, 18});
    auto* scores = MakeControl<QGroupBox>(this, IDC_SCOREGROUP, {240, 302, 460, 46});
    MakeControl<QLabel>(scores, 1197, {10, 20, 40, 20});
    m_obtained = MakeControl<QLineEdit>(scores, IDC_OBTAINED, {50, 18, 80, 22});
    MakeControl<QLabel>(scores, 1198, {150, 20, 40, 20});
    MakeControl<QLineEdit>(scores, IDC_TOTAL, {190, 18, 80, 22})->setReadOnly(true);
    MakeControl<QPushButton>(scores, IDC_TOTALUP, {330, 16, 110, 26});  // adds nothing up
    auto* ok = MakeControl<QPushButton>(this, IDOK_, {520, 354, 85, 28});
    auto* cancel = MakeControl<QPushButton>(this, IDCANCEL_, {615, 354, 85, 28});
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CPaperAnsDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CPaperAnsDlg::reject);
    m_picture = MakeControl<QLabel>(this, IDC_PICTURE, {10, kHeight, 0, 0});
    m_picture->hide();
    SetTexts();
    LayOutExamineeLine();

    const QPixmap typeImage = TreeImage(false), questionImage = TreeImage(true);
    for (const TypeGroup& type : GroupQuestions(*m_paper, typeNames, typesRead)) {
        auto* item = new QTreeWidgetItem(m_tree, {kt::FromCp936(type.label)});
        item->setIcon(0, typeImage);
        item->setData(0, Qt::UserRole, -1);
        for (int index : type.questions) {
            auto* child = new QTreeWidgetItem(item, {Label(*m_paper->m_elements[size_t(index)])});
            child->setIcon(0, questionImage);
            child->setData(0, Qt::UserRole, index);
        }
    }
    m_tree->expandAll();
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { OnItemChanged(item); });

    static_cast<QLineEdit*>(Control(IDC_NAME))->setText(kt::FromCp936(m_paper->m_examineeName));
    static_cast<QLineEdit*>(Control(IDC_UNIT))->setText(kt::FromCp936(m_paper->m_examineeComp));
    static_cast<QLineEdit*>(Control(IDC_NUMBER))->setText(kt::FromCp936(m_paper->m_examineeNo));
    static_cast<QLineEdit*>(Control(IDC_SEAT))->setText(kt::FromCp936(m_paper->m_cpName));
    static_cast<QLineEdit*>(Control(IDC_TOTAL))->setText(QString::number(m_paper->m_dObtainedScore, 'f', 1));
    const bool marked = m_paper->m_nReserved != 0;
    static_cast<QLabel*>(Control(IDC_MARKED))
        ->setText(m_english ? (marked ? QStringLiteral("Marked") : QStringLiteral("Unmarked"))
                            : (marked ? QStringLiteral("已批阅") : QStringLiteral("未批阅")));
    setFixedSize(kWidth, kHeight);
}

CPaperAnsDlg::~CPaperAnsDlg() = default;

void CPaperAnsDlg::SetTexts() {
    for (const Caption& caption : kCaptions) {
        const QString text = QString::fromUtf8(m_english ? caption.english : caption.chinese);
        QWidget* control = Control(caption.id);
        if (auto* label = qobject_cast<QLabel*>(control)) label->setText(text);
        else if (auto* box = qobject_cast<QGroupBox*>(control)) box->setTitle(text);
        else if (auto* button = qobject_cast<QPushButton*>(control)) button->setText(text);
    }
}

void CPaperAnsDlg::LayOutExamineeLine() {
    const QFontMetrics metrics(font());
    const int digit = metrics.horizontalAdvance(QLatin1Char('0'));
    // A field's frame and margins take about this much of its width.
    constexpr int kFrame = 12;
    const struct {
        int label, field, width;
    } line[] = {{1192, IDC_NAME, 8 * digit + kFrame},
                {1193, IDC_UNIT, 12 * digit + kFrame},
                {1194, IDC_NUMBER, 18 * digit + kFrame},
                {1195, IDC_SEAT, 5 * digit + kFrame}};
    int x = 10;
    for (const auto& f : line) {
        QWidget* label = Control(f.label);
        const int width = metrics.horizontalAdvance(static_cast<QLabel*>(label)->text()) + 6;
        label->setGeometry(x, 22, width, 20);
        x += width;
        Control(f.field)->setGeometry(x, 20, f.width, 22);
        x += f.width + 8;
    }
    Control(IDC_MARKED)->setGeometry(x, 22, std::max(40, Control(IDC_GROUP)->width() - 10 - x), 20);
}

QWidget* CPaperAnsDlg::Control(int id) const {
    for (QWidget* child : findChildren<QWidget*>())
        if (ControlId(child) == id) return child;
    return nullptr;
}

void CPaperAnsDlg::SelectQuestion(int index) {
    for (int t = 0; t < m_tree->topLevelItemCount(); ++t) {
        QTreeWidgetItem* type = m_tree->topLevelItem(t);
        for (int q = 0; q < type->childCount(); ++q)
            if (type->child(q)->data(0, Qt::UserRole).toInt() == index) m_tree->setCurrentItem(type->child(q));
    }
}

void CPaperAnsDlg::OnItemChanged(QTreeWidgetItem* item) {
    if (!m_paper) return;
    // The score typed for the question left is kept with it, in memory only, also when a type
    // item is chosen next.
    if (m_current >= 0) {
        bool ok = false;
        const double typed = m_obtained->text().toDouble(&ok);
        if (ok) m_paper->m_elements[size_t(m_current)]->m_dObtained = typed;
    }
    const int index = item ? item->data(0, Qt::UserRole).toInt() : -1;
    if (index < 0) {
        m_picture->hide();
        setFixedSize(kWidth, kHeight);
        m_current = -1;
        return;
    }
    m_current = index;
    const CEkcncQElem& element = *m_paper->m_elements[size_t(index)];
    static_cast<QLabel*>(Control(IDC_IDENT))->setText(QStringLiteral("标识:") + Label(element));
    static_cast<QPlainTextEdit*>(Control(IDC_QUESTION))->setPlainText(kt::FromCp936(element.m_pQuestion.value_or("")));
    static_cast<QPlainTextEdit*>(Control(IDC_STANDARD))->setPlainText(kt::FromCp936(element.m_pAnswer.value_or("")));
    static_cast<QPlainTextEdit*>(Control(IDC_ANSWER))->setPlainText(kt::FromCp936(element.m_pGivenAnswer));
    static_cast<QLabel*>(Control(IDC_SCORELINE))
        ->setText(QString::fromUtf8(kt::FormatText("分值:%.1lf 总分:%.1lf", {element.m_dScore, m_paper->m_dFullScore})));
    m_obtained->setText(QString::number(element.m_dObtained, 'f', 1));
    ShowPicture(element);
}

void CPaperAnsDlg::ShowPicture(const CEkcncQElem& element) {
    CPicture picture;
    if (element.m_pPicture.empty() || !picture.Load(element.m_pPicture.data(), int(element.m_pPicture.size()))) {
        m_picture->hide();
        setFixedSize(kWidth, kHeight);
        return;
    }
    const QSize shown = ShownPictureSize(picture.Image().size());
    m_picture->setPixmap(QPixmap::fromImage(picture.Image().scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    m_picture->setGeometry(10, kHeight, shown.width(), shown.height());
    m_picture->show();
    setFixedSize(kWidth, kHeight + shown.height());
}

void CPaperAnsDlg::accept() {
    m_paper.reset();
    m_current = -1;
    QDialog::accept();
}

}  // namespace paperans
