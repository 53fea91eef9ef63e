#pragma once

#include <QString>

#include <utility>

// One value read from an office document. Three answers are possible: the
// value; absent, when the object is not in the document (no such paragraph,
// cell or shape, or the document is gone); and unsupported, when the office
// we run cannot tell. Graders fail a point on absent and never cost the
// student a point on unsupported.
namespace platform::office {

// Word's answer for a property that differs within the range (wdUndefined).
// Mixed names read as "".
constexpr int WdUndefined = 9999999;
// Word's automatic colour (wdColorAutomatic).
constexpr int WdColorAutomatic = -16777216;

enum class ReadingState { Value, Absent, Unsupported };

template <typename T> class OfficeReading
{
public:
    // Absent, with no note.
    OfficeReading() = default;
    OfficeReading(T value)
        : m_state(ReadingState::Value)
        , m_value(std::move(value))
    {}

    static OfficeReading absent(const QString &note = QString())
    {
        OfficeReading r;
        r.m_note = note;
        return r;
    }
    static OfficeReading unsupported(const QString &note = QString())
    {
        OfficeReading r;
        r.m_state = ReadingState::Unsupported;
        r.m_note = note;
        return r;
    }

    ReadingState state() const { return m_state; }
    bool hasValue() const { return m_state == ReadingState::Value; }
    bool isAbsent() const { return m_state == ReadingState::Absent; }
    bool isUnsupported() const { return m_state == ReadingState::Unsupported; }

    // The value; a default-constructed T when there is none. A temporary
    // reading gives its value away, so `for (x : doc.cells().value())` is safe.
    const T &value() const & { return m_value; }
    T value() && { return std::move(m_value); }
    T valueOr(const T &fallback) const { return hasValue() ? m_value : fallback; }
    // Why there is no value (for detail texts and logs); empty for a value.
    const QString &note() const { return m_note; }

    // The same state and note with another value type, for a reading that
    // could not produce the value it was asked for.
    template <typename U> OfficeReading<U> withoutValue() const
    {
        return m_state == ReadingState::Unsupported ? OfficeReading<U>::unsupported(m_note)
                                                    : OfficeReading<U>::absent(m_note);
    }

    bool operator==(const OfficeReading &other) const
    {
        return m_state == other.m_state && (m_state != ReadingState::Value || m_value == other.m_value);
    }

private:
    ReadingState m_state = ReadingState::Absent;
    T m_value{};
    QString m_note;
};

} // namespace platform::office
