#pragma once

#include "exampad/shared/TitleDrag.h"

#include <QDialog>
#include <QPixmap>
#include <QPoint>
#include <array>

class QLabel;

namespace exampad {

class mavoButton;

// The program's own message box: a borderless picture window with a symbol,
// the prompt and up to two buttons. It is built anew for every question; the
// choice is left in MsgResult (1 for a "确定" or "是" button, 0 otherwise).
class FrmMsgBox : public QDialog
{
    Q_OBJECT
public:
    explicit FrmMsgBox(QWidget *parent = nullptr);

    // Style 1 OK/Cancel, 2 Yes/No, 3 OK only; any other shows two blank
    // buttons that both answer 0.
    void setMessage(const QString &prompt, int style, const QString &caption);

    // The index of the LlbSel button that closed the box, -1 when it went
    // away without one (LblClose, Escape, the window's close).
    int chosenButton() const { return m_chosen; }
    // True when the background picture could not be read; the box then
    // paints a light plain look with dark text.
    bool isPlain() const { return m_background.isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void LlbSel_Click(int index);
    void LblClose_Click();

    QPixmap m_background;
    QLabel *LblCaption = nullptr;
    QLabel *lblMove = nullptr;
    mavoButton *LblClose = nullptr;
    QLabel *Shape2 = nullptr;
    QLabel *LblFuHao = nullptr;
    QLabel *LblPrompt = nullptr;
    std::array<mavoButton *, 2> LlbSel{};
    int m_chosen = -1;
    TitleDrag *m_drag = new TitleDrag(this);
};

} // namespace exampad
