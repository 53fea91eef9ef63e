#pragma once

#include "platform/office/WordDocument.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

// An in-memory Word document for grading-logic tests. Its text follows the
// same model as the office's (paragraph marks, cell and row end marks), so
// positions found in its text address its ranges. Formatting is what the test
// sets: a range reads the formatting set on the smallest range that holds it,
// and fields nobody set read absent.
namespace platform::office {

class FakeWordDocument : public WordDocument
{
public:
    // A cell text that stands for no cell at that place (merged away).
    static QString noCell();

    // Appends a paragraph to the main story; returns its range, mark included.
    WordRange addParagraph(const QString &text, const WordFont &font = {}, const WordParagraphFormat &format = {});
    // Appends a table, one text per cell; returns its number from 1. Its
    // counts and cells start out as the texts give them.
    int addTable(const QList<QStringList> &rows);
    // Replaces a cell's formatting; its indexes and range stay.
    void setCell(int table, int row, int column, const WordCell &cell);
    void setTable(int table, const WordTable &info);
    void setHeader(const QString &text);
    void setFooter(const QString &text);
    // Appends a floating shape (or an inline one, which converting makes
    // the last floating shape). A frame text gives it a text frame.
    int addShape(const WordShape &shape, bool inlineShape = false, const QString *frameText = nullptr);

    void setFont(const WordRange &range, const WordFont &font);
    void setParagraphFormat(const WordRange &range, const WordParagraphFormat &format);
    void setTextColumns(const WordTextColumns &columns) { m_columns = columns; }
    void setPageSetup(const WordPageSetup &setup) { m_pageSetup = setup; }
    // The office went away: from now on every read is absent.
    void loseOffice() { m_lost = true; }
    int conversions() const { return m_conversions; }

    bool isOpen() const override { return !m_closed && !m_lost; }
    OfficeReading<int> paragraphCount() override;
    OfficeReading<WordRange> paragraph(int n) override;
    OfficeReading<WordRange> content() override;
    OfficeReading<WordRange> range(int start, int end) override;
    OfficeReading<WordRange> primaryHeader() override;
    OfficeReading<WordRange> primaryFooter() override;
    OfficeReading<QString> text(const WordRange &range) override;
    WordFont font(const WordRange &range) override;
    WordParagraphFormat paragraphFormat(const WordRange &range) override;
    WordTextColumns textColumns(const WordRange &range) override;
    WordPageSetup pageSetup() override;
    OfficeReading<int> tableCount() override;
    OfficeReading<WordTable> table(int n) override;
    OfficeReading<WordTableSize> tableSize(int n) override;
    OfficeReading<QList<WordCellRef>> tableCells(int n) override;
    using WordDocument::cell;
    OfficeReading<WordCell> cell(int n, int row, int column, WordCellParts parts) override;
    OfficeReading<WordRange> cellRange(int n, int row, int column) override;
    OfficeReading<int> inlineShapeCount() override;
    OfficeReading<bool> convertFirstInlineShape() override;
    OfficeReading<int> shapeCount() override;
    OfficeReading<WordShape> shape(int n) override;
    void close() override { m_closed = true; }

private:
    struct Paragraph
    {
        int start = 0;
        int length = 0;
        int markLength = 1;
    };
    struct Table
    {
        WordTable info;
        std::vector<WordCell> cells;
    };
    struct Shape
    {
        WordShape shape;
        bool inlineShape = false;
    };
    template <typename T> struct Formatted
    {
        WordRange range;
        T value;
    };

    const QString *storyText(const WordRange &range) const;
    bool valid(const WordRange &range) const;
    template <typename T> const T *formatOf(const std::vector<Formatted<T>> &all, const WordRange &range) const;

    QString m_main;
    std::vector<Paragraph> m_paragraphs;
    QString m_header;
    QString m_footer;
    QHash<int, QString> m_frames;
    std::vector<Table> m_tables;
    std::vector<Shape> m_shapes;
    std::vector<Formatted<WordFont>> m_fonts;
    std::vector<Formatted<WordParagraphFormat>> m_formats;
    WordTextColumns m_columns;
    WordPageSetup m_pageSetup;
    int m_nextShapeId = 1;
    int m_conversions = 0;
    bool m_closed = false;
    bool m_lost = false;
};

} // namespace platform::office
