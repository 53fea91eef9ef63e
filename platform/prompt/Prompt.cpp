/*
 * Shows questions to the user in a modal QMessageBox and lets every question go through a
 * replaceable Prompt. SystemPrompt::ask builds a Box from the Question, relabels the standard
 * buttons from the ButtonTexts table and runs the box modally. It then maps the clicked standard
 * button back through the same table, and any result without a row there gives Closed. current()
 * returns the installed prompt, or else a function-static SystemPrompt. install() only stores a
 * raw pointer, which ask() and systemBox() follow until it is replaced.
 */
#include "platform/prompt/Prompt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPointer>

namespace platform::prompt {

namespace {
Q_LOGGING_CATEGORY(lcPrompt, "platform.prompt")

// QMessageBox turns Escape and the window's close into a click on one of its
// buttons, and refuses both when it finds none to pick. Here they only close
// the box, so the caller can tell a choice from a dismissal.
class Box : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    // reject() ends exec() without any button being clicked, so ask() sees no clicked button and
    // answers Closed.
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->matches(QKeySequence::Cancel)) {
            reject();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

    // Goes straight to QDialog's handler, bypassing QMessageBox's, so closing the window does not
    // count as a button.
    void closeEvent(QCloseEvent *event) override { QDialog::closeEvent(event); }
};

struct ButtonText
{
    QMessageBox::StandardButton button;
    Answer answer;
    const char *text;
};

// The same table both labels the buttons and maps the clicked one back to an Answer, so a new
// button needs a row here to be answerable.
const ButtonText ButtonTexts[] = {
    {QMessageBox::Ok, Answer::Ok, "确定"},
    {QMessageBox::Cancel, Answer::Cancel, "取消"},
    {QMessageBox::Yes, Answer::Yes, "是"},
    {QMessageBox::No, Answer::No, "否"},
};

QMessageBox::StandardButtons standardButtons(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return QMessageBox::Ok;
    case Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    // Reached only for a value outside the enum, which then gets a lone OK button.
    return QMessageBox::Ok;
}

// The first button is the default, as in the message boxes our users know.
QMessageBox::StandardButton defaultButton(Buttons buttons)
{
    return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? QMessageBox::Yes : QMessageBox::Ok;
}

QMessageBox::Icon boxIcon(Icon icon)
{
    switch (icon) {
    case Icon::None:
        return QMessageBox::NoIcon;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Critical:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// CR LF has to be replaced first; otherwise each CR and LF would become a break of its own.
// "a\r\nb\rc" becomes "a\nb\nc".
QString lineBreaks(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// A non-owned pointer set by install(); nullptr means the built-in prompt.
Prompt *installed = nullptr;

} // namespace

Prompt::~Prompt() = default;

Answer SystemPrompt::ask(const Question &q)
{
    // qobject_cast fails both without any application and with a non-widget application, and a
    // QMessageBox needs widgets.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        qCWarning(lcPrompt).noquote() << QStringLiteral("prompt: no QApplication, question not shown:") << q.text;
        return Answer::Closed;
    }

    // On the heap: the parent may go away while the box runs its own loop.
    QPointer<Box> box = new Box(boxIcon(q.icon), q.title, QString(), standardButtons(q.buttons), q.parent);
    // PlainText makes markup such as "<b>" show literally instead of being rendered.
    box->setTextFormat(Qt::PlainText);
    box->setText(lineBreaks(q.text));
    for (const ButtonText &b : ButtonTexts) {
        if (QAbstractButton *button = box->button(b.button))
            button->setText(QString::fromUtf8(b.text));
    }
    box->setDefaultButton(defaultButton(q.buttons));
    box->setWindowModality(Qt::ApplicationModal);

    box->exec();
    // The QPointer is null here when the box was deleted during exec(), for example together with
    // its parent. That counts as Closed.
    if (!box)
        return Answer::Closed;

    Answer answer = Answer::Closed;
    // After Escape or a close, no button was clicked, so no table row matches and the answer stays
    // Closed.
    const QMessageBox::StandardButton clicked = box->standardButton(box->clickedButton());
    for (const ButtonText &b : ButtonTexts) {
        if (b.button == clicked)
            answer = b.answer;
    }
    // Deleted explicitly because a box without a parent would otherwise never be freed.
    delete box;
    return answer;
}

Prompt &current()
{
    static SystemPrompt builtIn;
    return installed ? *installed : builtIn;
}

void install(Prompt *prompt)
{
    installed = prompt;
}

Answer ask(const Question &q)
{
    return current().ask(q);
}

Answer systemBox(const QString &text, const QString &title, Icon icon, Buttons buttons, QWidget *parent)
{
    Question q;
    q.text = text;
    q.title = title;
    q.icon = icon;
    q.buttons = buttons;
    q.parent = parent;
    return ask(q);
}

// Style 1 gives OK/Cancel and 2 gives Yes/No. Style 3, like any other number, gives a lone OK.
Question ownBoxQuestion(const QString &text, int style, QWidget *parent)
{
    Question q;
    q.text = text;
    q.ownBox = true;
    q.style = style;
    q.parent = parent;
    switch (style) {
    case 1:
        q.buttons = Buttons::OkCancel;
        break;
    case 2:
        q.buttons = Buttons::YesNo;
        break;
    default:
        q.buttons = Buttons::Ok;
        break;
    }
    return q;
}

} // namespace platform::prompt
