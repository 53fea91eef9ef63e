/*
 * Translates what the office suite's presentation model reports (service names, enumeration
 * values, lengths in hundredths of a millimetre, colours packed as 0xRRGGBB, geometry and preset
 * names) into the numbers PowerPoint's object model gives for the same thing. Most functions are
 * pure lookups: a switch, a prefix test or a static table scanned in order, where the first
 * matching row wins. Name tables go through lookUp and nameKey, so one table can hold hyphenated
 * and camel-case spellings side by side; pptAnimDirection alone compares exactly. Unmatched input
 * falls back to a fixed reading per function, such as MsoMixed, 0, 1, 7, 32, 138 or nullopt.
 */
#include "platform/office/PowerPointMapping.h"

#include "platform/office/PowerPointDocument.h"

#include <QHash>

#include <cmath>
#include <cstdlib>

#include <com/sun/star/animations/AnimationNodeType.hpp>
#include <com/sun/star/animations/AnimationTransformType.hpp>
#include <com/sun/star/animations/TransitionSubType.hpp>
#include <com/sun/star/animations/TransitionType.hpp>
#include <com/sun/star/awt/GradientStyle.hpp>
#include <com/sun/star/drawing/BitmapMode.hpp>
#include <com/sun/star/drawing/EnhancedCustomShapeTextPathMode.hpp>
#include <com/sun/star/drawing/FillStyle.hpp>
#include <com/sun/star/presentation/AnimationSpeed.hpp>
#include <com/sun/star/presentation/ClickAction.hpp>
#include <com/sun/star/style/ParagraphAdjust.hpp>
#include <com/sun/star/text/WritingMode2.hpp>

