#pragma once

#include <QString>
#include <QStringView>

class QTextDocument;

// The windows that showed rich text wrote a small, fixed subset of RTF; this
// reads exactly that subset into a QTextDocument: groups, the font table and
// "\*" destinations (skipped), the colour table, \pard, \par, \qj, \sl with
// \slmult, \fs, \cfN, the escapes \\ \{ \} and \'hh (code page 936 bytes).
// Other control words are ignored; raw line ends in the source are not text.
namespace platform::richtext {

// "\", "{" and "}" escaped, so a text shows as typed.
QString escape(QStringView text);

struct Options
{
    // The face of every run.
    QString family;
};

struct ConvertResult
{
    bool ok = false;
    QString error;
};

// Builds `document` anew. A fault (an unbalanced brace, a broken \'
// escape) is reported; the text read up to it stays in the document.
ConvertResult toDocument(QStringView rtf, QTextDocument &document, const Options &options = {});

} // namespace platform::richtext
