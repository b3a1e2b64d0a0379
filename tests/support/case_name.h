#pragma once

#include <gtest/gtest.h>

#include <string>

namespace lumivex::testing {

// Names each case of a parameterised suite after its `name` field, so test
// names read as the case they cover and stay the same from run to run.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        return std::string(info.param.name);
    }
};

}  // namespace lumivex::testing
