#pragma once

#include "platform/office/OfficeDocument.h"
#include "platform/office/OfficeReading.h"

#include <QString>

// A presentation as the PowerPoint grader sees it, answered in PowerPoint's
// terms: slides and shapes counted from 1, lengths in points, colours as
// RGB numbers (red + 256 * green + 65536 * blue), flags -1 or 0, and
// PowerPoint's enumeration numbers. Every read says value, absent or
// unsupported (OfficeReading).
namespace platform::office {

// PowerPoint's answer for a text attribute that differs within the range
// (msoTriStateMixed, also the mixed value of its other enumerations).
constexpr int MsoMixed = -2;

// MsoShapeType numbers the grader tells apart.
enum PptShapeType {
    MsoAutoShape = 1,
    MsoFreeform = 5,
    MsoGroup = 6,
    MsoEmbeddedOleObject = 7,
    MsoLine = 9,
    MsoPicture = 13,
    MsoPlaceholder = 14,
    MsoTextEffect = 15,
    MsoMedia = 16,
    MsoTextBox = 17,
    MsoTable = 19,
};

// Slide.SlideShowTransition.
struct PptTransition
{
    OfficeReading<int> entryEffect;    // PpEntryEffect
    OfficeReading<int> speed;          // PpTransitionSpeed: 1 slow, 2 medium, 3 fast
    OfficeReading<int> advanceOnClick; // -1 / 0
    OfficeReading<int> advanceOnTime;  // -1 / 0
    OfficeReading<double> advanceTime; // seconds
    OfficeReading<int> soundType;      // PpSoundEffectType: 0 none, 1 stop previous, 2 a file
    OfficeReading<QString> soundName;
    OfficeReading<int> loopSoundUntilNext; // -1 / 0
};

// Slide.Background.Fill, with the slide's own background in force (a slide
// that follows its master reads the master's).
struct PptFill
{
    OfficeReading<int> type;               // MsoFillType
    OfficeReading<int> presetTexture;      // MsoPresetTexture, MsoMixed for no texture
    OfficeReading<int> pattern;            // MsoPatternType, MsoMixed for no pattern
    OfficeReading<int> presetGradientType; // MsoPresetGradientType, MsoMixed for no preset
    OfficeReading<int> gradientColorType;  // MsoGradientColorType, MsoMixed for no gradient
    OfficeReading<int> gradientStyle;      // MsoGradientStyle, MsoMixed for no gradient
    OfficeReading<int> foreColorScheme;    // ForeColor.SchemeColor (PpColorSchemeIndex)
    OfficeReading<int> foreColorRgb;       // ForeColor.RGB
};

// Shapes(k) of a slide.
struct PptShape
{
    OfficeReading<int> type; // MsoShapeType
    OfficeReading<QString> name;
    OfficeReading<int> textOrientation; // TextFrame.Orientation (MsoTextOrientation)
    OfficeReading<int> autoShapeType;   // MsoAutoShapeType
    OfficeReading<double> left;         // points
    OfficeReading<double> top;
    OfficeReading<double> width;
    OfficeReading<double> height;
    OfficeReading<int> clickAction;         // ActionSettings(1).Action (PpActionType)
    OfficeReading<QString> clickSubAddress; // ActionSettings(1).Hyperlink.SubAddress
};

// Shapes(k).TextFrame.TextRange: the whole text of a shape.
struct PptTextRange
{
    // Paragraphs end with CR except the last; a line break reads chr(11).
    OfficeReading<QString> text;
    OfficeReading<QString> fontName; // the Far East name for Chinese text; "" when mixed
    OfficeReading<double> fontSize;  // points; MsoMixed when mixed
    OfficeReading<int> fontColor;    // RGB number; automatic reads 0 (black)
    OfficeReading<int> shadow;       // -1 / 0 / MsoMixed
    OfficeReading<int> bold;
    OfficeReading<int> italic;
    OfficeReading<int> underline;
    OfficeReading<int> alignment; // Paragraphs(1).ParagraphFormat.Alignment (PpParagraphAlignment)
};

// Shapes(k).TextFrame.TextRange.ActionSettings(1): the first hyperlink of
// the shape's text.
struct PptHyperlink
{
    OfficeReading<int> action;         // PpActionType: 7 with a hyperlink, else 0
    OfficeReading<QString> subAddress; // Hyperlink.SubAddress: the link after its "#"
    OfficeReading<QString> textToDisplay;
};

// Shapes(k).TextEffect of WordArt.
struct PptTextEffect
{
    OfficeReading<QString> text;
    OfficeReading<int> presetTextEffect; // MsoPresetTextEffect
    OfficeReading<QString> fontName;
    OfficeReading<double> fontSize;
    OfficeReading<int> fontBold;         // -1 / 0
    OfficeReading<int> fontItalic;       // -1 / 0
    OfficeReading<int> presetShape;      // MsoPresetTextEffectShape
    OfficeReading<int> normalizedHeight; // -1 / 0
    OfficeReading<int> rotatedChars;     // -1 / 0
    OfficeReading<int> alignment;        // MsoTextEffectAlignment
    OfficeReading<double> tracking;      // 1.0 normal
};

// TimeLine.MainSequence(n).
struct PptEffect
{
    OfficeReading<QString> displayName; // shape name & ": " & its text
    OfficeReading<int> behaviourType;   // Behaviors(1).Type (MsoAnimType)
    OfficeReading<int> effectType;      // MsoAnimEffect
    OfficeReading<QString> shapeName;
    OfficeReading<double> duration; // Timing.Duration, seconds
    OfficeReading<int> direction;   // EffectParameters.Direction (MsoAnimDirection)
};

// Presentation.SlideShowSettings.
struct PptSlideShowSettings
{
    OfficeReading<int> showType;          // PpSlideShowType
    OfficeReading<int> loopUntilStopped;  // -1 / 0
    OfficeReading<int> showWithNarration; // -1 / 0
    OfficeReading<int> showWithAnimation; // -1 / 0
    OfficeReading<int> rangeType;         // PpSlideShowRangeType
    OfficeReading<int> startingSlide;
    OfficeReading<int> endingSlide;
    OfficeReading<int> pointerColor; // PointerColor.RGB
    OfficeReading<int> advanceMode;  // PpSlideShowAdvanceMode
};

// Presentation.PageSetup.
struct PptPageSetup
{
    OfficeReading<int> slideSize;      // PpSlideSizeType
    OfficeReading<double> slideWidth;  // points
    OfficeReading<double> slideHeight; // points
    OfficeReading<int> firstSlideNumber;
    OfficeReading<int> slideOrientation; // MsoOrientation: 1 horizontal, 2 vertical
    OfficeReading<int> notesOrientation;
};

// One open presentation. Reads never throw and never block longer than the
// office's time limit; once the document is gone every read is absent. A
// slide or shape number outside the presentation reads absent.
class PowerPointDocument : public OfficeDocument
{
public:
    static constexpr DocumentKind Kind = DocumentKind::Presentation;

