// The arguments and answers of the reader primitives cross the bridge as
// sequences of values: what one side writes, the other reads back whole,
// and anything else is refused rather than read half.

#include "platform/office/inoffice/PrimitiveProtocol.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include <com/sun/star/uno/XInterface.hpp>
#include <cppuhelper/weak.hxx>

namespace {

namespace css = com::sun::star;
using namespace platform::office::inoffice;
using css::uno::Any;
using css::uno::Sequence;

rtl::OUString ou(const char *utf8)
{
    return rtl::OUString(utf8, sal_Int32(std::strlen(utf8)), RTL_TEXTENCODING_UTF8);
}

Sequence<Any> anys(std::initializer_list<Any> items)
{
    return Sequence<Any>(items.begin(), sal_Int32(items.size()));
}

struct Point
{
    sal_Int32 x = 0;
    sal_Int32 y = 0;
    auto fields() { return std::tie(x, y); }
    bool operator==(const Point &) const = default;
};

struct Everything
{
    sal_Int32 number = 0;
    double measure = 0;
    bool flag = false;
    rtl::OUString name;
    css::uno::Reference<css::uno::XInterface> object;
    Any anything;
    Point point;
    std::vector<sal_Int32> numbers;
    std::vector<bool> flags;
    std::vector<rtl::OUString> names;
    std::vector<Point> points;
    std::vector<Any> values;
    auto fields()
    {
        return std::tie(number, measure, flag, name, object, anything, point, numbers, flags, names, points, values);
    }
};

Everything sample()
{
    Everything e;
    e.number = -7;
    e.measure = 2.5;
    e.flag = true;
    e.name = ou("宋体");
    e.anything = Any(sal_Int16(3));
    e.point = {1, 2};
    e.numbers = {4, 5, 6};
    e.flags = {true, false, true};
    e.names = {ou("甲"), ou("")};
    e.points = {{3, 4}, {5, 6}};
    e.values = {Any(), Any(ou("x")), Any(sal_Int32(9))};
    return e;
}

TEST(PrimitiveProtocol, WhatOneSideWritesTheOtherReadsWhole)
{
    const Everything sent = sample();
    Everything got;
    ASSERT_TRUE(protocol::fromAnys(protocol::toAnys(sent), got));
    EXPECT_EQ(got.number, -7);
    EXPECT_EQ(got.measure, 2.5);
    EXPECT_TRUE(got.flag);
    EXPECT_EQ(got.name, sent.name);
    EXPECT_FALSE(got.object.is());
    EXPECT_EQ(got.anything, Any(sal_Int16(3)));
    EXPECT_EQ(got.point, (Point{1, 2}));
    EXPECT_EQ(got.numbers, sent.numbers);
    EXPECT_EQ(got.flags, sent.flags);
    EXPECT_EQ(got.names, sent.names);
    EXPECT_EQ(got.points, sent.points);
    EXPECT_EQ(got.values, sent.values);
}

// Plain lists go as typed sequences, which the bridge sends without an Any
// per item.
TEST(PrimitiveProtocol, PlainListsGoAsTypedSequences)
{
    const Sequence<Any> sent = protocol::toAnys(sample());
    EXPECT_EQ(sent[7].getValueType(), cppu::UnoType<Sequence<sal_Int32>>::get());
    EXPECT_EQ(sent[8].getValueType(), cppu::UnoType<Sequence<sal_Bool>>::get());
    EXPECT_EQ(sent[10].getValueType(), cppu::UnoType<Sequence<Any>>::get());
}

// A list of objects goes as a typed sequence too, and a null among them
// (a table where the item is a paragraph) comes back null.
TEST(PrimitiveProtocol, ListsOfObjectsKeepTheirNulls)
{
    using Object = css::uno::Reference<css::uno::XInterface>;
    struct Objects
    {
        std::vector<Object> items;
        auto fields() { return std::tie(items); }
    };
    const Object one(static_cast<cppu::OWeakObject *>(new cppu::OWeakObject));
    const Sequence<Any> sent = protocol::toAnys(Objects{{one, Object()}});
    EXPECT_EQ(sent[0].getValueType(), cppu::UnoType<Sequence<Object>>::get());
    Objects got;
    ASSERT_TRUE(protocol::fromAnys(sent, got));
    ASSERT_EQ(got.items.size(), 2u);
    EXPECT_EQ(got.items[0], one);
    EXPECT_FALSE(got.items[1].is());
}

TEST(PrimitiveProtocol, AnswersOfAnotherShapeAreRefused)
{
    const Sequence<Any> whole = protocol::toAnys(sample());
    struct Case
    {
        const char *what;
        Sequence<Any> sent;
    };
    Sequence<Any> wrongType = whole;
    wrongType.getArray()[0] = Any(ou("seven"));
    Sequence<Any> wrongItem = whole;
    wrongItem.getArray()[10] = Any(anys({Any(anys({Any(sal_Int32(1))}))}));
    Sequence<Any> wrongList = whole;
    wrongList.getArray()[7] = Any(ou("not a list"));
    const Case cases[] = {
        {"one field short", Sequence<Any>(whole.getConstArray(), whole.getLength() - 1)},
        {"nothing", Sequence<Any>()},
        {"a field of another type", wrongType},
        {"a record in a list with a field short", wrongItem},
        {"a list that is not one", wrongList},
    };
    for (const Case &c : cases) {
        Everything got;
        EXPECT_FALSE(protocol::fromAnys(c.sent, got)) << c.what;
    }
}

struct Doubler
{
    static constexpr const char *name = "doubler";
    struct Arguments
    {
        sal_Int32 value = 0;
        auto fields() { return std::tie(value); }
    };
    struct Answer
    {
        sal_Int32 doubled = 0;
        auto fields() { return std::tie(doubled); }
    };
    static Answer run(const Arguments &in) { return {in.value * 2}; }
};

TEST(PrimitiveProtocol, APrimitiveRunsFromItsRowAndItsAnswerReadsBack)
{
    constexpr Primitive row = primitiveRow<Doubler>();
    EXPECT_STREQ(row.name, "doubler");
    const Any answer = row.run(protocol::toAnys(Doubler::Arguments{21}));
    EXPECT_EQ(answerOf<Doubler>(answer).doubled, 42);
}

TEST(PrimitiveProtocol, WrongArgumentsAndWrongAnswersNameThePrimitive)
{
    constexpr Primitive row = primitiveRow<Doubler>();
    try {
        row.run(anys({Any(ou("21"))}));
        FAIL() << "wrong arguments were run";
    } catch (const css::lang::IllegalArgumentException &e) {
        EXPECT_NE(e.Message.indexOf("doubler"), -1);
    }
    try {
        answerOf<Doubler>(Any(sal_Int32(42)));
        FAIL() << "an answer of another form was read";
    } catch (const css::uno::RuntimeException &e) {
        EXPECT_NE(e.Message.indexOf("doubler"), -1);
    }
}

} // namespace
