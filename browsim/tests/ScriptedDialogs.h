#pragma once

#include "browsim/FileDialogs.h"

#include <QList>

// Answers the browser's file dialogs from a script and keeps every request.
class ScriptedDialogs : public browsim::FileDialogs
{
public:
    browsim::FileChoice ask(const browsim::FileRequest &request, QWidget *) override
    {
        requests.append(request);
        return answers.isEmpty() ? browsim::FileChoice{} : answers.takeFirst();
    }

    QList<browsim::FileChoice> answers;
    QList<browsim::FileRequest> requests;
};
