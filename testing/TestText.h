#pragma once

#include <QString>
#include <gtest/gtest.h>

#include <string>

// Test literals are UTF-8; the project forbids implicit conversions.
inline QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Names the instances of a parameterised test after the `name` field of
// their case, so a failing row says which case it was.
struct CaseName
{
    template <typename Case> std::string operator()(const ::testing::TestParamInfo<Case> &info) const
    {
        return info.param.name;
    }
};
