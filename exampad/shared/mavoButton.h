#pragma once

#include <QCursor>
#include <QFont>
#include <QPixmap>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace exampad {

// Where a caption sits inside its button, in twips.
struct CaptionPlace
{
    double left = 0;
    double top = 0;

    bool operator==(const CaptionPlace &) const = default;
};

// Half the spare room, rounded half-to-even to a whole twip, then cut toward
// zero to whole pixels of a 96-dpi screen (15 twips), as the buttons were
// always laid out.
double centredCaptionOffset(double controlTwips, double captionTwips);
// The centred place; `pressed` moves it one pixel (15 twips times the scale)
// right and down.
CaptionPlace captionPlace(double controlWidth, double controlHeight, double captionWidth, double captionHeight,
                          bool pressed, double scaleX, double scaleY);

// The push button of every window: a strip of four pictures side by side
// (normal, hover, pressed, disabled), each as large as the button, with a
// caption drawn over it. Without a picture it paints a plain flat button.
class mavoButton : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool FontBold READ FontBold WRITE setFontBold)
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName)
    Q_PROPERTY(double FontSize READ FontSize WRITE setFontSize)
    Q_PROPERTY(bool FontUnderline READ FontUnderline WRITE setFontUnderline)
    Q_PROPERTY(QFont Font READ Font WRITE setFont)
    Q_PROPERTY(QCursor MouseIcon READ MouseIcon WRITE setMouseIcon)
    Q_PROPERTY(int MousePointer READ MousePointer WRITE setMousePointer)
    Q_PROPERTY(QPixmap Picture READ Picture WRITE setPicture)

public:
    enum Frame : int { Normal = 1, Hover = 2, Pressed = 3, Disabled = 4 };
    static constexpr int CustomPointer = 99;
    static constexpr int DefaultWatchInterval = 100;

    explicit mavoButton(QWidget *parent = nullptr);

    // &HBBGGRR; the default is the system button-text colour.
    quint32 ForeColor() const { return m_foreColor; }
    void setForeColor(quint32 colour);
    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);

    // The caption's font is the widget's own font; these change one part of it.
    bool FontBold() const { return font().bold(); }
    void setFontBold(bool bold);
    // Empty keeps the inherited face.
    QString FontName() const { return m_fontName; }
    void setFontName(const QString &name);
    // Points as the forms give them, already times ScaleX; 0 keeps the size.
    double FontSize() const { return m_fontSize; }
    void setFontSize(double points);
    bool FontUnderline() const { return font().underline(); }
    void setFontUnderline(bool underline);
    QFont Font() const { return font(); }

    QCursor MouseIcon() const { return m_mouseIcon; }
    void setMouseIcon(const QCursor &cursor);
    // 0 the default cursor, 99 the MouseIcon.
    int MousePointer() const { return m_mousePointer; }
    void setMousePointer(int pointer);

    QPixmap Picture() const { return m_picture; }
    void setPicture(const QPixmap &strip);

    // The frame shown, 1..4.
    int frame() const { return m_frame; }
    // The caption's top-left in logical pixels.
    QPoint captionPosition() const;

    // The watch that puts the normal frame back once the pointer has left a
    // pressed button; a hovered one goes back on its leave event.
    void setWatchInterval(int milliseconds) { Timer1.setInterval(milliseconds); }
    bool isWatching() const { return Timer1.isActive(); }
    // Tests decide where the pointer is; nullptr asks the real cursor.
    void setMouseOverProbe(std::function<bool()> probe) { m_mouseOver = std::move(probe); }
    bool IsMouseOver() const;

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void Timer1_Timer();
    void showFrame(int frame);
    void placeCaption(bool pressed);
    void applyCursor();
    void paintPlain(QPainter &painter) const;

    quint32 m_foreColor = 0x80000012u;
    QString m_caption;
    QString m_fontName;
    double m_fontSize = 0;
    QCursor m_mouseIcon;
    int m_mousePointer = 0;
    QPixmap m_picture;
    int m_frame = Normal;
    // The caption sits one pixel down and right while pressed.
    bool m_captionPressed = false;
    std::function<bool()> m_mouseOver;
    QTimer Timer1;
};

} // namespace exampad
