/*
 * Keeps three process-wide atomic counters: the bridge's readers add to them through the count
 * functions, and the getters return the running totals from any thread.
 */
#include "platform/office/OfficeFetches.h"

#include "platform/office/uno/OfficeFetchCounters.h"

#include <atomic>

namespace platform::office {

namespace {
std::atomic<quint64> slides{0};
std::atomic<quint64> bodyParagraphs{0};
std::atomic<quint64> rangeRequests{0};
} // namespace

quint64 fetchedSlides()
{
    return slides.load();
}

quint64 fetchedBodyParagraphs()
{
    return bodyParagraphs.load();
}

quint64 rangeFormatRequests()
{
    return rangeRequests.load();
}

void countRangeRequest()
{
    ++rangeRequests;
}

void countFetchedSlide()
{
    ++slides;
}

void countFetchedBodyParagraphs(quint64 n)
{
    bodyParagraphs += n;
}

} // namespace platform::office
