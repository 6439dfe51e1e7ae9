#pragma once
// The one registration of every component type: its scene name, its scene fields, its operations
// (what UI buttons may call) and its place in the creation order.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/registry/field_codec.h"

namespace engine {

struct FieldInfo {
  std::string name;
  std::function<void(Component&, const Json&, ReadContext&)> read;
  std::function<void(const Component&, Component&, const RemapTable&)> copy;
  /// The scene must set it: a missing or null value (an empty list, or one holding null) is a fault in
  /// the scene data, reported with the file, object, component and field.
  bool required = false;
};

class TypeInfo {
 public:
  std::string name;
  /// Place in the creation order: lower first; 0 for most types.
  int order = 0;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::map<std::string, std::function<void(Component&)>> operations;

  const FieldInfo* FindField(std::string_view field) const;
  /// Calls a registered operation; false when the type has none of that name.
  bool Invoke(const std::string& operation, Component& target) const;
};

/// The values an integer field may take, both ends included.
template <class F>
struct FieldRange {
  F lowest;
  F highest;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}
  TypeBuilder& Order(int order) {
    info_.order = order;
    return *this;
  }
  template <class F, class Base>
  TypeBuilder& Field(const char* name, F Base::*member) {
    info_.fields.push_back({name,
                            [member](Component& c, const Json& v, ReadContext& ctx) {
                              FieldCodec<F>::Read(v, static_cast<T&>(c).*member, ctx);
                            },
                            [member](const Component& s, Component& d, const RemapTable& m) {
                              FieldCodec<F>::Copy(static_cast<const T&>(s).*member,
                                                  static_cast<T&>(d).*member, m);
                            }});
    return *this;
  }
  /// A field whose value must lie in `range`: any other is a fault in the scene data, reported with the
  /// file, object, component and field.
  template <class F, class Base>
  TypeBuilder& Field(const char* name, F Base::*member, FieldRange<F> range) {
    Field(name, member);
    info_.fields.back().read = [member, range](Component& c, const Json& v, ReadContext& ctx) {
      F value{};
      FieldCodec<F>::Read(v, value, ctx);
      if (value < range.lowest || value > range.highest)
        ctx.Fail("expected an integer from " + std::to_string(static_cast<long long>(range.lowest)) + " to " +
                 std::to_string(static_cast<long long>(range.highest)) + ", found " + ShownValue(v));
      static_cast<T&>(c).*member = value;
    };
    return *this;
  }
  /// Declares the field registered last required (see FieldInfo::required).
  TypeBuilder& Required() {
    if (!info_.fields.empty()) info_.fields.back().required = true;
    return *this;
  }
  template <class Base>
  TypeBuilder& Operation(const char* name, void (Base::*fn)()) {
    info_.operations[name] = [fn](Component& c) { (static_cast<T&>(c).*fn)(); };
    return *this;
  }

 private:
  TypeInfo& info_;
};

class ComponentRegistry {
 public:
  /// Registers T under `name`; T needs a default constructor. Registering again replaces nothing.
  template <class T>
  TypeBuilder<T> Register(const std::string& name) {
    auto& slot = types_[name];
    if (!slot) {
      slot = std::make_unique<TypeInfo>();
      slot->name = name;
      TypeInfo* info = slot.get();
      slot->create = [] { return std::unique_ptr<Component>(new T()); };
      byType_[std::type_index(typeid(T))] = info;
    }
    return TypeBuilder<T>(*slot);
  }
  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(const std::type_info& type) const;
  /// A new component of a registered type, fields at their defaults.
  std::unique_ptr<Component> Create(const std::string& name) const;
  /// The same, for a type found already.
  static std::unique_ptr<Component> Create(const TypeInfo& type);
  /// A new component with the registered fields of `original`, references remapped.
  std::unique_ptr<Component> Clone(const Component& original, const RemapTable& remap) const;
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types_;
  std::unordered_map<std::type_index, const TypeInfo*> byType_;
};

}  // namespace engine
