#pragma once
// How one field of a component (or of a plain record inside one) is read from scene data and copied
// when an object template is copied. One codec per field type, used by every component.
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/layer_mask.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {

using Json = nlohmann::json;
class ComponentRegistry;

/// A fault in scene data; the message names the file, the object and the field.
class SceneDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A value as the library writes it (compact), cut after 200 characters: what an error message quotes.
std::string ShownValue(const Json& v);

/// A component named by object and type, for fields whose type is not known in advance (a button's
/// target). Written as {"object": "Path/To/Object", "component": "TypeName"}.
struct ComponentRef {
  Object* object = nullptr;
  std::string type;
  Component* Get() const;
};

/// What codecs need from the reader of scene data.
class ReadContext {
 public:
  virtual ~ReadContext() = default;
  /// Resolves an object reference after the whole scene (or template) has been read.
  virtual void DeferObjectRef(const Json& ref, std::function<void(Object&)> apply) = 0;
  [[noreturn]] virtual void Fail(const std::string& message) const = 0;
  virtual int LayerByName(const std::string& name) const = 0;
  virtual const ComponentRegistry& registry() const = 0;
  /// The field being read, for error messages; nested for records and arrays.
  virtual void PushField(const std::string& name) { (void)name; }
  virtual void PopField() {}
};

/// Objects of a template mapped to their copies; references to anything else are kept.
class RemapTable {
 public:
  void Add(const Object* original, Object* copy) { map_[original] = copy; }
  Object* Map(Object* o) const {
    auto it = o ? map_.find(o) : map_.end();
    return it == map_.end() ? o : it->second;
  }
  /// The component at the same place on the copy of its object.
  template <class T>
  T* MapComponent(T* c) const {
    if (!c) return nullptr;
    Object& from = c->object();
    Object* to = Map(&from);
    if (to == &from) return c;
    const auto& list = from.components();
    for (std::size_t i = 0; i < list.size() && i < to->components().size(); ++i)
      if (list[i].get() == c) return dynamic_cast<T*>(to->components()[i].get());
    return nullptr;
  }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

template <class R>
class RecordFields;

template <class T, class Enable = void>
struct FieldCodec;

namespace detail {
/// "[i]", an array element in a field path. Built by appending: GCC 12 at -O3 warns falsely on
/// "[" + std::to_string(i).
inline std::string ElementName(std::size_t i) {
  std::string name = "[";
  name += std::to_string(i);
  name += ']';
  return name;
}
template <class T>
concept Record = requires(RecordFields<T>& f) { T::Describe(f); };
template <class T>
concept ComponentPointer = std::is_pointer_v<T> && std::is_base_of_v<Component, std::remove_pointer_t<T>>;
void ExpectType(const Json& v, bool ok, const char* what, ReadContext& ctx);
Vec3 ReadVec(const Json& v, int n, ReadContext& ctx);
}  // namespace detail

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> || std::is_enum_v<T>>> {
  static void Read(const Json& v, T& out, ReadContext& ctx) {
    if constexpr (std::is_same_v<T, bool>) {
      detail::ExpectType(v, v.is_boolean(), "a boolean", ctx);
      out = v.get<bool>();
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
      using Int = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
      detail::ExpectType(v, v.is_number_integer(), "an integer", ctx);
      // A value the field cannot hold is a data error, not a silent wrap.
      bool fits = v.is_number_unsigned()
                      ? v.get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<Int>::max())
                      : v.get<long long>() >= static_cast<long long>(std::numeric_limits<Int>::min()) &&
                            (std::is_unsigned_v<Int> ||
                             v.get<long long>() <= static_cast<long long>(std::numeric_limits<Int>::max()));
      detail::ExpectType(v, fits, "an integer within the field's range", ctx);
      out = static_cast<T>(v.is_number_unsigned() ? static_cast<Int>(v.get<unsigned long long>())
                                                  : static_cast<Int>(v.get<long long>()));
    } else {
      detail::ExpectType(v, v.is_number(), "a number", ctx);
      out = static_cast<T>(v.get<double>());
    }
  }
  static void Copy(const T& src, T& dst, const RemapTable&) { dst = src; }
};

template <>
struct FieldCodec<std::string> {
  static void Read(const Json& v, std::string& out, ReadContext& ctx) {
    detail::ExpectType(v, v.is_string(), "a string", ctx);
    out = v.get<std::string>();
  }
  static void Copy(const std::string& src, std::string& dst, const RemapTable&) { dst = src; }
};

template <>
struct FieldCodec<Vec2> {
  static void Read(const Json& v, Vec2& out, ReadContext& ctx) { out = Vec2(detail::ReadVec(v, 2, ctx)); }
  static void Copy(const Vec2& src, Vec2& dst, const RemapTable&) { dst = src; }
};
template <>
struct FieldCodec<Vec3> {
  static void Read(const Json& v, Vec3& out, ReadContext& ctx) { out = detail::ReadVec(v, 3, ctx); }
  static void Copy(const Vec3& src, Vec3& dst, const RemapTable&) { dst = src; }
};
/// Colours: [r, g, b] or [r, g, b, a], each 0..1.
template <>
struct FieldCodec<Vec4> {
  static void Read(const Json& v, Vec4& out, ReadContext& ctx);
  static void Copy(const Vec4& src, Vec4& dst, const RemapTable&) { dst = src; }
};

template <>
struct FieldCodec<LayerMask> {
  static void Read(const Json& v, LayerMask& out, ReadContext& ctx);
  static void Copy(const LayerMask& src, LayerMask& dst, const RemapTable&) { dst = src; }
};

/// An object reference: a path string, or null.
template <>
struct FieldCodec<Object*> {
  static void Read(const Json& v, Object*& out, ReadContext& ctx) {
    out = nullptr;
    if (v.is_null()) return;
    ctx.DeferObjectRef(v, [&out](Object& o) { out = &o; });
  }
  static void Copy(Object* const& src, Object*& dst, const RemapTable& remap) { dst = remap.Map(src); }
};

template <>
struct FieldCodec<Transform*> {
  static void Read(const Json& v, Transform*& out, ReadContext& ctx) {
    out = nullptr;
    if (v.is_null()) return;
    ctx.DeferObjectRef(v, [&out](Object& o) { out = &o.transform(); });
  }
  static void Copy(Transform* const& src, Transform*& dst, const RemapTable& remap) {
    dst = src ? &remap.Map(&src->object())->transform() : nullptr;
  }
};

/// A component reference: the path of its object; the field's type picks the component.
template <class T>
struct FieldCodec<T, std::enable_if_t<detail::ComponentPointer<T>>> {
  using C = std::remove_pointer_t<T>;
  static void Read(const Json& v, T& out, ReadContext& ctx) {
    out = nullptr;
    if (v.is_null()) return;
    ReadContext* c = &ctx;
    ctx.DeferObjectRef(v, [&out, c](Object& o) {
      out = o.GetComponent<C>();
      if (!out) c->Fail("object '" + o.Path() + "' has no component of the field's type");
    });
  }
  static void Copy(const T& src, T& dst, const RemapTable& remap) { dst = remap.MapComponent(src); }
};

template <>
struct FieldCodec<ComponentRef> {
  static void Read(const Json& v, ComponentRef& out, ReadContext& ctx);
  static void Copy(const ComponentRef& src, ComponentRef& dst, const RemapTable& remap) {
    dst.object = remap.Map(src.object);
    dst.type = src.type;
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(const Json& v, std::vector<T>& out, ReadContext& ctx) {
    detail::ExpectType(v, v.is_array(), "an array", ctx);
    // Sized once: deferred references keep pointing at the elements.
    out = std::vector<T>(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
      ctx.PushField(detail::ElementName(i));
      FieldCodec<T>::Read(v[i], out[i], ctx);
      ctx.PopField();
    }
  }
  static void Copy(const std::vector<T>& src, std::vector<T>& dst, const RemapTable& remap) {
    dst = std::vector<T>(src.size());
    for (std::size_t i = 0; i < src.size(); ++i) FieldCodec<T>::Copy(src[i], dst[i], remap);
  }
};

/// The fields of a plain record stored inside a component (an order inside the order list).
template <class R>
class RecordFields {
 public:
  struct Entry {
    std::string name;
    std::function<void(R&, const Json&, ReadContext&)> read;
    std::function<void(const R&, R&, const RemapTable&)> copy;
  };
  template <class F>
  RecordFields& Field(const char* name, F R::*member) {
    entries.push_back({name, [member](R& r, const Json& v, ReadContext& ctx) { FieldCodec<F>::Read(v, r.*member, ctx); },
                       [member](const R& s, R& d, const RemapTable& m) { FieldCodec<F>::Copy(s.*member, d.*member, m); }});
    return *this;
  }
  std::vector<Entry> entries;
};

namespace detail {
/// Runs `read` with the context told which field is being read, for error messages.
void ReadNamedField(const std::string& name, ReadContext& ctx, const std::function<void()>& read);
}  // namespace detail

template <class R>
struct FieldCodec<R, std::enable_if_t<detail::Record<R>>> {
  static const RecordFields<R>& Fields() {
    static const RecordFields<R> fields = [] {
      RecordFields<R> f;
      R::Describe(f);
      return f;
    }();
    return fields;
  }
  static void Read(const Json& v, R& out, ReadContext& ctx) {
    detail::ExpectType(v, v.is_object(), "an object", ctx);
    for (auto it = v.begin(); it != v.end(); ++it) {
      const auto& entries = Fields().entries;
      auto e = std::find_if(entries.begin(), entries.end(), [&](const auto& x) { return x.name == it.key(); });
      if (e == entries.end()) ctx.Fail("unknown field '" + it.key() + "'");
      detail::ReadNamedField(it.key(), ctx, [&] { e->read(out, it.value(), ctx); });
    }
  }
  static void Copy(const R& src, R& dst, const RemapTable& remap) {
    for (const auto& e : Fields().entries) e.copy(src, dst, remap);
  }
};

}  // namespace engine
