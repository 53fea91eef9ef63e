#pragma once

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <QWidget>

#include <algorithm>

// Types into a focused control as the student does: plain Latin text key by
// key, anything else (Chinese) committed whole, as an input method does.
inline void typeText(QWidget *widget, const QString &text)
{
    widget->setFocus();
    const bool plain =
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
    if (plain) {
        QTest::keyClicks(widget, text);
        return;
    }
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(widget, &commit);
}
