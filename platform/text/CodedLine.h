#pragma once

#include "platform/text/TextFile.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The line coding of the installation files "ver.txt" and "288901.rar":
// every character is a six-digit decimal group, its code page 936 code (lead
// byte x 256 + trail byte for a double-byte character) plus one of two
// offsets. Values below the threshold carry single-byte codes. The numbers
// are build settings shared by the program and our data generator; changing
// them only needs the data rebuilt.
namespace platform::text::coded {

#ifndef CODED_LINE_SINGLE_OFFSET
#define CODED_LINE_SINGLE_OFFSET 100000
#endif
#ifndef CODED_LINE_DOUBLE_OFFSET
#define CODED_LINE_DOUBLE_OFFSET 300000
#endif
#ifndef CODED_LINE_THRESHOLD
#define CODED_LINE_THRESHOLD 200000
#endif

constexpr qint64 SingleByteOffset = CODED_LINE_SINGLE_OFFSET;
constexpr qint64 DoubleByteOffset = CODED_LINE_DOUBLE_OFFSET;
constexpr qint64 Threshold = CODED_LINE_THRESHOLD;
constexpr qsizetype GroupWidth = 6;

static_assert(SingleByteOffset + 0xFF < Threshold && Threshold <= DoubleByteOffset + 0x8140,
              "the two code ranges must stay apart");

// Groups that are 0, hold no number or give no code (a double-byte value
// whose bytes are no lead and trail byte of the code page) are skipped.
QString decodeLine(QStringView line);

// No result when the text holds a character outside code page 936.
std::optional<QString> encodeLine(const QString &text);

// The decoded lines of a coded file, read under the rules; the error says
// why a file could not be read.
ReadResult readCoded(const QString &path, const ReadRules &rules = {});
// The decoded lines of a coded file; none when it cannot be read.
QStringList readCodedLines(const QString &path, const ReadRules &rules = {});

} // namespace platform::text::coded
