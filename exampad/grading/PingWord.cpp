#include "exampad/grading/PingWord.h"

#include "exampad/grading/GradingOffice.h"
#include "exampad/grading/PointChecks.h"
#include "exampad/grading/WordPageChecks.h"
#include "exampad/grading/WordShapeChecks.h"
#include "exampad/grading/WordTableCells.h"
#include "exampad/grading/WordTableChecks.h"
#include "exampad/grading/WorkCopy.h"
#include "exampad/shared/DataFiles.h"
#include "platform/paths/DataPath.h"
#include "platform/vb/VbText.h"

#include <algorithm>
#include <memory>

namespace exampad {

namespace grading {

namespace {
using namespace platform::office;
using platform::vb::left;
using platform::vb::mid;

TargetChoice missingTarget()
{
    return {std::nullopt, PointResult::failedWithoutPenalty(editedWrongly())};
}

// The range [start, end) of the main text, with its two neighbour
// characters when they exist.
TargetChoice foundText(WordDocument &doc, int start, int end, bool withNeighbours)
{
    const OfficeReading<WordRange> range = doc.range(start, end);
    if (!range.hasValue())
        return missingTarget();
    WordTarget target{range.value(), std::nullopt, std::nullopt};
    if (withNeighbours) {
        const OfficeReading<WordRange> before = doc.range(start - 1, start);
        if (before.hasValue() && before.value().end > before.value().start)
            target.before = before.value();
        const OfficeReading<WordRange> after = doc.range(end, end + 1);
        if (after.hasValue() && after.value().end > after.value().start)
            target.after = after.value();
    }
    return {target, PointResult::passed()};
}

OfficeReading<QString> mainText(WordDocument &doc)
{
    const OfficeReading<WordRange> all = doc.content();
    return all.hasValue() ? doc.text(all.value()) : all.withoutValue<QString>();
}

// "99": the first occurrence anywhere in the main text.
TargetChoice textAnywhere(WordDocument &doc, const QString &sought)
{
    const OfficeReading<QString> all = mainText(doc);
    const qsizetype s = all.hasValue() ? all.value().indexOf(sought) : -1;
    if (s < 0)
        return missingTarget();
    return foundText(doc, int(s), int(s + sought.size()), true);
}

// "98": from the first occurrence of the text before the "|" to the end of
// the first occurrence of the text after it, both texts included.
TargetChoice textBetween(WordDocument &doc, const QString &extra)
{
    const BarSplit texts = splitAtFirstBar(extra);
    const QString &first = texts.before;
    const QString &last = texts.after;
    const OfficeReading<QString> all = mainText(doc);
    if (!all.hasValue())
        return missingTarget();
    const qsizetype s = all.value().indexOf(first);
    const qsizetype e = all.value().indexOf(last);
    if (s < 0 || e < 0 || e + last.size() < s)
        return missingTarget();
    return foundText(doc, int(s), int(e + last.size()), false);
}

// "97": the first two characters number the paragraph the rest is sought in.
TargetChoice textInParagraph(WordDocument &doc, const QString &extra)
{
    const int k = int(platform::vb::roundHalfEven(std::clamp(platform::vb::val(left(extra, 2)), -1e6, 1e6)));
    const QString sought = mid(extra, 3);
    const OfficeReading<WordRange> paragraph = doc.paragraph(k);
    if (!paragraph.hasValue())
        return missingTarget();
    const OfficeReading<QString> text = doc.text(paragraph.value());
    const qsizetype s = text.hasValue() ? text.value().indexOf(sought) : -1;
    if (s < 0)
        return missingTarget();
    const int b = paragraph.value().start;
    return foundText(doc, b + int(s), b + int(s + sought.size()), true);
}

TargetChoice story(const OfficeReading<WordRange> &range)
{
    if (!range.hasValue())
        return missingTarget();
    return {WordTarget{range.value(), std::nullopt, std::nullopt}, PointResult::passed()};
}

// "WB": an inline picture is floated first, as Word's conversion does, in
// memory only.
TargetChoice firstShapeText(WordDocument &doc)
{
    const OfficeReading<int> inlineShapes = doc.inlineShapeCount();
    if (inlineShapes.hasValue() && inlineShapes.value() > 0)
        doc.convertFirstInlineShape();
    const OfficeReading<WordShape> shape = doc.shape(1);
    if (!shape.hasValue())
        return missingTarget();
    const OfficeReading<WordRange> &frame = shape.value().textFrameRange;
    if (frame.isUnsupported())
        return {std::nullopt,
                PointResult::notCheckable(QStringLiteral("LibreOffice 报不出图形的文字：") + frame.note())};
    return story(frame);
}

} // namespace

WordFamily wordFamily(QStringView selector)
{
    const auto between = [&](QStringView low, QStringView high) {
        return selector.compare(low) >= 0 && selector.compare(high) <= 0;
    };
    if (between(u"01", u"99") || selector == u"FT" || selector == u"HD" || selector == u"WB")
        return WordFamily::TextTarget;
    if (selector == u"PA")
        return WordFamily::PageSetup;
    if (between(u"TA", u"TZ") || selector == u"T2")
        return WordFamily::Table;
    if (selector == u"PC")
        return WordFamily::Shape;
    if (selector == u"NF")
        return WordFamily::NewFile;
    return WordFamily::None;
}

TargetChoice chooseWordTarget(WordDocument &doc, const WordPoint &point)
{
    const QString &selector = point.selector;
    const bool otherStory = selector == u"FT" || selector == u"HD" || selector == u"WB";
    int p = otherStory ? 0 : int(platform::vb::roundHalfEven(std::clamp(platform::vb::val(selector), -1e6, 1e6)));
    // Only the last paragraph needs them all counted: any other is there
    // or not, and a long document's rest need not be listed for it.
    if (p >= 80) {
        const OfficeReading<int> count = doc.paragraphCount();
        if (!count.hasValue())
            return missingTarget();
        p = count.value();
    }
    p = std::max(p, 1);
    const OfficeReading<WordRange> paragraph = doc.paragraph(p);
    if (!paragraph.hasValue())
        return missingTarget();

    if (selector == u"99")
        return textAnywhere(doc, point.extraText);
    if (selector == u"98")
        return textBetween(doc, point.extraText);
    if (selector == u"97")
        return textInParagraph(doc, point.extraText);
    if (selector == u"FT")
        return story(doc.primaryFooter());
    if (selector == u"HD")
        return story(doc.primaryHeader());
    if (selector == u"WB")
        return firstShapeText(doc);
    return story(paragraph);
}

PointResult gradeWordPoint(WordRun &run, const PointHead &head)
{
    const WordPoint point = wordPoint(head.line);
    switch (wordFamily(point.selector)) {
    case WordFamily::TextTarget: {
        if (run.document == nullptr)
            return missingTarget().noTarget;
        const TargetChoice choice = chooseWordTarget(*run.document, point);
        if (!choice.target)
            return choice.noTarget;
        return checkWordText(*run.document, point, *choice.target);
    }
    case WordFamily::PageSetup:
        if (run.document == nullptr)
            return missingTarget().noTarget;
        return checkWordPage(*run.document, point);
    case WordFamily::Table:
        if (run.document == nullptr)
            return missingTarget().noTarget;
        return checkWordTable(*run.document, point, WordTables{run.tableCountAtOpen, run.cells});
    case WordFamily::Shape:
        if (run.document == nullptr)
            return missingTarget().noTarget;
        return checkWordShape(*run.document, point);
    case WordFamily::NewFile:
        return checkNewFile(point, run.newFile);
    case WordFamily::None:
        break;
    }
    return PointResult::failedWithoutPenalty(noSuchRequirement());
}

namespace {

// The formatting the row's text and cell points read, in one request ahead
// of them: each then finds its ranges read. A first shape's text is left to
// its point: choosing it floats an inline picture.
void readFormattingAhead(WordDocument &doc, const QString &answer)
{
    QList<WordRange> ranges;
    const auto add = [&ranges](const WordRange &range) {
        if (!ranges.contains(range))
            ranges.append(range);
    };
    for (const QString &line : readScoringPoints(answer).lines) {
        const WordPoint point = wordPoint(line);
        const WordFamily family = wordFamily(point.selector);
        if (family == WordFamily::Table) {
            if (const std::optional<WordRange> cell = cellFormattingReadBy(doc, point))
                add(*cell);
            continue;
        }
        if (family != WordFamily::TextTarget || point.selector == u"WB")
            continue;
        const TargetChoice choice = chooseWordTarget(doc, point);
        if (!choice.target)
            continue;
        for (const WordRange &range : formattingReadBy(point, *choice.target))
            add(range);
    }
    if (!ranges.isEmpty())
        doc.readAhead(ranges);
}

} // namespace

void gradeWordRow(QuestionRow &row, const GradingContext &context, WordCellGrid &cells)
{
    // A grid left by another question must never answer for this one.
    clearWordCells(cells);
    WorkCopy copy = openWorkCopy(row, context, QString::fromLatin1(files::WordWorkCopy), DocumentKind::TextDocument);
    WordDocument *document = copy.as<WordDocument>();
    if (document == nullptr) {
        failRow(row, context, copy.failure);
        return;
    }
    WordRun run{document, document->tableCount().valueOr(0), &cells,
                NewFilePlace{row.folder, context.programFolder, &officeOf(context)}};
    if (run.tableCountAtOpen > 0) {
        // The table copy holds the very bytes the grader has open, so its
        // cells are read there: a second load would cost as much as the
        // first and tell nothing new.
        copyOver(copy.sourcePath,
                 platform::paths::join(context.programFolder, QString::fromLatin1(files::WordTableCopy)),
                 copy.sourceFolder);
        dumpTableCells(*document, platform::paths::join(context.dataFolder, QString::fromLatin1(files::WordTableDump)),
                       cells);
    }

    readFormattingAhead(*document, row.answer);
    gradeRow(row, context,
             Grader{QStringLiteral("Word"), [&run](const PointHead &head) { return gradeWordPoint(run, head); }});
    document->close();
}

void gradeWordRow(QuestionRow &row, const GradingContext &context)
{
    gradeWordRow(row, context, WordCellText);
}

} // namespace grading
} // namespace exampad
