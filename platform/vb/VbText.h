#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// The string and number rules our data files were written with. Positions
// are 1-based and nothing here fails past the end of a text.
namespace platform::vb {

// Remove ASCII spaces only: tabs and CR are part of the text.
QString trim(QStringView text);
QString ltrim(QStringView text);
QString rtrim(QStringView text);

// `length` < 0 takes the rest. A start below 1 counts as 1.
QString mid(QStringView text, qsizetype start, qsizetype length = -1);
QString left(QStringView text, qsizetype length);
QString right(QStringView text, qsizetype length);

// 1-based position of `needle` from `start`, 0 when absent. An empty needle
// is found at `start` (so at 1 from the beginning).
qsizetype inStr(QStringView haystack, QStringView needle);
qsizetype inStr(qsizetype start, QStringView haystack, QStringView needle);

// The leading number of a text, as the data formats' runtime reads it:
// blanks, tabs and line feeds are skipped wherever they stand; an optional
// sign and digits with at most one decimal point and an exponent ("E" or
// "D"), or a "&H" hexadecimal or "&O" octal integer; everything after the
// number is ignored; 0 when the text does not begin with a number.
double val(QStringView text);

// Half-to-even rounding to an integer value.
double roundHalfEven(double value);

// Conversions to 16-bit and 32-bit integers with half-to-even rounding.
// A text that is not a number, or a value out of range, gives no result, so
// the caller keeps its old value.
std::optional<qint16> cInt(double value);
std::optional<qint16> cInt(QStringView text);
std::optional<qint32> cLng(double value);
std::optional<qint32> cLng(QStringView text);

// How a half is rounded.
enum class Halves { AwayFromZero, ToEven };
// Format(value, "0.0"): one decimal, halves rounded away from zero (or to
// the even neighbour) on the value as 15 significant digits show it.
QString format0_0(double value, Halves halves = Halves::AwayFromZero);

enum class LeadingZero { Keep, Drop };
// Shortest decimal text of a double at 15 significant digits: 85, 92.5, 0.5
// (".5" with LeadingZero::Drop).
QString shortestDecimal(double value, LeadingZero zero = LeadingZero::Keep);

// Right("0" & n, 2).
QString twoDigits(int number);

// Right(Space(width) & text, width): a right-aligned field that keeps the
// rightmost characters when the text is wider.
QString padLeft(QStringView text, qsizetype width);

} // namespace platform::vb
