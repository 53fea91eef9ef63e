#pragma once

#include "platform/text/Utf8.h"

#include <QString>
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
