/*
 * Tests for RegStore: values persist across store instances, keys and value names ignore case,
 * missing keys, values and roots give their error codes, and a file that is not a store is never
 * overwritten. Each test works in its own TempFolder with a fresh RegStore on a file there. The
 * hostile cases put a FIFO, a device link or a link to another store where the store file belongs,
 * and check that the store neither blocks on it nor writes through it.
 */
#include "platform/registry/RegStore.h"
#include "platform/text/TextFile.h"
#include "testing/HostileFiles.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace platform::registry;

namespace {
RegValue text(const char *utf8)
{
    return {Type::String, platform::text::encode(u(utf8)) + '\0'};
}
} // namespace

TEST(RegStore, ValuesSurviveANewStoreOnTheSameFile)
{
    TempFolder dir;
    const QString file = dir.file(u("cfg/registry.json"));
    {
        // The inner scope ends the first store before the second opens the same file, so
        // everything read back must have come through the file.
        RegStore store(file);
        ASSERT_EQ(store.createKey(Root::CurrentUser, u("Software\\练习系统")), Error::Success);
        ASSERT_EQ(store.setValue(Root::CurrentUser, u("Software\\练习系统"), u("ProPath01"), text("/opt/练习")),
                  Error::Success);
        const qint32 n = 12;
        ASSERT_EQ(store.setValue(Root::CurrentUser, u("Software\\练习系统"), u("Count"),
                                 {Type::Dword, QByteArray(reinterpret_cast<const char *>(&n), 4)}),
                  Error::Success);
        // The explicit size keeps the embedded NULs that a plain C-string constructor would cut
        // off at the first one.
        ASSERT_EQ(store.setValue(Root::CurrentUser, u("Software\\练习系统"), u("Raw"),
                                 {Type::MultiString, QByteArray("a\0b\0\0", 5)}),
                  Error::Success);
    }
    RegStore again(file);
    // The key and the value name are spelled in other cases than when they were written, and the
    // value is still found.
    const ReadResult path = again.queryValue(Root::CurrentUser, u("software\\练习系统"), u("PROPATH01"));
    ASSERT_EQ(path.error, Error::Success);
    EXPECT_EQ(path.value.type, Type::String);
    EXPECT_EQ(path.value.data, platform::text::encode(u("/opt/练习")) + '\0');
    const ReadResult count = again.queryValue(Root::CurrentUser, u("Software\\练习系统"), u("Count"));
    EXPECT_EQ(count.value.type, Type::Dword);
    EXPECT_EQ(count.value.data, QByteArray("\x0c\0\0\0", 4));
    const ReadResult raw = again.queryValue(Root::CurrentUser, u("Software\\练习系统"), u("Raw"));
    EXPECT_EQ(raw.value.type, Type::MultiString);
    EXPECT_EQ(raw.value.data, QByteArray("a\0b\0\0", 5));
}

TEST(RegStore, KeysAndNamesIgnoreCaseAndKeepFirstSpelling)
{
    TempFolder dir;
    RegStore store(dir.file(u("r.json")));
    ASSERT_EQ(store.createKey(Root::CurrentUser, u("Software\\Exam")), Error::Success);
    ASSERT_EQ(store.setValue(Root::CurrentUser, u("SOFTWARE\\EXAM"), u("Name"), text("a")), Error::Success);
    ASSERT_EQ(store.setValue(Root::CurrentUser, u("software\\exam"), u("NAME"), text("b")), Error::Success);
    EXPECT_EQ(store.queryValue(Root::CurrentUser, u("Software\\Exam"), u("name")).value.data, QByteArray("b\0", 2));
    // Only "Software\\Exam" was created explicitly, so this checks that createKey made the parent
    // as well.
    EXPECT_EQ(store.openKey(Root::CurrentUser, u("Software")), Error::Success) << "parents are created";
    // The test expects leading, trailing and doubled backslashes to be ignored when the path is
    // matched.
    EXPECT_EQ(store.openKey(Root::CurrentUser, u("\\Software\\\\Exam\\")), Error::Success);
}

// One lookup to try against a store holding only CurrentUser\Software\Exam\Here, and the error it
// must give.
struct MissingCase
{
    const char *name;
    quint32 root;
    const char *key;
    const char *value;
    qint32 error;
};

class Missing : public ::testing::TestWithParam<MissingCase>
{};

