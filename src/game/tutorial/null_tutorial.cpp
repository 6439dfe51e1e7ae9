#include "game/tutorial/null_tutorial.h"

#include <stdexcept>

namespace game {
namespace {

// A programming error, never a player's: no map may queue this lesson.
[[noreturn]] void NotImplemented() { throw std::logic_error("NullTutorial: not implemented"); }

}  // namespace

const ITutorial::Condition& NullTutorial::EndCondition() const { NotImplemented(); }
const ITutorial::Condition& NullTutorial::StartCondition() const { NotImplemented(); }
void NullTutorial::StartTutorial() { NotImplemented(); }
void NullTutorial::Tick() { NotImplemented(); }
void NullTutorial::EndTutorial() { NotImplemented(); }

}  // namespace game
