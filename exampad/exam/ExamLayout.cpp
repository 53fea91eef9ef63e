#include "exampad/exam/ExamLayout.h"

#include "platform/layout/Twips.h"

namespace exampad::exam {

namespace {
// Where the laid-out controls lie, in twips, named after them.
namespace g {
// clang-format off
constexpr int Frame1Height       = 480;  // the top bar
constexpr int Frame2Height       = 420;  // the progress row, under it
constexpr int Shape1Inset        = 30;   // the etched edge: this much smaller than Frame1 both ways
constexpr int Shape2Offset       = 15;   // the light outline, right and down of the shadow one
constexpr int Text1RightMargin   = 120;
constexpr int Text1BottomMargin  = 690;  // room for the title bar, menu bar and borders
constexpr int Image1BottomMargin = 90;
// clang-format on
} // namespace g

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

    out.topBar = QRect(0, 0, w, scaled(g::Frame1Height, in.scaleY));
    out.progressRow = QRect(0, out.topBar.height(), w, scaled(g::Frame2Height, in.scaleY));

    // The etched edge: a shadow outline and a light one a pixel further down
    // and right (the original moved both ways by the vertical scale).
    const QSize edge(out.topBar.width() - scaled(g::Shape1Inset, in.scaleX),
                     out.topBar.height() - scaled(g::Shape1Inset, in.scaleY));
    out.shadowEdge = QRect(QPoint(0, 0), edge);
    const int offset = scaled(g::Shape2Offset, in.scaleY);
    out.lightEdge = QRect(QPoint(offset, offset), edge);

    out.topBarLabelTop = (out.topBar.height() - in.examinee.height()) / 2;

    const int reportTop = out.progressRow.top() + out.progressRow.height();
    out.report = QRect(0, reportTop, w - scaled(g::Text1RightMargin, in.scaleY),
                       h - reportTop - scaled(g::Text1BottomMargin, in.scaleY));

    const int pictureTop = out.topBar.top() + out.topBar.height();
    out.picture = QRect(0, pictureTop, out.report.width(), h - pictureTop - scaled(g::Image1BottomMargin, in.scaleY));

    out.title = QPoint((w - in.title.width()) / 2, qRound(0.26 * h));
    out.subtitle = QPoint((w - in.subtitle.width()) / 2, qRound(0.365 * h));
    out.company = QPoint(qRound(w - in.company.width() - 0.1 * w), qRound(0.8 * h));
    return out;
}

} // namespace exampad::exam
