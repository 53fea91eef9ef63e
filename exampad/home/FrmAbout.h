#pragma once

#include "exampad/shared/TitleDrag.h"

#include <QDialog>
#include <QPixmap>

#include <array>

class QLabel;

namespace exampad {

class mavoButton;

// The about box: the product title, the level, the question-bank version,
// the program folder (a click opens it) and the contact line. One box at a
// time, modeless from the home window and modal over the exam window.
class FrmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit FrmAbout(QWidget *parent = nullptr);

    void Form_Load();
    void Label1_Click(int Index);
    void lblClick_Click(int Index);

    // True when the background picture could not be read; the box then
    // paints a plain look.
    bool isPlain() const { return m_background.isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_background;
    TitleDrag *m_drag = new TitleDrag(this);

    QLabel *lblMove = nullptr;
    QLabel *ImgLogo1 = nullptr;
    // Indexed 0 to 6 as the labels are numbered; 5 holds only blanks and is not made.
    std::array<QLabel *, 7> Label1{};
    std::array<mavoButton *, 2> lblClick{};
};

enum class AboutShow { Modeless, Modal };

// Shows the about box, or brings the open one forward in the way asked.
FrmAbout *showAboutBox(AboutShow how);

} // namespace exampad
