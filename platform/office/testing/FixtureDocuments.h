#pragma once

#include "platform/office/WordDocument.h"
#include "platform/office/testing/OfficeFixtures.h"

#include <QString>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

// A test program's converted fixtures with their one office, and the
// documents opened from them, kept open across tests. A test environment
// releases everything while the program still runs: office objects released
// after main() returns crash.
namespace platform::office {

class FixtureDocuments
{
public:
    static FixtureDocuments &instance()
    {
        static FixtureDocuments documents;
        return documents;
    }

    // Converted on first use from the "*.fodt" files of `sourceFolder`.
    OfficeFixtures &fixtures(const QString &sourceFolder)
    {
        if (!m_fixtures)
            m_fixtures = std::make_unique<OfficeFixtures>(sourceFolder);
        return *m_fixtures;
    }

    // Runs first when everything is released, e.g. to drop a grader's hold
    // on the session.
    void setBeforeRelease(std::function<void()> beforeRelease) { m_beforeRelease = std::move(beforeRelease); }

    // Fixture `name` in `format`, opened again when a test before stopped the
    // office; null when the fixtures could not be made or the open failed
    // (the latter fails the test).
    WordDocument *document(const QString &sourceFolder, const QString &name, const QString &format)
    {
        std::unique_ptr<WordDocument> &doc = m_open[name + QLatin1Char('-') + format];
        if (doc && doc->isOpen())
            return doc.get();
        doc.reset();
        OfficeFixtures &fx = fixtures(sourceFolder);
        if (!fx.ok())
            return nullptr;
        WordOpenResult r = openAs<WordDocument>(fx.session(), fx.path(name, format));
        if (!r.ok()) {
            ADD_FAILURE() << "cannot open " << qPrintable(name) << " as " << qPrintable(format) << ": "
                          << qPrintable(r.error);
            return nullptr;
        }
        doc = std::move(r.document);
        qInfo("latest office start took %lld ms", qlonglong(fx.session().lastStartTime().count()));
        return doc.get();
    }

    void release()
    {
        if (m_beforeRelease)
            m_beforeRelease();
        m_open.clear();
        m_fixtures.reset();
    }

private:
    std::unique_ptr<OfficeFixtures> m_fixtures;
    std::map<QString, std::unique_ptr<WordDocument>> m_open;
    std::function<void()> m_beforeRelease;
};

class ReleaseFixtureDocuments : public ::testing::Environment
{
public:
    void TearDown() override { FixtureDocuments::instance().release(); }
};

inline ::testing::Environment *const releaseFixtureDocuments =
    ::testing::AddGlobalTestEnvironment(new ReleaseFixtureDocuments);

} // namespace platform::office
