/*
 * Serves a presentation's reads from slides and shapes held in memory, numbered from 1 in the
 * order they were added. Slide and shape reads go through the two find overloads, which return
 * null for a bad number and for any number once the document is closed or the office lost; the
 * caller then returns an absent reading with a note. Whole-document reads check isOpen directly
 * and use the shared note.
 */
#include "platform/office/testing/FakePowerPointDocument.h"

namespace platform::office {

namespace {
const QString GoneNote = QStringLiteral("the document is no longer open");

// The absent reading for reads that fail only because the document is no longer open.
template <typename T> OfficeReading<T> gone()
{
    return OfficeReading<T>::absent(GoneNote);
}
} // namespace

int FakePowerPointDocument::addSlide(const FakePptSlide &slide)
{
    m_slides.push_back(slide);
    return int(m_slides.size());
}

int FakePowerPointDocument::addShape(int n, const FakePptShape &shape)
{
    // slide uses vector::at, so a slide number outside 1 to the slide count throws
    // std::out_of_range instead of adding a shape.
    std::vector<FakePptShape> &shapes = slide(n).shapes;
    shapes.push_back(shape);
    return int(shapes.size());
}

const FakePptSlide *FakePowerPointDocument::find(int n) const
{
    // Rejecting 0, negatives and numbers past the end keeps n - 1 within the vector; a closed or
    // lost document finds nothing at all.
    if (!isOpen() || n < 1 || n > int(m_slides.size()))
        return nullptr;
    return &m_slides[size_t(n) - 1];
}

const FakePptShape *FakePowerPointDocument::find(int n, int k) const
{
    const FakePptSlide *s = find(n);
    if (s == nullptr || k < 1 || k > int(s->shapes.size()))
        return nullptr;
    return &s->shapes[size_t(k) - 1];
}

OfficeReading<int> FakePowerPointDocument::slideCount()
{
    // An empty presentation reads 0; only a closed or lost document reads absent.
    return isOpen() ? OfficeReading<int>(int(m_slides.size())) : gone<int>();
}

OfficeReading<QString> FakePowerPointDocument::templateName()
{
    // Returned as stored, so it stays absent unless the test set a name.
    return isOpen() ? m_templateName : gone<QString>();
}

OfficeReading<PptSlideShowSettings> FakePowerPointDocument::slideShowSettings()
{
    return isOpen() ? OfficeReading<PptSlideShowSettings>(m_show) : gone<PptSlideShowSettings>();
}

OfficeReading<PptPageSetup> FakePowerPointDocument::pageSetup()
{
    return isOpen() ? OfficeReading<PptPageSetup>(m_page) : gone<PptPageSetup>();
}

OfficeReading<int> FakePowerPointDocument::slideId(int n)
{
    // slideId and layout are readings in the slide, so an unset one comes back absent even though
    // the slide exists.
    return onSlide<int>(n, [](const FakePptSlide &s) { return s.slideId; });
}

OfficeReading<int> FakePowerPointDocument::layout(int n)
{
    return onSlide<int>(n, [](const FakePptSlide &s) { return s.layout; });
}

OfficeReading<QString> FakePowerPointDocument::notesText(int n)
{
    return onSlide<QString>(n, [](const FakePptSlide &s) { return s.notes; });
}

OfficeReading<PptTransition> FakePowerPointDocument::transition(int n)
{
    // The transition and background are plain values, so on an existing slide they always read
    // present, holding whatever the test set or their defaults.
    return onSlide<PptTransition>(n, [](const FakePptSlide &s) { return OfficeReading<PptTransition>(s.transition); });
}

OfficeReading<PptFill> FakePowerPointDocument::background(int n)
{
    return onSlide<PptFill>(n, [](const FakePptSlide &s) { return OfficeReading<PptFill>(s.background); });
}

OfficeReading<int> FakePowerPointDocument::shapeCount(int n)
{
    return onSlide<int>(n, [](const FakePptSlide &s) { return OfficeReading<int>(int(s.shapes.size())); });
}

OfficeReading<int> FakePowerPointDocument::mainSequenceCount(int n)
{
    return onSlide<int>(n, [](const FakePptSlide &s) { return OfficeReading<int>(int(s.effects.size())); });
}

OfficeReading<PptEffect> FakePowerPointDocument::effect(int n, int k)
{
    // Effects are numbered from 1 like shapes; for a missing slide the note names the effect
    // rather than the slide.
    const FakePptSlide *s = find(n);
    if (s == nullptr || k < 1 || k > int(s->effects.size()))
        return OfficeReading<PptEffect>::absent(QStringLiteral("no effect %1 on slide %2").arg(k).arg(n));
    return s->effects[size_t(k) - 1];
}

OfficeReading<PptShape> FakePowerPointDocument::shape(int n, int k)
{
    const FakePptShape *s = find(n, k);
    if (s == nullptr)
        return OfficeReading<PptShape>::absent(QStringLiteral("no shape %1 on slide %2").arg(k).arg(n));
    return s->shape;
}

OfficeReading<PptTextRange> FakePowerPointDocument::textRange(int n, int k)
{
    const FakePptShape *s = find(n, k);
    // A shape with no text frame reads absent; one with a frame returns link as stored, whether or
    // not the test set one.
    if (s == nullptr || !s->text)
        return OfficeReading<PptTextRange>::absent(QStringLiteral("no text frame"));
    return *s->text;
}

OfficeReading<PptHyperlink> FakePowerPointDocument::textHyperlink(int n, int k)
{
    const FakePptShape *s = find(n, k);
    if (s == nullptr || !s->text)
        return OfficeReading<PptHyperlink>::absent(QStringLiteral("no text frame"));
    return s->link;
}

OfficeReading<PptTextEffect> FakePowerPointDocument::textEffect(int n, int k)
{
    const FakePptShape *s = find(n, k);
    // Only shapes given a text effect (WordArt) read present here.
    if (s == nullptr || !s->textEffect)
        return OfficeReading<PptTextEffect>::absent(QStringLiteral("no WordArt"));
    return *s->textEffect;
}

} // namespace platform::office