    ~PowerPointDocument() override;
    DocumentKind kind() const final { return Kind; }

    virtual OfficeReading<int> slideCount() = 0;
    virtual OfficeReading<QString> templateName() = 0;
    virtual OfficeReading<PptSlideShowSettings> slideShowSettings() = 0;
    virtual OfficeReading<PptPageSetup> pageSetup() = 0;

    // Members of Slides(slide), slide from 1.
    virtual OfficeReading<int> slideId(int slide) = 0;
    virtual OfficeReading<int> layout(int slide) = 0; // PpSlideLayout
    // NotesPage.Shapes.Placeholders(2).TextFrame.TextRange.Text
    virtual OfficeReading<QString> notesText(int slide) = 0;
    virtual OfficeReading<PptTransition> transition(int slide) = 0;
    virtual OfficeReading<PptFill> background(int slide) = 0;
    virtual OfficeReading<int> shapeCount(int slide) = 0;
    // Shapes(shape), shape from 1, in the slide's order.
    virtual OfficeReading<PptShape> shape(int slide, int shape) = 0;
    // Absent for a shape without a text frame (a picture, a line).
    virtual OfficeReading<PptTextRange> textRange(int slide, int shape) = 0;
    // One member of shape() and of textRange() each, for the checks that
    // need nothing else: a reader may answer them for less than the whole.
    virtual OfficeReading<int> shapeType(int slide, int shape);
    virtual OfficeReading<QString> text(int slide, int shape);
    // Absent for a shape without a text frame.
    virtual OfficeReading<PptHyperlink> textHyperlink(int slide, int shape) = 0;
    // Absent for a shape that is no WordArt.
    virtual OfficeReading<PptTextEffect> textEffect(int slide, int shape) = 0;
    virtual OfficeReading<int> mainSequenceCount(int slide) = 0;
    // TimeLine.MainSequence(effect), effect from 1.
    virtual OfficeReading<PptEffect> effect(int slide, int effect) = 0;
};

using PowerPointOpenResult = OpenResult<PowerPointDocument>;

// One member of a reading of several: the reading's own absence or
// unsupported state when it has no value, e.g. member(doc.shape(1, 2), &PptShape::name).
template <typename S, typename T> OfficeReading<T> member(const OfficeReading<S> &reading, OfficeReading<T> S::*field)
{
    if (!reading.hasValue())
        return reading.template withoutValue<T>();
    return reading.value().*field;
}

} // namespace platform::office
