#include "exampad/shared/MessageBox.h"

#include "exampad/shared/FrmMsgBox.h"
#include "exampad/shared/GlobalState.h"

#include <QApplication>
#include <QPointer>

namespace exampad {

namespace prompt = platform::prompt;

namespace {
// The symbol the own box shows, for the system box while it stands in.
prompt::Icon iconOf(int style)
{
    switch (style) {
    case 1:
        return prompt::Icon::Warning;
    case 3:
        return prompt::Icon::Information;
    default:
        return prompt::Icon::Question;
    }
}
} // namespace

qint16 ShowMsg(const QString &Prompt, qint16 Style, const QString &Caption)
{
    // Whatever closes the box without a choice answers 0, never an answer
    // left over from an earlier box.
    MsgResult = 0;
    prompt::Question q = prompt::ownBoxQuestion(Prompt, Style);
    q.title = Caption;
    q.icon = iconOf(Style);
    const prompt::Answer answer = prompt::ask(q);
    MsgResult = answer == prompt::Answer::Ok || answer == prompt::Answer::Yes ? 1 : 0;
    return MsgResult;
}

prompt::Answer OwnPrompt::ask(const prompt::Question &q)
{
    // Without a widget application the system prompt reports and declines.
    if (!q.ownBox || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return m_system.ask(q);

    MsgResult = 0;
    // On the heap: the parent may go away while the box runs its own loop.
    QPointer<FrmMsgBox> box = new FrmMsgBox(q.parent);
    box->setMessage(q.text, q.style, q.title);
    box->exec();
    if (!box)
        return prompt::Answer::Closed;
    const int chosen = box->chosenButton();
    delete box;

    if (chosen < 0)
        return prompt::Answer::Closed;
    const bool yesNo = q.style == 2;
    if (MsgResult == 1)
        return yesNo ? prompt::Answer::Yes : prompt::Answer::Ok;
    return yesNo ? prompt::Answer::No : prompt::Answer::Cancel;
}

} // namespace exampad
