#include "exampad/grading/ExcelCheckSupport.h"
#include "exampad/grading/ExcelChecks.h"
#include "platform/vb/VbText.h"

namespace exampad::grading {

using namespace platform::office;
using excel::detailText;
using platform::vb::trim;

namespace {

struct PagePoint
{
    const ExcelPageSetup &page;
    const ExcelPoint &p;

    auto detail() const
    {
        return [this](const QString &actual) { return detailText(QString(), actual, p.expected); };
    }
};

// ---- "PA": margins, paper and orientation -----------------------------------

struct MarginCheck
{
    const char16_t *code;
    OfficeReading<double> ExcelPageSetup::*member;
    double tolerance; // relative
    const char16_t *message;
};

constexpr MarginCheck MarginChecks[] = {
    {u"PT", &ExcelPageSetup::topMargin, 0.005, u" 上边距设置有误。 "},
    {u"PB", &ExcelPageSetup::bottomMargin, 0.05, u" 下边距设置有误。 "},
    {u"PL", &ExcelPageSetup::leftMargin, 0.05, u" 左边距设置有误。 "},
    {u"PR", &ExcelPageSetup::rightMargin, 0.05, u" 右边距设置有误。 "},
};

PointResult paperIs(const PagePoint &c)
{
    // Excel reports the envelope B5 as 34: it counts as B5 (13).
    return verdict(
        c.page.paperSize, [&](int size) { return (size == 34 ? 13 : size) == c.p.expectedValue; },
        [](int size) { return QString::number(size); }, u" 纸型设置有误。 ", c.detail());
}

PointResult orientationIs(const PagePoint &c)
{
    return verdict(
        c.page.orientation, [&](int orientation) { return orientation == c.p.expectedValue; },
        [](int orientation) { return QString::number(orientation); }, u" 纸型走向设置有误。 ", c.detail());
}

constexpr Check<PagePoint> PaperChecks[] = {{u"PS", paperIs}, {u"PO", orientationIs}};

PointResult pageSetupIs(const PagePoint &c)
{
    for (const MarginCheck &check : MarginChecks) {
        if (c.p.checkCode != QStringView(check.code))
            continue;
        return verdict(
            c.page.*check.member,
            [&](double margin) { return withinRelative(margin, c.p.expectedValue, check.tolerance); },
            QStringView(check.message), c.detail());
    }
    return runCheck<PagePoint>(PaperChecks, c.p.checkCode, c, PointResult::failedWithoutPenalty(noSuchRequirement()));
}

// ---- "PH", "PF": the three parts of the header and the footer -----------------

struct PartCheck
{
    const char16_t *code;
    OfficeReading<QString> ExcelPageSetup::*header;
    OfficeReading<QString> ExcelPageSetup::*footer;
    const char16_t *headerMessage;
    const char16_t *footerMessage;
};

constexpr PartCheck PartChecks[] = {
    {u"LT", &ExcelPageSetup::leftHeader, &ExcelPageSetup::leftFooter, u" 页眉设置左有误。", u" 页脚设置左有误。"},
    {u"MT", &ExcelPageSetup::centerHeader, &ExcelPageSetup::centerFooter, u" 页眉设置中有误。", u" 页脚设置中有误。"},
    {u"RT", &ExcelPageSetup::rightHeader, &ExcelPageSetup::rightFooter, u" 页眉设置右有误。", u" 页脚设置右有误。"},
};

// The text, trimmed, then 65 "~": the expected text must begin it.
const QString Filler = QString(65, QLatin1Char('~'));

PointResult headerPartIs(const PagePoint &c, bool header)
{
    for (const PartCheck &check : PartChecks) {
        if (c.p.checkCode != QStringView(check.code))
            continue;
        const OfficeReading<QString> &read = c.page.*(header ? check.header : check.footer);
        const OfficeReading<QString> filled =
            read.hasValue() ? OfficeReading<QString>(trim(read.value()) + Filler) : read;
        const QString expected = trim(c.p.expected);
        return verdict(
            filled, [&](const QString &text) { return beginsByCodePage(text, expected); },
            [](const QString &text) { return text; }, QStringView(header ? check.headerMessage : check.footerMessage),
            [&](const QString &actual) { return detailText(QString(), actual, expected); });
    }
    return PointResult::failedWithoutPenalty(noSuchRequirement());
}

} // namespace

PointResult checkExcelPage(ExcelWorkbook &book, const ExcelPoint &point)
{
    const ExcelPageSetup page = book.pageSetup(point.sheetNo);
    const PagePoint c{page, point};
    if (point.selector == u"PA")
        return pageSetupIs(c);
    if (point.selector == u"PH" || point.selector == u"PF")
        return headerPartIs(c, point.selector == u"PH");
    return PointResult::failedWithoutPenalty(noSuchRequirement());
}

} // namespace exampad::grading
