/*
 * Sends each report by two routes: to the event client, if there is one, as a named event with
 * parameters, and to the design analytics as a single colon-separated text. Awake initialises the
 * social platform and the design analytics, but not the event client.
 */
#include "game/flow/analytics.h"

#include <string>

#include "engine/registry/component_registry.h"
#include "engine/services/services.h"

namespace game {

void Analytics::Awake() {
  // Climbs to the topmost ancestor, so that the whole tree is kept and not this object alone.
  engine::Object* root = &object();
  while (root->parent()) root = root->parent();
  world().scenes().DontDestroyOnLoad(*root);
  engine::Services& services = world().services();
  services.socialPlatform().Initialize();
  services.designAnalytics().Initialize();
}

void Analytics::LevelEvent(int levelID, LevelState state) {
  const std::string stateName = ToString(state);
  engine::AnalyticsParams params;
  params["levelID"] = levelID;
  params["state"] = stateName;
  engine::Services& services = world().services();
  if (engine::IEventAnalytics* client = services.eventAnalytics()) {
    client->ReportEvent("level", params);
    client->Flush();
  }
  // For level 5 the text is "level:5:" followed by the same state name the event carries.
  services.designAnalytics().DesignEvent("level:" + std::to_string(levelID) + ":" + stateName);
}

void Analytics::SaveFailed() {
  engine::AnalyticsParams params;
  params["state"] = std::string("failed");
  engine::Services& services = world().services();
  if (engine::IEventAnalytics* client = services.eventAnalytics()) {
    client->ReportEvent("save", params);
    client->Flush();
  }
  services.designAnalytics().DesignEvent("save:failed");
}

void Analytics::Register(engine::ComponentRegistry& registry) { registry.Register<Analytics>("Analytics"); }

}  // namespace game
