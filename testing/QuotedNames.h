#pragma once

// For the tests that hold a sample question's texts against the program a
// student works in: the names its text and hint quote (“格式”, “发送/接收”)
// must be ones that program shows, and a quoted text the student types or
// looks for is the question's own.

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

namespace quoted_names {

// A name as the student reads it on a menu, button or box: no mnemonic
// ("段落(_A)…", "格式(~O)", "新建(N)"), no ellipsis, no closing colon.
inline QString shownName(QString text)
{
    static const QRegularExpression mnemonic(QStringLiteral("[(（][_~&]?[A-Za-z0-9][)）]"));
    text.remove(mnemonic);
    text.remove(QLatin1Char('~'));
    text.remove(QLatin1Char('_'));
    text.remove(QStringLiteral("…"));
    text.remove(QStringLiteral("..."));
    text = text.trimmed();
    while (text.endsWith(QLatin1Char(':')) || text.endsWith(QStringLiteral("：")))
        text.chop(1);
    return text.trimmed();
}

// Every text between “ and ”.
inline QStringList quotedTexts(const QString &text)
{
    static const QRegularExpression quoted(QStringLiteral("“([^”]*)”"));
    QStringList found;
    QRegularExpressionMatchIterator it = quoted.globalMatch(text);
    while (it.hasNext())
        found << it.next().captured(1);
    return found;
}

// Where a hint sends the student to find a name.
enum class Place {
    MenuBar,     // 在“格式”菜单中选择“字符”
    ContextMenu, // 右键单击……，在“环绕”中选择“编辑”
    Toolbar,     // 单击工具栏上的“粗体”按钮
};

// One place a hint names: the names the student picks one after another
// from the top of that place; a toolbar button is a path of one name.
struct Claim
{
    Place place;
    QStringList path;
};

// What a hint's sentences say is where: menu paths (in “A”菜单中选择“B”,
// on through “C”→“D”; in “A”菜单的“B”中选择“C”, where a closing 选项卡
// makes “C” a tab of B's dialog), the first pick of a context menu, and
// the buttons of a toolbar. Any other quoted text (a dialog's tab or box)
// claims no place.
inline QList<Claim> hintClaims(const QString &hint)
{
    static const QRegularExpression phrase(
        QStringLiteral("在“([^”]+)”菜单(?:的“([^”]+)”)?中选择“([^”]+)”((?:→“[^”]+”)*)(选项卡)?"
                       "|右键?单?击[^，。；“]*(?:“[^”]*”[^，。；“]*)*，(?:在“([^”]+)”中)?选择“([^”]+)”"
                       "|工具栏上的?((?:“[^”]+”和?)+)按钮"));
    QList<Claim> claims;
    QRegularExpressionMatchIterator it = phrase.globalMatch(hint);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedLength(1) > 0) {
            QStringList path{m.captured(1)};
            if (m.capturedLength(2) > 0)
                path << m.captured(2);
            if (m.capturedLength(5) == 0)
                path << m.captured(3) << quotedTexts(m.captured(4));
            claims.append({Place::MenuBar, path});
        } else if (m.capturedLength(7) > 0) {
            QStringList path;
            if (m.capturedLength(6) > 0)
                path << m.captured(6);
            claims.append({Place::ContextMenu, path << m.captured(7)});
        } else {
            for (const QString &button : quotedTexts(m.captured(8)))
                claims.append({Place::Toolbar, {button}});
        }
    }
    return claims;
}

inline QString readUtf8(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A sample question's source (data/exdata/NNNNNN.txt) as the student meets it.
struct SampleQuestion
{
    QString text;  // what the student reads
    QString hint;  // the answer hint
    QString owned; // what the student types or looks for: the scoring
                   // points, the script and the files it places
};

// Reads question file `name` of `dataSource` (the data/ folder). The
// script's files come from their sources: an office document from its
// flat ODF source in office/, any other from its text in exdata/.
inline SampleQuestion sampleQuestion(const QString &dataSource, const QString &name)
{
    const QStringList sections = readUtf8(dataSource + QStringLiteral("/exdata/") + name)
                                     .split(QRegularExpression(QStringLiteral("\\r?\\n\\*\\*\\*\\*\\r?\\n")));
    if (sections.size() != 4)
        return {};
    SampleQuestion question{sections.at(1), sections.at(3), sections.at(2) + sections.at(0)};
    for (const QString &line : sections.at(0).split(QLatin1Char('\n'))) {
        // "CF@jisuanji.odt#office\3201.odt", "CF$@from.eml#mail\from1.rar"
        const QString source = line.section(QLatin1Char('#'), 1).trimmed().replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (source.isEmpty())
            continue;
        const QString stem = source.section(QLatin1Char('.'), 0, 0);
        const QStringList office = QDir(dataSource + QStringLiteral("/office"))
                                       .entryList({stem.section(QLatin1Char('/'), -1) + QStringLiteral(".fod?")});
        if (source.startsWith(QStringLiteral("office/")) && !office.isEmpty())
            question.owned += readUtf8(dataSource + QStringLiteral("/office/") + office.first());
        else
            question.owned += readUtf8(dataSource + QStringLiteral("/exdata/") + stem + QStringLiteral(".txt"));
    }
    return question;
}

// What the questions of `dataSource` whose files match `pattern`
// ("39[0-9][0-9]01.txt") quote that is neither in `names` nor a text of the
// question, as "390101: “创建邮件”"; a question without a hint says so.
// `questions` counts the questions read.
inline QStringList unknownNames(const QString &dataSource, const QString &pattern, const QSet<QString> &names,
                                int *questions)
{
    const QStringList files =
        QDir(dataSource + QStringLiteral("/exdata")).entryList({pattern}, QDir::Files, QDir::Name);
    *questions = int(files.size());
    QStringList unknown;
    for (const QString &name : files) {
        const QString number = name.section(QLatin1Char('.'), 0, 0);
        const SampleQuestion question = sampleQuestion(dataSource, name);
        if (question.hint.isEmpty())
            unknown << number + QStringLiteral(": no hint");
        for (const QString &quote : quotedTexts(question.text + question.hint)) {
            if (!question.owned.contains(quote) && !names.contains(quote))
                unknown << number + QStringLiteral(": “") + quote + QStringLiteral("”");
        }
    }
    return unknown;
}

} // namespace quoted_names
