/*
 * Keeps its object across scene changes and, on start, runs the dependency check, whose answer
 * decides between starting the default app and logging an error.
 */
#include "services/AnalyticsHandler.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/Analytics.h"

void AnalyticsHandler::Awake() {
    // The first copy to wake keeps the handle; a later one does not replace it.
    if (!_instance) _instance = this;
    SceneManager::DontDestroyOnLoad(gameObject());
}

void AnalyticsHandler::Start() {
    Analytics::CheckAndFixDependencies([](DependencyStatus status) {
        if (status == DependencyStatus::Available) {
            Analytics::Service().StartDefaultApp();
            return;
        }
        // the game goes on; later events are still handed to the service
        Log::Error(std::string("Could not resolve all analytics dependencies: ") +
                   DependencyStatusName(status));
    });
}

void AnalyticsHandler::Describe(TypeBuilder<AnalyticsHandler>&) {}

PARKYARD_REGISTER(AnalyticsHandler);
