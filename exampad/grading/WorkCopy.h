#pragma once

#include "exampad/grading/GradingContract.h"
#include "platform/office/OfficeDocument.h"

#include <QString>
#include <QStringView>

#include <memory>

// The first steps of every document grader: find the student's document,
// copy it over the grader's work copy in the program folder and open the
// copy in the grading office. The student's own file is never opened.
namespace exampad::grading {

struct WorkCopy
{
    QString documentName; // as the preparation script names it
    QString sourcePath;   // the student's document (for further copies)
    QString sourceFolder; // the question's folder, which it must not leave
    QString copyPath;
    std::unique_ptr<platform::office::OfficeDocument> document;
    // Why nothing can be graded, as the student reads it in Detail; empty
    // while the document is open.
    QString failure;

    bool ok() const { return document != nullptr; }
    // The open document as its kind's reader, e.g. as<WordDocument>().
    template <typename Reader> Reader *as() const { return dynamic_cast<Reader *>(document.get()); }
};

// The document named in the first line of the row's preparation script, in
// the row's answer folder, copied over `workName` in the context's program
// folder and opened there as `kind`. A copy left by an earlier grading is
// deleted first and never opened in the student's document's place. An
// office that went away since the last grading is started afresh once.
WorkCopy openWorkCopy(const QuestionRow &row, const GradingContext &context, QStringView workName,
                      platform::office::DocumentKind kind);

// Why an open failed, as the student reads it: `documentName` is not there,
// is no document of `kind`, or could not be opened (the office's reason in
// detail mode).
QString workCopyFailure(const QString &documentName, platform::office::DocumentKind kind,
                        const platform::office::OfficeOpenResult &opened, bool detailMode);

// Deletes `target` and copies `source` there; false when nothing was
// copied. Only a regular file inside `sourceFolder`, within the office's
// document limit, is copied, and never through a link at `target`.
bool copyOver(const QString &source, const QString &target, const QString &sourceFolder);

} // namespace exampad::grading
