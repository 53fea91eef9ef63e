#pragma once

#include "platform/dialogs/FileDialogs.h"

#include <QList>

// Answers the file dialogs from a script and keeps every request.
class ScriptedDialogs : public platform::dialogs::FileDialogs
{
public:
    platform::dialogs::FileChoice ask(const platform::dialogs::FileRequest &request, QWidget *) override
    {
        requests.append(request);
        return answers.isEmpty() ? platform::dialogs::FileChoice{} : answers.takeFirst();
    }

    QList<platform::dialogs::FileChoice> answers;
    QList<platform::dialogs::FileRequest> requests;
};
