/*
 * Reads scene JSON into vectors, colours, layer masks and component references. The readers check
 * the shape of a value first and report a mismatch through ctx.Fail, quoting the value with
 * ShownValue. The lines after a Fail use the value as if the check had passed, so they rely on
 * Fail not returning. A component reference is filled in two stages: its type at once, its object
 * when the deferred callback runs.
 */
#include "engine/registry/field_codec.h"

#include "engine/registry/component_registry.h"

namespace engine {

std::string ShownValue(const Json& v) {
  constexpr std::size_t kMostShown = 200;
  std::string text = v.dump();
  if (text.size() > kMostShown) {
    // Cut before a character, never inside one: the message may be written out as JSON.
    std::size_t cut = kMostShown;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    // With a three-byte character at bytes 199 to 201, byte 200 is a continuation byte, so the cut
    // moves back to 199 and the character is dropped whole.
    text.resize(cut);
    text += "...";
  }
  return text;
}

Component* ComponentRef::Get() const {
  if (!object) return nullptr;
  for (auto& c : object->components())
    if (c->type() && c->type()->name == type) return c.get();
  return nullptr;
}

namespace detail {

void ExpectType(const Json& v, bool ok, const char* what, ReadContext& ctx) {
  if (!ok) ctx.Fail(std::string("expected ") + what + ", found " + ShownValue(v));
}

Vec3 ReadVec(const Json& v, int n, ReadContext& ctx) {
  bool ok = v.is_array() && static_cast<int>(v.size()) == n;
  if (ok)
    for (auto& x : v) ok = ok && x.is_number();
  if (!ok) ctx.Fail("expected an array of " + std::to_string(n) + " numbers, found " + ShownValue(v));
  // Components past n stay 0: [1, 2] read with n = 2 gives (1, 2, 0). n must not exceed 3.
  Vec3 out(0.0f);
  for (int i = 0; i < n; ++i) out[i] = v[i].get<float>();
  return out;
}

void ReadNamedField(const std::string& name, ReadContext& ctx, const std::function<void()>& read) {
  ctx.PushField(name);
  read();
  ctx.PopField();
}

}  // namespace detail

void FieldCodec<Vec4>::Read(const Json& v, Vec4& out, ReadContext& ctx) {
  bool ok = v.is_array() && (v.size() == 3 || v.size() == 4);
  if (ok)
    for (auto& x : v) ok = ok && x.is_number();
  if (!ok) ctx.Fail("expected a colour [r, g, b] or [r, g, b, a], found " + ShownValue(v));
  out = Vec4(v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f);
}

void FieldCodec<LayerMask>::Read(const Json& v, LayerMask& out, ReadContext& ctx) {
  if (v.is_number_unsigned() || v.is_number_integer()) {
    // A number is taken as the raw mask, so -1 sets all 32 bits.
    out.bits = static_cast<std::uint32_t>(v.get<long long>());
    return;
  }
  if (!v.is_array()) ctx.Fail("expected a list of layer names, found " + ShownValue(v));
  out.bits = 0;
  for (auto& name : v) {
    if (!name.is_string()) ctx.Fail("expected a layer name, found " + ShownValue(name));
    int layer = ctx.LayerByName(name.get<std::string>());
    if (layer < 0) ctx.Fail("unknown layer '" + name.get<std::string>() + "'");
    out.bits |= 1u << layer;
  }
}

void FieldCodec<ComponentRef>::Read(const Json& v, ComponentRef& out, ReadContext& ctx) {
  out = {};
  if (v.is_null()) return;
  if (!v.is_object() || !v.contains("object") || !v.contains("component") || !v["component"].is_string())
    ctx.Fail("expected {\"object\": path, \"component\": type}, found " + ShownValue(v));
  out.type = v["component"].get<std::string>();
  if (!ctx.registry().Find(out.type)) ctx.Fail("unknown component type '" + out.type + "'");
  ReadContext* c = &ctx;
  ComponentRef* target = &out;
  // The callback holds plain pointers to out and ctx, so both must stay at their addresses until
  // it has run. The object is set before Get, which searches that object's components.
  ctx.DeferObjectRef(v["object"], [target, c](Object& o) {
    target->object = &o;
    if (!target->Get()) c->Fail("object '" + o.Path() + "' has no " + target->type);
  });
}

}  // namespace engine
