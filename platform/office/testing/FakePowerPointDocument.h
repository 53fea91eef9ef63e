#pragma once

#include "platform/office/PowerPointDocument.h"

#include <QString>

#include <optional>
#include <vector>

// An in-memory presentation for grading-logic tests: slides, shapes and
// settings are what the test puts in, and fields nobody set read absent.
namespace platform::office {

struct FakePptShape
{
    PptShape shape;
    // A text frame and its first hyperlink; none for pictures and lines.
    std::optional<PptTextRange> text;
    PptHyperlink link;
    // WordArt only.
    std::optional<PptTextEffect> textEffect;
};

struct FakePptSlide
{
    OfficeReading<int> slideId;
    OfficeReading<int> layout;
    OfficeReading<QString> notes = QString();
    PptTransition transition;
    PptFill background;
    std::vector<FakePptShape> shapes;
    std::vector<PptEffect> effects; // the main sequence
};

class FakePowerPointDocument : public PowerPointDocument
{
public:
    // Appends a slide; returns its number from 1.
    int addSlide(const FakePptSlide &slide = {});
    FakePptSlide &slide(int n) { return m_slides.at(size_t(n) - 1); }
    // Appends a shape to slide `n`; returns its number from 1.
    int addShape(int n, const FakePptShape &shape);

    void setTemplateName(const OfficeReading<QString> &name) { m_templateName = name; }
    void setSlideShowSettings(const PptSlideShowSettings &settings) { m_show = settings; }
    void setPageSetup(const PptPageSetup &setup) { m_page = setup; }
    // The office went away: from now on every read is absent.
    void loseOffice() { m_lost = true; }

    bool isOpen() const override { return !m_closed && !m_lost; }
    void close() override { m_closed = true; }

    OfficeReading<int> slideCount() override;
    OfficeReading<QString> templateName() override;
    OfficeReading<PptSlideShowSettings> slideShowSettings() override;
    OfficeReading<PptPageSetup> pageSetup() override;
    OfficeReading<int> slideId(int slide) override;
    OfficeReading<int> layout(int slide) override;
    OfficeReading<QString> notesText(int slide) override;
    OfficeReading<PptTransition> transition(int slide) override;
    OfficeReading<PptFill> background(int slide) override;
    OfficeReading<int> shapeCount(int slide) override;
    OfficeReading<PptShape> shape(int slide, int shape) override;
    OfficeReading<PptTextRange> textRange(int slide, int shape) override;
    OfficeReading<PptHyperlink> textHyperlink(int slide, int shape) override;
    OfficeReading<PptTextEffect> textEffect(int slide, int shape) override;
    OfficeReading<int> mainSequenceCount(int slide) override;
    OfficeReading<PptEffect> effect(int slide, int effect) override;

private:
    const FakePptSlide *find(int n) const;
    const FakePptShape *find(int n, int k) const;
    template <typename T, typename F> OfficeReading<T> onSlide(int n, F read) const
    {
        const FakePptSlide *s = find(n);
        if (s == nullptr)
            return OfficeReading<T>::absent(QStringLiteral("no slide %1").arg(n));
        return read(*s);
    }

    std::vector<FakePptSlide> m_slides;
    OfficeReading<QString> m_templateName;
    PptSlideShowSettings m_show;
    PptPageSetup m_page;
    bool m_closed = false;
    bool m_lost = false;
};

} // namespace platform::office
