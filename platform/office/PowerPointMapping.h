#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The fixed tables that turn the office's presentation values into
// PowerPoint's. Inputs are the office's own values (lengths in 1/100 mm,
// colours 0xRRGGBB with -1 for automatic, its enumeration numbers and the
// names it gives shapes, gradients and effects); outputs are the numbers
// PowerPoint reports for the same thing. A value PowerPoint has no number
// for reads MsoMixed (-2), so that no point asking for a real value passes
// on it; nothing means the office's value itself is not known here.
namespace platform::office::mapping {

// 1/100 mm to points, unrounded (the grader rounds).
double pptPoints(double hundredthMm);
// 0xRRGGBB to red + 256 * green + 65536 * blue; automatic (-1) is black.
int pptColor(qint32 officeColor);

// MsoShapeType of a shape: its service name, whether it is a layout's
// placeholder, and for custom shapes the geometry's type name and whether
// its text follows a path (Fontwork).
std::optional<int> pptShapeType(QStringView service, bool placeholder, QStringView geometryType, bool textPath);
// MsoAutoShapeType: the custom shape's geometry type name (the office's own,
// "ooxml-..." or "mso-spt..."), or what other shapes stand for.
std::optional<int> pptAutoShapeType(QStringView service, QStringView geometryType);
// WritingMode2 of a text frame to MsoTextOrientation.
int pptTextOrientation(int writingMode);

// ClickAction to PpActionType.
int pptAction(int clickAction);
// Hyperlink.SubAddress of a click action: the page or object jumped to, or
// the part after "#" of a document link; "" for the others.
QString pptClickSubAddress(int clickAction, QStringView bookmark);
// The part of a link after its first "#", or "".
QString linkSubAddress(QStringView url);

// TransitionType, TransitionSubtype and direction to PpEntryEffect; 0 for
// no transition.
int pptEntryEffect(int transitionType, int transitionSubtype, bool forward);
// Whether an import filter's name is one of Office Open XML presentations,
// and one of PowerPoint's files of either kind.
bool isOoxmlPresentationFilter(QStringView filterName);
bool isPowerPointFilter(QStringView filterName);
// The TransitionSubtype a .pptx means where the office's import of it gave
// `subtype`: it turns cover's and uncover's left and right about (and
// writes them the right way round).
int slideWipeSubtypeOfOoxml(int transitionType, int subtype);
// AnimationSpeed to PpTransitionSpeed.
int pptTransitionSpeed(int animationSpeed);
// A transition's length in seconds to PpTransitionSpeed.
int pptTransitionSpeedOfDuration(double seconds);
// A transition sound's URL to PowerPoint's sound name: the file name
// without its extension.
QString pptSoundName(QStringView url);

// AutoLayout number of a slide to PpSlideLayout.
int pptSlideLayout(int autoLayout);

// The background fill: FillStyle, with the names and modes that tell the
// kinds of bitmaps and gradients apart.
struct FillFacts
{
    int fillStyle = 0; // drawing::FillStyle
    QString bitmapName;
    int bitmapMode = 0; // drawing::BitmapMode
    QString gradientName;
    int gradientStyle = 0; // awt::GradientStyle
    int gradientAngle = 0; // tenths of a degree
    int gradientXOffset = 50;
    int gradientYOffset = 50;
    qint32 gradientStart = 0;
    qint32 gradientEnd = 0;
    qint32 fillColor = 0;
};
int pptFillType(const FillFacts &fill);                          // MsoFillType
int pptPresetTexture(const FillFacts &fill);                     // MsoPresetTexture
int pptPattern(const FillFacts &fill);                           // MsoPatternType
std::optional<int> pptPresetGradientType(const FillFacts &fill); // MsoPresetGradientType
int pptGradientColorType(const FillFacts &fill);                 // MsoGradientColorType
int pptGradientStyle(const FillFacts &fill);                     // MsoGradientStyle
int pptFillForeColor(const FillFacts &fill);                     // ForeColor.RGB

// ParagraphAdjust of a paragraph and of its last line to
// PpParagraphAlignment.
int pptParagraphAlignment(int paragraphAdjust, int lastLineAdjust);
// A Fontwork geometry type name to MsoPresetTextEffectShape.
int pptTextEffectShape(QStringView geometryType);
// Fontwork alignment: the text path mode (EnhancedCustomShapeTextPathMode)
// and the paragraph's adjustment to MsoTextEffectAlignment.
int pptTextEffectAlignment(int textPathMode, int paragraphAdjust);

// An effect's "preset-id" to MsoAnimEffect; MsoAnimEffectCustom (0) for an
// effect of no preset PowerPoint knows.
int pptAnimEffect(QStringView presetId);
// An effect's "preset-sub-type" to MsoAnimDirection; 0 for none.
int pptAnimDirection(QStringView presetSubType);
// AnimationNodeType (and for transforms the AnimationTransformType) of an
// effect's first behaviour to MsoAnimType.
int pptAnimType(int nodeType, int transformType);

// Slide size in 1/100 mm to PpSlideSizeType, either orientation.
int pptSlideSize(int width, int height);
// MsoOrientation of a page: 1 horizontal (landscape), 2 vertical.
int pptOrientation(int width, int height);

} // namespace platform::office::mapping
