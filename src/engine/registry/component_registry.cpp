/*
 * Finds component types by name or C++ type, and builds components through the functions held in
 * their TypeInfo. A built component keeps a bare pointer to its TypeInfo, so that must outlive it.
 * Create gives a fresh component, while Clone also carries over the enabled flag and the listed
 * fields.
 */
#include "engine/registry/component_registry.h"

namespace engine {

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  for (const auto& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

bool TypeInfo::Invoke(const std::string& operation, Component& target) const {
  auto it = operations.find(operation);
  if (it == operations.end()) return false;
  // True means the operation was found and run; its own outcome is not reported.
  it->second(target);
  return true;
}

const TypeInfo* ComponentRegistry::Find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second.get();
}

const TypeInfo* ComponentRegistry::Find(const std::type_info& type) const {
  auto it = byType_.find(std::type_index(type));
  return it == byType_.end() ? nullptr : it->second;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) const {
  const TypeInfo* info = Find(name);
  return info ? Create(*info) : nullptr;
}

std::unique_ptr<Component> ComponentRegistry::Create(const TypeInfo& type) {
  auto c = type.create();
  c->type_ = &type;
  return c;
}

std::unique_ptr<Component> ComponentRegistry::Clone(const Component& original,
                                                    const RemapTable& remap) const {
  // A component without a type pointer is looked up by its C++ type; an unregistered one gives
  // null.
  const TypeInfo* info = original.type() ? original.type() : Find(typeid(original));
  if (!info) return nullptr;
  auto c = info->create();
  c->type_ = info;
  c->enabled_ = original.enabled();
  // State outside the listed fields stays as create() left it.
  for (const auto& f : info->fields) f.copy(original, *c, remap);
  return c;
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> out;
  for (const auto& [name, info] : types_) out.push_back(name);
  return out;
}

}  // namespace engine
