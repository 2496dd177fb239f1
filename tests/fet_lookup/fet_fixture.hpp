// The FET guide's look-up tests: the guide run headlessly over empty data
// files and a cross reference that holds nothing the tests type.
#pragma once

#include <gtest/gtest.h>

#include "fet_guide/fet_guide.hpp"
#include "fet_guide/tables.hpp"
#include "guides.hpp"
#include "screen_check.hpp"

namespace fet_test {

using namespace test_support::colours;

class FetTest : public test_support::GuideTest<test_support::Fet> {
protected:
    FetTest() : GuideTest("-1 \r\n\x1A") {
        for (int a = 1; a <= fet_guide::application_count; ++a) {
            dir.write(fet_guide::data_files[static_cast<std::size_t>(a)].name, "0\r\n");
        }
        dir.write("CHECK", "2\r\n\"NOTHING\",\"NOWHERE\"\r\n");
    }
};

}  // namespace fet_test
