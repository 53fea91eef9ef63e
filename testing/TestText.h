#pragma once

#include "platform/text/Utf8.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <string>

// Names the instances of a parameterised test after the `name` field of
// their case, so a failing row says which case it was.
struct CaseName
{
    template <typename Case> std::string operator()(const ::testing::TestParamInfo<Case> &info) const
    {
        return info.param.name;
    }
};

// Two lists of lines, as readings printed line by line: as many lines, and
// each line the same, every one that differs reported with its number.
inline void expectSameLines(const QStringList &got, const QStringList &expected)
{
    ASSERT_EQ(got.size(), expected.size());
    for (qsizetype i = 0; i < got.size(); ++i)
        EXPECT_EQ(got.at(i).toStdString(), expected.at(i).toStdString()) << "line " << i;
}
