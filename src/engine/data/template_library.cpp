#include "engine/data/template_library.h"

#include <stdexcept>

namespace engine {
struct TemplateLibrary::Impl {};
TemplateLibrary::TemplateLibrary(World& world) : world_(world), impl_(std::make_unique<Impl>()) {}
TemplateLibrary::~TemplateLibrary() = default;
Object& TemplateLibrary::Get(const std::string& name) { throw std::runtime_error("no template " + name); }
Object* TemplateLibrary::Instantiate(const Object&, Transform*) { return nullptr; }
}  // namespace engine
