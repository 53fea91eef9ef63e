#pragma once

#include "exampad/shared/Windows.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Starting a mock paper or a practice item from the home window: the paper
// list, the questions loaded into ShiTi row by row, the running-set state,
// and which window opens with which caption. Plain functions over the
// program-wide state; the home window's buttons call them.
namespace exampad {

// "288870.rar": kinds, points symbols, then one line of bank numbers per
// paper (three digits per position).
struct PaperList
{
    QString kinds; // trimmed
    QString points;
    QStringList papers;
};

// Nothing when the file cannot be read or has no points line.
std::optional<PaperList> readPaperList(const QString &path);

// What InitShiTi gets for one position.
struct QuestionSlot
{
    QString kind;
    QString points;
    qint16 bankNumber = 0;
    // 1, 2, 3 ... over consecutive positions of one kind, 1 again where the
    // kind changes.
    qint16 runningNumber = 0;
    QString subFolder; // "WINST" for Windows questions

    bool operator==(const QuestionSlot &) const = default;
};

// One slot per character of `kinds`.
QList<QuestionSlot> paperSlots(const QString &kinds, const QString &points, const QString &paperLine);

// A paper line drawn position by position from `papers`: each `draw()`
// (0 to 999) modulo the paper count picks the paper whose three digits
// fill that position. `papers` must not be empty.
QString randomPaperLine(const QStringList &papers, int positions, const std::function<int()> &draw);

// One whole number from 0 to 999, from a generator seeded from the clock.
std::function<int()> clockSeededDraw();

// "WINST" for "X", "" otherwise.
QString answerSubFolder(const QString &kind);
// The points symbol of every question of a practice unit's kind.
QString practicePoints(const QString &kind);

struct Launch
{
    bool ok = false;
    // Why nothing was started, for the student.
    QString message;
    // Said before a started set opens: which of its questions could not be
    // loaded and show empty.
    QString notice;
    windows::Window window = windows::Window::Exam;
    QString caption;
    // The question the practice window opens with: row 1 of the item.
    int question = 0;
};

// Mock paper `index` (0 to 31, 32 the random paper drawn from the first
// `paperCount` papers). Refused, with nothing changed, when the paper list
// has no line for the paper, when the random paper has no paper to draw
// from, or when the answer folder guard refuses. Otherwise the answer folder
// is emptied, rows 1 to TiCount are loaded and the running-paper state set.
Launch launchMockPaper(qint16 index, qint16 paperCount, const std::function<int()> &draw = {});

// Practice item `index` of unit CurUnit: the answer folder emptied (refused
// when the guard says no), the item's questions loaded, the running-set
// state set and, for an operation unit, row 1's answer folder prepared.
// The result names the window to open and its caption.
Launch launchPracticeItem(qint16 index);

} // namespace exampad
