#include "exampad/grading/PingPowerPoint.h"

#include "exampad/grading/WorkCopy.h"
#include "exampad/shared/DataFiles.h"
#include "platform/paths/DataPath.h"
#include "platform/vb/VbText.h"

#include <QFileInfo>

namespace exampad {

namespace grading {

namespace {
using namespace platform::office;
using platform::vb::cLng;
using platform::vb::val;

int shapeCount(PowerPointRun &run, int slide)
{
    if (run.document == nullptr)
        return 0;
    auto it = run.shapeCounts.find(slide);
    if (it == run.shapeCounts.end())
        it = run.shapeCounts.emplace(slide, run.document->shapeCount(slide).valueOr(0)).first;
    return it->second;
}

OfficeReading<int> shapeType(PowerPointRun &run, int slide, int shape)
{
    if (run.document == nullptr)
        return OfficeReading<int>::absent();
    auto it = run.shapeTypes.find({slide, shape});
    if (it == run.shapeTypes.end())
        it = run.shapeTypes.emplace(std::pair(slide, shape), run.document->shapeType(slide, shape)).first;
    return it->second;
}

bool isTextCapable(const OfficeReading<int> &type)
{
    return type.hasValue() &&
           (type.value() == MsoAutoShape || type.value() == MsoPlaceholder || type.value() == MsoTextBox);
}
} // namespace

PointResult gradePowerPointPoint(PowerPointRun &run, const PointHead &head)
{
    const PowerPointPoint point = powerPointPoint(head.line);
    // A value out of the 32-bit range keeps the number of the point before.
    if (const std::optional<qint32> n = cLng(val(point.expected)))
        run.expectedNumber = *n;
    if (const std::optional<qint32> n = cLng(val(point.second)))
        run.secondNumber = *n;

    if (point.slide > run.slideCount) {
        const QString slide = QString::number(point.slide);
        return PointResult::failedWithoutPenalty(QStringLiteral(" 幻灯片") + slide + QStringLiteral("不存在。 U") +
                                                 QString::number(run.slideCount) + QLatin1Char('A') + slide);
    }
    // Slide 0 keeps the slide an earlier point selected.
    if (point.slide >= 1)
        run.selectedSlide = point.slide;

    // A point on no shape passes this test whatever the count.
    if (point.shape > 0 && point.shape > shapeCount(run, run.selectedSlide))
        return PointResult::lost();
    const bool textCapable = point.shape > 0 && isTextCapable(shapeType(run, run.selectedSlide, point.shape));

    PowerPointCheck check{run, point, textCapable};
    return checkPowerPoint(check);
}

void gradePowerPointRow(QuestionRow &row, const GradingContext &context)
{
    WorkCopy copy =
        openWorkCopy(row, context, QString::fromLatin1(files::PowerPointWorkCopy), DocumentKind::Presentation);
    if (copy.documentName.isEmpty()) {
        failRow(row, context, copy.failure);
        return;
    }
    PowerPointRun run;
    run.document = copy.as<PowerPointDocument>();
    if (run.document != nullptr)
        run.slideCount = run.document->slideCount().valueOr(0);
    const QFileInfo copied(copy.copyPath);
    if (copied.isFile())
        run.workCopySize = copied.size();
    run.answerFolder = platform::paths::fromData(row.folder);

    QString lastLabel;
    bool graded = false;
    gradeRow(row, context, Grader{QStringLiteral("PowerPoint"), [&](const PointHead &head) {
                                      lastLabel = head.label;
                                      graded = true;
                                      return gradePowerPointPoint(run, head);
                                  }});
    if (graded) {
        // Why every point about the presentation failed.
        if (!copy.ok())
            row.detail.prepend(context.separator + copy.failure);
        if (context.detailMode)
            row.detail += context.separator + lastLabel + QStringLiteral(" -");
    }
    if (run.document != nullptr)
        run.document->close();
}

} // namespace grading
} // namespace exampad
