// The Word, Excel and PowerPoint questions send the student to the Chinese
// LibreOffice: every name their texts and hints quote ("格式" › "段落",
// "平行环绕") must be one that office really shows. The names it shows are
// the strings of its installed language pack: the message catalogues of its
// dialogs and the labels of its menu commands. A quoted text the student
// types or looks for (found in the question's scoring points, its script or
// its work document) is the question's own and is not a name.
#include "testing/QuotedNames.h"
#include "testing/TestText.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QXmlStreamReader>
#include <QtEndian>
#include <gtest/gtest.h>

using quoted_names::shownName;

namespace {

const QString LanguagePackCatalogues = u("/usr/lib/libreoffice/program/resource/zh_CN/LC_MESSAGES");
const QString LanguagePackLabels = u("/usr/lib/libreoffice/share/registry/res/registry_zh-CN.xcd");

// The translations of a GNU message catalogue (.mo); plural forms apart.
QStringList catalogueTranslations(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 20)
        return {};
    const auto word = [&bytes](qsizetype at, bool big) -> quint32 {
        if (at < 0 || at + 4 > bytes.size())
            return 0;
        const uchar *p = reinterpret_cast<const uchar *>(bytes.constData() + at);
        return big ? qFromBigEndian<quint32>(p) : qFromLittleEndian<quint32>(p);
    };
    bool big = false;
    if (word(0, false) != 0x950412de) {
        big = true;
        if (word(0, true) != 0x950412de)
            return {};
    }
    const quint32 count = word(8, big);
    const quint32 table = word(16, big);
    QStringList texts;
    for (quint32 i = 0; i < count; ++i) {
        const quint32 length = word(table + 8 * qsizetype(i), big);
        const quint32 offset = word(table + 8 * qsizetype(i) + 4, big);
        if (qsizetype(offset) + qsizetype(length) > bytes.size())
            break;
        const QString text = QString::fromUtf8(bytes.constData() + offset, length);
        texts << text.split(QChar(0));
    }
    return texts;
}

// The labels of the menu commands, in the language pack's configuration.
QStringList commandLabels(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList labels;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("value") &&
            xml.attributes().value(u("xml:lang")) == QLatin1String("zh-CN"))
            labels << xml.readElementText();
    }
    return labels;
}

const QSet<QString> &officeChineseNames()
{
    static const QSet<QString> names = [] {
        QSet<QString> all;
        QDirIterator catalogues(LanguagePackCatalogues, {u("*.mo")}, QDir::Files);
        while (catalogues.hasNext()) {
            for (const QString &text : catalogueTranslations(catalogues.next()))
                all.insert(shownName(text));
        }
        for (const QString &label : commandLabels(LanguagePackLabels))
            all.insert(shownName(label));
        return all;
    }();
    return names;
}

} // namespace

TEST(OfficeHintNames, ShownNameDropsMnemonicsEllipsesAndColons)
{
    EXPECT_EQ(shownName(u("段落(_A)…")), u("段落"));
    EXPECT_EQ(shownName(u("格式(~O)")), u("格式"));
    EXPECT_EQ(shownName(u("编辑(_E)...")), u("编辑"));
    EXPECT_EQ(shownName(u("首行(_F):")), u("首行"));
    EXPECT_EQ(shownName(u("~Wrap")), u("Wrap"));
}

TEST(OfficeHintNames, EveryQuotedNameIsOneTheChineseOfficeShows)
{
    if (!QDir(LanguagePackCatalogues).exists())
        GTEST_SKIP() << "the office's Chinese language pack (libreoffice-l10n-zh-cn) is not installed";
    const QSet<QString> &names = officeChineseNames();
    ASSERT_GT(names.size(), 10000);
    // Names every hint uses, so a broken reading of the pack shows here.
    for (const char *name : {"格式", "段落", "字符", "确定", "插入", "幻灯片", "数据", "排序"})
        ASSERT_TRUE(names.contains(u(name))) << name;

    // Word, Excel and PowerPoint questions: the second digit 2, 3 or 4.
    int questions = 0;
    const QStringList unknown =
        quoted_names::unknownNames(u(DATA_SOURCE_DIR), u("3[234][0-9][0-9]01.txt"), names, &questions);
    EXPECT_GE(questions, 6);
    EXPECT_TRUE(unknown.isEmpty()) << "neither a name the Chinese office shows nor a text of the question:\n"
                                   << unknown.join(u("\n")).toStdString();
}
