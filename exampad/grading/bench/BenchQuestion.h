#pragma once

// One Office question set up for a benchmark: its folders in a temporary
// folder, the student's document made by the office from our flat source,
// the question's scoring points and script, and row 1 of ShiTi pointing at
// them.

#include "exampad/grading/GradingOffice.h"
#include "exampad/shared/GlobalState.h"
#include "platform/office/OfficeSession.h"
#include "platform/text/TextFile.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace bench {

struct BenchQuestion
{
    QString kind;           // "W", "E"
    QString flatSource;     // the document the student saved, as flat ODF
    QString format;         // what it is saved as: "odt"
    QString documentName;   // its name in the answer folder: "jisuanji.odt"
    QString questionSource; // the question's source text in data/exdata
    QString number;         // its split files: "<number>03.rar", "<number>04.rar"
    QString scriptLine;     // the script's first line
};

// The scoring points of a question source: its third section.
inline QStringList scoringSection(const QString &source)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList section;
    int part = 0;
    for (const QString &line : platform::text::splitLines(QString::fromUtf8(file.readAll()))) {
        if (line.startsWith(QLatin1String("****")))
            ++part;
        else if (part == 2)
            section.append(line);
    }
    return section;
}

// Sets the question up in `folder`; returns its scoring points, or why it
// could not in `error`.
inline QStringList stageQuestion(const QString &folder, const BenchQuestion &q, QString *error)
{
    using namespace exampad;
    const QDir dir(folder);
    for (const char *sub : {"program", "data", "Answer"})
        dir.mkpath(QString::fromLatin1(sub));
    const platform::office::ConvertResult converted =
        platform::office::convertDocuments({q.flatSource}, dir.filePath(QStringLiteral("Answer")), q.format,
                                           dir.filePath(QStringLiteral("convert-profile")));
    if (!converted.ok) {
        *error = QStringLiteral("cannot make the document: ") + converted.error;
        return {};
    }
    QFile::rename(converted.outputPaths.first(), dir.filePath(QStringLiteral("Answer/") + q.documentName));
    const QStringList points = scoringSection(q.questionSource);
    const QString answer = dir.filePath(QStringLiteral("data/") + q.number + QStringLiteral("03.rar"));
    const QString given = dir.filePath(QStringLiteral("data/") + q.number + QStringLiteral("04.rar"));
    platform::text::writeLines(answer, QStringList(points) << QString());
    platform::text::writeLines(given, {q.scriptLine, QString()});

    ProgramFolder = dir.filePath(QStringLiteral("program"));
    DataPath = dir.filePath(QStringLiteral("data")) + QLatin1Char('/');
    KsPath = dir.filePath(QStringLiteral("Answer"));
    SepChar = QStringLiteral("◎");
    ShiTi(1, Kind) = q.kind;
    ShiTi(1, Points) = QStringLiteral("K");
    ShiTi(1, Answer) = answer;
    ShiTi(1, Given) = given;
    ShiTi(1, Folder) = KsPath;
    return points;
}

// The number of rounds the command line asks for, else `fallback`.
inline int roundsArgument(int argc, char **argv, int fallback)
{
    return argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : fallback;
}

// Our own office with its profile in `folder`, as the graders' office;
// null, said on stderr, when no office is installed.
inline std::unique_ptr<platform::office::OfficeSession> gradingOffice(const QString &folder)
{
    if (!platform::office::OfficeSession::isInstalled()) {
        std::fprintf(stderr, "LibreOffice is not installed\n");
        return nullptr;
    }
    platform::office::OfficeOptions options;
    options.profileFolder = QDir(folder).filePath(QStringLiteral("profile"));
    auto office = std::make_unique<platform::office::OfficeSession>(options);
    exampad::grading::setOfficeApp(office.get());
    return office;
}

} // namespace bench
