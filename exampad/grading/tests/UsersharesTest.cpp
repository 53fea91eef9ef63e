#include "exampad/grading/Usershares.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace exampad::grading;

struct NameCase
{
    const char *name;
    const char *share;
    bool plain;
};

class ShareName : public ::testing::TestWithParam<NameCase>
{};

TEST_P(ShareName, OnlyPlainNamesAreAsked)
{
    EXPECT_EQ(isPlainShareName(u(GetParam().share)), GetParam().plain);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShareName,
                         ::testing::Values(NameCase{"letters", "Share_1.a-b", true}, NameCase{"empty", "", false},
                                           NameCase{"option", "-l", false}, NameCase{"wildcard", "sha*", false},
                                           NameCase{"blank", "a b", false}, NameCase{"command", "a;rm", false},
                                           NameCase{"slash", "a/b", false}, NameCase{"chinese", "共享", false}),
                         CaseName());

struct AclCase
{
    const char *name;
    const char *acl;
    ShareAccess access;
};

class Acl : public ::testing::TestWithParam<AclCase>
{};

TEST_P(Acl, SaysWhatEveryoneMayDo)
{
    EXPECT_EQ(everyoneAccess(u(GetParam().acl)), GetParam().access);
}

INSTANTIATE_TEST_SUITE_P(Cases, Acl,
                         ::testing::Values(AclCase{"read", "Everyone:R", ShareAccess::ReadOnly},
                                           AclCase{"full", "Everyone:F,", ShareAccess::Full},
                                           AclCase{"sid", "S-1-1-0:F", ShareAccess::Full},
                                           AclCase{"domainPrefix", "\\Everyone:r", ShareAccess::ReadOnly},
                                           AclCase{"otherUserOnly", "HOST\\alice:F", ShareAccess::None},
                                           AclCase{"denyWins", "Everyone:F,Everyone:D", ShareAccess::None},
                                           AclCase{"fullAmongOthers", "HOST\\alice:R,Everyone:F", ShareAccess::Full},
                                           AclCase{"empty", "", ShareAccess::None}),
                         CaseName());

TEST(UsershareInfo, ParsesTheNamedShare)
{
    const QByteArray output(
        "[other]\npath=/x\nusershare_acl=Everyone:F,\n\n"
        "[docs]\npath=/home/s/Answer/WINST/Docs\ncomment=\nusershare_acl=Everyone:R,\nguest_ok=n\n\n");
    const UsershareQuery query = parseUsershareInfo(QStringLiteral("DOCS"), output);
    ASSERT_EQ(query.status, UsershareQuery::Found);
    EXPECT_EQ(query.share.name, QStringLiteral("docs"));
    EXPECT_EQ(query.share.path, QStringLiteral("/home/s/Answer/WINST/Docs"));
    EXPECT_EQ(query.share.everyone, ShareAccess::ReadOnly);
}

TEST(UsershareInfo, NothingPrintedIsNoShare)
{
    EXPECT_EQ(parseUsershareInfo(QStringLiteral("docs"), QByteArray()).status, UsershareQuery::NotFound);
    EXPECT_EQ(parseUsershareInfo(QStringLiteral("docs"), QByteArray("[docsx]\npath=/x\n")).status,
              UsershareQuery::NotFound);
}

// A stand-in for `net` that records its arguments one a line and answers
// like Samba.
class FakeNet : public ::testing::Test
{
protected:
    QString program(const QByteArray &body)
    {
        const QString path = m_folder.write(QStringLiteral("net"), "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\" >> \"" +
                                                                       QFile::encodeName(args()) + "\"; done\n" + body);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    QString args() const { return m_folder.file(QStringLiteral("args.txt")); }

    TempFolder m_folder;
};

TEST_F(FakeNet, AsksForTheShareWithoutAShell)
{
    const QString net = program("printf '[docs]\\npath=/srv/docs\\nusershare_acl=Everyone:F,\\nguest_ok=n\\n\\n'\n");
    const UsershareQuery query = queryUsershare(QStringLiteral("docs"), net);
    ASSERT_EQ(query.status, UsershareQuery::Found);
    EXPECT_EQ(query.share.path, QStringLiteral("/srv/docs"));
    EXPECT_EQ(query.share.everyone, ShareAccess::Full);
    EXPECT_EQ(m_folder.read(QStringLiteral("args.txt")), QByteArray("usershare\ninfo\ndocs\n"));
}

TEST_F(FakeNet, FailingNetMeansNoUsershares)
{
    const QString net = program("echo 'usershares are currently disabled' >&2\nexit 255\n");
    EXPECT_EQ(queryUsershare(QStringLiteral("docs"), net).status, UsershareQuery::Unavailable);
}

TEST_F(FakeNet, MissingNetMeansNoUsershares)
{
    EXPECT_EQ(queryUsershare(QStringLiteral("docs"), m_folder.file(QStringLiteral("none"))).status,
              UsershareQuery::Unavailable);
}

TEST_F(FakeNet, OddNamesNeverReachTheCommand)
{
    const QString net = program("exit 0\n");
    EXPECT_EQ(queryUsershare(QStringLiteral("-l"), net).status, UsershareQuery::NotFound);
    EXPECT_EQ(queryUsershare(QStringLiteral("*"), net).status, UsershareQuery::NotFound);
    EXPECT_FALSE(QFileInfo::exists(args()));
}

TEST(UsershareLookup, TestsCanReplaceIt)
{
    setUsershareLookup([](const QString &name) {
        return UsershareQuery{UsershareQuery::Found, Usershare{name, QStringLiteral("/p"), ShareAccess::Full}, {}};
    });
    EXPECT_EQ(lookUpUsershare(QStringLiteral("x")).share.name, QStringLiteral("x"));
    setUsershareLookup({});
}