namespace platform::office::mapping {

namespace css = com::sun::star;

namespace {

// Names compared without case, blanks, dashes and underscores, so that
// "Dark Downward", "dark-downward" and "darkDownward" are one name.
QString nameKey(QStringView name)
{
    QString key;
    for (const QChar c : name) {
        // Only letters and digits survive, lower-cased: "Dark Downward" and "dark-downward" both
        // become "darkdownward", "Rainbow II" becomes "rainbowii" and "mso-spt194" becomes
        // "msospt194". Other punctuation and spaces vanish the same way.
        if (c.isLetterOrNumber())
            key += c.toLower();
    }
    return key;
}

// A linear scan that returns the number of the first row whose key equals the query's key, so when
// two rows share a key, the earlier one decides. Row names are read as Latin-1 and keyed again on
// every call. The result is nullopt when no row matches.
template <typename Table> std::optional<int> lookUp(const Table &table, QStringView name)
{
    const QString key = nameKey(name);
    for (const auto &row : table) {
        if (nameKey(QString::fromLatin1(row.name)) == key)
            return row.number;
    }
    return std::nullopt;
}

// One row of a name table. Several rows may share a number so that alternative spellings read
// alike.
struct Named
{
    const char *name;
    int number;
};

} // namespace

// An inch is 2540 hundredths of a millimetre and 72 points, so 25400 (10 in) gives 720 points and
// 19050 gives 540.
double pptPoints(double hundredthMm)
{
    return hundredthMm * 72.0 / 2540.0;
}

// The input carries red in bits 16 to 23 and blue in bits 0 to 7, while PowerPoint's number puts
// blue highest. So 0xFF0000 (red) reads 255, 0x0000FF (blue) reads 16711680 and 0x336699 reads 51
// + 256 * 102 + 65536 * 153.
int pptColor(qint32 officeColor)
{
    // Any negative value reads 0, black. For other values, the masks ignore everything above bit
    // 23.
    if (officeColor < 0)
        return 0;
    const int red = (officeColor >> 16) & 0xFF;
    const int green = (officeColor >> 8) & 0xFF;
    const int blue = officeColor & 0xFF;
    return red + 256 * green + 65536 * blue;
}

// ---- shapes -----------------------------------------------------------------

std::optional<int> pptShapeType(QStringView service, bool placeholder, QStringView geometryType, bool textPath)
{
    // Presentation services are tested before drawing ones, and a service under neither prefix has
    // no PowerPoint type, so it reads nullopt.
    const QStringView presentation = u"com.sun.star.presentation.";
    const QStringView drawing = u"com.sun.star.drawing.";
    QStringView kind;
    if (service.startsWith(presentation)) {
        // A placeholder reads 14 whatever its kind, so the plain-text rule below applies only when
        // the placeholder flag is false.
        if (placeholder)
            return MsoPlaceholder;
        // With the prefix gone, a presentation kind not among the four text objects falls through
        // to the same kind tests as drawing shapes. For example, presentation.GraphicObjectShape
        // reads 13.
        kind = service.mid(presentation.size());
        // A layout's text object the student turned into a plain one.
        if (kind == u"TitleTextShape" || kind == u"OutlinerShape" || kind == u"SubtitleShape" || kind == u"NotesShape")
            return MsoTextBox;
    } else if (service.startsWith(drawing)) {
        kind = service.mid(drawing.size());
    } else {
        return std::nullopt;
    }
    // The text-path flag is tested first: a custom shape carrying WordArt text reads 15 even if
    // its geometry is mso-spt202.
    if (kind == u"CustomShape") {
        if (textPath)
            return MsoTextEffect;
        // How the office reloads a text box from a binary presentation.
        if (geometryType == u"mso-spt202")
            return MsoTextBox;
        return MsoAutoShape;
    }
    // The remaining kinds, matched exactly. Several share a number: every Bezier, polygon and
    // free-hand variant reads 5, and charts read as embedded objects.
    static const struct
    {
        const char16_t *kind;
        int type;
    } kinds[] = {
        {u"TextShape", MsoTextBox},
        {u"RectangleShape", MsoAutoShape},
        {u"EllipseShape", MsoAutoShape},
        {u"ConnectorShape", MsoAutoShape},
        {u"MeasureShape", MsoAutoShape},
        {u"LineShape", MsoLine},
        {u"PolyLineShape", MsoFreeform},
        {u"PolyPolygonShape", MsoFreeform},
        {u"OpenBezierShape", MsoFreeform},
        {u"ClosedBezierShape", MsoFreeform},
        {u"PolyLinePathShape", MsoFreeform},
        {u"PolyPolygonPathShape", MsoFreeform},
        {u"OpenFreeHandShape", MsoFreeform},
        {u"ClosedFreeHandShape", MsoFreeform},
        {u"GroupShape", MsoGroup},
        {u"GraphicObjectShape", MsoPicture},
        {u"OLE2Shape", MsoEmbeddedOleObject},
        {u"ChartShape", MsoEmbeddedOleObject},
        {u"TableShape", MsoTable},
        {u"MediaShape", MsoMedia},
        {u"PluginShape", MsoMedia},
    };
    // The comparison is exact and case-sensitive, so a kind not listed here (including a misspelt
    // one) reads nullopt at the end.
    for (const auto &k : kinds) {
        if (kind == QStringView(k.kind))
            return k.type;
    }
    return std::nullopt;
}

namespace {

// Custom shape geometry names: the office's own, Office Open XML's preset
// names (loaded as "ooxml-" & name) and a few binary shape numbers.
const Named AutoShapes[] = {
    {"rectangle", 1},
    {"rect", 1},
    {"mso-spt1", 1},
    {"parallelogram", 2},
    {"mso-spt7", 2},
    {"trapezoid", 3},
    {"mso-spt8", 3},
    {"diamond", 4},
    {"mso-spt4", 4},
    {"round-rectangle", 5},
    {"roundRect", 5},
    {"mso-spt2", 5},
    {"octagon", 6},
    {"mso-spt10", 6},
    {"isosceles-triangle", 7},
    {"triangle", 7},
    {"mso-spt5", 7},
    {"right-triangle", 8},
    {"rtTriangle", 8},
    {"mso-spt6", 8},
    {"ellipse", 9},
    {"mso-spt3", 9},
    {"hexagon", 10},
    {"mso-spt9", 10},
    {"cross", 11},
    {"plus", 11},
    {"mso-spt11", 11},
    {"pentagon", 12},
    {"can", 13},
    {"cube", 14},
    {"quad-bevel", 15},
    {"bevel", 15},
    {"paper", 16},
    {"foldedCorner", 16},
    {"smiley", 17},
    {"smileyFace", 17},
    {"ring", 18},
    {"donut", 18},
    {"forbidden", 19},
    {"noSmoking", 19},
    {"block-arc", 20},
    {"blockArc", 20},
    {"heart", 21},
    {"lightning", 22},
    {"lightningBolt", 22},
    {"sun", 23},
    {"moon", 24},
    {"arc", 25},
    {"bracket-pair", 26},
    {"bracketPair", 26},
    {"brace-pair", 27},
    {"bracePair", 27},
    {"plaque", 28},
    {"left-bracket", 29},
    {"leftBracket", 29},
    {"right-bracket", 30},
    {"rightBracket", 30},
    {"left-brace", 31},
    {"leftBrace", 31},
    {"right-brace", 32},
    {"rightBrace", 32},
    {"right-arrow", 33},
    {"rightArrow", 33},
    {"left-arrow", 34},
    {"leftArrow", 34},
    {"up-arrow", 35},
    {"upArrow", 35},
    {"down-arrow", 36},
    {"downArrow", 36},
    {"left-right-arrow", 37},
    {"leftRightArrow", 37},
    {"up-down-arrow", 38},
    {"upDownArrow", 38},
    {"quad-arrow", 39},
    {"quadArrow", 39},
    {"leftRightUpArrow", 40},
    {"bentArrow", 41},
    {"uturnArrow", 42},
    {"leftUpArrow", 43},
    {"bentUpArrow", 44},
    {"curvedRightArrow", 45},
    {"curvedLeftArrow", 46},
    {"curvedUpArrow", 47},
    {"curvedDownArrow", 48},
    {"striped-right-arrow", 49},
    {"stripedRightArrow", 49},
    {"notched-right-arrow", 50},
    {"notchedRightArrow", 50},
    {"pentagon-right", 51},
    {"homePlate", 51},
    {"chevron", 52},
    {"right-arrow-callout", 53},
    {"rightArrowCallout", 53},
    {"left-arrow-callout", 54},
    {"leftArrowCallout", 54},
    {"up-arrow-callout", 55},
    {"upArrowCallout", 55},
    {"down-arrow-callout", 56},
    {"downArrowCallout", 56},
    {"left-right-arrow-callout", 57},
    {"leftRightArrowCallout", 57},
    {"up-down-arrow-callout", 58},
    {"upDownArrowCallout", 58},
    {"quad-arrow-callout", 59},
    {"quadArrowCallout", 59},
    {"circular-arrow", 60},
    {"circularArrow", 60},
    {"flowchart-process", 61},
    {"flowChartProcess", 61},
    {"flowchart-alternate-process", 62},
    {"flowChartAlternateProcess", 62},
    {"flowchart-decision", 63},
    {"flowChartDecision", 63},
    {"flowchart-data", 64},
    {"flowChartInputOutput", 64},
    {"flowchart-predefined-process", 65},
    {"flowChartPredefinedProcess", 65},
    {"flowchart-internal-storage", 66},
    {"flowChartInternalStorage", 66},
    {"flowchart-document", 67},
    {"flowChartDocument", 67},
    {"flowchart-multidocument", 68},
    {"flowChartMultidocument", 68},
    {"flowchart-terminator", 69},
    {"flowChartTerminator", 69},
    {"flowchart-preparation", 70},
    {"flowChartPreparation", 70},
    {"flowchart-manual-input", 71},
    {"flowChartManualInput", 71},
    {"flowchart-manual-operation", 72},
    {"flowChartManualOperation", 72},
    {"flowchart-connector", 73},
    {"flowChartConnector", 73},
    {"flowchart-off-page-connector", 74},
    {"flowChartOffpageConnector", 74},
    {"flowchart-card", 75},
    {"flowChartPunchedCard", 75},
    {"flowchart-punched-tape", 76},
    {"flowChartPunchedTape", 76},
    {"flowchart-summing-junction", 77},
    {"flowChartSummingJunction", 77},
    {"flowchart-or", 78},
    {"flowChartOr", 78},
    {"flowchart-collate", 79},
    {"flowChartCollate", 79},
    {"flowchart-sort", 80},
    {"flowChartSort", 80},
    {"flowchart-extract", 81},
    {"flowChartExtract", 81},
    {"flowchart-merge", 82},
    {"flowChartMerge", 82},
    {"flowchart-stored-data", 83},
    {"flowChartOnlineStorage", 83},
    {"flowchart-delay", 84},
    {"flowChartDelay", 84},
    {"flowchart-sequential-access", 85},
    {"flowChartMagneticTape", 85},
    {"flowchart-magnetic-disk", 86},
    {"flowChartMagneticDisk", 86},
    {"flowchart-direct-access-storage", 87},
    {"flowChartMagneticDrum", 87},
    {"flowchart-display", 88},
    {"flowChartDisplay", 88},
    {"bang", 89},
    {"irregularSeal1", 89},
    {"irregularSeal2", 90},
    {"star4", 91},
    {"star5", 92},
    {"star8", 93},
    {"star16", 94},
    {"star24", 95},
    {"star32", 96},
    {"ribbon2", 97},
    {"ribbon", 98},
    {"ellipseRibbon2", 99},
    {"ellipseRibbon", 100},
    {"vertical-scroll", 101},
    {"verticalScroll", 101},
    {"horizontal-scroll", 102},
    {"horizontalScroll", 102},
    {"wave", 103},
    {"doubleWave", 104},
    {"rectangular-callout", 105},
    {"wedgeRectCallout", 105},
    {"round-rectangular-callout", 106},
    {"wedgeRoundRectCallout", 106},
    {"round-callout", 107},
    {"wedgeEllipseCallout", 107},
    {"cloud-callout", 108},
    {"cloudCallout", 108},
    {"line-callout-1", 109},
    {"borderCallout1", 109},
    {"line-callout-2", 110},
    {"borderCallout2", 110},
    {"line-callout-3", 111},
    {"borderCallout3", 111},
    {"star6", 147},
    {"star7", 148},
    {"star10", 149},
    {"star12", 150},
    {"frame", 158},
    {"cloud", 179},
    // Action buttons: the binary numbers run in another order than
    // PowerPoint's (forward before back, end before beginning).
    {"actionButtonBlank", 125},
    {"mso-spt189", 125},
    {"actionButtonHome", 126},
    {"mso-spt190", 126},
    {"actionButtonHelp", 127},
    {"mso-spt191", 127},
    {"actionButtonInformation", 128},
    {"mso-spt192", 128},
    {"actionButtonBackPrevious", 129},
    {"mso-spt194", 129},
    {"actionButtonForwardNext", 130},
    {"mso-spt193", 130},
    {"actionButtonBeginning", 131},
    {"mso-spt196", 131},
    {"actionButtonEnd", 132},
    {"mso-spt195", 132},
    {"actionButtonReturn", 133},
    {"mso-spt197", 133},
    {"actionButtonDocument", 134},
    {"mso-spt198", 134},
    {"actionButtonSound", 135},
    {"mso-spt199", 135},
    {"actionButtonMovie", 136},
    {"mso-spt200", 136},
};

} // namespace

// The tests run in order. Presentation services, text boxes, rectangles and pictures all read 1,
// and ellipses read 9. Any other drawing service except a custom shape reads 138, and a service
// outside both prefixes reads nullopt. Only custom shapes reach the name table.
std::optional<int> pptAutoShapeType(QStringView service, QStringView geometryType)
{
    const QStringView presentation = u"com.sun.star.presentation.";
    if (service.startsWith(presentation) || service == u"com.sun.star.drawing.TextShape" ||
        service == u"com.sun.star.drawing.RectangleShape" || service == u"com.sun.star.drawing.GraphicObjectShape")
        return 1; // text frames and pictures are rectangles to PowerPoint
    if (service == u"com.sun.star.drawing.EllipseShape")
        return 9;
    if (service != u"com.sun.star.drawing.CustomShape") {
        if (service.startsWith(u"com.sun.star.drawing."))
            return 138; // msoShapeNotPrimitive: lines, freeforms, groups
        return std::nullopt;
    }
    // The text-box geometry is tested before the table and reads 1, matching pptShapeType's
    // treatment of it as a text box.
    if (geometryType == u"mso-spt202")
        return 1;
    QStringView name = geometryType;
    // Strips the "ooxml-" prefix (six characters). For example, "ooxml-rightArrow" becomes
    // "rightArrow", keys as "rightarrow" and reads 33, the same as the suite's "right-arrow".
    if (name.startsWith(u"ooxml-"))
        name = name.mid(6);
    // An unlisted geometry reads 138, not nullopt, like the other non-primitive shapes. For
    // example, "mso-spt194" reads 129 and "mso-spt193" reads 130, following the action-button rows
    // above.
    return lookUp(AutoShapes, name).value_or(138);
}

int pptTextOrientation(int writingMode)
{
    namespace W = css::text::WritingMode2;
    // Only these three writing modes are told apart; every other value, known or not, reads 1.
    switch (writingMode) {
    case W::TB_RL:
        return 4; // msoTextOrientationVerticalFarEast
    case W::TB_LR:
        return 5; // msoTextOrientationVertical
    case W::BT_LR:
        return 2; // msoTextOrientationUpward
    default:
        break;
    }
    return 1; // msoTextOrientationHorizontal
}

// ---- actions ----------------------------------------------------------------

int pptAction(int clickAction)
{
    using namespace css::presentation;
    // The raw number is cast to ClickAction. Bookmark and document jumps both read 7, and values
    // outside the listed cases read 0. Numbers 5 and 10 are never produced.
    switch (ClickAction(clickAction)) {
    case ClickAction_NEXTPAGE:
        return 1; // ppActionNextSlide
    case ClickAction_PREVPAGE:
        return 2;
    case ClickAction_FIRSTPAGE:
        return 3;
    case ClickAction_LASTPAGE:
        return 4;
    case ClickAction_STOPPRESENTATION:
        return 6; // ppActionEndShow
    case ClickAction_BOOKMARK:
    case ClickAction_DOCUMENT:
        return 7; // ppActionHyperlink
    case ClickAction_MACRO:
        return 8;
    case ClickAction_PROGRAM:
        return 9;
    case ClickAction_VERB:
        return 11; // ppActionOLEVerb
    default:
        break;
    }
    return 0;
}

QString linkSubAddress(QStringView url)
{
    // Everything after the first '#'. For example, "file.ppt#Slide 3" gives "Slide 3", and a URL
    // with no '#' gives a null QString.
    const qsizetype hash = url.indexOf(QLatin1Char('#'));
    return hash < 0 ? QString() : url.mid(hash + 1).toString();
}

// A bookmark jump keeps its whole target, less one leading '#' if there is one, so "#Slide 2" and
// "Slide 2" both read "Slide 2". A document jump keeps only the part after '#', so a link to a
// whole file reads null. Every other action reads null.
QString pptClickSubAddress(int clickAction, QStringView bookmark)
{
    using namespace css::presentation;
    if (clickAction == ClickAction_BOOKMARK)
        return bookmark.startsWith(QLatin1Char('#')) ? bookmark.mid(1).toString() : bookmark.toString();
    if (clickAction == ClickAction_DOCUMENT)
        return linkSubAddress(bookmark);
    return QString();
}

// ---- transitions --------------------------------------------------------------

int pptEntryEffect(int transitionType, int transitionSubtype, bool forward)
{
    namespace T = css::animations::TransitionType;
    namespace S = css::animations::TransitionSubType;
    // Type 0 reads 0 before the table is consulted.
    if (transitionType == 0)
        return 0;
    // Rows are keyed by type and subtype. A forward transition reads the first number. A reversed
    // one reads the second, unless that is 0, in which case it falls back to the first. For
    // example, SLIDEWIPE FROMTOP reads 1284 forward and 2052 reversed, while BLINDSWIPE VERTICAL
    // reads 770 either way.
    static const struct
    {
        sal_Int16 type;
        sal_Int16 subtype;
        int forward; // the effect when the direction is forward
        int reverse; // and when it is reversed; 0: the same
    } effects[] = {
        {T::BARWIPE, S::LEFTTORIGHT, 2819, 2817},           // wipe right / left
        {T::BARWIPE, S::TOPTOBOTTOM, 2820, 2818},           // wipe down / up
        {T::BARWIPE, S::FADEOVERCOLOR, 258, 0},             // cut through black
        {T::PINWHEELWIPE, S::ONEBLADE, 3857, 0},            // wheel, 1 spoke
        {T::PINWHEELWIPE, S::TWOBLADEVERTICAL, 3858, 0},    // 2 spokes
        {T::PINWHEELWIPE, S::THREEBLADE, 3859, 0},          // 3 spokes
        {T::PINWHEELWIPE, S::FOURBLADE, 3860, 0},           // 4 spokes
        {T::PINWHEELWIPE, S::EIGHTBLADE, 3861, 0},          // 8 spokes
        {T::SLIDEWIPE, S::FROMTOP, 1284, 2052},             // cover / uncover down
        {T::SLIDEWIPE, S::FROMRIGHT, 1281, 2049},           // cover / uncover left
        {T::SLIDEWIPE, S::FROMLEFT, 1283, 2051},            // right
        {T::SLIDEWIPE, S::FROMBOTTOM, 1282, 2050},          // up
        {T::SLIDEWIPE, S::FROMTOPRIGHT, 1287, 2055},        // left down
        {T::SLIDEWIPE, S::FROMBOTTOMRIGHT, 1285, 2053},     // left up
        {T::SLIDEWIPE, S::FROMTOPLEFT, 1288, 2056},         // right down
        {T::SLIDEWIPE, S::FROMBOTTOMLEFT, 1286, 2054},      // right up
        {T::BARNDOORWIPE, S::VERTICAL, 3587, 3588},         // split vertical out / in
        {T::BARNDOORWIPE, S::HORIZONTAL, 3585, 3586},       // split horizontal out / in
        {T::RANDOMBARWIPE, S::VERTICAL, 2306, 0},           // random bars vertical
        {T::RANDOMBARWIPE, S::HORIZONTAL, 2305, 0},         // random bars horizontal
        {T::CHECKERBOARDWIPE, S::DOWN, 1026, 0},            // checkerboard down
        {T::CHECKERBOARDWIPE, S::ACROSS, 1025, 0},          // checkerboard across
        {T::FOURBOXWIPE, S::CORNERSOUT, 3851, 0},           // plus out
        {T::IRISWIPE, S::DIAMOND, 3846, MsoMixed},          // diamond out; in has no number
        {T::ELLIPSEWIPE, S::CIRCLE, 3845, MsoMixed},        // circle out
        {T::IRISWIPE, S::RECTANGLE, 3073, 3074},            // box out / in
        {T::FANWIPE, S::CENTERTOP, 3856, 0},                // wedge
        {T::BLINDSWIPE, S::VERTICAL, 770, 0},               // blinds vertical
        {T::BLINDSWIPE, S::HORIZONTAL, 769, 0},             // blinds horizontal
        {T::FADE, S::FADEOVERCOLOR, 1793, 0},               // fade through black
        {T::FADE, S::CROSSFADE, 3849, 0},                   // fade smoothly
        {T::DISSOLVE, S::DEFAULT, 1537, 0},                 // dissolve
        {T::PUSHWIPE, S::COMBHORIZONTAL, 3847, 0},          // comb horizontal
        {T::PUSHWIPE, S::COMBVERTICAL, 3848, 0},            // comb vertical
        {T::PUSHWIPE, S::FROMTOP, 3852, 0},                 // push down
        {T::PUSHWIPE, S::FROMRIGHT, 3853, 0},               // push left
        {T::PUSHWIPE, S::FROMLEFT, 3854, 0},                // push right
        {T::PUSHWIPE, S::FROMBOTTOM, 3855, 0},              // push up
        {T::WATERFALLWIPE, S::HORIZONTALRIGHT, 2567, 2566}, // strips left down / right up
        {T::WATERFALLWIPE, S::HORIZONTALLEFT, 2568, 2565},  // strips right down / left up
        {T::ZOOM, S::ROTATEIN, 3850, 0},                    // newsflash
    };
    // RANDOM reads 513 whatever its subtype, so it needs no row.
    if (transitionType == T::RANDOM)
        return 513;
    // The first row matching both type and subtype wins. For the iris diamond and ellipse rows, a
    // reversed transition reads MsoMixed through their reverse column.
    for (const auto &e : effects) {
        if (e.type == transitionType && e.subtype == transitionSubtype)
            return forward || e.reverse == 0 ? e.forward : e.reverse;
    }
    // Dissolve of any kind is still dissolve.
    if (transitionType == T::DISSOLVE)
        return 1537;
    // Any other pair reads MsoMixed, including a known type with an unlisted subtype, such as
    // PUSHWIPE with a subtype not in the table.
    return MsoMixed;
}

bool isOoxmlPresentationFilter(QStringView filterName)
{
    // The substring test is case-sensitive, on the filter's name, and either phrase is enough.
    return filterName.contains(u"2007 XML") || filterName.contains(u"Office Open XML");
}

bool isPowerPointFilter(QStringView filterName)
{
    // A filter counts when its name contains "PowerPoint" or when it passes the Office Open XML
    // test, even without that word.
    return filterName.contains(u"PowerPoint") || isOoxmlPresentationFilter(filterName);
}

int slideWipeSubtypeOfOoxml(int transitionType, int subtype)
{
    namespace T = css::animations::TransitionType;
    namespace S = css::animations::TransitionSubType;
    // Only SLIDEWIPE is touched, and within it only FROMLEFT and FROMRIGHT swap. Every other
    // subtype, including the diagonal ones, passes through, so applying the function twice
    // restores the input.
    if (transitionType != T::SLIDEWIPE)
        return subtype;
    if (subtype == S::FROMLEFT)
        return S::FROMRIGHT;
    if (subtype == S::FROMRIGHT)
        return S::FROMLEFT;
    return subtype;
}

int pptTransitionSpeed(int animationSpeed)
{
    using namespace css::presentation;
    // Any value outside the three named speeds reads MsoMixed.
    switch (AnimationSpeed(animationSpeed)) {
    case AnimationSpeed_SLOW:
        return 1;
    case AnimationSpeed_MEDIUM:
        return 2;
    case AnimationSpeed_FAST:
        return 3;
    default:
        break;
    }
    return MsoMixed;
}

int pptTransitionSpeedOfDuration(double seconds)
{
    // The bounds the office itself writes a legacy speed with.
    if (seconds <= 0.5)
        return 3; // fast
    // Both bounds are inclusive: 0.5 s reads 3, 0.75 s reads 2 and 1.0 s reads 1. Zero or negative
    // durations also read 3.
    if (seconds >= 1.0)
        return 1; // slow
    return 2;     // medium
}

QString pptSoundName(QStringView url)
{
    // When there is no '/', lastIndexOf gives -1 and the +1 makes it 0, so the whole string is
    // used as the name.
    QStringView name = url.mid(url.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Requiring dot > 0 keeps a name whose only dot comes first, such as ".wav", unchanged. The
    // extension is cut before decoding, so an encoded %2E never counts as a dot.
    if (dot > 0)
        name = name.left(dot);
    // Percent-decoding then UTF-8 decoding turns "My%20Chime" into "My Chime".
    return QString::fromUtf8(QByteArray::fromPercentEncoding(name.toUtf8()));
}

// ---- layouts ------------------------------------------------------------------

int pptSlideLayout(int autoLayout)
{
    // Pairs of the suite's layout number and PowerPoint's ppLayout number. The numberings differ,
    // for example 2 reads 8, 8 reads 6, and 27 and 28 swap places.
    static const struct
    {
        int office;
        int powerPoint;
    } layouts[] = {
        {0, 1},   // title slide: ppLayoutTitle
        {1, 2},   // title, content: ppLayoutText
        {2, 8},   // title, chart: ppLayoutChart
        {3, 3},   // title and two contents: ppLayoutTwoColumnText
        {4, 5},   // content and chart: ppLayoutTextAndChart
        {6, 7},   // organisation chart: ppLayoutOrgchart
        {7, 9},   // content and clip art: ppLayoutTextAndClipart
        {8, 6},   // chart and content: ppLayoutChartAndText
        {9, 4},   // table: ppLayoutTable
        {10, 10}, // clip art and content: ppLayoutClipartAndText
        {11, 16}, // title and object: ppLayoutObject
        {12, 21}, // content and two contents: ppLayoutTextAndTwoObjects
        {13, 13}, // content and object: ppLayoutTextAndObject
        {14, 19}, // content over content: ppLayoutObjectOverText
        {15, 22}, // two contents and content: ppLayoutTwoObjectsAndText
        {16, 23}, // two contents over content: ppLayoutTwoObjectsOverText
        {17, 20}, // content over object: ppLayoutTextOverObject
        {18, 24}, // four contents: ppLayoutFourObjects
        {19, 11}, // title only: ppLayoutTitleOnly
        {20, 12}, // blank: ppLayoutBlank
        {27, 28}, // vertical title, text over chart
        {28, 27}, // vertical title and text: ppLayoutVerticalTitleAndText
        {29, 25}, // title and vertical text: ppLayoutVerticalText
        {30, 26}, // title and two vertical texts
        {32, 12}, // centred text: no title, blank to PowerPoint
    };
    // The first matching row wins. A number with no row, such as 5 or 21, reads 32 below.
    for (const auto &l : layouts) {
        if (l.office == autoLayout)
            return l.powerPoint;
    }
    return 32; // ppLayoutCustom
}

// ---- backgrounds ----------------------------------------------------------------

namespace {

// PowerPoint's preset textures by their English names, as our own documents
// name their bitmaps.
const Named Textures[] = {
    {"Papyrus", 1},
    {"Canvas", 2},
    {"Denim", 3},
    {"Woven mat", 4},
    {"Water droplets", 5},
    {"Paper bag", 6},
    {"Fish fossil", 7},
    {"Sand", 8},
    {"Green marble", 9},
    {"White marble", 10},
    {"Brown marble", 11},
    {"Granite", 12},
    {"Newsprint", 13},
    {"Recycled paper", 14},
    {"Parchment", 15},
    {"Stationery", 16},
    {"Blue tissue paper", 17},
    {"Pink tissue paper", 18},
    {"Purple mesh", 19},
    {"Bouquet", 20},
    {"Cork", 21},
    {"Walnut", 22},
    {"Oak", 23},
    {"Medium wood", 24},
};

// The office's pattern bitmaps carry the names of Office's patterns.
const Named Patterns[] = {
    {"5 Percent", 1},
    {"10 Percent", 2},
    {"20 Percent", 3},
    {"25 Percent", 4},
    {"30 Percent", 5},
    {"40 Percent", 6},
    {"50 Percent", 7},
    {"60 Percent", 8},
    {"70 Percent", 9},
    {"75 Percent", 10},
    {"80 Percent", 11},
    {"90 Percent", 12},
    {"Dark Horizontal", 13},
    {"Dark Vertical", 14},
    {"Dark Downward Diagonal", 15},
    {"Dark Downward", 15},
    {"Dark Upward Diagonal", 16},
    {"Dark Upward", 16},
    {"Small Checker Board", 17},
    {"Small Checkerboard", 17},
    {"Trellis", 18},
    {"Light Horizontal", 19},
    {"Light Vertical", 20},
    {"Light Downward Diagonal", 21},
    {"Light Downward", 21},
    {"Light Upward Diagonal", 22},
    {"Light Upward", 22},
    {"Small Grid", 23},
    {"Dotted Diamond", 24},
    {"Wide Downward Diagonal", 25},
    {"Wide Downward", 25},
    {"Wide Upward Diagonal", 26},
    {"Wide Upward", 26},
    {"Dashed Upward Diagonal", 27},
    {"Dashed Upward", 27},
    {"Dashed Downward Diagonal", 28},
    {"Dashed Downward", 28},
    {"Narrow Vertical", 29},
    {"Narrow Horizontal", 30},
    {"Dashed Vertical", 31},
    {"Dashed Horizontal", 32},
    {"Large Confetti", 33},
    {"Large Grid", 34},
    {"Horizontal Brick", 35},
    {"Large Checker Board", 36},
    {"Large Checkerboard", 36},
    {"Small Confetti", 37},
    {"Zig Zag", 38},
    {"Solid Diamond", 39},
    {"Diagonal Brick", 40},
    {"Outlined Diamond", 41},
    {"Plaid", 42},
    {"Sphere", 43},
    {"Weave", 44},
    {"Dotted Grid", 45},
    {"Divot", 46},
    {"Shingle", 47},
    {"Wave", 48},
};

// Keyed through nameKey, so "Rainbow II" (rainbowii) and "Rainbow" (rainbow) stay distinct rows.
const Named PresetGradients[] = {
    {"Early Sunset", 1}, {"Late Sunset", 2}, {"Nightfall", 3}, {"Daybreak", 4},   {"Horizon", 5},     {"Desert", 6},
    {"Ocean", 7},        {"Calm Water", 8},  {"Fire", 9},      {"Fog", 10},       {"Moss", 11},       {"Peacock", 12},
    {"Wheat", 13},       {"Parchment", 14},  {"Mahogany", 15}, {"Rainbow", 16},   {"Rainbow II", 17}, {"Gold", 18},
    {"Gold II", 19},     {"Brass", 20},      {"Chrome", 21},   {"Chrome II", 22}, {"Silver", 23},     {"Sapphire", 24},
};

bool isPattern(const FillFacts &fill)
{
    // A hatch is always a pattern. A bitmap counts only when its name is in Patterns, so a bitmap
    // named "25 Percent" is a pattern and one named "Oak" is not.
    return fill.fillStyle == css::drawing::FillStyle_HATCH ||
           (fill.fillStyle == css::drawing::FillStyle_BITMAP && lookUp(Patterns, fill.bitmapName).has_value());
}

} // namespace

int pptFillType(const FillFacts &fill)
{
    using namespace css::drawing;
    // The raw fill style is cast to FillStyle. SOLID, NONE and any unknown style fall to the solid
    // reading at the end.
    switch (FillStyle(fill.fillStyle)) {
    case FillStyle_GRADIENT:
        return 3; // msoFillGradient
    case FillStyle_HATCH:
        return 2; // msoFillPatterned
    case FillStyle_BITMAP:
        // A bitmap named as a pattern reads 2. Any other bitmap reads 4 when it is tiled (REPEAT)
        // and 6 in every other bitmap mode.
        if (isPattern(fill))
            return 2;
        return fill.bitmapMode == BitmapMode_REPEAT ? 4 : 6; // msoFillTextured, msoFillPicture
    default:
        break;
    }
    return 1; // msoFillSolid; no fill shows the white page
}

int pptPresetTexture(const FillFacts &fill)
{
    // Only a tiled, non-pattern bitmap (type 4) can carry a texture, and then only under a listed
    // name. For example, a tiled "Oak" reads 23, while a stretched "Oak" or a tiled unnamed bitmap
    // reads MsoMixed.
    if (pptFillType(fill) != 4)
        return MsoMixed;
    return lookUp(Textures, fill.bitmapName).value_or(MsoMixed);
}

int pptPattern(const FillFacts &fill)
{
    // Only bitmap names are looked up here, so a hatch reads MsoMixed even though pptFillType
    // counts it as patterned.
    if (fill.fillStyle != css::drawing::FillStyle_BITMAP)
        return MsoMixed;
    return lookUp(Patterns, fill.bitmapName).value_or(MsoMixed);
}

std::optional<int> pptPresetGradientType(const FillFacts &fill)
{
    // A fill that is not a gradient reads MsoMixed, but a gradient whose name is not a preset
    // reads nullopt.
    if (fill.fillStyle != css::drawing::FillStyle_GRADIENT)
        return MsoMixed;
    // A preset gradient keeps its name only in our own documents; the
    // office names the ones it imports itself.
    return lookUp(PresetGradients, fill.gradientName);
}

int pptGradientColorType(const FillFacts &fill)
{
    if (fill.fillStyle != css::drawing::FillStyle_GRADIENT)
        return MsoMixed;
    // A preset name wins over the colours. Otherwise, equal start and end colours read 1 and
    // differing ones read 2.
    if (lookUp(PresetGradients, fill.gradientName))
        return 3;                                          // msoGradientPresetColors
    return fill.gradientStart == fill.gradientEnd ? 1 : 2; // one colour, two colours
}

int pptGradientStyle(const FillFacts &fill)
{
    using namespace css::awt;
    if (fill.fillStyle != css::drawing::FillStyle_GRADIENT)
        return MsoMixed;
    // LINEAR and AXIAL are classed by their angle. Every other gradient style falls through to the
    // centre-or-corner test below.
    switch (GradientStyle(fill.gradientStyle)) {
    case GradientStyle_LINEAR:
    case GradientStyle_AXIAL: {
        // Bands across the slide: horizontal at 0 and 180 degrees,
        // vertical at 90 and 270, diagonal in between.
        const int angle = ((fill.gradientAngle % 3600) + 3600) % 3600;
        // The angle is in tenths of a degree, folded into 0 to 3599 so that negatives wrap. Adding
        // 225 before dividing by 450 centres each 45-degree octant on a multiple of 45. For
        // example, 900 gives octant 2 (vertical), 450 gives 1 (diagonal up), -450 folds to 3150
        // and gives 7 (diagonal down), and 3500 gives 8, which wraps to 0 (horizontal).
        const int octant = ((angle + 225) / 450) % 8;
        switch (octant) {
        case 0:
        case 4:
            return 1; // msoGradientHorizontal
        case 2:
        case 6:
            return 2; // msoGradientVertical
        case 1:
        case 5:
            return 3; // msoGradientDiagonalUp
        default:
            return 4; // msoGradientDiagonalDown
        }
    }
    default:
        break;
    }
    // Radial kinds: from a corner, or from the centre.
    const bool corner = (fill.gradientXOffset <= 10 || fill.gradientXOffset >= 90) &&
                        (fill.gradientYOffset <= 10 || fill.gradientYOffset >= 90);
    // Both offsets must sit at 10 or below, or 90 or above, to count as a corner. So offsets (0,
    // 100) read 5, while (50, 50) and (0, 50) read 7.
    return corner ? 5 : 7;
}

int pptFillForeColor(const FillFacts &fill)
{
    using namespace css::drawing;
    // No fill reads white, a gradient reads its start colour and every other style reads
    // fillColor, each through pptColor's byte swap. For example, 0xFFFFFF reads 16777215.
    switch (FillStyle(fill.fillStyle)) {
    case FillStyle_NONE:
        return pptColor(0xFFFFFF);
    case FillStyle_GRADIENT:
        return pptColor(fill.gradientStart);
    default:
        break;
    }
    return pptColor(fill.fillColor);
}

// ---- text ------------------------------------------------------------------------

int pptParagraphAlignment(int paragraphAdjust, int lastLineAdjust)
{
    using namespace css::style;
    // BLOCK reads 5 only when the last line is also BLOCK, and 4 otherwise. Unknown values read 1,
    // like LEFT.
    switch (ParagraphAdjust(paragraphAdjust)) {
    case ParagraphAdjust_LEFT:
        return 1; // ppAlignLeft
    case ParagraphAdjust_CENTER:
        return 2;
    case ParagraphAdjust_RIGHT:
        return 3;
    case ParagraphAdjust_BLOCK:
        return lastLineAdjust == ParagraphAdjust_BLOCK ? 5 : 4; // distribute, justify
    case ParagraphAdjust_STRETCH:
        return 5;
    default:
        break;
    }
    return 1;
}

int pptTextEffectShape(QStringView geometryType)
{
    // The suite's fontwork names and Office Open XML's warp names share one table and map to the
    // same effect-shape numbers. Numbers missing from the fontwork rows, such as 7, 8, 19 and 20,
    // come only from warp names or binary numbers.
    static const Named shapes[] = {
        {"fontwork-plain-text", 1},
        {"fontwork-stop", 2},
        {"fontwork-triangle-up", 3},
        {"fontwork-triangle-down", 4},
        {"fontwork-chevron-up", 5},
        {"fontwork-chevron-down", 6},
        {"fontwork-arch-up-curve", 9},
        {"fontwork-arch-down-curve", 10},
        {"fontwork-circle-curve", 11},
        {"fontwork-open-circle-curve", 12},
        {"fontwork-arch-up-pour", 13},
        {"fontwork-arch-down-pour", 14},
        {"fontwork-circle-pour", 15},
        {"fontwork-open-circle-pour", 16},
        {"fontwork-curve-up", 17},
        {"fontwork-curve-down", 18},
        {"fontwork-wave", 21},
        {"fontwork-inflate", 25},
        {"fontwork-fade-right", 33},
        {"fontwork-fade-left", 34},
        {"fontwork-fade-up", 35},
        {"fontwork-fade-down", 36},
        {"fontwork-slant-up", 37},
        {"fontwork-slant-down", 38},
        {"fontwork-fade-up-and-right", 39},
        {"fontwork-fade-up-and-left", 40},
        // Office Open XML's text warps.
        {"textPlain", 1},
        {"textStop", 2},
        {"textTriangle", 3},
        {"textTriangleInverted", 4},
        {"textChevron", 5},
        {"textChevronInverted", 6},
        {"textRingInside", 7},
        {"textRingOutside", 8},
        {"textArchUp", 9},
        {"textArchDown", 10},
        {"textCircle", 11},
        {"textButton", 12},
        {"textArchUpPour", 13},
        {"textArchDownPour", 14},
        {"textCirclePour", 15},
        {"textButtonPour", 16},
        {"textCurveUp", 17},
        {"textCurveDown", 18},
        {"textCanUp", 19},
        {"textCanDown", 20},
        {"textWave1", 21},
        {"textWave2", 22},
        {"textDoubleWave1", 23},
        {"textWave4", 24},
        {"textInflate", 25},
        {"textDeflate", 26},
        {"textInflateBottom", 27},
        {"textDeflateBottom", 28},
        {"textInflateTop", 29},
        {"textDeflateTop", 30},
        {"textDeflateInflate", 31},
        {"textDeflateInflateDeflate", 32},
        {"textFadeRight", 33},
        {"textFadeLeft", 34},
        {"textFadeUp", 35},
        {"textFadeDown", 36},
        {"textSlantUp", 37},
        {"textSlantDown", 38},
        {"textCascadeUp", 39},
        {"textCascadeDown", 40},
    };
    QStringView name = geometryType;
    // Strips the "ooxml-" prefix, so "ooxml-textWave1" looks up "textWave1" and reads 21.
    if (name.startsWith(u"ooxml-"))
        name = name.mid(6);
    // Binary WordArt shapes 136 to 175, in the order of Office's effect shapes.
    if (name.startsWith(u"mso-spt")) {
        // Indexed by n - 136. For example, mso-spt136 reads 1, mso-spt154 reads 39 and mso-spt174
        // reads 19: the pair 19 and 20 and the pair 39 and 40 trade places against straight order.
        static const int binary[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 39, 40,
                                     21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 19, 20};
        bool ok = false;
        // The digits follow the seven-character "mso-spt". Trailing text makes toInt fail, and an
        // unparsable or out-of-range number reads MsoMixed rather than going on to the name table.
        const int n = name.mid(7).toInt(&ok);
        if (ok && n >= 136 && n <= 175)
            return binary[n - 136];
        return MsoMixed;
    }
    return lookUp(shapes, name).value_or(MsoMixed);
}

int pptTextEffectAlignment(int textPathMode, int paragraphAdjust)
{
    using namespace css::style;
    // Text fitted to the whole shape reads 6 whatever the paragraph adjust. Otherwise BLOCK reads
    // 5 (word justify), and an unknown adjust reads 2, centred, unlike paragraphs, where it reads
    // 1.
    if (textPathMode == css::drawing::EnhancedCustomShapeTextPathMode_SHAPE)
        return 6; // msoTextEffectAlignmentStretchJustify
    switch (ParagraphAdjust(paragraphAdjust)) {
    case ParagraphAdjust_LEFT:
        return 1;
    case ParagraphAdjust_CENTER:
        return 2;
    case ParagraphAdjust_RIGHT:
        return 3;
    case ParagraphAdjust_BLOCK:
        return 5; // msoTextEffectAlignmentWordJustify
    case ParagraphAdjust_STRETCH:
        return 6;
    default:
        break;
    }
    return 2;
}

// ---- animation ---------------------------------------------------------------------

int pptAnimEffect(QStringView presetId)
{
    // Entrance and exit effects share PowerPoint's effect numbers; the names
    // after the class prefix tell them apart.
    static const Named effects[] = {
        {"appear", 1},
        {"disappear", 1},
        {"fly-in", 2},
        {"fly-out", 2},
        {"venetian-blinds", 3},
        {"box", 4},
        {"checkerboard", 5},
        {"circle", 6},
        {"fly-in-slow", 7},
        {"crawl-out", 7},
        {"diamond", 8},
        {"dissolve-in", 9},
        {"dissolve", 9},
        {"fade-in", 10},
        {"fade-out", 10},
        {"flash-once", 11},
        {"peek-in", 12},
        {"peek-out", 12},
        {"plus", 13},
        {"random-bars", 14},
        {"spiral-in", 15},
        {"spiral-out", 15},
        {"split", 16},
        {"stretchy", 17},
        {"collapse", 17},
        {"diagonal-squares", 18},
        {"swivel", 19},
        {"wedge", 20},
        {"wheel", 21},
        {"wipe", 22},
        {"zoom", 23},
        {"random", 24},
        {"boomerang", 25},
        {"bounce", 26},
        {"colored-lettering", 27},
        {"movie-credits", 28},
        {"ease-in", 29},
        {"ease-out", 29},
        {"float", 30},
        {"turn-and-grow", 31},
        {"pinwheel", 33},
        {"rise-up", 34},
        {"sink-down", 34},
        {"unfold", 37},
        {"whip", 38},
        {"ascend", 39},
        {"center-revolve", 40},
        {"fade-in-and-swivel", 41},
        {"fade-out-and-swivel", 41},
        {"descend", 42},
        {"sling", 43},
        {"curve-up", 47},
        {"curve-down", 47},
        {"fade-in-and-zoom", 48},
        {"fade-out-and-zoom", 48},
        {"glide", 49},
        {"expand", 50},
        {"contract", 50},
        {"flip", 51},
        {"fold", 53},
    };
    // Emphasis names keep their own numbers. "complementary-color" and "complementary-color-2" key
    // differently, so they read 70 and 71.
    static const Named emphasis[] = {
        {"fill-color", 54},
        {"font", 55},
        {"font-color", 56},
        {"font-size", 57},
        {"font-style", 58},
        {"grow-and-shrink", 59},
        {"line-color", 60},
        {"spin", 61},
        {"transparency", 62},
        {"bold-flash", 63},
        {"blast", 64},
        {"bold-reveal", 65},
        {"color-over-by-word", 66},
        {"reveal-underline", 67},
        {"color-blend", 68},
        {"color-over-by-letter", 69},
        {"complementary-color", 70},
        {"complementary-color-2", 71},
        {"contrasting-color", 72},
        {"darken", 73},
        {"desaturate", 74},
        {"flash-bulb", 75},
        {"flicker", 76},
        {"grow-with-color", 77},
        {"lighten", 78},
        {"style-emphasis", 79},
        {"teeter", 80},
        {"vertical-highlight", 81},
        {"wave", 82},
    };
    // The prefix chooses the table, with entrance and exit sharing one, and the rest is keyed
    // through nameKey. For example, "ooo-entrance-fly-in" looks up "flyin" and reads 2, as does
    // "ooo-exit-fly-out". An unknown name or prefix reads 0.
    for (const QStringView prefix : {QStringView(u"ooo-entrance-"), QStringView(u"ooo-exit-")}) {
        if (presetId.startsWith(prefix))
            return lookUp(effects, presetId.mid(prefix.size())).value_or(0);
    }
    // 13 is the length of "ooo-emphasis-".
    if (presetId.startsWith(u"ooo-emphasis-"))
        return lookUp(emphasis, presetId.mid(13)).value_or(0);
    return 0; // msoAnimEffectCustom
}

int pptAnimDirection(QStringView presetSubType)
{
    static const Named directions[] = {
        {"from-top", 10},       // msoAnimDirectionTop
        {"from-bottom", 11},    // Bottom
        {"from-left", 4},       // Left
        {"from-right", 2},      // Right
        {"from-top-left", 12},  // TopLeft
        {"from-top-right", 13}, // TopRight
        {"from-bottom-right", 14},
        {"from-bottom-left", 15},
        {"to-top", 1}, // Up
        {"to-right", 2},
        {"to-bottom", 3}, // Down
        {"to-left", 4},
        {"to-top-left", 6},     // UpLeft
        {"to-top-right", 7},    // UpRight
        {"to-bottom-right", 8}, // DownRight
        {"to-bottom-left", 9},  // DownLeft
        {"downward", 3},
        {"horizontal", 16},
        {"vertical", 17},
        {"across", 18},
        {"in", 19},
        {"out", 20},
        {"clockwise", 21},
        {"counter-clockwise", 22},
        {"horizontal-in", 23},
        {"horizontal-out", 24},
        {"vertical-in", 25},
        {"vertical-out", 26},
        {"in-slightly", 29},
        {"in-from-screen-center", 30},
        {"out-slightly", 32},
        {"out-from-screen-center", 33},
    };
    // Unlike the other tables, this one compares exactly, case and dashes included. So "from-top"
    // reads 10, but "fromTop" or "From-Top" reads 0. Some subtypes share a number, such as
    // "to-right" and "from-right", which both read 2.
    for (const Named &d : directions) {
        if (presetSubType == QLatin1String(d.name))
            return d.number;
    }
    return 0;
}

int pptAnimType(int nodeType, int transformType)
{
    namespace N = css::animations::AnimationNodeType;
    namespace X = css::animations::AnimationTransformType;
    // A transform node splits by its kind: ROTATE reads 4 and any other transform reads 3. Node
    // types not listed read 0.
    switch (nodeType) {
    case N::ANIMATEMOTION:
        return 1; // msoAnimTypeMotion
    case N::ANIMATECOLOR:
        return 2;
    case N::ANIMATETRANSFORM:
        return transformType == X::ROTATE ? 4 : 3; // rotation, scale
    case N::ANIMATE:
        return 5; // msoAnimTypeProperty
    case N::COMMAND:
        return 6;
    case N::TRANSITIONFILTER:
        return 7;
    case N::SET:
        return 8;
    default:
        break;
    }
    return 0;
}

// ---- page setup -----------------------------------------------------------------------

int pptSlideSize(int width, int height)
{
    // The sides are sorted first, so portrait and landscape pages match the same row. The sizes
    // are in hundredths of a millimetre.
    const int longSide = std::max(width, height);
    const int shortSide = std::min(width, height);
    // Within 1 mm of PowerPoint's sizes and of the office's own formats for
    // the same purpose.
    static const struct
    {
        int longSide;
        int shortSide;
        int size;
    } sizes[] = {
        {25400, 19050, 1},  // on-screen show (4:3), 10 x 7.5 in
        {28000, 21000, 1},  // the office's screen 4:3
        {27940, 21590, 2},  // letter paper
        {27517, 19050, 3},  // PowerPoint's A4 slide, 10.83 x 7.5 in
        {29700, 21000, 3},  // A4 paper
        {28575, 19050, 4},  // 35 mm slides, 11.25 x 7.5 in
        {20320, 2540, 6},   // banner, 8 x 1 in
        {43180, 27940, 8},  // ledger paper
        {42000, 29700, 9},  // A3 paper
        {35300, 25000, 10}, // B4 (ISO)
        {25000, 17600, 11}, // B5 (ISO)
        {36400, 25700, 12}, // B4 (JIS)
        {25700, 18200, 13}, // B5 (JIS)
        {14800, 10000, 14}, // Hagaki card
        {25400, 14288, 15}, // on-screen show (16:9)
        {28000, 15750, 15}, // the office's screen 16:9
        {25400, 15875, 16}, // on-screen show (16:10)
        {28000, 17500, 16}, // the office's screen 16:10
    };
    for (const auto &s : sizes) {
        // Each side must lie within 100 (1 mm) of a row, and the first such row wins. For example,
        // 19050 by 25400 reads 1, 25450 by 19000 reads 1 and 25600 by 19050 matches no row, so it
        // reads 7.
        if (std::abs(longSide - s.longSide) <= 100 && std::abs(shortSide - s.shortSide) <= 100)
            return s.size;
    }
    return 7; // ppSlideSizeCustom
}

int pptOrientation(int width, int height)
{
    // The test is >=, so a square page reads 1, horizontal.
    return width >= height ? 1 : 2;
}

} // namespace platform::office::mapping
