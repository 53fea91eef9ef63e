/*
 * Checks that each listed kind has a non-empty phrase, free of ASCII letters and distinct from
 * every other phrase. It also checks that None reads the same as Other. Sample errno values are
 * checked too, including EIO, which has no row of its own and maps to Other.
 */
#include "platform/errors/ErrorKind.h"

#include <QSet>
#include <gtest/gtest.h>

#include <cerrno>

using namespace platform::errors;

namespace {

// None is left out on purpose, since it borrows Other's phrase. A new kind must be added here
// before it is checked.
constexpr ErrorKind Shown[] = {ErrorKind::NotFound,     ErrorKind::NoPermission,   ErrorKind::DiskFull,
                               ErrorKind::Folder,       ErrorKind::NotRegularFile, ErrorKind::TooLarge,
                               ErrorKind::LinkRefused,  ErrorKind::InUse,          ErrorKind::OfficeGone,
                               ErrorKind::NotADocument, ErrorKind::Other};

bool hasLatinLetter(const QString &text)
{
    for (const QChar c : text) {
        // Only ASCII letters count. Chinese characters are letters too, but their code points lie
        // at 0x80 and above.
        if (c.unicode() < 0x80 && c.isLetter())
            return true;
    }
    return false;
}

TEST(ErrorKind, EveryKindReadsAsItsOwnChinesePhrase)
{
    QSet<QString> seen;
    for (const ErrorKind kind : Shown) {
        const QString phrase = reasonText(kind);
        EXPECT_FALSE(phrase.isEmpty()) << int(kind);
        EXPECT_FALSE(hasLatinLetter(phrase)) << phrase.toStdString();
        // The set catches two kinds sharing a phrase. A shared phrase would leave the reader
        // unable to tell the errors apart.
        EXPECT_FALSE(seen.contains(phrase)) << phrase.toStdString();
        seen.insert(phrase);
    }
}

TEST(ErrorKind, AFailureWithoutAKindStillGetsAReason)
{
    EXPECT_EQ(reasonText(ErrorKind::None), reasonText(ErrorKind::Other));
}

struct ErrnoCase
{
    int error;
    ErrorKind kind;
};

class FromErrno : public ::testing::TestWithParam<ErrnoCase>
{};

TEST_P(FromErrno, NamesTheKindAStudentCanActOn)
{
    EXPECT_EQ(kindOfErrno(GetParam().error), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(Cases, FromErrno,
                         ::testing::Values(ErrnoCase{0, ErrorKind::None}, ErrnoCase{ENOENT, ErrorKind::NotFound},
                                           ErrnoCase{EACCES, ErrorKind::NoPermission},
                                           ErrnoCase{EROFS, ErrorKind::NoPermission},
                                           ErrnoCase{ENOSPC, ErrorKind::DiskFull},
                                           ErrnoCase{EDQUOT, ErrorKind::DiskFull}, ErrnoCase{EISDIR, ErrorKind::Folder},
                                           ErrnoCase{ELOOP, ErrorKind::LinkRefused}, ErrnoCase{EIO, ErrorKind::Other}));

} // namespace
