#pragma once

#include <QtGlobal>

// How many parts of their documents the readers have fetched from the
// office in this process: slides of presentations and body paragraphs of
// text documents. They fetch what the reads ask for, so a read of slide 1
// of a deck of 200 adds one slide here; for diagnostics and tests.
namespace platform::office {

quint64 fetchedSlides();
quint64 fetchedBodyParagraphs();
// Requests for the formatting of text ranges, one or several in each.
quint64 rangeFormatRequests();

} // namespace platform::office
