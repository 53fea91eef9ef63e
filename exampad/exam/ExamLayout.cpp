#include "exampad/exam/ExamLayout.h"

#include "platform/layout/Twips.h"

namespace exampad::exam {

namespace {
int scaled(double twips, double scale)
{
    return platform::layout::toPixels(twips * scale, scale);
}
} // namespace

ExamLayout examLayout(const ExamLayoutInput &in)
{
    const int w = in.outer.width();
    const int h = in.outer.height();
    ExamLayout out;

    out.topBar = QRect(0, 0, w, scaled(TopBarHeight, in.scaleY));
    out.progressRow = QRect(0, out.topBar.height(), w, scaled(ProgressRowHeight, in.scaleY));

    // The etched edge: a shadow outline and a light one a pixel further down
    // and right (the original moved both ways by the vertical scale).
    const QSize edge(out.topBar.width() - scaled(30, in.scaleX), out.topBar.height() - scaled(30, in.scaleY));
    out.shadowEdge = QRect(QPoint(0, 0), edge);
    const int offset = scaled(15, in.scaleY);
    out.lightEdge = QRect(QPoint(offset, offset), edge);

    out.topBarLabelTop = (out.topBar.height() - in.examinee.height()) / 2;

    const int reportTop = out.progressRow.top() + out.progressRow.height();
    out.report = QRect(0, reportTop, w - scaled(120, in.scaleY), h - reportTop - scaled(690, in.scaleY));

    const int pictureTop = out.topBar.top() + out.topBar.height();
    out.picture = QRect(0, pictureTop, out.report.width(), h - pictureTop - scaled(90, in.scaleY));

    out.title = QPoint((w - in.title.width()) / 2, qRound(0.26 * h));
    out.subtitle = QPoint((w - in.subtitle.width()) / 2, qRound(0.365 * h));
    out.company = QPoint(qRound(w - in.company.width() - 0.1 * w), qRound(0.8 * h));
    return out;
}

} // namespace exampad::exam
