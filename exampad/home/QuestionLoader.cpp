#include "exampad/home/QuestionLoader.h"

#include "exampad/shared/DataFiles.h"
#include "exampad/shared/GlobalState.h"
#include "exampad/shared/Logging.h"
#include "platform/text/TextFile.h"
#include "platform/vb/VbText.h"

#include <QStringList>
#include <array>
#include <optional>

namespace exampad {

namespace vb = platform::vb;

namespace {
const QString ChoiceBank = QLatin1String(files::ChoiceBank);
const QString TrueFalseBank = QLatin1String(files::TrueFalseBank);
const QString TypingBank = QLatin1String(files::TypingBank);
const QString OperationKinds = QStringLiteral("XWEPFNHLO");
const QString SectionEnd = QStringLiteral("****");
// The currency sign and "M" (A1 E8 4D in code page 936) mark the work file.
const QString WorkFileMark = QString::fromUtf8("\xC2\xA4M");
constexpr int ChoiceBlockLines = 5;
constexpr int ChoiceOptions = 4;

enum Section { Script, QuestionText, ScoringPoints, AnswerHint, SectionCount };

// Suffix of the split file of each section, in section order.
const std::array<QString, SectionCount> SplitSuffix = {QStringLiteral("04.rar"), QStringLiteral("05.rar"),
                                                       QStringLiteral("03.rar"), QStringLiteral("06.rar")};

QuestionLoadResult failed(const QString &message)
{
    qCWarning(lcHome).noquote() << QStringLiteral("question loading:") << message;
    return {false, message};
}

// `count` lines of a bank from line `first` (counted from 0); the first of
// them must exist, the others read as empty past the end of the bank.
std::optional<QStringList> bankLines(const QString &bank, int first, int count)
{
    const platform::text::ReadResult read = platform::text::readLines(DataPath + bank, dataFolderRules());
    if (!read.ok || first < 0 || first >= read.lines.size())
        return std::nullopt;
    QStringList lines = read.lines.mid(first, count);
    while (lines.size() < count)
        lines.append(QString());
    return lines;
}

QString choiceAnswer(const QString &letter)
{
    const QString upper = letter.toUpper();
    if (upper == QStringLiteral("A"))
        return QStringLiteral("1");
    if (upper == QStringLiteral("B"))
        return QStringLiteral("2");
    if (upper == QStringLiteral("C"))
        return QStringLiteral("4");
    if (upper == QStringLiteral("D"))
        return QStringLiteral("8");
    return letter;
}

QString trueFalseAnswer(const QString &letter)
{
    const QString upper = letter.toUpper();
    if (upper == QStringLiteral("A") || upper == QStringLiteral("T"))
        return QStringLiteral("1");
    if (upper == QStringLiteral("B") || upper == QStringLiteral("F"))
        return QStringLiteral("2");
    return letter;
}

QuestionLoadResult loadChoice(int row, int number)
{
    const std::optional<QStringList> block = bankLines(ChoiceBank, ChoiceBlockLines * (number - 1), ChoiceBlockLines);
    if (!block)
        return failed(QStringLiteral("no single-choice question %1").arg(number));
    const QString head = vb::trim(block->first());
    ShiTi(row, Answer) = choiceAnswer(vb::left(head, 1));
    ShiTi(row, Given) = QStringLiteral("0");
    QString text = vb::mid(head, 2);
    for (int option = 0; option < ChoiceOptions; ++option)
        text += SepChar + QChar(u'A' + option) + QStringLiteral(". ") + block->at(option + 1);
    ShiTi(row, Text) = text;
    return {true, {}};
}

QuestionLoadResult loadTrueFalse(int row, int number)
{
    const std::optional<QStringList> line = bankLines(TrueFalseBank, number - 1, 1);
    if (!line)
        return failed(QStringLiteral("no true/false question %1").arg(number));
    const QString statement = vb::trim(line->first());
    ShiTi(row, Answer) = trueFalseAnswer(vb::left(statement, 1));
    ShiTi(row, Given) = QStringLiteral("0");
    ShiTi(row, Text) = vb::mid(statement, 2) + QStringLiteral("。（    ）") + SepChar + QStringLiteral("A. 正确") +
                       SepChar + QStringLiteral("B. 错误");
    return {true, {}};
}

QuestionLoadResult loadTyping(int row, int number)
{
    const std::optional<QStringList> line = bankLines(TypingBank, number - 1, 1);
    if (!line)
        return failed(QStringLiteral("no typing text %1").arg(number));
    // Typed as it stands: leading and trailing spaces belong to the text.
    ShiTi(row, Answer) = line->first();
    ShiTi(row, Given).clear();
    ShiTi(row, Text) = line->first();
    return {true, {}};
}

// The shell opens the work file, so its name must stay a plain name inside
// the question's folder.
bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

// The split files of an operation question are written into the data
// folder, so their names must never be a file the program reads there: a
// kind outside the operation letters gets the stem "30NN", whose split
// files include the true/false bank.
std::optional<QString> splitRefusal(const QString &kind, const QString &stem)
{
    if (kind.size() != 1 || vb::inStr(OperationKinds, kind) == 0)
        return QStringLiteral("unknown question kind \"%1\"").arg(kind);
    for (const QString &suffix : SplitSuffix) {
        if (isReservedDataFile(stem + suffix))
            return QStringLiteral("the split file %1 would replace a data file").arg(stem + suffix);
    }
    return std::nullopt;
}

QuestionLoadResult loadOperation(int row, const QString &kind, int number, const QString &subFolder)
{
    const QString stem = questionStem(kind, number);
    if (const std::optional<QString> refusal = splitRefusal(kind, stem))
        return failed(*refusal);
    ShiTi(row, Stem) = stem;
    const QString questionFile = DataPath + stem + QStringLiteral("01.rar");
    const platform::text::ReadResult question = platform::text::readLines(questionFile, dataFolderRules());
    if (!question.ok)
        return failed(QStringLiteral("cannot read %1: %2").arg(questionFile, question.error));

    std::array<QStringList, SectionCount> sections;
    int section = Script;
    for (const QString &line : question.lines) {
        if (vb::left(line, 4) == SectionEnd) {
            ++section;
            continue;
        }
        if (section >= SectionCount)
            continue; // past the hint: ignored
        sections.at(section).append(line);
        if (section == AnswerHint)
            ShiTi(row, Hint) += line + SepChar;
    }

    QuestionLoadResult result{true, {}};
    for (int s = Script; s < SectionCount; ++s) {
        // Every reader stops at the empty line that ends a split file.
        const QString path = DataPath + stem + SplitSuffix.at(s);
        const platform::text::WriteResult written =
            platform::text::writeLines(path, sections.at(s) + QStringList{QString()});
        if (!written.ok)
            result = failed(QStringLiteral("cannot write %1: %2").arg(path, written.error));
    }

    const QString folder = subFolder.isEmpty() ? KsPath : KsPath + QLatin1Char('/') + subFolder;
    ShiTi(row, Folder) = folder;
    ShiTi(row, Answer) = DataPath + stem + SplitSuffix.at(ScoringPoints);
    ShiTi(row, Given) = DataPath + stem + SplitSuffix.at(Script);

    // Read back what was written, as the text the student sees comes from
    // the text file.
    const platform::text::ReadResult textFile =
        platform::text::readLines(DataPath + stem + SplitSuffix.at(QuestionText), dataFolderRules());
    QString text;
    for (const QString &line : textFile.lines) {
        const QString trimmed = vb::trim(line);
        if (!trimmed.startsWith(WorkFileMark)) {
            text += line + SepChar;
            continue;
        }
        const QString name = vb::mid(trimmed, 3);
        if (isPlainFileName(name))
            ShiTi(row, WorkFile) = folder + QLatin1Char('/') + name;
        else
            qCWarning(lcHome).noquote() << QStringLiteral("question loading: work file refused:") << name;
    }
    ShiTi(row, Text) = text;
    return result;
}
} // namespace

QString questionStem(const QString &kind, int number)
{
    const qsizetype position = kind.size() == 1 ? vb::inStr(OperationKinds, kind) : 0;
    return QStringLiteral("3") + QString::number(position) + vb::twoDigits(number);
}

QuestionLoadResult InitShiTi(qint16 nBtNo, qint16 nBLNo, const QString &cTmClass, qint16 nTmNo, const QString &nFenZhi,
                             const QString &KsDIR)
{
    if (nBtNo < 1 || nBtNo >= ShiTiRows)
        return failed(QStringLiteral("row %1 is outside the question table").arg(nBtNo));

    // A question missing from its bank must not show or grade what an
    // earlier set left in the row.
    for (int column = Kind; column <= WorkFile; ++column)
        ShiTi(nBtNo, column).clear();
    ShiTi(nBtNo, Kind) = cTmClass;
    ShiTi(nBtNo, Points) = nFenZhi;
    ShiTi(nBtNo, KindNo) = QString::number(nBLNo);
    ShiTi(nBtNo, Score) = QStringLiteral("0");

    if (cTmClass == QStringLiteral("A"))
        return loadChoice(nBtNo, nTmNo);
    if (cTmClass == QStringLiteral("C"))
        return loadTrueFalse(nBtNo, nTmNo);
    if (cTmClass == QStringLiteral("Z"))
        return loadTyping(nBtNo, nTmNo);
    return loadOperation(nBtNo, cTmClass, nTmNo, KsDIR);
}

} // namespace exampad
