#pragma once
// Compares two records field by field through their field table, naming the
// first field that differs.
#include <gtest/gtest.h>

#include "models/field_table.hpp"

namespace corvanta::db::testing {

template<models::Record R>
::testing::AssertionResult same_record(const R& expected, const R& actual)
{
    for (const auto& field : models::schema_of<R>().fields) {
        if (field.get(&expected) != field.get(&actual))
            return ::testing::AssertionFailure() << "field " << field.column << " differs";
    }
    return ::testing::AssertionSuccess();
}

}
