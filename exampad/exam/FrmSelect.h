#pragma once

#include "exampad/shared/TitleDrag.h"

#include "exampad/exam/QuestionLayout.h"

#include <QCursor>
#include <QPixmap>
#include <QPoint>
#include <QWidget>

#include <array>

class QLabel;

namespace exampad {

class ClickableLabel;
class QuestionPicture;
class SelectButton;

// The single-choice and true/false window. It is built for the running set:
// the constructor is the form's load and reads PracticeMode, SelRange,
// CurTi, YiPing and KanDaAn, so the opener sets them first. It unloads
// itself (close + delete) when it is left; in practice it then opens the
// home window, in the exam it reports the answered count through
// examClosed() and the exam window shows itself again.
class FrmSelect : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ButtonCount = 110;
    static constexpr int FirstAnswer = 101;
    static constexpr int Previous = 105;
    static constexpr int Next = 106;
    static constexpr int Calculator = 107;
    static constexpr int ShowAnswer = 108;
    static constexpr int Grade = 109;
    static constexpr int Exit = 110;

    explicit FrmSelect(QWidget *parent = nullptr);

    // LblCaption, set by the opener before the window is shown.
    void setCaption(const QString &caption);
    QString caption() const;

    // The one dispatcher of all 110 buttons (numbers, A-D, commands).
    void CmdSel_Click(int Index);
    void CmdSel_MouseMove(int Index);
    void Form_MouseMove();
    void LblSeleced_Click() { CmdSel_Click(m_hoverIndex); }
    void LblClose_Click();
    void DQTNOSel();
    void SelPing();
    void LblVS_Click(int Index);
    void LblVS_MouseDown(int Index, double y);
    void LblVS_MouseMove(int Index, double y);
    void LblVS_MouseUp(int Index, double y);

    int hoverIndex() const { return m_hoverIndex; }
    int firstSel() const { return m_firstSel; }
    int lastSel() const { return m_lastSel; }
    int rightCount() const { return m_rightCount; }
    double thumbDragY() const { return m_thumbDragY; }
    // The layout of the question shown, in twips times the scale.
    const practice::QuestionLayout &questionLayout() const { return m_layout; }

signals:
    // Exam mode only: the window was left with `answered` of questions 1 to
    // 20 answered. It is already closing; the exam window shows itself.
    void examClosed(int answered);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void layOutButtons();
    void layOutQuestionFrame();
    void setBoxColour(int index, quint32 bgr);
    void setScrollColours(int hovered);
    void placeScrollParts();
    void leave();

    QCursor m_hand;
    QLabel *lblMove = nullptr;
    ClickableLabel *LblClose = nullptr;
    QLabel *LblCaption = nullptr;
    QLabel *LblInfo = nullptr;
    QLabel *LblBottom = nullptr;
    QWidget *FramTi = nullptr;
    QuestionPicture *PicTi = nullptr;
    std::array<QLabel *, 5> ImgS{};
    QLabel *LblHanZI = nullptr;
    std::array<QLabel *, 2> ShapeVS{};
    std::array<SelectButton *, 5> LblVS{};
    QLabel *ShapeTrack = nullptr;
    // Indexed 1 to 110; entry 0 stays empty.
    std::array<SelectButton *, ButtonCount + 1> CmdSel{};
    std::array<SelectButton *, ButtonCount + 1> LlbSel{};
    SelectButton *LblSeleced = nullptr;

    int m_hoverIndex = -1;
    int m_firstSel = 1;
    int m_lastSel = 0;
    double m_thumbDragY = -100;
    int m_rightCount = 0;
    practice::QuestionLayout m_layout;

    // Scroll bar, in twips times ScaleY within the question frame.
    double m_pictureHeight = 0;
    double m_upperHeight = 0;
    double m_thumbTop = 0;
    double m_thumbHeight = 0;
    bool m_scrollEnabled = false;

    bool m_leaving = false;
    TitleDrag *m_drag = new TitleDrag(this);
};

// Builds the window for the running set, sets its caption and shows it
// (not modal). Deleted when it is left.
FrmSelect *showSelectWindow(const QString &caption);

} // namespace exampad
