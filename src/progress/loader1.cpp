/*
 * Start schedules lod by name, and lod loads the store scene.
 */
#include "progress/loader1.hpp"

#include "progress/scene_catalogue.hpp"

namespace heliops {

void Loader1::Start() { Invoke("lod", kDelay); }

void Loader1::lod() { hx::SceneManager::LoadScene(scenes::kStoreScene); }

}  // namespace heliops
