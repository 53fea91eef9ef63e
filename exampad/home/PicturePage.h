#pragma once

#include "exampad/home/IntroLayout.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QWidget>

namespace exampad {

// One page of the home window: a white box with its picture, and text
// drawn onto it character by character where the page asks for it.
class PicturePage : public QWidget
{
    Q_OBJECT
public:
    explicit PicturePage(QWidget *parent = nullptr);

    void setPicture(const QPixmap &picture);
    QPixmap picture() const { return m_picture; }

    // Positions in twips times the scale; each character's top-left corner.
    void setDrawnText(const QList<PlacedCharacter> &characters, const QFont &font, const QColor &colour);
    const QList<PlacedCharacter> &drawnText() const { return m_characters; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
    QList<PlacedCharacter> m_characters;
    QFont m_textFont;
    QColor m_textColour;
};

} // namespace exampad
