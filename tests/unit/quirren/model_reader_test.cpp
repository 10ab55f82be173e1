// The VEXA model reader: one process reading several models keeps nothing
// of an earlier read.

#include <gtest/gtest.h>

#include <string>

#include "classes/model_loaders.hpp"
#include "classes/pn_net.hpp"
#include "tests/unit/support/temp_dir.hpp"

namespace {

TEST(ModelReader, EachReadStartsAfresh) {
  temp_dir d;
  // A multi-line name for place 3, and a place 4 whose marking waits for
  // a domain.
  write_file(d.file("a"),
             "DB()\nCN(3:net,1)\nCN(5:place,3)\nCM(4:name,3,1,1,5:first)\nCN(5:place,4)\n"
             "CT(7:marking,4,1:2)\nFB()\n");
  write_file(d.file("b"), "DB()\nCN(3:net,1)\nCN(5:place,3)\nCT(4:name,3,1:b)\nCN(5:place,4)\nCT(4:name,4,1:c)\nFB()\n");
  const auto first = loadNetFromModelFile(d.file("a"));
  ASSERT_NE(first->places.findByParvisNum(3), nullptr);
  EXPECT_EQ(first->places.findByParvisNum(3)->name, " first");
  const auto second = loadNetFromModelFile(d.file("b"));
  ASSERT_NE(second->places.findByParvisNum(3), nullptr);
  EXPECT_EQ(second->places.findByParvisNum(3)->name, "b");
  EXPECT_EQ(second->places.findByParvisNum(4)->name, "c");
}

}  // namespace
