#pragma once

#include <QString>

class QWidget;

// Every question to the user goes through here, so tests can answer them and
// the program can later put its own message box in front.
namespace platform::prompt {

enum class Icon { None, Information, Warning, Question, Critical };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
// Closed: the box went away without a button (Escape, the window's close).
// Callers treat it as the most cautious choice.
enum class Answer { Ok, Cancel, Yes, No, Closed };

struct Question
{
    QString text;
    QString title;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    // Meant for the program's own message box; `style` is its button set
    // (1 OK/Cancel, 2 Yes/No, 3 OK). Only carried here.
    bool ownBox = false;
    int style = 0;
    QWidget *parent = nullptr;
};

class Prompt
{
public:
    virtual ~Prompt();
    virtual Answer ask(const Question &q) = 0;
};

// A modal QMessageBox with Chinese button texts. The text is shown as plain
// text with CR LF (and a lone CR) as line breaks. Needs a QApplication;
// without one nothing is shown and the answer is Closed.
class SystemPrompt : public Prompt
{
public:
    Answer ask(const Question &q) override;
};

// The prompt in use; the built-in SystemPrompt unless one is installed.
Prompt &current();
// Not owned. nullptr restores the built-in prompt.
void install(Prompt *prompt);

Answer ask(const Question &q);
Answer systemBox(const QString &text, const QString &title, Icon icon, Buttons buttons, QWidget *parent = nullptr);

// A question for the program's own box, its buttons following the style so
// the system box shows the same choices while it stands in.
Question ownBoxQuestion(const QString &text, int style, QWidget *parent = nullptr);

} // namespace platform::prompt
