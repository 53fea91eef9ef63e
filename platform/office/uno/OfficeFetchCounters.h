#pragma once

// Inside the bridge only: the readers note each part they fetch
// (OfficeFetches.h).

#include <QtGlobal>

namespace platform::office {

void countFetchedSlide();
void countFetchedBodyParagraphs(quint64 n);
void countRangeRequest();

} // namespace platform::office
