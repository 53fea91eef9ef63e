/*
 * Answers each prompt from a queue of scripted answers, falling back to a default once the queue
 * is empty, and records every question; ScopedPrompt installs a prompt and restores the previous
 * one when it goes.
 */
#include "testing/ScriptedPrompt.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcTesting, "testing")

using platform::prompt::Answer;
using platform::prompt::Buttons;

// Whether a box with these buttons could give this answer: Closed always can, Ok needs Ok or
// OkCancel, Cancel needs OkCancel or YesNoCancel.
bool fits(Answer answer, Buttons buttons)
{
    switch (answer) {
    case Answer::Closed:
        return true;
    case Answer::Ok:
        return buttons == Buttons::Ok || buttons == Buttons::OkCancel;
    case Answer::Cancel:
        return buttons == Buttons::OkCancel || buttons == Buttons::YesNoCancel;
    case Answer::Yes:
    case Answer::No:
        return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel;
    }
    return false;
}
} // namespace

ScriptedPrompt::Answer ScriptedPrompt::ask(const Question &q)
{
    asked.append(q);
    // takeFirst uses up the oldest answer, so answers queued with setNextAnswer are given in
    // order.
    const Answer answer = m_answers.isEmpty() ? m_default : m_answers.takeFirst();
    // A script that answers with a button the box lacks is a mistake in the
    // test, not something the program could ever see.
    if (!fits(answer, q.buttons))
        qCWarning(lcTesting).noquote() << QStringLiteral("ScriptedPrompt: answer has no button in this question:")
                                       << q.text;
    return answer;
}

void ScriptedPrompt::setNextAnswer(Answer answer)
{
    m_answers.append(answer);
}

void ScriptedPrompt::setAnswers(const QList<Answer> &answers)
{
    // Replaces the whole queue, dropping any answers not yet used.
    m_answers = answers;
}

void ScriptedPrompt::setDefaultAnswer(Answer answer)
{
    m_default = answer;
}

ScopedPrompt::ScopedPrompt(platform::prompt::Prompt &prompt)
    : m_previous(&platform::prompt::current())
{
    platform::prompt::install(&prompt);
}

ScopedPrompt::~ScopedPrompt()
{
    platform::prompt::install(m_previous);
}
