#pragma once

#include "platform/office/OfficeDocument.h"

#include <QByteArray>

#include <array>
#include <utility>
#include <vector>

// What our office is warmed up with after a start: a small document of each
// kind, ours, and every part of it the graders read, read once. An office
// loads the code of a filter, a kind of object or a font at its first use,
// and our reader component likewise, which would cost a first grading
// several times a warm one.
namespace platform::office {

struct WarmUpDocument
{
    DocumentKind kind;
    // The flat ODF file it is loaded from.
    const char *name;
    QByteArray body;
    // The formats students hand in (extension, export filter): each import
    // of its own is loaded and read once too.
    std::array<std::pair<const char *, const char *>, 3> formats;
};

const std::vector<WarmUpDocument> &warmUpDocuments();

// Reads once every part of `document` a grader of its kind reads.
void readEveryPart(OfficeDocument &document);

} // namespace platform::office
