/*
 * Registers two script classes of the same name and checks that the second is refused while the
 * record of the first stays in place.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/script.h"

namespace {

namespace first {
class Twin : public mg::ObjectScript {
  MG_CLASS(Twin, mg::ObjectScript)
 public:
  int a = 1;
  static void Describe(mg::ClassBuilder<Twin>& c) { c.Field("a", &Twin::a); }
};
}  // namespace first

namespace second {
// The macro gets the bare name, so the namespace does not tell this class from the first one; the
// field b does.
class Twin : public mg::ObjectScript {
  MG_CLASS(Twin, mg::ObjectScript)
 public:
  int b = 2;
  static void Describe(mg::ClassBuilder<Twin>& c) { c.Field("b", &Twin::b); }
};
}  // namespace second

TEST(Registry, ASecondClassOfATakenNameIsRefusedAndTheFirstStays) {
  const mg::ClassInfo& kept = mg::ClassInfoOf<first::Twin>();
  // The second round checks that a refused class is refused again, and not taken as known after
  // the first try.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      mg::ClassInfoOf<second::Twin>();
      FAIL() << "the second Twin was accepted";
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(),
                   "the component class name 'Twin' is taken already: scene files could not tell "
                   "the two apart");
    }
  }
  EXPECT_EQ(mg::Registry::Get().Find("Twin"), &kept);
  EXPECT_NE(kept.FindField("a"), nullptr);
  EXPECT_EQ(kept.FindField("b"), nullptr);
  EXPECT_EQ(&mg::ClassInfoOf<first::Twin>(), &kept) << "the first one is found again";
}

}  // namespace
