#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <optional>

// Where the mail client's pictures are: six-digit names under "servdata" in
// the program folder, read anew each time a control is given one.
namespace mailsim {

class PictureSource
{
public:
    explicit PictureSource(QString programFolder)
        : m_programFolder(std::move(programFolder))
    {}

    QString path(const QString &name) const;
    // A null pixmap when the file is missing or cannot be decoded.
    QPixmap load(const QString &name) const;
    const QString &programFolder() const { return m_programFolder; }

private:
    QString m_programFolder;
};

// A picture box or image control: it shows one picture at its top-left
// corner on an optional back colour. A picture that cannot be loaded
// leaves the one shown before. By default the box takes the size of each
// picture it is given; a stretched one keeps its size and fills it.
//
// It takes every mouse event over it, so nothing reaches the controls
// beneath; a window that wants a move, release or double click connects to
// the signals (moves arrive only after setMouseTracking(true)).
class PictureBox : public QWidget
{
    Q_OBJECT
public:
    enum class Fit { AutoSize, Stretch, Keep };

    PictureBox(const PictureSource &pictures, QWidget *parent, const QString &name, Fit fit = Fit::AutoSize);

    // False, with nothing changed, when the picture cannot be loaded.
    bool setPicture(const QString &name);
    void clearPicture();
    // The picture shown, empty when none: what the tests look at.
    const QString &pictureName() const { return m_name; }
    bool hasPicture() const { return !m_pixmap.isNull(); }

    // &HBBGGRR; nothing painted under the picture when not set.
    void setBackColour(quint32 bgr);

signals:
    void mouseMoved(QPoint at);
    void mouseReleased(Qt::MouseButton button, QPoint at);
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    const PictureSource &m_pictures;
    Fit m_fit;
    QPixmap m_pixmap;
    QString m_name;
    std::optional<QColor> m_back;
};

} // namespace mailsim