// "otherRoot" shows that each root is a separate tree. "badRoot" uses a value outside the four
// Root constants, which gives InvalidHandle rather than FileNotFound.
TEST_P(Missing, Reports)
{
    TempFolder dir;
    RegStore store(dir.file(u("r.json")));
    ASSERT_EQ(store.createKey(Root::CurrentUser, u("Software\\Exam")), Error::Success);
    ASSERT_EQ(store.setValue(Root::CurrentUser, u("Software\\Exam"), u("Here"), text("x")), Error::Success);
    const MissingCase &c = GetParam();
    EXPECT_EQ(store.queryValue(c.root, u(c.key), u(c.value)).error, c.error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Missing,
    ::testing::Values(MissingCase{"present", Root::CurrentUser, "Software\\Exam", "Here", Error::Success},
                      MissingCase{"missingValue", Root::CurrentUser, "Software\\Exam", "Gone", Error::FileNotFound},
                      MissingCase{"missingKey", Root::CurrentUser, "Software\\Other", "Here", Error::FileNotFound},
                      MissingCase{"otherRoot", Root::LocalMachine, "Software\\Exam", "Here", Error::FileNotFound},
                      MissingCase{"badRoot", 0x1234u, "Software\\Exam", "Here", Error::InvalidHandle}),
    CaseName());

// setValue never creates the key it writes to. The empty subkey names the root itself, which needs
// no createKey.
TEST(RegStore, ValueOfAMissingKeyIsNotWritten)
{
    TempFolder dir;
    RegStore store(dir.file(u("r.json")));
    EXPECT_EQ(store.setValue(Root::CurrentUser, u("Software\\None"), u("x"), text("x")), Error::FileNotFound);
    EXPECT_EQ(store.setValue(Root::CurrentUser, u(""), u("AtRoot"), text("x")), Error::Success);
}

// Text that does not parse as JSON makes both writes and reads fail with BadDatabase, and the file
// keeps its exact bytes.
TEST(RegStore, AnUnreadableStoreIsNeverOverwritten)
{
    TempFolder dir;
    const QByteArray garbage("{ not json");
    dir.write(u("r.json"), garbage);
    RegStore store(dir.file(u("r.json")));
    EXPECT_EQ(store.createKey(Root::CurrentUser, u("Software\\Exam")), Error::BadDatabase);
    EXPECT_EQ(store.queryValue(Root::CurrentUser, u("Software\\Exam"), u("x")).error, Error::BadDatabase);
    EXPECT_EQ(dir.read(u("r.json")), garbage);
}

// A FIFO, a device or a link where the store belongs: never waited on,
// never written through, never replaced.
struct PlaceCase
{
    const char *name;
    // Makes something other than a store file at `file`.
    void (*lay)(TempFolder &dir, const QString &file);
};

class StoreInPlaceOfAFile : public ::testing::TestWithParam<PlaceCase>
{};

// "before" records whether the path was a link, so the test can see whether the store replaced it.
// returnsPromptly guards the call, because opening a FIFO for reading with no writer blocks, and
// reading /dev/zero never ends.
TEST_P(StoreInPlaceOfAFile, IsNeitherWaitedOnNorWrittenThrough)
{
    TempFolder dir;
    const QString file = dir.file(u("r.json"));
    GetParam().lay(dir, file);
    const QFileInfo before(file);
    qint32 created = Error::Success;
    EXPECT_TRUE(hostile::returnsPromptly(
        [&] { created = RegStore(file).createKey(Root::CurrentUser, u("Software\\Exam")); }, file));
    // Any error is accepted here; only success is ruled out.
    EXPECT_NE(created, Error::Success);
    EXPECT_EQ(QFileInfo(file).isSymLink(), before.isSymLink());
    // Every case keeps mine.json unchanged, even "linkToAStore", where the link points at a valid
    // empty store.
    EXPECT_EQ(dir.read(u("mine.json")), QByteArray(R"({"keys": {}})")) << "written through the link";
}

INSTANTIATE_TEST_SUITE_P(Cases, StoreInPlaceOfAFile,
                         ::testing::Values(PlaceCase{"fifo",
                                                     [](TempFolder &dir, const QString &file) {
                                                         dir.write(u("mine.json"), R"({"keys": {}})");
                                                         hostile::makeFifo(file);
                                                     }},
                                           PlaceCase{"endlessDevice",
                                                     [](TempFolder &dir, const QString &file) {
                                                         dir.write(u("mine.json"), R"({"keys": {}})");
                                                         hostile::makeLink(u("/dev/zero"), file);
                                                     }},
                                           PlaceCase{"linkToAStore",
                                                     [](TempFolder &dir, const QString &file) {
                                                         // The path returned by dir.write becomes the link
                                                         // target, so the store path resolves to a
                                                         // well-formed store that must still not be written.
                                                         hostile::makeLink(dir.write(u("mine.json"), R"({"keys": {}})"),
                                                                           file);
                                                     }}),
                         CaseName());

// Clearing the setting with an empty string falls back to defaultFile(), and also leaves the
// shared default store off the temporary file for other tests.
TEST(RegStore, DefaultStoreFollowsTheSetting)
{
    TempFolder dir;
    setDefaultStoreFile(dir.file(u("d.json")));
    EXPECT_EQ(defaultStore().file(), dir.file(u("d.json")));
    setDefaultStoreFile({});
    EXPECT_EQ(defaultStore().file(), RegStore::defaultFile());
}

struct ShapeCase
{
    const char *name;
    const char *json;
};

class OtherShape : public ::testing::TestWithParam<ShapeCase>
{};

// Valid JSON that is not our store holds someone's data: it is never taken
// for an empty store and rewritten.
TEST_P(OtherShape, IsNeverOverwritten)
{
    TempFolder dir;
    const QByteArray json(GetParam().json);
    dir.write(u("r.json"), json);
    RegStore store(dir.file(u("r.json")));
    EXPECT_EQ(store.createKey(Root::CurrentUser, u("Software\\Exam")), Error::BadDatabase);
    // Even a root-level write, which needs no existing key, is refused once the file has the wrong
    // shape.
    EXPECT_EQ(store.setValue(Root::CurrentUser, u(""), u("AtRoot"), text("x")), Error::BadDatabase);
    EXPECT_EQ(store.queryValue(Root::CurrentUser, u("Software\\Exam"), u("x")).error, Error::BadDatabase);
    EXPECT_EQ(store.openKey(Root::CurrentUser, u("Software")), Error::BadDatabase);
    EXPECT_EQ(dir.read(u("r.json")), json);
}

// Every shape is refused. That covers members beside "keys", "keys" that is not an object, a key
// that is not an object, and values that are not objects. It also covers values lacking a numeric
// "type", values with neither or both of "text" and "bytes", and a "text" that is not a string.
INSTANTIATE_TEST_SUITE_P(
    Cases, OtherShape,
    ::testing::Values(
        ShapeCase{"otherProgramsSettings", R"({"window": {"width": 800}, "recent": ["a", "b"]})"},
        ShapeCase{"keysBesideOtherMembers", R"({"keys": {}, "version": 2})"},
        ShapeCase{"keysAsAList", R"({"keys": ["HKEY_CURRENT_USER\\Software"]})"},
        ShapeCase{"keysAsText", R"({"keys": "none"})"},
        ShapeCase{"keyAsText", R"({"keys": {"HKEY_CURRENT_USER\\Software": "x"}})"},
        ShapeCase{"valueAsNumber", R"({"keys": {"HKEY_CURRENT_USER\\Software": {"v": 5}}})"},
        ShapeCase{"valueWithoutType", R"({"keys": {"HKEY_CURRENT_USER\\Software": {"v": {"text": "a"}}}})"},
        ShapeCase{"valueWithoutData", R"({"keys": {"HKEY_CURRENT_USER\\Software": {"v": {"type": 1}}}})"},
        ShapeCase{"valueWithTwoForms", R"({"keys": {"K": {"v": {"type": 1, "text": "a", "bytes": "AA=="}}}})"},
        ShapeCase{"typeAsText", R"({"keys": {"K": {"v": {"type": "1", "text": "a"}}}})"},
        ShapeCase{"textAsNumber", R"({"keys": {"K": {"v": {"type": 1, "text": 5}}}})"}),
    CaseName());

// An object without a "keys" member counts as an empty store and can be written. An object with
// any other member, as in "keysBesideOtherMembers", cannot.
TEST(RegStore, AnEmptyObjectIsAnEmptyStore)
{
    TempFolder dir;
    dir.write(u("r.json"), "{}");
    RegStore store(dir.file(u("r.json")));
    EXPECT_EQ(store.createKey(Root::CurrentUser, u("Software\\Exam")), Error::Success);
    EXPECT_EQ(store.openKey(Root::CurrentUser, u("Software\\Exam")), Error::Success);
}
