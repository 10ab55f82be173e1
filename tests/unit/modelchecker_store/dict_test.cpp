// Dictionaries made from place orderings.
#include <gtest/gtest.h>

#include <memory>

#include "modelchecker/core/net_dd/ptnet_dd.hpp"

using namespace zevrin;

// Builds a net of two places, derives a plain ordering and then a dictionary from it, and checks
// that both agree. The ordering is reversed in place, so the matching check has to come first.
TEST(PTNetDict, FromOrderingAndCheck) {
  ptnet::PTNet net;
  net.add(new ptnet::Place("p", "P", 0, 1));
  net.add(new ptnet::Place("q", "Q", 0, 1));
  std::unique_ptr<ptnet::PlOrdering> po(ptnet::genPlainPlOrder(net));
  std::unique_ptr<dd::BasicDictionary> d(ptnet_dd::PTNetDDConfig::genDict(*po));
  EXPECT_EQ(d->getVarNr(), 2u);
  EXPECT_EQ(d->getVar("Q"), 1u);
  EXPECT_TRUE(ptnet_dd::PTNetDDConfig::checkPoDict(*po, *d));
  // Q now comes first while the dictionary still has P at 0, hence Q != P.
  po->reverseOrdering();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(ptnet_dd::PTNetDDConfig::checkPoDict(*po, *d));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "PlaceOrdering and DDDictionary do not correspond:\nQ != P\n");
  // Three variables against two places: the check fails without printing.
  dd::BasicDictionary other(3);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(ptnet_dd::PTNetDDConfig::checkPoDict(*po, other));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ptnet::PTNet empty;
  std::unique_ptr<ptnet::PlOrdering> eo(ptnet::genPlainPlOrder(empty));
  std::unique_ptr<dd::BasicDictionary> ed(ptnet_dd::PTNetDDConfig::genDict(*eo));
  EXPECT_EQ(ed->getVarNr(), 0u);
}
