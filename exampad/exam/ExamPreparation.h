#pragma once

#include "exampad/shared/GlobalState.h"

#include <QList>
#include <QString>

#include <functional>

// After login every operation question of the paper gets its answer folder
// prepared, each made the current question in turn so that the browser
// question also leaves browsim's exam-state file behind.
namespace exampad::exam {

// Kinds found in "ABCDZ" by a text search get no answer folder; an empty
// kind is found there too.
bool needsAnswerFolder(const QString &kind);

// The rows 1 to `count` (at most the table's last row) that need one.
QList<int> questionsToPrepare(const QuestionTable &table, int count);

// Prepares the current question (row CurTi of ShiTi).
using Preparer = std::function<void()>;
// PrepareAnswerFolder with the row's Given and Folder; a question whose
// script or folder fails is logged and skipped.
void prepareCurrentQuestion();

// Moves CurTi over rows 1 to TiCount, calls `prepare` for each row that
// needs a folder, and leaves CurTi at 1.
void prepareAnswerFolders(const Preparer &prepare = prepareCurrentQuestion);

} // namespace exampad::exam
