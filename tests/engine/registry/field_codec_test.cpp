// Field codecs refuse values their field cannot hold.
#include "engine/registry/field_codec.h"

#include <gtest/gtest.h>

#include "engine/registry/component_registry.h"

namespace engine {
namespace {

// Feeds parsed JSON to the codecs for 32-bit signed, 32-bit unsigned and 8-bit enum fields and
// checks which values they take. A codec reads through a context, so a stub supplies one whose
// Fail throws SceneDataError, the exception by which each refusal is recognised.
class NoRefs : public ReadContext {
 public:
  void DeferObjectRef(const Json&, std::function<void(Object&)>) override {}
  [[noreturn]] void Fail(const std::string& message) const override { throw SceneDataError(message); }
  int LayerByName(const std::string&) const override { return -1; }
  const ComponentRegistry& registry() const override { return registry_; }

 private:
  ComponentRegistry registry_;
};

enum class Small : std::int8_t { A = 0 };

TEST(FieldCodec, IntegersOutsideTheFieldsRangeAreRefused) {
  NoRefs ctx;
  struct Case {
    const char* json;
    bool ok;
  } ints[] = {{"2147483647", true}, {"-2147483648", true}, {"2147483648", false}, {"-2147483649", false},
              {"18446744073709551615", false}, {"1.5", false}, {"\"7\"", false}};
  for (const auto& c : ints) {
    std::int32_t out = 0;
    auto read = [&] { FieldCodec<std::int32_t>::Read(Json::parse(c.json), out, ctx); };
    if (c.ok) {
      EXPECT_NO_THROW(read()) << c.json;
      // Comparing the text shows that an accepted value arrived unchanged; a wrapped or clamped
      // number would not throw but would print differently.
      EXPECT_EQ(std::to_string(out), c.json);
    } else {
      EXPECT_THROW(read(), SceneDataError) << c.json;
    }
  }
  Small e{};
  // 300 fits an int but not the enum's underlying std::int8_t, which ends at 127.
  EXPECT_THROW(FieldCodec<Small>::Read(Json::parse("300"), e, ctx), SceneDataError);
  std::uint32_t u = 0;
  EXPECT_THROW(FieldCodec<std::uint32_t>::Read(Json::parse("-1"), u, ctx), SceneDataError);
  FieldCodec<std::uint32_t>::Read(Json::parse("4294967295"), u, ctx);
  EXPECT_EQ(u, 4294967295u);
}

}  // namespace
}  // namespace engine
