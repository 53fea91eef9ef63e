#pragma once

// The PowerPoint reads that take the office many requests from our process, each
// a `Call` struct (PrimitiveProtocol.h) listed in powerPointPrimitives().
// They gather the office's own values; what PowerPoint would report of them
// is worked out in our process.
//
// Plain UNO only (no Qt): the component lives in the office's process.

#include "platform/office/inoffice/PrimitiveProtocol.h"

#include <com/sun/star/awt/Point.hpp>
#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/uno/XInterface.hpp>

namespace platform::office::inoffice {

// Property names as XMultiPropertySet takes them: in ascending order. The
// answers list their values in this order, void where the object lacks one.
inline constexpr const char *PptShapePropertyNames[] = {
    "Bookmark", "CustomShapeGeometry", "IsPresentationObject", "Name", "OnClick", "WritingMode"};
inline constexpr const char *PptParagraphPropertyNames[] = {"ParaAdjust", "ParaLastLineAdjust"};
inline constexpr const char *PptCharacterPropertyNames[] = {
    "CharColor",   "CharFontName",     "CharFontNameAsian", "CharHeight",        "CharHeightAsian",
    "CharPosture", "CharPostureAsian", "CharScaleWidth",    "CharShadowed",      "CharUnderline",
    "CharWeight",  "CharWeightAsian",  "ParaAdjust",        "ParaLastLineAdjust"};
inline constexpr const char *PptTransitionPropertyNames[] = {"Change",
                                                             "Duration",
                                                             "HighResDuration",
                                                             "LoopSound",
                                                             "Sound",
                                                             "Speed",
                                                             "TransitionDirection",
                                                             "TransitionDuration",
                                                             "TransitionSubtype",
                                                             "TransitionType"};
inline constexpr const char *PptPageSizeNames[] = {"Height", "Width"};
inline constexpr const char *PptFillPropertyNames[] = {"FillBitmapMode", "FillBitmapName",   "FillColor",
                                                       "FillGradient",   "FillGradientName", "FillStyle"};

// Slide `index` (from 0) of the presentation's `pages`.
struct PptSlide
{
    css::uno::Reference<css::container::XIndexAccess> pages;
    sal_Int32 index = 0;
    auto fields() { return std::tie(pages, index); }
};

// The text of a shape that has one.
struct PptTextRecord
{
    bool hasText = false; // the shape offers text, and PowerPoint gives its kind a text frame
    rtl::OUString whole;  // as the office gives it: paragraphs and line breaks both LF
    // Only for a text with a LF: each paragraph's own text, and the first
    // one's PptParagraphPropertyNames.
    std::vector<rtl::OUString> paragraphs;
    std::vector<css::uno::Any> firstParagraph;
    // PptCharacterPropertyNames over the whole text: their states
    // (PropertyState; none when the text does not tell them) and values.
    std::vector<sal_Int32> states;
    std::vector<css::uno::Any> values;
    // The first URL field of the text.
    bool hasLink = false;
    rtl::OUString linkUrl;
    css::uno::Any linkRepresentation;
    // Why the office failed to read the text; empty where it did not.
    rtl::OUString failure;
    auto fields()
    {
        return std::tie(hasText, whole, paragraphs, firstParagraph, states, values, hasLink, linkUrl,
                        linkRepresentation, failure);
    }
};

struct PptShapeRecord
{
    bool isShape = false; // false, and nothing else read, for an element that is no shape
    rtl::OUString service;
    // PptShapePropertyNames, CustomShapeGeometry left void, Bookmark void
    // but for a jump to a bookmark or a document.
    std::vector<css::uno::Any> values;
    // From CustomShapeGeometry: Type, and TextPath's TextPath,
    // SameLetterHeights and TextPathMode; void where it has none.
    css::uno::Any geometryType;
    css::uno::Any textPath;
    css::uno::Any sameLetterHeights;
    css::uno::Any textPathMode;
    css::awt::Point position;
    css::awt::Size size;
    PptTextRecord text;
    // Why the office failed to read the shape; empty where it did not. One
    // shape that fails fails only the readings of that shape.
    rtl::OUString failure;
    auto fields()
    {
        return std::tie(isShape, service, values, geometryType, textPath, sameLetterHeights, textPathMode, position,
                        size, text, failure);
    }
};

// Every shape of a slide, in its order: kind, name, geometry and text.
struct PptSlideShapes
{
    static constexpr const char *name = "pptSlideShapes";
    using Arguments = PptSlide;
    struct Answer
    {
        std::vector<PptShapeRecord> shapes;
        auto fields() { return std::tie(shapes); }
    };
    static Answer run(const Arguments &arguments);
};

// An effect of a slide's main sequence.
struct PptEffectRecord
{
    rtl::OUString presetId; // its user data; empty where it has none
    rtl::OUString presetSubType;
    sal_Int32 behaviours = 0;    // how many
    sal_Int16 firstType = 0;     // the first one's AnimationNodeType
    sal_Int16 transformType = 0; // its AnimationTransformType when it transforms, else 0
    double duration = 0;         // the longest of their durations in seconds, 0 for none
    bool hasTarget = false;      // the first behaviour with a target animates a shape
    rtl::OUString targetName;
    rtl::OUString targetText;
    auto fields()
    {
        return std::tie(presetId, presetSubType, behaviours, firstType, transformType, duration, hasTarget, targetName,
                        targetText);
    }
};

// A slide's transition (PptTransitionPropertyNames) and the effects of its
// main sequence in order.
struct PptSlideTiming
{
    static constexpr const char *name = "pptSlideTiming";
    using Arguments = PptSlide;
    struct Answer
    {
        std::vector<css::uno::Any> transition;
        std::vector<PptEffectRecord> effects;
        auto fields() { return std::tie(transition, effects); }
    };
    static Answer run(const Arguments &arguments);
};

// What of a presentation every slide's reading needs: its slides, whether a
// click advances the show, and the import filter it was loaded with.
struct PptPresentation
{
    static constexpr const char *name = "pptPresentation";
    struct Arguments
    {
        css::uno::Reference<css::uno::XInterface> document;
        auto fields() { return std::tie(document); }
    };
    struct Answer
    {
        css::uno::Reference<css::container::XIndexAccess> pages;
        sal_Int32 count = 0;
        css::uno::Any transitionOnClick; // void where the show does not tell
        rtl::OUString filter;
        auto fields() { return std::tie(pages, count, transitionOnClick, filter); }
    };
    static Answer run(const Arguments &arguments);
};

// A slide's layout, the fill of the background in force (its own, else its
// master's; PptFillPropertyNames, none at all when neither has one), its
// size and its notes page's (PptPageSizeNames), and the text of its notes.
struct PptSlideLook
{
    static constexpr const char *name = "pptSlideLook";
    using Arguments = PptSlide;
    struct Answer
    {
        css::uno::Any layout; // void where the page has none
        bool hasFill = false;
        std::vector<css::uno::Any> fill;
        std::vector<css::uno::Any> size;
        bool hasNotesPage = false;
        std::vector<css::uno::Any> notesSize;
        PptTextRecord notes; // of its first notes shape, its text alone; no text where it has none
        auto fields() { return std::tie(layout, hasFill, fill, size, hasNotesPage, notesSize, notes); }
    };
    static Answer run(const Arguments &arguments);
};

} // namespace platform::office::inoffice
