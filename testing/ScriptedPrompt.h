#pragma once

#include "platform/prompt/Prompt.h"

#include <QList>

// Answers questions from a script instead of showing a box, and keeps every
// question asked so tests can check the text, title and buttons.
class ScriptedPrompt : public platform::prompt::Prompt
{
public:
    using Answer = platform::prompt::Answer;
    using Question = platform::prompt::Question;

    Answer ask(const Question &q) override;

    // Queued: each question takes the oldest scripted answer.
    void setNextAnswer(Answer answer);
    void setAnswers(const QList<Answer> &answers);
    // Given once the script is used up; Ok unless changed.
    void setDefaultAnswer(Answer answer);
    qsizetype pendingAnswers() const { return m_answers.size(); }

    QList<Question> asked;

private:
    QList<Answer> m_answers;
    Answer m_default = Answer::Ok;
};

// Installs a prompt for the lifetime of the object, then puts back the one
// that was in use before.
class ScopedPrompt
{
public:
    explicit ScopedPrompt(platform::prompt::Prompt &prompt);
    ~ScopedPrompt();
    ScopedPrompt(const ScopedPrompt &) = delete;
    ScopedPrompt &operator=(const ScopedPrompt &) = delete;

private:
    platform::prompt::Prompt *m_previous;
};
