// Names the cases of a parameterised test after the `name` of their row.
#pragma once

#include <gtest/gtest.h>

#include <string>

struct RowName {
    template <typename Row> std::string operator()(const testing::TestParamInfo<Row>& row) const {
        return row.param.name;
    }
};
